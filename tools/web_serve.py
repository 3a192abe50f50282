#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1, cross-origin isolated (the game's threads
need shared memory, which browsers give only to such pages), and prints the address.

    tools/web_serve.py SITE [--port N]     (0: any free port)

--not-isolated leaves the two headers out: what a page served elsewhere shows (the
browser tests check its message).
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolated = True

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8027)
    parser.add_argument("--not-isolated", action="store_true")
    args = parser.parse_args()
    Handler.isolated = not args.not_isolated
    handler = functools.partial(Handler, directory=args.site)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as error:
        sys.exit(f"web_serve: cannot listen on 127.0.0.1:{args.port}: {error.strerror} (try --port 0)")
    print(f"Brickwave is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
