# A screen reader's road to the program: the real executable started on
# this display, reached over the AT-SPI bus alone. Every call is timed and
# bounded; nothing here reaches into the program otherwise.
import faulthandler
import os
import subprocess
import sys
import threading
import time

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The bindings name their interface getters deprecated; they are what works.
warnings.filterwarnings("ignore", category=DeprecationWarning)

# Longest a call may take before it counts as unanswered, in seconds.
CALL_LIMIT = 1.0
# How long any one bus call may wait for its reply, in milliseconds.
BUS_TIMEOUT_MS = 5000


class Failures:
    def __init__(self):
        self.items = []
        self.checks = 0

    def check(self, ok, what):
        self.checks += 1
        print(("ok     " if ok else "FAILED ") + what, flush=True)
        if not ok:
            self.items.append(what)
        return ok


class Timed:
    """Every call to the program, with how long its answer took."""

    def __init__(self, failures):
        self.failures = failures
        self.slowest = (0.0, "")

    def __call__(self, what, call, limit=CALL_LIMIT):
        start = time.monotonic()
        try:
            answer = call()
        except Exception as e:  # a bus error is an answer too, and a failed one
            took = time.monotonic() - start
            self.failures.check(False, "%s answered an error after %.2f s: %s" % (what, took, e))
            return None
        took = time.monotonic() - start
        if took > self.slowest[0]:
            self.slowest = (took, what)
        if took > limit:
            self.failures.check(False, "%s answered after %.2f s (at most %.1f s)" % (what, took, limit))
        return answer


def states(acc):
    s = acc.get_state_set()
    return {name for name, st in STATE_NAMES.items() if s.contains(st)}


STATE_NAMES = {
    "showing": Atspi.StateType.SHOWING,
    "visible": Atspi.StateType.VISIBLE,
    "focused": Atspi.StateType.FOCUSED,
    "editable": Atspi.StateType.EDITABLE,
    "enabled": Atspi.StateType.ENABLED,
    "checked": Atspi.StateType.CHECKED,
    "read-only": Atspi.StateType.READ_ONLY,
    "active": Atspi.StateType.ACTIVE,
    "selected": Atspi.StateType.SELECTED,
}


def children(acc):
    try:
        n = acc.get_child_count()
    except Exception:
        return []
    out = []
    for i in range(n):
        try:
            c = acc.get_child_at_index(i)
        except Exception:
            c = None
        if c is not None:
            out.append(c)
    return out


def walk(acc, depth=0, limit=60):
    """Every object below acc a reader reaches by its children, acc first."""
    if acc is None or depth > limit:
        return
    yield acc
    for c in children(acc):
        yield from walk(c, depth + 1, limit)


def role(acc):
    try:
        return acc.get_role_name()
    except Exception:
        return "?"


def name(acc):
    try:
        return acc.get_name() or ""
    except Exception:
        return ""


def describe(acc):
    return "%s %r" % (role(acc), name(acc))


class Program:
    """The copied program, started on this display with the bridge on."""

    def __init__(self, executable, extra_env=None):
        env = dict(os.environ)
        env.update(extra_env or {})
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("REDOZOZAV_PROGRAM_DIR", None)
        self.process = subprocess.Popen([executable], env=env, cwd=os.path.dirname(executable))
        self.app = None

    def find_app(self, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("the program ended at start-up (%d)" % self.process.returncode)
            desktop = Atspi.get_desktop(0)
            for app in children(desktop):
                try:
                    if app.get_process_id() == self.process.pid:
                        self.app = app
                        self.take_the_keyboard_focus()
                        return app
                except Exception:
                    pass
            time.sleep(0.2)
        raise RuntimeError("the program never showed on the accessibility bus")

    def take_the_keyboard_focus(self):
        """Gives the frame the X input focus, as a desktop's window manager
        gives it to the window just opened (this display runs none)."""
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.process.pid),
                        "--name", "^Redozozav 2020", "windowfocus", "--sync"],
                       timeout=30, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)


def find(root, wanted_name, wanted_role=None, showing=None):
    """The first object below root with that name (and role), or None."""
    for acc in walk(root):
        if name(acc) != wanted_name:
            continue
        if wanted_role and role(acc) != wanted_role:
            continue
        if showing is not None and ("showing" in states(acc)) != showing:
            continue
        return acc
    return None


def wait_for(fetch, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        got = fetch()
        if got is not None:
            return got
        time.sleep(0.1)
    return None


def action_names(acc):
    a = acc.get_action_iface()
    if a is None:
        return []
    return [a.get_action_name(i) for i in range(a.get_n_actions())]


def do_action(timed, acc, action, what, limit=CALL_LIMIT):
    """Presses by the named action; the answer (True or False), timed."""
    a = acc.get_action_iface()
    if a is None:
        return None
    names = [a.get_action_name(i) for i in range(a.get_n_actions())]
    if action not in names:
        return None
    return timed(what, lambda: a.do_action(names.index(action)), limit)


def press_ok(timed, window, what):
    """Presses the window's own OK, where it offers one."""
    ok = find(window, "OK", "push button")
    if ok is not None:
        do_action(timed, ok, "Press", what)


def raw_calls(acc):
    """A call of every interface a reader may send, whether the object
    offers that interface or not, as (what, call)."""
    return [
        ("Table.GetNRows", lambda: Atspi.Table.get_n_rows(acc)),
        ("Table.GetRowColumnExtentsAtIndex(0)", lambda: Atspi.Table.get_row_column_extents_at_index(acc, 0)),
        ("Table.IsSelected(0, 0)", lambda: Atspi.Table.is_selected(acc, 0, 0)),
        ("Table.GetRowHeader(0)", lambda: Atspi.Table.get_row_header(acc, 0)),
        ("Table.GetRowAtIndex(0)", lambda: Atspi.Table.get_row_at_index(acc, 0)),
        ("TableCell.GetRowSpan", lambda: Atspi.TableCell.get_row_span(acc)),
        ("Text.GetCharacterCount", lambda: Atspi.Text.get_character_count(acc)),
        ("Text.GetText(0, -1)", lambda: Atspi.Text.get_text(acc, 0, -1)),
        ("EditableText.CopyText(0, 1)", lambda: Atspi.EditableText.copy_text(acc, 0, 1)),
        ("Value.GetCurrentValue", lambda: Atspi.Value.get_current_value(acc)),
        ("Action.GetNActions", lambda: Atspi.Action.get_n_actions(acc)),
        ("Selection.GetNSelectedChildren", lambda: Atspi.Selection.get_n_selected_children(acc)),
        ("Component.GetExtents", lambda: Atspi.Component.get_extents(acc, Atspi.CoordType.SCREEN)),
    ]


def answered_or_refused(failures, what, call, limit=CALL_LIMIT):
    """A call that may be answered or refused with an error, but is
    answered in time either way: "answered", "refused", or None when late."""
    start = time.monotonic()
    try:
        call()
        outcome = "answered"
    except Exception:
        outcome = "refused"
    took = time.monotonic() - start
    if took > limit:
        failures.check(False, "%s was %s after %.2f s (at most %.1f s)" % (what, outcome, took, limit))
        return None
    return outcome


def set_text(timed, acc, text, what):
    e = acc.get_editable_text_iface()
    if e is None:
        return None
    return timed(what, lambda: e.set_text_contents(text))


def text_of(acc):
    t = acc.get_text_iface()
    if t is None:
        return None
    return t.get_text(0, t.get_character_count())


def run(main, extra_env=None):
    """Runs main(program, failures, timed) against the program started from
    argv[1] (with extra_env besides this one's environment), bounded in
    time; ends the program however main ends."""
    seconds = int(os.environ.get("BUS_CHECKS_SECONDS", "240"))
    # A call the program never answers would hold the checks: past the time
    # allowed the program is ended (the call then fails), and should even
    # that not free them, the checks end with where they stood.
    faulthandler.dump_traceback_later(seconds + 30, exit=True)
    Atspi.set_timeout(BUS_TIMEOUT_MS, BUS_TIMEOUT_MS * 4)
    failures = Failures()
    timed = Timed(failures)
    program = Program(sys.argv[1], extra_env)
    watchdog = threading.Timer(seconds, program.end)
    watchdog.start()
    try:
        program.find_app()
        main(program, failures, timed)
    except Exception as e:
        failures.check(False, "the checks stopped: %s: %s" % (type(e).__name__, e))
    finally:
        watchdog.cancel()
        program.end()
        faulthandler.cancel_dump_traceback_later()
    print("slowest answer: %.3f s (%s)" % timed.slowest, flush=True)
    print("%d checks, %d failed" % (failures.checks, len(failures.items)), flush=True)
    return 1 if failures.items or failures.checks == 0 else 0
