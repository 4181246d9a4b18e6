#!/bin/bash
# A report mailed from a real exception in mail_program to real peers on loopback: an SMTP
# server with and without AUTH LOGIN (aiosmtpd), a scripted server for exact replies, a name
# server for direct delivery (dnslib). The messages are read back with Python's email package and
# the archive with zipfile.
#   mail.sh <build-dir> [<case>]
# Needs the Wine environment of scripts/wine-env.
source "$(dirname "$0")/../../checks.sh" "$@"
source "$ROOT/tests/ui/ui.sh"
PROGRAM=$BUILD/tests/reporter/send/mail_program.exe
PEERS=$(dirname "$TEST_SCRIPT")/mail_peers.py
PASSWORD='s3cret:@/pass'
export WINE_RUN_TIMEOUT=${WINE_RUN_TIMEOUT:-300}

new_work() {
    WORK=$(mktemp -d /tmp/mail-test.XXXXXX)
    PIDS=()
    RESTORE=()
    trap 'end_work' EXIT
    mkdir -p "$WORK/logs"
}

end_work() {
    local command
    for command in "${RESTORE[@]}"; do eval "$command"; done
    kill "${PIDS[@]}" 2>/dev/null
    wait 2>/dev/null
    [[ -n ${KEEP_WORK:-} ]] || rm -rf "$WORK"
}

# reg <arguments...>: the registry of the Wine prefix.
reg() { wine reg "$@" >/dev/null 2>&1; }

# The test's mail client library (<dll>) as the user's default mail client.
use_mail_client() {
    reg add 'HKCU\Software\Clients\Mail' /ve /d TestClient /f
    reg add 'HKCU\Software\Clients\Mail\TestClient' /v DLLPath /d "$(win "$BUILD/tests/reporter/send/$1")" /f
    RESTORE+=("reg delete 'HKCU\\Software\\Clients\\Mail' /f")
}

# <command> as the program of mailto links; the prefix's own comes back at the end.
use_mailto_command() {
    local key='HKCR\mailto\shell\open\command' old
    old=$(wine reg query "$key" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p')
    reg add "$key" /ve /d "$1" /f
    RESTORE+=("reg add '$key' /ve /d '$old' /f")
}

# peer <name> <mail_peers.py arguments...>: started in $WORK/<name>; its port in PORT.
peer() {
    local name=$1 i
    shift
    mkdir -p "$WORK/$name"
    /usr/bin/python3 "$PEERS" "$1" "$WORK/$name" "${@:2}" >"$WORK/$name.out" 2>&1 &
    PIDS+=($!)
    for ((i = 0; i < 100; i++)); do
        [[ -f $WORK/$name/port ]] && break
        sleep 0.1
    done
    PORT=$(cat "$WORK/$name/port" 2>/dev/null)
}

# write_options <options lines...>: the delivery settings in $WORK/options.txt, the log in
# $WORK/logs.
write_options() {
    printf '%s\n' "LogPath=$(win "$WORK/logs" | sed 's/\\/\\\\/g')" "MailRecipients=dev@example.test" \
        "MailSubject=Profile upgrade failed" "MailBody=The report is attached." "$@" >"$WORK/options.txt"
}

# run_program <options lines...>: mail_program with these delivery settings; output in
# $WORK/out.
run_program() {
    write_options "$@"
    "$ROOT/scripts/wine-run" "$PROGRAM" "$(win "$WORK/options.txt")" >"$WORK/out" 2>"$WORK/err" </dev/null
    rc=$?
    tr -d '\r' <"$WORK/out" >"$WORK/text"
}

# The options keep the port in 16 signed bits, as their block stores it.
port16() { echo $(($1 > 32767 ? $1 - 65536 : $1)); }
warning() { sed -n 's/^warning //p' "$WORK/text"; }
no_warning() { [[ $(warning) == "eeNone: " ]] || echo "exit $rc, warning: $(warning) $(errtext "$WORK/err")"; }

# read_message <.eml> <expected archive entries, comma-separated or "-" for no archive>
# <expected text fragment>: Python's reading of one received message; empty when all is well.
read_message() {
    /usr/bin/python3 - "$@" <<'PY'
import email, io, os, sys, zipfile
path, entries, fragment = sys.argv[1], sys.argv[2], sys.argv[3]
if not os.path.exists(path):
    print(f"no message {os.path.basename(path)}")
    sys.exit()
raw = open(path, "rb").read()
message = email.message_from_bytes(raw)
problems = []
if message.get_content_type() != "multipart/mixed" or message.defects:
    problems.append(f"type {message.get_content_type()}, defects {message.defects}")
parts = message.get_payload()
text = parts[0].get_payload(decode=True).decode("latin-1")
if fragment not in text:
    problems.append(f"text lacks {fragment!r}: {text[:120]!r}")
attachments = parts[1:]
if entries == "-":
    if attachments:
        problems.append(f"{len(attachments)} attachments")
else:
    if len(attachments) != 1 or attachments[0].get_filename() != "BugReport.zip":
        problems.append(f"attachments {[a.get_filename() for a in attachments]}")
    else:
        archive = zipfile.ZipFile(io.BytesIO(attachments[0].get_payload(decode=True)))
        names = sorted(archive.namelist())
        if names != sorted(entries.split(",")):
            problems.append(f"archive holds {names}")
        if archive.testzip() is not None:
            problems.append("archive damaged")
        for name in names:
            if name.endswith(".png") and archive.read(name)[:8] != b"\x89PNG\r\n\x1a\n":
                problems.append("the screenshot is no PNG")
            if name.endswith(".xml") and b"<Log" not in archive.read(name):
                problems.append("the XML copy holds no report")
print("; ".join(problems))
PY
}

# Two recipients, two messages: the log copy, screenshot and XML copy in the archive; the
# credentials of no kind anywhere.
case_server_without_auth() {
    new_work
    peer smtp smtp
    run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" \
        "MailRecipients=dev@example.test; qa@example.test" MailSender=reports@example.test
    verdict "delivered without a warning" "$(no_warning)"
    verdict "the actions before and after the mail announced" "$(
        [[ $(grep -c '^action [45]$' "$WORK/text") -eq 2 ]] || echo "output: $(tr '\n' ' ' <"$WORK/text")")"
    verdict "one message per recipient, envelope from the sender" "$(
        grep -qx 'to dev@example.test' "$WORK/smtp/1.env" && grep -qx 'to qa@example.test' "$WORK/smtp/2.env" &&
            grep -qx 'from reports@example.test' "$WORK/smtp/1.env" || ls "$WORK/smtp")"
    verdict "the message: text, archive with log copy, screenshot and XML copy" "$(
        read_message "$WORK/smtp/1.eml" mail_program.elf,Screenshot.png,mail_program.xml 'The report is attached.')"
    verdict "the temporary files are gone" "$(
        find "$WORK/logs" -name 'BugReport*.zip'
        find "$WINEPREFIX/drive_c/users" \( -name 'BugReport*.zip' -o -name Screenshot.png \
            -o -name 'mail_program.*' \) 2>/dev/null)"
}

# AUTH LOGIN with a password of URL-like characters: the report rides in the text; a "." line
# of the mail's text arrives whole (it would have ended the data early) and no credential is in
# the log or the output.
case_server_with_auth() {
    new_work
    peer smtp smtp --auth "reporter:$PASSWORD"
    run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" MailUser=reporter \
        "MailUserPassword=$PASSWORD" AppendReportToMail=1 'MailBody=Before\r\n.\r\nRSET\r\nAfter'
    verdict "delivered after logging in" "$(no_warning)$([[ -f $WORK/smtp/1.eml ]] || echo ' no message')"
    verdict "the report in the text, the archive without the log copy" "$(
        read_message "$WORK/smtp/1.eml" Screenshot.png,mail_program.xml 'failed on purpose.')"
    verdict "the text's \".\" line arrived as it was" "$(
        tr -d '\r' <"$WORK/smtp/1.eml" | grep -A3 -x 'Before' | tr '\n' '|' | grep -q '^Before|\.|RSET|After|' ||
            echo "not found")"
    verdict "no credential in the log or the output" "$(
        grep -l -e "$PASSWORD" -e "$(printf '%s' "$PASSWORD" | base64)" "$WORK/text" "$WORK"/logs/* 2>/dev/null)"
}

# A listener that withholds the mail (action 4): nothing is sent, and the final message says so.
case_listener_withholds_mail() {
    new_work
    peer smtp smtp
    MAIL_PROGRAM_VETO=4 run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")"
    verdict "nothing sent, no warning" "$(no_warning)$(ls "$WORK/smtp" | grep '\.eml$')"
    verdict "no retry asked, no after-mail action" "$(grep -x -e 'error 5' -e 'action 5' "$WORK/text")"
}

# A server without AUTH answers 502 to it and to both credentials, and still takes the message.
case_server_refusing_auth() {
    new_work
    peer scripted scripted auth502
    run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" MailUser=reporter \
        "MailUserPassword=$PASSWORD"
    verdict "delivered" "$(no_warning)$([[ -f $WORK/scripted/1.eml ]] || echo ' no message')"
    verdict "the dialogue: EHLO, RSET, AUTH LOGIN, both credentials, MAIL, RCPT, DATA" "$(
        cut -d' ' -f1 "$WORK/scripted/commands" | head -8 | tr '\n' ' ' |
            grep -qx 'EHLO RSET AUTH cmVwb3J0ZXI= czNjcmV0OkAvcGFzcw== MAIL RCPT DATA ' ||
            tr '\n' ' ' <"$WORK/scripted/commands")"
}

# A reply in three pieces ("250-" lines) within a second is one reply.
case_multiline_reply() {
    new_work
    peer scripted scripted multiline
    run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")"
    verdict "delivered" "$(no_warning)$([[ -f $WORK/scripted/1.eml ]] || echo ' no message')"
    verdict "HELO, then RSET as the next command" "$(
        head -2 "$WORK/scripted/commands" | cut -d' ' -f1 | tr '\n' ' ' | grep -qx 'HELO RSET ' ||
            tr '\n' ' ' <"$WORK/scripted/commands")"
}

# Servers that fail: each ends in the SMTP warning with the conversation, and the error
# notification; a listener's retry runs the delivery again.
case_failing_servers() { # ctest: LABELS slow
    local mode expected
    for mode in refuse close silent; do
        new_work
        peer scripted scripted "$mode"
        case $mode in
        refuse) expected='554 No service here' ;;
        close) expected='The server closed the connection.' ;;
        silent) expected='Socket timeout.' ;;
        esac
        MAIL_PROGRAM_RETRIES=1 run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")"
        verdict "$mode: the SMTP warning says why" "$(
            warning | grep -q "^eeEmailSMTPError: \[SMTP\] .*$expected" || echo "$(warning) $(errtext "$WORK/err")")"
        verdict "$mode: one retry asked, two attempts" "$(
            [[ $(grep -c '^error 5$' "$WORK/text") -eq 2 ]] || echo "output: $(tr '\n' ' ' <"$WORK/text")")"
        kill "${PIDS[@]}" 2>/dev/null
        wait 2>/dev/null
        rm -rf "$WORK"
    done
    trap - EXIT
}

# A failed delivery keeps the archive beside the log under a unique name, and the pruning of
# kept archives leaves the folder's other ZIP files alone.
case_failed_delivery_keeps_the_archive() {
    new_work
    peer scripted scripted refuse
    : >"$WORK/logs/customer-data.zip"
    run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" BehaviourFlags=0x0120
    run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" BehaviourFlags=0x0120
    verdict "two kept archives and the other ZIP file" "$(
        [[ $(find "$WORK/logs" -name 'BugReport*.zip' | wc -l) -eq 2 && -f $WORK/logs/customer-data.zip ]] ||
            ls "$WORK/logs" | tr '\n' ' ')"
    verdict "a kept archive holds the report" "$(
        /usr/bin/python3 -c "import sys, zipfile; n = zipfile.ZipFile(sys.argv[1]).namelist(); print('' if 'mail_program.elf' in n else n)" \
            "$(find "$WORK/logs" -name 'BugReport*.zip' | head -1)")"
}

# Directly to the recipient domain's mail exchangers as the name server gives them: the more
# preferred one (no server there) first, then the other, both on port 25 of their own loopback
# addresses.
case_direct_delivery() {
    new_work
    if ! /usr/bin/python3 -c 'import socket; socket.socket().bind(("127.0.0.3", 25))' 2>/dev/null; then
        skip direct "port 25 of 127.0.0.3 cannot be had here: direct delivery not checked"
        return
    fi
    peer dns dns 20:127.0.0.3 10:127.0.0.2
    local dns_port=$PORT
    peer smtp smtp --host 127.0.0.3 --port 25
    VESSARION_DNS_SERVER=127.0.0.1:$dns_port run_program MailMethod=3 MailServer=unused.invalid \
        MailRecipients=dev@example.test
    verdict "the name server asked for the domain's MX records" "$(
        grep -qx 'example.test. MX' "$WORK/dns/questions" 2>/dev/null || cat "$WORK/dns/questions" 2>&1)"
    verdict "delivered to the second exchanger after the first refused" "$(
        [[ -f $WORK/smtp/1.eml ]] || echo "no message: $(warning)")"
    verdict "the refusal of the first one is the warning left" "$(
        warning | grep -q '^eeEmailSMTPError: \[SMTP\] Connection error' || echo "$(warning)")"
}

# A domain without mail exchangers: the lookup fails, and the warning names the domain.
case_direct_delivery_without_exchangers() {
    new_work
    peer dns dns 10:
    VESSARION_DNS_SERVER=127.0.0.1:$PORT run_program MailMethod=3 MailRecipients=dev@nowhere.test
    verdict "the lookup's failure is the warning" "$(
        warning | grep -qF 'eeEmailSMTPError: [SMTP] Cannot resolve the "nowhere.test" MX record.' || warning)"
}

# The user's mail client through Simple MAPI: a message it takes, one the user cancels there (as
# good as sent), one it refuses and a client without MAPISendMail (both go on to the mailto
# program, with the report in the link).
case_mail_client() { # ctest: RESOURCE_LOCK mail_client_registry
    local client result expected
    for client in "test_mail_client.dll 0" "test_mail_client.dll 1" "test_mail_client.dll 2" "test_mail_client_nosend.dll 0"; do
        read -r client result <<<"$client"
        new_work
        use_mail_client "$client"
        use_mailto_command "\"$(win "$BUILD/tests/reporter/send/mailto_handler.exe")\" \"%1\""
        mkdir -p "$WORK/client"
        TEST_MAIL_CLIENT_RECORD=$(win "$WORK/client/record") TEST_MAIL_CLIENT_RESULT=$result \
            MAILTO_HANDLER_RECORD=$(win "$WORK/mailto") run_program MailMethod=1 SendFlags=0x0019 \
            "MailRecipients=dev@example.test, qa@example.test"
        local name="$client answering $result"
        if [[ $client == test_mail_client.dll && $result != 2 ]]; then
            verdict "$name: taken without a warning or the mailto program" "$(no_warning)$([[ -f $WORK/mailto ]] && echo ' mailto started')"
            verdict "$name: recipients, subject, the client's own window asked for" "$(
                tr -d '\r' <"$WORK/client/record" | head -4 | tr '\n' '|' |
                    grep -qx 'flags 9|to 1 dev@example.test SMTP:dev@example.test|to 1 qa@example.test SMTP:qa@example.test|subject Profile upgrade failed|' ||
                    head -4 "$WORK/client/record" | tr '\n' '|')"
            verdict "$name: the archive attached, with the log copy and screenshot" "$(
                grep -q '^attachment -1 BugReport.zip ' "$WORK/client/record" &&
                    /usr/bin/python3 -c "import sys, zipfile; n = sorted(zipfile.ZipFile(sys.argv[1]).namelist()); print('' if n == ['Screenshot.png', 'mail_program.elf', 'mail_program.xml'] else n)" \
                        "$WORK/client/BugReport.zip" || echo "no archive")"
        else
            case $client in
            test_mail_client.dll) expected='eeEmailMAPIError: Cannot send the MAPI message.' ;;
            *) expected='eeEmailMAPIError: Cannot found the MAPI functions.' ;;
            esac
            verdict "$name: the MAPI warning" "$([[ $(warning) == "$expected" ]] || warning)"
            verdict "$name: then the mailto program, the report in the link" "$(
                tr -d '\r' <"$WORK/mailto" 2>/dev/null | grep -q '"mailto:dev@example.test, qa@example.test?Subject=Profile%20upgrade%20failed&Body=The%20report%20is%20attached%2E%0D%0A%0D%0A%0D%0AVessarion%206%2E0%2E24' ||
                    head -c 300 "$WORK/mailto" 2>&1)"
        fi
        end_work
    done
    trap - EXIT
}

# A mailto program that cannot be started: the shell warning with the system's words, and the
# error notification.
case_mailto_program_missing() { # ctest: RESOURCE_LOCK mail_client_registry
    new_work
    use_mail_client test_mail_client_nosend.dll
    use_mailto_command '"C:\no\such\mailer.exe" "%1"'
    run_program MailMethod=1
    verdict "the shell warning" "$(warning | grep -q '^eeEmailShellError: .' || warning)"
    verdict "the error notification" "$(grep -qx 'error 5' "$WORK/text" || echo "output: $(tr '\n' ' ' <"$WORK/text")")"
}

# The send-progress window while a slow server takes the message: the recipient's status and the
# bar, in front of the program; pictures in build/artifacts/send/.
case_send_dialog() {
    new_work
    peer scripted scripted slow
    write_options MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" SendFlags=0x0019
    APP=$WORK
    drive_program send progress "$PROGRAM" "$(win "$WORK/options.txt")" -- wait:Send. shot:sending read gone
    verdict "the window came and went" "$([[ $DRIVE_RC -eq 0 ]] || echo "driver exit $DRIVE_RC: $(head -c 300 "$APP/driver.err")")"
    verdict "it showed the recipient's status" "$(
        grep -q 'Message 1/1: ' <<<"$DRIVEN" || echo "read: $(tr '\n\t' '| ' <<<"$DRIVEN" | head -c 300)")"
    verdict "delivered" "$(grep -qx 'warning eeNone: ' <<<"$HOST_OUT" || echo "$HOST_OUT" | tail -1)$(
        [[ -f $WORK/scripted/1.eml ]] || echo ' no message')"
}

# A failure while the window is up is shown in an "Error." box; the final message says that
# sending did not work.
case_send_dialog_failure() {
    new_work
    peer scripted scripted refuse
    write_options MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" SendFlags=0x001B
    APP=$WORK
    drive_program send failure "$PROGRAM" "$(win "$WORK/options.txt")" -- wait:Error. shot:warning answer:Error. wait:Information. shot:final answer:Information.
    verdict "the warning box, then the final message" "$(
        tr -d '\r' <<<"$DRIVEN" | sed -n '1p;3p;4p' | tr '\n' '|' |
            grep -q '^Error\.|Information\.|Sorry, sending the message didn.t work\.|$' ||
            echo "read: $(tr '\n' '|' <<<"$DRIVEN" | head -c 400)")"
    verdict "the warning box held the server's answer" "$(sed -n 2p <<<"$DRIVEN" | grep -q '554 No service here' ||
        sed -n 2p <<<"$DRIVEN" | head -c 300)"
}

# The user's choices in the detailed dialog reach the delivery: sent, with the screenshot box
# cleared the archive holds no picture.
case_dialog_choices() {
    local shot expected
    for shot in kept cleared; do
        new_work
        peer smtp smtp
        write_options MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" \
            DialogKind=3 DialogFlags=0x0183
        APP=$WORK
        local steps=("wait:Error occurred" shot:dialog)
        expected=mail_program.elf,Screenshot.png,mail_program.xml
        if [[ $shot == cleared ]]; then
            steps+=("toggle:&Attach a Screenshot image" shot:cleared)
            expected=mail_program.elf,mail_program.xml
        fi
        drive_program send "screenshot-$shot" "$PROGRAM" "$(win "$WORK/options.txt")" -- "${steps[@]}" "press:&OK" gone
        verdict "screenshot $shot: the dialog driven" "$([[ $DRIVE_RC -eq 0 ]] || echo "driver exit $DRIVE_RC: $(tail -c 300 "$APP/driver.err")")"
        verdict "screenshot $shot: sent, the archive as chosen" "$(read_message "$WORK/smtp/1.eml" "$expected" 'The report is attached.')"
        end_work
    done
    trap - EXIT
}

# SendFlags 0x0080: the program goes on at once while a slow server takes the report; the
# delivery's listeners are told all the same.
case_background_delivery() {
    new_work
    peer scripted scripted slow
    MAIL_PROGRAM_AWAIT=1 run_program MailMethod=2 MailServer=127.0.0.1 "MailServerPort=$(port16 "$PORT")" \
        SendFlags=0x0098
    verdict "delivered, the listeners told" "$(no_warning)$([[ -f $WORK/scripted/1.eml ]] || echo ' no message')$(
        grep -qx 'action 5' "$WORK/text" || echo ' no action 5')"
    verdict "the program went on before the server had taken it (6 s)" "$(
        awk '/^handled after/ { if ($3 >= 5000) print "held " $3 " ms"; found = 1 } END { if (!found) print "no time" }' "$WORK/text")"
}

run_cases
