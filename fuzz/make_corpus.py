#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/NAME/) from the tests'
fixtures: the Myanmar sentences of tests/myanmar_text/corpus.txt, the JSON texts the
tests feed the server client, the stores and the loaders, and small PNG pictures and
AES cipher texts of the same kinds the tests make. Run it again after changing the
fixtures; files it did not write (inputs that once failed) are kept."""

import hashlib
import json
import os
import re
import struct
import subprocess
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def write(target, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    name = "seed-" + hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def myanmar_lines(limit):
    lines = []
    with open(os.path.join(ROOT, "tests", "myanmar_text", "corpus.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                lines.append(line)
    step = max(1, len(lines) // limit)
    return lines[::step][:limit]


def json_fixtures(folders):
    """The raw-string JSON literals of the tests in these folders that parse."""
    found = []
    for folder in folders:
        path = os.path.join(ROOT, "tests", folder)
        for name in sorted(os.listdir(path)):
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                text = f.read()
            for literal in re.findall(r'R"\((.*?)\)"', text, re.S):
                try:
                    json.loads(literal)
                except ValueError:
                    continue
                if 2 <= len(literal) <= 3000 and literal not in found:
                    found.append(literal)
    return found


def png(width, height, color_type, bit_depth, rows, interlace=0, palette=None):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0,
                                      interlace))
    if palette:
        out += chunk(b"PLTE", palette)
    raw = b"".join(b"\x00" + row for row in rows)
    out += chunk(b"IDAT", zlib.compress(raw))
    return out + chunk(b"IEND", b"")


def aes(key, iv, plain):
    mode = {16: "aes-128-cbc", 24: "aes-192-cbc", 32: "aes-256-cbc"}[len(key)]
    return subprocess.run(["openssl", "enc", "-" + mode, "-K", key.hex(), "-iv", iv.hex()],
                          input=plain, capture_output=True, check=True).stdout


def main():
    lines = myanmar_lines(24)
    # Text targets: the first byte picks UTF-8 (even) or raw UTF-16 code units (odd).
    for target in ("shaper", "breaker", "code_converter", "rabbit"):
        for line in lines:
            write(target, b"\x00" + line.encode("utf-8"))
        for line in lines[:6]:
            write(target, b"\x01" + line.encode("utf-16-le"))
        write(target, b"\x00Hello, \xe1\x80\x80 world\n(1)")
    for line in lines[:12]:
        write("utf", line.encode("utf-8"))
    write("utf", b"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 ascii")
    write("utf", "\ud83d\ude00 \u1000".encode("utf-16-le", "surrogatepass"))

    replies = json_fixtures(["server_core", "server_services", "shell"])
    replies = replies[::max(1, len(replies) // 32)]
    for i, text in enumerate(replies):
        for target in ("json", "mini_json", "records"):
            write(target, text)
        # The handler target: the first byte picks the handler (and the status).
        write("reply_handlers", bytes([i % 4]) + text.encode("utf-8"))
    dated = ('{"_id":{"$oid":"64b7f0c2a1d3e4f5"},"slug":"s","title":{"en":"T","mm":"\u1000"},'
             '"created_at":"2026-12-27T12:30:05Z","updated_at":"2026-12-27T12:30:05.125+06:30"}')
    for target in ("json", "mini_json", "records"):
        write(target, dated)
    write("mini_json", '[1.5, 2.5e-3, -7, "\\u1000", {"a": [true, null]}]')

    for text in json_fixtures(["engine"]):
        if text.lstrip().startswith("{"):
            write("preferences", text)
            write("credentials", text)
    write("preferences", json.dumps({"Language": {"string": "Myanmar"}, "IntroDone": {"int": 1},
                                     "VolumeMusic": {"float": 0.4}, "Big": {"float": "inf"}},
                                    indent=2))
    write("credentials", json.dumps({"AccessToken": "t0k3n", "Other": ""}))

    with open(os.path.join(ROOT, "assets", "language_config.json"), encoding="utf-8") as f:
        table = json.load(f)
    rows = table.get("Sheet1", [])
    for start in range(0, min(len(rows), 24), 4):
        write("text_table", json.dumps({"Sheet1": rows[start:start + 4]}, ensure_ascii=False))
    with open(os.path.join(ROOT, "assets", "media.json"), encoding="utf-8") as f:
        media = json.load(f)
    for kind in ("videos", "clips", "cutscenes"):
        entries = media.get(kind, [])
        for start in range(0, min(len(entries), 6), 2):
            write("media_catalogue", json.dumps({kind: entries[start:start + 2]}))

    for permission, status in (("android.permission.READ_PHONE_STATE", -1),
                               ("a.CAMERA", 0), ("android.permission.CAMERA", 2)):
        write("permission_message", json.dumps({"Permission": permission, "RawStatus": status}))
    write("permission_message", '{"Permission":"a.CAMERA","RawStatus":0}|'
                                '{"Permission":"a.SMS","RawStatus":-1}|broken')

    write("png", png(1, 1, 6, 8, [b"\x10\x20\x30\x40"]))
    write("png", png(2, 2, 0, 8, [b"\x00\xff", b"\x80\x40"]))
    write("png", png(3, 2, 2, 8, [b"\x01\x02\x03" * 3, b"\x04\x05\x06" * 3], interlace=1))
    write("png", png(2, 1, 3, 8, [b"\x00\x01"], palette=b"\xff\x00\x00\x00\xff\x00"))
    write("png", png(4, 1, 4, 16, [b"\x12\x34\x56\x78" * 4]))

    # The AES target: a byte picking the key size (and a 16-byte IV), key, IV, cipher.
    for choice, size in ((0x08, 16), (0x09, 24), (0x0A, 32)):
        key = bytes(range(size))
        iv = bytes(range(16, 32))
        for plain in (b"", b"Here is some data to encrypt!", b"x" * 16):
            write("aes", bytes([choice]) + key + iv + aes(key, iv, plain))


if __name__ == "__main__":
    main()
