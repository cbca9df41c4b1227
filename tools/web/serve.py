#!/usr/bin/env python3
"""Serves the web build on this machine's loopback, as a web server would: each file with its
type, compressed with gzip when the browser accepts it, never cached stale (revalidated by its
tag, a 304 when unchanged). Prints the address and serves until stopped.

    python3 tools/web/serve.py build-web/site --port 8080
"""

import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".webmanifest": "application/manifest+json",
}
COMPRESSED = {".html", ".js", ".json", ".wasm", ".data", ".webmanifest"}


class Site:
    """The folder served, with each compressed file kept until the file changes."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.packed = {}  # path -> (mtime, size, gzip bytes)

    def resolve(self, url_path):
        rel = url_path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        path = os.path.realpath(os.path.join(self.root, rel))
        if path != self.root and not path.startswith(self.root + os.sep):
            return None  # outside the folder
        return path if os.path.isfile(path) else None

    def gzipped(self, path, body):
        st = os.stat(path)
        with self.lock:
            hit = self.packed.get(path)
            if hit and hit[0] == st.st_mtime_ns and hit[1] == st.st_size:
                return hit[2]
        packed = gzip.compress(body, compresslevel=6)
        with self.lock:
            self.packed[path] = (st.st_mtime_ns, st.st_size, packed)
        return packed


def handler_for(site):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.send(body=True)

        def do_HEAD(self):
            self.send(body=False)

        def send(self, body):
            if self.path == "/favicon.ico":  # the page names none; browsers ask anyway
                self.send_response(204)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            path = site.resolve(self.path)
            if path is None:
                self.send_error(404, "not found")
                return
            ext = os.path.splitext(path)[1]
            accepts = "gzip" in self.headers.get("Accept-Encoding", "")
            packs = accepts and ext in COMPRESSED
            # Revalidated at every use (no-cache) by its tag, so that a copy the browser holds
            # (the service worker's install, a reload) costs a 304 and no second download.
            st = os.stat(path)
            tag = f'"{st.st_mtime_ns:x}-{st.st_size:x}{"-gz" if packs else ""}"'
            if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
                self.send_response(304)
                self.send_header("ETag", tag)
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                return
            with open(path, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", tag)
            if packs:
                data = site.gzipped(path, data)
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if body:
                self.wfile.write(data)

        def log_message(self, fmt, *args):
            if os.environ.get("LANERUN_SERVE_LOG"):
                sys.stderr.write("serve: " + fmt % args + "\n")

    return Handler


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folder", help="the built site (build-web/site)")
    ap.add_argument("--port", type=int, default=8080, help="port on 127.0.0.1 (0: any free one)")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.folder, "index.html")):
        sys.exit(f"serve: {a.folder} has no index.html: build it first (tools/web.sh)")
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler_for(Site(a.folder)))
    except OSError as e:
        sys.exit(f"serve: cannot listen on 127.0.0.1:{a.port}: {e.strerror}")
    print(f"serving {a.folder} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
