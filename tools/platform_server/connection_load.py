#!/usr/bin/env python3
"""Puts the local platform server under the load of a careless or hostile classroom, on
loopback only, and checks that it stays usable:

1. 1000 connections that send nothing and 50 that send a header line every 2 s, each opened
   again as soon as the server closes it, for longer than the server's idle and request
   times; a good request every 200 ms must be answered 200 within --max-answer-ms.
2. Header floods: 40 requests of 200,000 header lines each (every one must get 431), then
   1000 connections each holding a head just under the server's bound. The server's memory
   (VmRSS) is taken before, at the peak and after those clients are gone; afterwards it must
   be back within --max-kept-mib of before and never past --max-peak-mib above it.

It starts the server itself (--server), raises its own soft limit of open files when that is
too low for the connections, prints the figures and exits 0 when every check holds. Every
loop is bounded in count and time; the whole run takes about 35 s."""

import argparse
import os
import resource
import selectors
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

IDLE = 1000
SLOW = 50
FLOODS = 40
FLOOD_LINES = 200_000
HOLDERS = 1000
HEAD_BOUND = 32 * 1024  # the server's bound on a request head
PER_ADDRESS = 100  # connections opened from each client address (the server holds 256)
GOOD = (b"GET /v1/heartbeats/check_connection HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        b"app_id: tavik-local-app\r\napp_key: tavik-local-key\r\nConnection: close\r\n\r\n")


def fail(message):
    print("connection_load: FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def raise_open_file_limit(needed):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft == resource.RLIM_INFINITY or soft >= needed:
        return soft
    if hard != resource.RLIM_INFINITY and hard < needed:
        fail(f"{needed} open files are needed and the hard limit is {hard}")
    resource.setrlimit(resource.RLIMIT_NOFILE, (needed, hard))
    print(f"connection_load: raised the soft limit of open files from {soft} to {needed}")
    return needed


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


class Sources:
    """Client addresses of the loopback range, PER_ADDRESS connections each."""

    def __init__(self):
        self.opened = 0

    def next(self):
        n = self.opened // PER_ADDRESS
        self.opened += 1
        return f"127.0.{1 + n // 250}.{1 + n % 250}"


def connect(port, source):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind((source, 0))
    s.settimeout(5)
    s.connect(("127.0.0.1", port))
    s.setblocking(False)
    return s


def good_request(port):
    """The time a good request takes on a new connection, in ms, and its status (0: none)."""
    start = time.monotonic()
    reply = b""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
            s.sendall(GOOD)
            while True:
                piece = s.recv(4096)
                if not piece:
                    break
                reply += piece
    except OSError:
        pass
    took = (time.monotonic() - start) * 1000
    status = int(reply[9:12]) if reply.startswith(b"HTTP/1.1 ") else 0
    return took, status


def idle_and_slow(port, seconds, max_answer_ms):
    sources = Sources()
    selector = selectors.DefaultSelector()
    slow_lines = {}  # socket -> header lines sent

    def open_one(slow):
        s = connect(port, sources.next())
        selector.register(s, selectors.EVENT_READ)
        if slow:
            slow_lines[s] = 0
        return s

    for i in range(IDLE + SLOW):
        open_one(i >= IDLE)
    times, failures, reopened = [], 0, 0
    start = time.monotonic()
    next_good = next_line = start
    while time.monotonic() - start < seconds:
        now = time.monotonic()
        if now >= next_line:
            next_line = now + 2.0
            for s, lines in list(slow_lines.items()):
                text = (b"GET /v1/heartbeats/check_connection HTTP/1.1\r\n" if lines == 0 else
                        b"X-Slow-%d: %s\r\n" % (lines, b"v" * 20))
                try:
                    s.send(text)
                    slow_lines[s] = lines + 1
                except OSError:
                    pass  # closed by the server: reopened below
        if now >= next_good:
            next_good = now + 0.2
            took, status = good_request(port)
            times.append(took)
            if status != 200 or took > max_answer_ms:
                failures += 1
                print(f"connection_load: a good request took {took:.0f} ms, status {status}")
        # The server closes what sent nothing or too slowly: those clients come again.
        for key, _ in selector.select(timeout=0.02):
            # Nothing is asked on these connections: whatever comes (a 408, the end) ends it.
            s = key.fileobj
            selector.unregister(s)
            was_slow = slow_lines.pop(s, None) is not None
            s.close()
            open_one(was_slow)
            reopened += 1
    held = len(selector.get_map())
    for key in list(selector.get_map().values()):
        key.fileobj.close()
    selector.close()
    return times, failures, reopened, held


def flood(port, source, data, results):
    """One request of many header lines, sent until the server answers; its status."""
    reply = b""
    try:
        s = connect(port, source)
        s.setblocking(True)
        s.settimeout(0.05)
        sent, deadline = 0, time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                piece = s.recv(4096)
                if not piece:
                    break
                reply += piece
                continue
            except socket.timeout:
                pass
            if sent < len(data):
                try:
                    sent += s.send(data[sent:sent + 65536])
                except socket.timeout:
                    pass
        s.close()
    except OSError:
        pass
    results.append(int(reply[9:12]) if reply.startswith(b"HTTP/1.1 ") else 0)


def header_floods(port, pid, sources):
    peak = [0.0]
    done = threading.Event()

    def sample():
        while not done.is_set():
            peak[0] = max(peak[0], rss_mib(pid))
            time.sleep(0.02)

    sampler = threading.Thread(target=sample)
    sampler.start()
    statuses = []
    data = (b"GET /v1/heartbeats/check_connection HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
            b"".join(b"X-Flood-%06d: %s\r\n" % (i, b"v" * 16) for i in range(FLOOD_LINES)) +
            b"\r\n")
    floods = [threading.Thread(target=flood, args=(port, sources.next(), data, statuses))
              for _ in range(FLOODS)]
    for t in floods:
        t.start()
    for t in floods:
        t.join()

    # Heads just under the bound, never finished, all held at once.
    field = b"X-Fill: " + b"v" * 1000 + b"\r\n"
    near_bound = (b"GET /v1/heartbeats/check_connection HTTP/1.1\r\n" +
                  field * ((HEAD_BOUND - 200) // len(field)))
    holders = []
    for _ in range(HOLDERS):
        s = connect(port, sources.next())
        s.setblocking(True)
        s.sendall(near_bound)
        holders.append(s)
    time.sleep(0.5)
    held = sum(1 for s in holders if s.fileno() >= 0)
    for s in holders:
        s.close()
    done.set()
    sampler.join()
    return statuses, peak[0], held


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", required=True, help="the tavik-platform-server program")
    parser.add_argument("--seconds", type=float, default=14.0,
                        help="how long the idle and slow connections are held (default 14)")
    parser.add_argument("--max-answer-ms", type=float, default=1000.0)
    parser.add_argument("--max-kept-mib", type=float, default=4.0,
                        help="memory the server may keep after the floods (default 4 MiB)")
    parser.add_argument("--max-peak-mib", type=float, default=96.0,
                        help="memory the floods may add at their peak (default 96 MiB)")
    args = parser.parse_args()

    raise_open_file_limit(IDLE + SLOW + HOLDERS + 256)
    env = dict(os.environ)
    # Under AddressSanitizer freed memory waits in a quarantine and the allocator keeps its
    # pages: let it give them back as a plain build does, or the memory check means nothing.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""),
                                                 "quarantine_size_mb=0",
                                                 "allocator_release_to_os_interval_ms=0"]))
    with tempfile.TemporaryDirectory(prefix="tavik-connection-load-") as data:
        server = subprocess.Popen([args.server, "--port", "0", "--data-dir", data, "--quiet"],
                                  stdout=subprocess.PIPE, env=env)
        try:
            line = server.stdout.readline()
            if not line.strip().isdigit():
                fail("the server did not start")
            port = int(line)
            started = rss_mib(server.pid)

            times, failures, reopened, held = idle_and_slow(port, args.seconds, args.max_answer_ms)
            print(f"connection_load: {IDLE} idle and {SLOW} slow connections for "
                  f"{args.seconds:.0f} s ({reopened} opened again after the server closed them, "
                  f"{held} held at the end): {len(times)} good requests, answer time median "
                  f"{statistics.median(times):.1f} ms, max {max(times):.1f} ms")
            if failures:
                fail(f"{failures} good requests were not answered 200 within "
                     f"{args.max_answer_ms:.0f} ms")

            time.sleep(2.5)  # the server lets go of the closed connections
            before = rss_mib(server.pid)
            statuses, peak, holders = header_floods(port, server.pid, Sources())
            took, status = good_request(port)
            time.sleep(2.5)
            after = rss_mib(server.pid)
            print(f"connection_load: memory (VmRSS) at the start {started:.1f} MiB, before the "
                  f"floods {before:.1f} MiB, at the peak {peak:.1f} MiB, after {after:.1f} MiB")
            print(f"connection_load: {FLOODS} floods of {FLOOD_LINES} header lines answered "
                  f"{sorted(set(statuses))}; {holders} heads of {HEAD_BOUND // 1024} KiB held; "
                  f"a good request after them: {status} in {took:.1f} ms")
            if statuses != [431] * FLOODS:
                fail(f"the floods were answered {statuses}, not 431 each")
            if status != 200:
                fail(f"a good request after the floods got {status}")
            if peak > before + args.max_peak_mib:
                fail(f"the floods took the server from {before:.1f} MiB to {peak:.1f} MiB")
            if after > before + args.max_kept_mib:
                fail(f"the server kept {after - before:.1f} MiB after the floods")
            if server.poll() is not None:
                fail(f"the server ended with status {server.returncode}")
        finally:
            server.terminate()
            try:
                server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
    print("connection_load: every check holds")


if __name__ == "__main__":
    main()
