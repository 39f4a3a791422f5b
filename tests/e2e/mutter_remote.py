#!/usr/bin/python3
"""Drives a headless mutter as a remote desktop does: the pointer and keys moved through its
org.gnome.Mutter.RemoteDesktop session, and the screen read back from the ScreenCast stream
linked to it (over PipeWire).

  mutter_remote.py [MONITOR]            the monitor's connector, Meta-0 unless given

Prints "ready" once the screen's first frame has come, then reads commands from stdin, one a
line, and answers each with a line "ok" (or "error: ..."):

  move X Y          the pointer to screen position X Y
  press | release   the left button
  click X Y         move, press and release
  key KEYSYM        a key pressed and released (an X keysym number, e.g. 65293 for Return)
  shot FILE         the screen's newest frame as a PNG file
  scale S           every monitor at scale S (1, 2 ...), as the desktop's display settings set it
"""

import sys

import dbus
import gi
from dbus.mainloop.glib import DBusGMainLoop

gi.require_version("Gst", "1.0")
from gi.repository import GLib, Gst  # noqa: E402
from PIL import Image  # noqa: E402

BTN_LEFT = 0x110
SHIFT = 0xFFE1   # the left Shift key
MUTTER = "org.gnome.Mutter"
FIRST_FRAME_SECONDS = 20


def start_session(bus, monitor):
    """The remote desktop session, the path of its screen's stream and the stream's PipeWire node."""
    desktop = bus.get_object(MUTTER + ".RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
    session_object = bus.get_object(MUTTER + ".RemoteDesktop",
                                    desktop.CreateSession(dbus_interface=MUTTER + ".RemoteDesktop"))
    session = dbus.Interface(session_object, MUTTER + ".RemoteDesktop.Session")
    session_id = session_object.Get(MUTTER + ".RemoteDesktop.Session", "SessionId",
                                    dbus_interface="org.freedesktop.DBus.Properties")
    cast = bus.get_object(MUTTER + ".ScreenCast", "/org/gnome/Mutter/ScreenCast")
    cast_path = cast.CreateSession({"remote-desktop-session-id": session_id}, dbus_interface=MUTTER + ".ScreenCast")
    cast_session = dbus.Interface(bus.get_object(MUTTER + ".ScreenCast", cast_path), MUTTER + ".ScreenCast.Session")
    stream_path = cast_session.RecordMonitor(monitor, {"cursor-mode": dbus.UInt32(0)})   # no cursor in the pictures
    nodes = []
    loop = GLib.MainLoop()

    def added(node):
        nodes.append(int(node))
        loop.quit()

    bus.get_object(MUTTER + ".ScreenCast", stream_path).connect_to_signal(
        "PipeWireStreamAdded", added, dbus_interface=MUTTER + ".ScreenCast.Stream")
    session.Start()
    GLib.timeout_add_seconds(FIRST_FRAME_SECONDS, loop.quit)
    loop.run()
    if not nodes:
        raise RuntimeError("mutter made no PipeWire stream of the screen")
    return session, stream_path, nodes[0]


def set_scale(bus, scale):
    """Each monitor in its current mode at the scale, side by side, through mutter's DisplayConfig."""
    config = dbus.Interface(bus.get_object(MUTTER + ".DisplayConfig", "/org/gnome/Mutter/DisplayConfig"),
                            MUTTER + ".DisplayConfig")
    serial, monitors, _, _ = config.GetCurrentState()
    logical = []
    x = 0
    for (connector, _, _, _), modes, _ in monitors:
        mode = next((m for m in modes if m[6].get("is-current", False)), modes[0])
        if not any(abs(float(s) - scale) < 1e-6 for s in mode[5]):
            raise RuntimeError("monitor %s takes no scale %g" % (connector, scale))
        logical.append(dbus.Struct((dbus.Int32(x), dbus.Int32(0), dbus.Double(scale), dbus.UInt32(0),
                                    dbus.Boolean(not logical), [(connector, mode[0], dbus.Dictionary({}, signature="sv"))])))
        x += int(int(mode[1]) / scale)
    config.ApplyMonitorsConfig(dbus.UInt32(serial), dbus.UInt32(1), logical, dbus.Dictionary({}, signature="sv"))


class Screen:
    """The stream's newest frame, kept by an appsink that drops the older ones."""

    def __init__(self, node):
        self.pipeline = Gst.parse_launch(
            "pipewiresrc path=%d always-copy=true ! videoconvert ! video/x-raw,format=RGB ! "
            "appsink name=sink max-buffers=1 drop=true" % node)
        self.sink = self.pipeline.get_by_name("sink")
        self.pipeline.set_state(Gst.State.PLAYING)
        self.newest = self.sink.emit("try-pull-sample", FIRST_FRAME_SECONDS * Gst.SECOND)
        if self.newest is None:
            raise RuntimeError("no frame of the screen came")

    def save(self, path):
        # mutter sends a frame only when the screen changes: without a new one, the last is the screen.
        sample = self.sink.emit("try-pull-sample", 0)
        if sample is not None:
            self.newest = sample
        caps = self.newest.get_caps().get_structure(0)
        width, height = caps.get_value("width"), caps.get_value("height")
        buffer = self.newest.get_buffer()
        data = buffer.extract_dup(0, buffer.get_size())
        Image.frombytes("RGB", (width, height), data, "raw", "RGB", len(data) // height).save(path)


def main(argv):
    DBusGMainLoop(set_as_default=True)
    Gst.init(None)
    try:
        session, stream_path, node = start_session(dbus.SessionBus(), argv[1] if len(argv) > 1 else "Meta-0")
        screen = Screen(node)
    except (RuntimeError, dbus.DBusException) as error:
        print("error: %s" % error, flush=True)
        return 1

    def move(x, y):
        session.NotifyPointerMotionAbsolute(stream_path, dbus.Double(float(x)), dbus.Double(float(y)))

    def button(pressed):
        session.NotifyPointerButton(dbus.Int32(BTN_LEFT), dbus.Boolean(pressed))

    def key(keysym):
        session.NotifyKeyboardKeysym(dbus.UInt32(keysym), True)
        session.NotifyKeyboardKeysym(dbus.UInt32(keysym), False)

    # mutter gives the seat its pointer at the first motion and its keyboard at the first key:
    # make both now (a Shift pressed), so that a window made later has them from its start
    # and misses no click and no key.
    move(0, 0)
    key(SHIFT)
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
                button(True)
                button(False)
            elif words[0] == "key":
                key(int(words[1]))
            elif words[0] == "shot":
                screen.save(words[1])
            elif words[0] == "scale":
                set_scale(dbus.SessionBus(), float(words[1]))
            else:
                raise RuntimeError("unknown command " + words[0])
            print("ok", flush=True)
        except (RuntimeError, ValueError, IndexError, OSError, dbus.DBusException) as error:
            print("error: %s" % error, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
