#!/usr/bin/python3
"""A pointer for a wlroots compositor (sway), as a mouse plugged in would be: a client of the
virtual pointer protocol (zwlr_virtual_pointer_v1), spoken on the Wayland socket directly.

  wayland_pointer.py SOCKET WIDTH HEIGHT

WIDTH x HEIGHT is the screen's size. Reads commands from stdin, one a line, and answers each
with "ok" once the compositor has taken it (or "error: ..."):

  move X Y          the pointer to screen position X Y
  press | release   the left button
  click X Y         move, press and release
"""

import socket
import struct
import sys
import time

BTN_LEFT = 0x110
DISPLAY, REGISTRY = 1, 2
# Requests, by their number in each interface.
DISPLAY_SYNC, DISPLAY_GET_REGISTRY = 0, 1
REGISTRY_BIND = 0
MANAGER_CREATE_VIRTUAL_POINTER = 0
POINTER_MOTION_ABSOLUTE, POINTER_BUTTON, POINTER_FRAME = 1, 2, 4


class Connection:
    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.next_id = 3
        self.received = b""
        self.globals = {}

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, target, opcode, payload=b""):
        self.socket.sendall(struct.pack("=II", target, (8 + len(payload)) << 16 | opcode) + payload)

    def event(self):
        while True:
            if len(self.received) >= 8:
                target, header = struct.unpack("=II", self.received[:8])
                size = header >> 16
                if len(self.received) >= size:
                    body, self.received = self.received[8:size], self.received[size:]
                    return target, header & 0xFFFF, body
            chunk = self.socket.recv(65536)
            if not chunk:
                raise RuntimeError("the compositor closed the connection")
            self.received += chunk

    def roundtrip(self):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(DISPLAY, DISPLAY_SYNC, struct.pack("=I", callback))
        while True:
            target, opcode, body = self.event()
            if target == DISPLAY and opcode == 0:
                raise RuntimeError("protocol error: %r" % body)
            if target == REGISTRY and opcode == 0:
                name, length = struct.unpack("=II", body[:8])
                self.globals[body[8:8 + length - 1].decode()] = name
            if target == callback and opcode == 0:
                return


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    width, height = int(argv[2]), int(argv[3])
    wayland = Connection(argv[1])
    wayland.send(DISPLAY, DISPLAY_GET_REGISTRY, struct.pack("=I", REGISTRY))
    wayland.roundtrip()
    name = wayland.globals.get("zwlr_virtual_pointer_manager_v1")
    if name is None:
        print("error: the compositor offers no virtual pointer", flush=True)
        return 1
    manager = wayland.new_id()
    wayland.send(REGISTRY, REGISTRY_BIND,
                 struct.pack("=I", name) + string("zwlr_virtual_pointer_manager_v1") + struct.pack("=II", 1, manager))
    pointer = wayland.new_id()
    wayland.send(manager, MANAGER_CREATE_VIRTUAL_POINTER, struct.pack("=II", 0, pointer))   # on the default seat
    wayland.roundtrip()

    def now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(x, y):
        wayland.send(pointer, POINTER_MOTION_ABSOLUTE, struct.pack("=IIIII", now(), int(x), int(y), width, height))
        wayland.send(pointer, POINTER_FRAME)

    def button(pressed):
        wayland.send(pointer, POINTER_BUTTON, struct.pack("=III", now(), BTN_LEFT, 1 if pressed else 0))
        wayland.send(pointer, POINTER_FRAME)

    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            if not words:
                continue
            if words[0] == "move":
                move(words[1], words[2])
            elif words[0] == "press":
                button(True)
            elif words[0] == "release":
                button(False)
            elif words[0] == "click":
                move(words[1], words[2])
                wayland.roundtrip()   # the window under the pointer has it before the press
                button(True)
                button(False)
            else:
                raise RuntimeError("unknown command " + words[0])
            wayland.roundtrip()
            print("ok", flush=True)
        except (RuntimeError, ValueError, IndexError, OSError) as error:
            print("error: %s" % error, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
