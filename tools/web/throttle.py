#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A slow network between a browser and a local web server, for the first-load figures and
tests: a TCP relay on 127.0.0.1 whose way back to the browser is one shared link of a given
rate, with a given round-trip time on every connection.

    throttle.py UPSTREAM_PORT --mbit 10 --rtt 40 [--port 0] [--port-file FILE]

Chromium's own network throttling does not hold back a page on 127.0.0.1 here (678 kB came in
418 ms "at 10 Mbit/s"), so the figures go through this relay instead. The link is shared by
every connection of the browser, taken in turns a packet at a time (as a Wi-Fi access point's
fair queueing does), and counts each packet's TCP/IP headers. A new connection costs one
round trip before its request leaves (TCP's handshake); every byte then takes half the
round-trip time each way. TCP's slow start is left out, so a real network is slower still
by a few round trips per new connection. Standard library only."""
import argparse
import asyncio
import collections
import os
import sys
import threading

PACKET = 1448        # payload of one TCP segment on an ordinary 1500-byte link
HEADERS = 52         # its IP and TCP headers (with timestamps)
READ = 16384         # read from the server at a time
BUFFERED = 65536     # queued per connection before the server is read again (backpressure)


class Link:
    """The shared way back to the browser: one packet on the wire at a time, connections in turns."""

    def __init__(self, mbit):
        self.seconds_per_byte = 8 / (mbit * 1e6)
        self.ready = collections.OrderedDict()   # connection -> its queue of bytes, in turn order
        self.wake = asyncio.Event()
        self.bytes = 0                           # payload delivered to the browser

    def offer(self, conn):
        if conn not in self.ready:
            self.ready[conn] = None
        self.wake.set()

    async def run(self):
        loop = asyncio.get_running_loop()
        wire = loop.time()        # when the wire is free again
        while True:
            if not self.ready:
                self.wake.clear()
                await self.wake.wait()
                continue
            conn, _ = self.ready.popitem(last=False)
            packet = conn.take(PACKET)
            if conn.pending():
                self.ready[conn] = None   # back of the line: the others go first
            wire = max(wire, loop.time()) + (len(packet) + HEADERS) * self.seconds_per_byte
            self.bytes += len(packet)
            conn.to_browser.put_nowait((wire + conn.one_way, packet))
            # Choose the next packet only shortly before the wire is free, so a connection
            # that gets data meanwhile takes its turn.
            ahead = wire - loop.time()
            if ahead > 0.003:
                await asyncio.sleep(ahead - 0.002)


class Connection:
    def __init__(self, link, rtt):
        self.link, self.one_way = link, rtt / 2
        self.queue = collections.deque()
        self.queued = 0
        self.room = asyncio.Event()
        self.room.set()
        self.to_browser = asyncio.Queue()
        self.to_server = asyncio.Queue()

    def pending(self):
        return self.queued > 0

    def take(self, n):
        out = bytearray()
        while self.queue and len(out) < n:
            chunk = self.queue.popleft()
            need = n - len(out)
            if len(chunk) > need:
                self.queue.appendleft(chunk[need:])
                chunk = chunk[:need]
            out += chunk
        self.queued -= len(out)
        if self.queued < BUFFERED:
            self.room.set()
        return bytes(out)

    async def from_server(self, reader):
        try:
            while True:
                await self.room.wait()
                data = await reader.read(READ)
                if not data:
                    break
                self.queue.append(data)
                self.queued += len(data)
                if self.queued >= BUFFERED:
                    self.room.clear()
                self.link.offer(self)
            # The end of the stream follows the last byte over the link.
            while self.pending():
                self.room.clear()
                await self.room.wait()
        finally:
            self.to_browser.put_nowait((0, None))

    async def from_browser(self, reader):
        loop = asyncio.get_running_loop()
        handshake = 2 * self.one_way
        try:
            while True:
                data = await reader.read(READ)
                if not data:
                    break
                self.to_server.put_nowait((loop.time() + self.one_way + handshake, data))
                handshake = 0
        finally:
            self.to_server.put_nowait((0, None))

    @staticmethod
    async def deliver(queue, writer):
        """Writes each piece at its time, in order; None ends the stream."""
        loop = asyncio.get_running_loop()
        try:
            while True:
                at, data = await queue.get()
                wait = at - loop.time()
                if wait > 0:
                    await asyncio.sleep(wait)
                if data is None:
                    break
                writer.write(data)
                await writer.drain()
        except (ConnectionError, OSError):
            pass
        finally:
            try:
                writer.close()
            except (ConnectionError, OSError, RuntimeError):
                pass


class Throttle:
    """The relay in a thread of its own: `port` once it listens; close() ends it."""

    def __init__(self, upstream_port, mbit, rtt_ms, port=0):
        self.upstream_port, self.mbit, self.rtt = upstream_port, mbit, rtt_ms / 1000
        self.loop = asyncio.new_event_loop()
        started = threading.Event()
        self.thread = threading.Thread(target=self._run, args=(port, started), daemon=True)
        self.thread.start()
        started.wait(10)
        self.url = "http://127.0.0.1:%d/" % self.port

    def _run(self, port, started):
        asyncio.set_event_loop(self.loop)
        self.link = Link(self.mbit)
        self.server = self.loop.run_until_complete(asyncio.start_server(self._serve, "127.0.0.1", port))
        self.port = self.server.sockets[0].getsockname()[1]
        self.runner = self.loop.create_task(self.link.run())
        started.set()
        self.loop.run_forever()
        # Closed: every connection's tasks end here, not when Python exits.
        tasks = asyncio.all_tasks(self.loop)
        for task in tasks:
            task.cancel()
        self.loop.run_until_complete(asyncio.gather(*tasks, return_exceptions=True))
        self.loop.close()

    async def _serve(self, browser_r, browser_w):
        try:
            server_r, server_w = await asyncio.open_connection("127.0.0.1", self.upstream_port)
        except OSError:
            browser_w.close()
            return
        conn = Connection(self.link, self.rtt)
        try:
            await asyncio.gather(conn.from_server(server_r), conn.from_browser(browser_r),
                                 Connection.deliver(conn.to_browser, browser_w),
                                 Connection.deliver(conn.to_server, server_w), return_exceptions=True)
        except asyncio.CancelledError:
            pass   # the relay closes with this connection open

    def bytes_to_browser(self):
        return self.link.bytes

    def close(self):
        def stop():
            self.server.close()
            self.loop.stop()
        self.loop.call_soon_threadsafe(stop)
        self.thread.join(10)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("upstream_port", type=int)
    ap.add_argument("--mbit", type=float, default=10)
    ap.add_argument("--rtt", type=float, default=40, help="round-trip time in ms")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--port-file")
    a = ap.parse_args()
    t = Throttle(a.upstream_port, a.mbit, a.rtt, a.port)
    print(t.url, flush=True)
    if a.port_file:
        with open(a.port_file + ".tmp", "w") as f:
            f.write(str(t.port))
        os.replace(a.port_file + ".tmp", a.port_file)
    try:
        t.thread.join()
    except KeyboardInterrupt:
        t.close()


if __name__ == "__main__":
    sys.exit(main())
