#!/bin/bash
# The mail delivery's speed against a real SMTP server (aiosmtpd) on loopback: mail_bench under
# Wine sends to it.
#   mail_bench.sh <build-dir>; needs the Wine environment of scripts/wine-env.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/mail-bench.XXXXXX)
/usr/bin/python3 "$root/tests/reporter/send/mail_peers.py" smtp "$work" >"$work/server.out" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [[ -f $work/port ]] && break
    sleep 0.1
done
"$root/scripts/wine-run" "$build/bench/mail_bench.exe" "Z:${work//\//\\}" "$(cat "$work/port")" | tr -d '\r'
