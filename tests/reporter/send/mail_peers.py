#!/usr/bin/python3
"""The peers of the mail delivery tests, each on loopback, each writing what it received.

  mail_peers.py smtp <folder> [--host H] [--port P] [--auth USER:PASSWORD]
      A real SMTP server (aiosmtpd); with --auth it offers AUTH LOGIN and requires it. Each
      message lands in <folder>/<n>.eml, its envelope in <folder>/<n>.env ("from", "to" lines).
  mail_peers.py scripted <folder> <mode>
      An SMTP server that gives exact replies: auth502 (answers 502 to AUTH LOGIN and the
      credentials, then takes the message), multiline (250- replies that arrive in two pieces),
      close (closes after MAIL FROM), silent (never answers), refuse (554 greeting), slow (greets
      after two seconds, takes four to accept the message). Commands
      land in <folder>/commands, the data in <folder>/1.eml.
  mail_peers.py dns <folder> <preference>:<exchange>...
      A name server (dnslib) that answers every MX question with these records.
Each writes its port into <folder>/port once it listens, and runs until killed."""
import argparse, os, socket, sys, threading, time


def free_port(host="127.0.0.1", kind=socket.SOCK_STREAM):
    with socket.socket(socket.AF_INET, kind) as s:
        s.bind((host, 0))
        return s.getsockname()[1]


def announce(folder, port):
    with open(os.path.join(folder, "port.tmp"), "w") as f:
        f.write(str(port))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))


def save(folder, number, envelope_from, recipients, content):
    with open(os.path.join(folder, f"{number}.eml"), "wb") as f:
        f.write(content)
    with open(os.path.join(folder, f"{number}.env"), "w") as f:
        f.write(f"from {envelope_from}\n" + "".join(f"to {r}\n" for r in recipients))


def smtp(args):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword

    count = [0]

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            count[0] += 1
            save(args.folder, count[0], envelope.mail_from, envelope.rcpt_tos, envelope.content)
            return "250 Message accepted for delivery"

    user, _, password = (args.auth or "").partition(":")

    def authenticator(server, session, envelope, mechanism, data):
        ok = isinstance(data, LoginPassword) and data.login.decode() == user and data.password.decode() == password
        return AuthResult(success=ok)

    port = args.port or free_port(args.host)
    extra = dict(authenticator=authenticator, auth_required=True, auth_require_tls=False) if args.auth else {}
    controller = Controller(Handler(), hostname=args.host, port=port, **extra)
    controller.start()
    announce(args.folder, port)
    while True:
        time.sleep(3600)


def scripted(args):
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(5)
    announce(args.folder, server.getsockname()[1])
    log = open(os.path.join(args.folder, "commands"), "a", buffering=1)
    while True:
        connection, _ = server.accept()
        threading.Thread(target=converse, args=(connection, args, log), daemon=True).start()


def converse(connection, args, log):
    mode = args.mode
    stream = connection.makefile("rb")
    def reply(text):
        connection.sendall(text.encode())
    if mode == "silent":
        time.sleep(3600)
    if mode == "refuse":
        reply("554 No service here\r\n")
        time.sleep(2)
        connection.close()
        return
    if mode == "slow":
        time.sleep(2)
    reply("220 scripted ready\r\n")
    while True:
        line = stream.readline()
        if not line:
            return
        command = line.decode("latin-1").rstrip("\r\n")
        log.write(command + "\n")
        verb = command.split(" ")[0].upper()
        if mode == "multiline" and verb in ("EHLO", "HELO"):
            reply("250-scripted greets you\r\n")
            time.sleep(0.3)
            reply("250-SIZE 10000000\r\n")
            time.sleep(0.3)
            reply("250 HELP\r\n")
        elif mode == "auth502" and (verb == "AUTH" or command in args.credentials):
            reply("502 Command not implemented\r\n")
        elif mode == "close" and verb == "MAIL":
            connection.close()
            return
        elif verb == "DATA":
            reply("354 End data with <CR><LF>.<CR><LF>\r\n")
            data = b""
            while not data.endswith(b"\r\n.\r\n"):
                chunk = stream.readline()
                if not chunk:
                    return
                data += chunk
            save(args.folder, 1, "", [], data)
            if mode == "slow":
                time.sleep(4)
            reply("250 Accepted\r\n")
        else:
            reply("250 OK\r\n")


def dns(args):
    from dnslib import MX, QTYPE, RR, DNSLabel
    from dnslib.server import BaseResolver, DNSServer

    records = []
    for item in args.records:
        preference, _, exchange = item.partition(":")
        records.append((int(preference), exchange))

    class Resolver(BaseResolver):
        def resolve(self, request, handler):
            answer = request.reply()
            with open(os.path.join(args.folder, "questions"), "a") as f:
                f.write(f"{request.q.qname} {QTYPE[request.q.qtype]}\n")
            for preference, exchange in records:
                answer.add_answer(RR(request.q.qname, QTYPE.MX, ttl=60, rdata=MX(DNSLabel(exchange), preference)))
            return answer

    port = free_port(kind=socket.SOCK_DGRAM)
    server = DNSServer(Resolver(), port=port, address="127.0.0.1")
    server.start_thread()
    announce(args.folder, port)
    while True:
        time.sleep(3600)


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="peer", required=True)
    p = sub.add_parser("smtp")
    p.add_argument("folder")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--auth")
    p = sub.add_parser("scripted")
    p.add_argument("folder")
    p.add_argument("mode", choices=["auth502", "multiline", "close", "silent", "refuse", "slow"])
    p = sub.add_parser("dns")
    p.add_argument("folder")
    p.add_argument("records", nargs="+")
    args = parser.parse_args()
    import base64
    args.credentials = {base64.b64encode(b).decode() for b in (b"reporter", b"s3cret:@/pass")}
    {"smtp": smtp, "scripted": scripted, "dns": dns}[args.peer](args)


if __name__ == "__main__":
    main()
