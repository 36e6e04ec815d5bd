#!/usr/bin/env python3
"""A maintenance service for the client's tests: HTTPS on loopback with a
self-signed certificate, checking the Hawk signature of every request on its
own (standard library only) and answering from a script.

Usage: hawk_inventory_server.py FOLDER RECORDS HOST ANSWER...

The Hawk id and key come from the environment (HAWK_ID, HAWK_KEY). FOLDER
holds the certificate (certificate.pem), made when it is missing; RECORDS
receives one JSON line per request. Each request takes the next ANSWER: "accept", "refuse"
(success false with an ERROR text), "stall" (never answers), "fail" (HTTP 500
with an empty body). Once ready the server prints "PORT <n>" on a line.
"""

import base64
import hashlib
import hmac
import http.server
import json
import os
import re
import ssl
import subprocess
import sys
import threading
import time

RESOURCE = "/api/inventories"
ALLOWED_SKEW_SECONDS = 60


def certificate_files(folder, host):
    certificate = os.path.join(folder, "certificate.pem")
    key = os.path.join(folder, "key.pem")
    if os.path.exists(certificate) and os.path.exists(key):
        return certificate, key
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=" + host,
         "-addext", "subjectAltName=DNS:%s,IP:127.0.0.1" % host,
         "-keyout", key, "-out", certificate],
        check=True, capture_output=True)
    return certificate, key


def parse_authorization(header):
    if not header.startswith("Hawk "):
        return None
    return dict(re.findall(r'(\w+)="([^"]*)"', header[len("Hawk "):]))


class Service:
    def __init__(self, records, host, answers):
        self.records = records
        self.host = host
        self.answers = list(answers)
        self.hawk_id = os.environ["HAWK_ID"]
        self.hawk_key = os.environ["HAWK_KEY"]
        self.nonces = set()
        self.lock = threading.Lock()
        self.port = 0

    def next_answer(self):
        with self.lock:
            return self.answers.pop(0) if self.answers else "accept"

    def check_signature(self, header):
        """Why the signature is refused, or None when it holds."""
        fields = parse_authorization(header or "")
        if fields is None:
            return "no Hawk authorization"
        if fields.get("id") != self.hawk_id:
            return "unknown id"
        try:
            timestamp = int(fields.get("ts", ""))
        except ValueError:
            return "timestamp is not a number"
        if abs(time.time() - timestamp) > ALLOWED_SKEW_SECONDS:
            return "stale timestamp"
        nonce = fields.get("nonce", "")
        with self.lock:
            if not nonce or nonce in self.nonces:
                return "nonce used before"
            self.nonces.add(nonce)
        # The header form with its two application lines, both empty.
        normalized = "\n".join(["hawk.1.header", fields["ts"], nonce, "POST", RESOURCE,
                                self.host, str(self.port), "", "", "", ""]) + "\n"
        expected = base64.b64encode(hmac.new(self.hawk_key.encode("latin-1"),
                                             normalized.encode("latin-1"),
                                             hashlib.sha256).digest()).decode("ascii")
        if not hmac.compare_digest(expected, fields.get("mac", "")):
            return "wrong mac"
        return None

    def record(self, entry):
        with self.lock:
            with open(self.records, "a", encoding="utf-8") as log:
                log.write(json.dumps(entry, ensure_ascii=False) + "\n")


def handler_for(service):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, format, *args):
            pass

        def send_json(self, status, document):
            body = json.dumps(document).encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            raw = self.rfile.read(length)
            refusal = service.check_signature(self.headers.get("Authorization"))
            try:
                item = json.loads(raw.decode("utf-8"))
            except (UnicodeDecodeError, json.JSONDecodeError) as error:
                item = {"unreadable": str(error)}
            answer = service.next_answer()
            service.record({"path": self.path, "signature": refusal or "valid",
                            "content_type": self.headers.get("Content-Type"),
                            "item": item, "answer": answer})
            if self.path != RESOURCE:
                self.send_json(404, {"success": False, "data": [{"ERROR": "no such resource"}]})
            elif refusal:
                self.send_json(401, {"success": False, "data": [{"ERROR": refusal}]})
            elif answer == "stall":
                time.sleep(600)
            elif answer == "fail":
                self.send_response(500)
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif answer == "refuse":
                self.send_json(200, {"success": False,
                                     "data": [{"ERROR": "Código ya existe en Fracttal"}]})
            else:
                self.send_json(200, {"success": True, "data": [{"id": 1}]})

    return Handler


def main():
    folder, records, host, answers = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    certificate, key = certificate_files(folder, host)
    service = Service(records, host, answers)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler_for(service))
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    service.port = server.server_address[1]
    print("PORT %d" % service.port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
