#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 for the end-to-end tests.

usage: serve.py ROOT [--port-file FILE] [--quiet] [--stall PATTERN]...

The port is chosen by the system; the first line on standard output is "PORT=<number>" (also
written to --port-file). In .html files the text @BASE@ is replaced by http://127.0.0.1:<port>,
so pages can name each other and their downloads with full addresses prepared before the port
was known. A request whose path matches a --stall pattern (shell style, e.g. "*.minisig") gets
its headers and the first half of its body, then nothing more while the line stays open; the
line "STALL <path>" on standard output says when that point is reached. Stop the server with
SIGTERM or SIGINT.
"""
import argparse
import fnmatch
import functools
import io
import http.server
import os
import signal
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    quiet = False
    stall = []

    def do_GET(self):
        if not any(fnmatch.fnmatchcase(self.path, p) for p in self.stall):
            return super().do_GET()
        f = self.send_head()
        if not f:
            return
        with f:
            body = f.read()
        self.wfile.write(body[: len(body) // 2])
        self.wfile.flush()
        print("STALL %s" % self.path, flush=True)
        # Silence until the client goes away (or the server is stopped).
        self.connection.settimeout(None)
        try:
            while self.connection.recv(4096):
                pass
        except OSError:
            pass
        self.close_connection = True

    def send_head(self):
        path = self.translate_path(self.path)
        if not path.endswith(".html") or not os.path.isfile(path):
            return super().send_head()
        try:
            with open(path, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404, "File not found")
            return None
        base = "http://127.0.0.1:%d" % self.server.server_address[1]
        body = body.replace(b"@BASE@", base.encode("ascii"))
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("serve.py: %s\n" % (fmt % args))



def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("--port-file")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--stall", action="append", default=[])
    args = parser.parse_args()
    if not os.path.isdir(args.root):
        parser.error("not a folder: %s" % args.root)

    Handler.quiet = args.quiet
    Handler.stall = args.stall
    handler = functools.partial(Handler, directory=os.path.abspath(args.root))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    port = server.server_address[1]

    def stop(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    # Standard output first: a reader that waits for the port file finds the line there too.
    print("PORT=%d" % port, flush=True)
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d\n" % port)
        os.replace(tmp, args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
