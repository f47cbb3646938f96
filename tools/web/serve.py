#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves a folder of static files on 127.0.0.1 (make serve, and the browser tests).

    serve.py FOLDER [PORT] [--log FILE] [--port-file FILE] [--csp] [--cache HEADER]

PORT 0 (the default) takes a free port; the address is printed as the first line on stdout
and, with --port-file, written to that file. With --log, every response is one line
"METHOD PATH STATUS BYTES" in FILE, so a test can count what a page fetched.
Every response asks the browser to check back (no-cache): a rebuilt game is never mixed
with an old one, and an unchanged file costs a 304 without its body. --cache sends another
Cache-Control value instead ("max-age=86400", as common static servers do, for the tests of
updates). A file with a .br or .gz sibling is sent as that sibling when the browser accepts
it, as servers that serve precompressed files do. --csp sends the strict
Content-Security-Policy the README gives."""
import argparse
import email.utils
import http.server
import os
import sys
import threading

# The Content-Security-Policy the README gives for the game's page.
CSP = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; "
       "connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; "
       "frame-ancestors 'none'")

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".json": "application/json",
    ".svg": "image/svg+xml", ".png": "image/png", ".css": "text/css; charset=utf-8",
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("port", nargs="?", type=int, default=0)
    ap.add_argument("--log")
    ap.add_argument("--port-file")
    ap.add_argument("--csp", action="store_true")
    ap.add_argument("--cache", default="no-cache")
    a = ap.parse_args()
    root = os.path.realpath(a.folder)
    log = open(a.log, "a", buffering=1) if a.log else None
    lock = threading.Lock()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kw):
            super().__init__(*args, directory=root, **kw)

        def guess_type(self, path):
            return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

        def end_headers(self):
            self.send_header("Cache-Control", a.cache)
            if a.csp:
                self.send_header("Content-Security-Policy", CSP)
            if getattr(self, "_encoding", None):
                self.send_header("Content-Encoding", self._encoding)
                self.send_header("Vary", "Accept-Encoding")
            super().end_headers()

        def send_head(self):
            # Conditional requests answered by modification time, as a plain static server does.
            path = self.translate_path(self.path)
            if os.path.isdir(path):
                path = os.path.join(path, "index.html")
            self._encoding = None
            accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
            for enc, ext in (("br", ".br"), ("gzip", ".gz")):
                if enc in accepted and os.path.isfile(path + ext):
                    self._encoding, self._plain = enc, path
                    break
            ims = self.headers.get("If-Modified-Since")
            if ims and os.path.isfile(path):
                try:
                    since = email.utils.parsedate_to_datetime(ims).timestamp()
                    if int(os.path.getmtime(path)) <= since:
                        self.send_response(304)
                        self.end_headers()
                        return None
                except (TypeError, ValueError, OverflowError):
                    pass
            if self._encoding:
                return self._send_sibling(path + (".br" if self._encoding == "br" else ".gz"))
            return super().send_head()

        def _send_sibling(self, sibling):
            f = open(sibling, "rb")
            st = os.fstat(f.fileno())
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(self._plain))
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", self.date_time_string(int(os.path.getmtime(self._plain))))
            self.end_headers()
            return f

        def do_HEAD(self):
            f = self.send_head()
            if f:
                f.close()

        def do_GET(self):
            self._sent, self._code = 0, 0
            f = self.send_head()
            if f:
                try:
                    start = f.tell()
                    self.copyfile(f, self.wfile)
                    self._sent = f.tell() - start
                finally:
                    f.close()
            if log:
                with lock:
                    log.write("%s %s %s %d\n" % (self.command, self.path.split("?")[0], self._code, self._sent))

        def log_request(self, code="-", size="-"):
            self._code = int(code) if str(code).isdigit() else code

        def log_message(self, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            # A browser closed in the middle of a download is no fault of the server's.
            if not isinstance(sys.exc_info()[1], ConnectionError):
                super().handle_error(request, client_address)

    server = Server(("127.0.0.1", a.port), Handler)
    server.daemon_threads = True
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    print(url, flush=True)
    if a.port_file:
        with open(a.port_file + ".tmp", "w") as f:
            f.write(str(server.server_address[1]))
        os.replace(a.port_file + ".tmp", a.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
