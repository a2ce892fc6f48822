# Helpers for what a reader is told besides what it reads: the focus
# events it is sent, the pointer and keys moved as the window system moves
# them, and where an object lies on the screen.
import subprocess
import time

from gi.repository import Atspi, GLib


class FocusEvents:
    """The focus changes the program tells, as (role, name, focused)."""

    def __init__(self):
        self.told = []
        self.listener = Atspi.EventListener.new(self._heard)
        self.listener.register("object:state-changed:focused")

    def _heard(self, event):
        try:
            source = event.source
            self.told.append((source.get_role_name(), source.get_name() or "", bool(event.detail1)))
        except Exception:
            self.told.append(("?", "?", bool(event.detail1)))

    def pump(self, seconds=0.8):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def clear(self):
        self.pump(0.2)
        self.told = []

    def end(self):
        self.listener.deregister("object:state-changed:focused")


def extents(acc):
    r = acc.get_extents(Atspi.CoordType.SCREEN)
    return r.x, r.y, r.width, r.height


def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], timeout=10, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.15)


def rest_pointer_on(acc):
    """The pointer moved onto the middle of acc in two steps, no button."""
    x, y, w, h = extents(acc)
    xdotool("mousemove", x + w // 2 - 3, y + h // 2)
    xdotool("mousemove", x + w // 2, y + h // 2)


def drag(from_x, from_y, to_x, to_y):
    xdotool("mousemove", from_x, from_y)
    xdotool("mousedown", 1)
    xdotool("mousemove", (from_x + to_x) // 2, (from_y + to_y) // 2)
    xdotool("mousemove", to_x, to_y)
    xdotool("mouseup", 1)


def contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh
