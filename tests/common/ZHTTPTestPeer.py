#!/usr/bin/env python3
"""Loopback HTTP(S) peer of the web client tests.

Usage: ZHTTPTestPeer.py [certificate key]. Listens on 127.0.0.1 on a port the system
chooses (ZHTTP_TEST_PORT=<port> picks it: a device coming back where it was), prints that port
on the first line of its output and serves until its parent ends.
Paths:
  /status/<code>          that status, body "status <code>"
  /echo                   {"method": [..], "body": [..], "auth": [..], "header": [..]}
  /body?b=<text>          the text as the body, as given (percent-decoded, latin-1 bytes);
                          with &n=<n> the text n times, then the text of &end=<text>
  /members?n=<n>&end=<text>  a JSON object's opening and n members "m<n>":0 ... "m1":<n-1>, then the text
  /hex?b=<hex>            the bytes as the body
  /chunks?n=<n>&ms=<ms>   n chunked parts "part<i>;" ms apart
  /slow?ms=<ms>           "slow" after ms
  /cookie/set, /cookie/get  sets cookie z=1; tells whether it came back
  /empty                  200 without a body
  /zip?name=<n>&b=<text>&ms=<ms>  a ZIP archive holding the text as the entry n (after ms)
  /truncate?b=<text>      the text, announced 100 bytes longer, then the connection closes
  /stall?b=<text>&ms=<ms> the text, announced 100 bytes longer, then nothing for ms before closing
  /hang?ms=<ms>           no answer at all for ms, then the connection closes
  /redirect?to=<url>      302 to the address
  /big?mb=<n>             n MiB of zero bytes, streamed
With ZHTTP_TEST_DOWNLOADS=<folder> it also plays the download server:
  /zadudedi/<path>        the folder's file <path>; each request is appended to <folder>/requests.log
                          as its path; a file <path>.truncate makes the body stop 100 bytes short
With ZHTTP_TEST_SITE=<folder> it also plays a web panel device:
  /site/<file>            the folder's file
  /site/api               POST: the body is appended to <folder>/api-bodies.log (each followed by
                          a line "--"); a get answers <folder>/api-get.json, a set answers "{}"
  /site/sse               event stream: each line of <folder>/sse-events.txt as an "sse-message"
                          event, 300 ms apart, then open until the client leaves (at most 60 s)
  /site/hold              answers (an empty picture) once /site/release was asked for (at most 60 s)
  /site/release           releases /site/hold
With ZHTTP_TEST_RARUZOVIRU=<folder> it also plays a Raruzoviru DSP device (ZHTTP_TEST_HOST picks
the 127.0.0.x address it listens on). Every request is logged to <folder>/requests.log as
"<method> <path> cookie=<0|1> len=<body length> type=<content type>":
  /auth                        POST: a body equal to <folder>/logon.txt sets the session cookie (200),
                               else 401; without logon.txt every request counts as logged on
  /system/device.info          <folder>/device-info.json
  /system/device.currentvalue  <folder>/current-values.json
  /api                         the body appended to <folder>/api-bodies.log (each followed by "--");
                               a "get" action answers <folder>/api-get.json (its bytes as they are)
                               when it exists, anything else "{}"
  /files/<path>                "<path> <length> <sha256>" appended to <folder>/uploads.log
  /sse                         chunked event stream played from <folder>/sse-script.txt, one
                               command a line: "record <json>" (one whole record), "raw <text>"
                               (sent as it is, \n a line feed and \0 a zero byte: records split or
                               merged at will), "sleep <ms>", "wait <name>" (until <folder>/<name>
                               exists), "close" (ends the stream); at its end the stream stays open
  A request without the session cookie gets 401 while logon.txt exists. <folder>/statuses.json
  ({"<path>": status}) and <folder>/delays.json ({"<path>": ms}) script answers per path.
  With ZHTTP_TEST_HOSTS="<host> <host> ..." one process plays a device on each of those
  addresses, all on one port, each from the sub-folder of <folder> named by its address.
"""
import base64
import hashlib
import io
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


DEVICE_LOCK = threading.Lock()
DEVICE_SESSION = base64.b16encode(os.urandom(8)).decode("ascii")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _send(self, code, body, extra=()):
        self.send_response(code)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def _handle(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        path = url.path
        if path.startswith("/status/"):
            code = int(path[8:])
            return self._send(code, b"status %d" % code)
        if path == "/echo":
            auth = self.headers.get("Authorization") or ""
            if auth.startswith("Basic "):
                auth = base64.b64decode(auth[6:]).decode("utf-8", "replace")
            reply = {"method": [self.command], "body": [body.decode("utf-8", "replace")],
                     "length": [len(body)], "auth": [auth], "header": [self.headers.get("X-Test") or ""]}
            return self._send(200, json.dumps(reply).encode())
        if path == "/body":
            text = query.get("b", [""])[0] * int(query.get("n", ["1"])[0]) + query.get("end", [""])[0]
            return self._send(200, text.encode("latin-1"))
        if path == "/members":
            count = int(query.get("n", ["0"])[0])
            members = ",".join('"m%d":%d' % (count - i, i) for i in range(count))
            return self._send(200, ("{" + members + query.get("end", [""])[0]).encode("latin-1"))
        if path == "/hex":
            return self._send(200, bytes.fromhex(query.get("b", [""])[0]))
        if path == "/chunks":
            count = int(query.get("n", ["3"])[0])
            pause = int(query.get("ms", ["100"])[0]) / 1000.0
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for i in range(count):
                part = b"part%d;" % i
                self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
                self.wfile.flush()
                time.sleep(pause)
            self.wfile.write(b"0\r\n\r\n")
            return None
        if path == "/slow":
            time.sleep(int(query.get("ms", ["1000"])[0]) / 1000.0)
            return self._send(200, b"slow")
        if path == "/cookie/set":
            return self._send(200, b"set", [("Set-Cookie", "z=1; Path=/")])
        if path == "/cookie/get":
            return self._send(200, b"yes" if "z=1" in (self.headers.get("Cookie") or "") else b"no")
        if path == "/empty":
            return self._send(200, b"")
        if path == "/zip":
            time.sleep(int(query.get("ms", ["0"])[0]) / 1000.0)
            archive = io.BytesIO()
            with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as zf:
                zf.writestr(query.get("name", ["entry"])[0], query.get("b", [""])[0].encode("utf-8"))
            return self._send(200, archive.getvalue())
        if path == "/truncate":
            data = query.get("b", [""])[0].encode("latin-1")
            self.send_response(200)
            self.send_header("Content-Length", str(len(data) + 100))
            self.end_headers()
            self.wfile.write(data)
            self.wfile.flush()
            self.close_connection = True
            return None
        if path == "/stall":
            data = query.get("b", [""])[0].encode("latin-1")
            self.send_response(200)
            self.send_header("Content-Length", str(len(data) + 100))
            self.end_headers()
            self.wfile.write(data)
            self.wfile.flush()
            time.sleep(int(query.get("ms", ["60000"])[0]) / 1000.0)
            self.close_connection = True
            return None
        if path == "/hang":
            time.sleep(int(query.get("ms", ["60000"])[0]) / 1000.0)
            self.close_connection = True
            return None
        if path == "/redirect":
            return self._send(302, b"", [("Location", query.get("to", [""])[0])])
        if path == "/big":
            size = int(query.get("mb", ["1"])[0]) * 1024 * 1024
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            block = bytes(1024 * 1024)
            try:
                for _ in range(size // len(block)):
                    self.wfile.write(block)
            except OSError:
                pass
            self.close_connection = True
            return None
        downloads = os.environ.get("ZHTTP_TEST_DOWNLOADS")
        if downloads and path.startswith("/zadudedi/"):
            return self._download(downloads, path[len("/zadudedi/"):])
        device = os.environ.get("ZHTTP_TEST_RARUZOVIRU")
        if device:
            if os.environ.get("ZHTTP_TEST_HOSTS"):
                device = os.path.join(device, self.server.server_address[0])
            return self._device(device, path, body)
        site = os.environ.get("ZHTTP_TEST_SITE")
        if site and path.startswith("/site/"):
            return self._site(site, path[6:], body)
        return self._send(404, b"not found")

    def _download(self, folder, name):
        with open(os.path.join(folder, "requests.log"), "a") as log:
            log.write(name + "\n")
        path = os.path.realpath(os.path.join(folder, name))
        if not path.startswith(os.path.realpath(folder) + os.sep) or not os.path.isfile(path):
            return self._send(404, b"not found")
        with open(path, "rb") as file:
            data = file.read()
        if not os.path.exists(path + ".truncate"):
            return self._send(200, data)
        self.send_response(200)
        self.send_header("Content-Length", str(len(data) + 100))
        self.end_headers()
        self.wfile.write(data)
        self.wfile.flush()
        self.close_connection = True
        return None

    def _site(self, site, name, body):
        if name == "api":
            with open(os.path.join(site, "api-bodies.log"), "ab") as log:
                log.write(body + b"\n--\n")
            try:
                action = json.loads(body.decode("utf-8")).get("action")
            except (ValueError, AttributeError):
                return self._send(400, b"{}")
            if action == "get":
                with open(os.path.join(site, "api-get.json"), "rb") as reply:
                    return self._send(200, reply.read(), [("Content-Type", "application/json")])
            return self._send(200, b"{}", [("Content-Type", "application/json")])
        if name == "sse":
            self.send_response(200)
            self.send_header("Content-Type", "text/event-stream")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            try:
                with open(os.path.join(site, "sse-events.txt"), "rb") as events:
                    for line in events.read().splitlines():
                        time.sleep(0.3)
                        self.wfile.write(b"event: sse-message\ndata: " + line + b"\n\n")
                        self.wfile.flush()
                for _ in range(120):
                    time.sleep(0.5)
                    self.wfile.write(b": \n\n")
                    self.wfile.flush()
            except OSError:
                pass
            self.close_connection = True
            return None
        released = os.path.join(site, "released")
        if name == "hold":
            for _ in range(600):
                if os.path.exists(released):
                    break
                time.sleep(0.1)
            return self._send(200, base64.b64decode("R0lGODlhAQABAAAAACw="), [("Content-Type", "image/gif")])
        if name == "release":
            open(released, "w").close()
            return self._send(200, b"released")
        path = os.path.realpath(os.path.join(site, name))
        if not path.startswith(os.path.realpath(site) + os.sep) or not os.path.isfile(path):
            return self._send(404, b"not found")
        kinds = {".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png"}
        with open(path, "rb") as file:
            return self._send(200, file.read(),
                              [("Content-Type", kinds.get(os.path.splitext(path)[1], "application/octet-stream"))])

    def _device(self, folder, path, body):
        def read(name, default=b""):
            try:
                with open(os.path.join(folder, name), "rb") as f:
                    return f.read()
            except OSError:
                return default

        def script(name):
            try:
                return json.loads(read(name, b"{}").decode("utf-8")).get(path)
            except ValueError:
                return None

        cookie = self.headers.get("Cookie") or ""
        with DEVICE_LOCK:
            logged_on = "rzsession=" + DEVICE_SESSION in cookie
            with open(os.path.join(folder, "requests.log"), "a") as log:
                log.write("%s %s cookie=%d len=%d type=%s\n" % (self.command, path, int(logged_on), len(body),
                                                               self.headers.get("Content-Type") or ""))
        delay = script("delays.json")
        if delay:
            time.sleep(delay / 1000.0)
        logon = read("logon.txt", None)
        if path == "/auth":
            if self.command == "POST" and logon is not None and body == logon.strip():
                return self._send(200, b"{}", [("Set-Cookie", "rzsession=" + DEVICE_SESSION + "; Path=/; Secure")])
            return self._send(401, b"denied")
        if logon is not None and not logged_on:
            return self._send(401, b"log on first")
        status = script("statuses.json") or 200
        if path == "/system/device.info":
            return self._send(status, read("device-info.json"), [("Content-Type", "application/json")])
        if path == "/system/device.currentvalue":
            return self._send(status, read("current-values.json"), [("Content-Type", "application/json")])
        if path == "/api":
            with DEVICE_LOCK, open(os.path.join(folder, "api-bodies.log"), "ab") as log:
                log.write(body + b"\n--\n")
            answer = b"{}"
            try:
                if json.loads(body.decode("utf-8")).get("action") == "get":
                    answer = read("api-get.json", b"{}")
            except (ValueError, AttributeError):
                pass
            return self._send(status, answer, [("Content-Type", "application/json")])
        if path.startswith("/files/"):
            with DEVICE_LOCK, open(os.path.join(folder, "uploads.log"), "a") as log:
                log.write("%s %d %s\n" % (path[6:], len(body), hashlib.sha256(body).hexdigest()))
            return self._send(status, b"{}", [("Content-Type", "application/json")])
        if path == "/sse":
            return self._stream(folder, read("sse-script.txt").decode("utf-8").splitlines())
        return self._send(404, b"not found")

    def _stream(self, folder, lines):
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()

        def chunk(data):
            if data:
                self.wfile.write(b"%x\r\n%s\r\n" % (len(data), data))
                self.wfile.flush()

        try:
            for line in lines:
                command, _, rest = line.partition(" ")
                if command == "record":
                    chunk(b"event: sse-message\ndata: " + rest.encode("utf-8") + b"\n\n")
                elif command == "raw":
                    chunk(rest.replace("\\n", "\n").replace("\\0", "\0").encode("utf-8"))
                elif command == "sleep":
                    time.sleep(int(rest) / 1000.0)
                elif command == "wait":
                    for _ in range(600):
                        if os.path.exists(os.path.join(folder, rest)):
                            break
                        time.sleep(0.05)
                elif command == "close":
                    self.wfile.write(b"0\r\n\r\n")
                    self.wfile.flush()
                    self.close_connection = True
                    return None
            for _ in range(1200):
                time.sleep(0.05)
        except OSError:
            pass
        self.close_connection = True
        return None

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = _handle


def main():
    hosts = (os.environ.get("ZHTTP_TEST_HOSTS") or "").split() or [os.environ.get("ZHTTP_TEST_HOST") or "127.0.0.1"]
    port = int(os.environ.get("ZHTTP_TEST_PORT") or 0)
    context = None
    if len(sys.argv) >= 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[1], sys.argv[2])
    servers = []
    for host in hosts:
        server = ThreadingHTTPServer((host, port), Handler)
        server.daemon_threads = True
        if context is not None:
            # The handshake runs in the request's own thread (on its first read), so a client that
            # stalls or drops mid-handshake never blocks the accepting thread.
            server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        port = server.server_address[1]
        servers.append(server)
    print(port, flush=True)
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.2)
    for server in servers:
        server.shutdown()


if __name__ == "__main__":
    main()
