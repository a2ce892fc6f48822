# Orca itself, its speech off and what it would speak read from its debug
# output, driven by keys typed into the real display as a blind user types
# them: each window of the program is named within a second of the key
# that opens it, as a stock Qt window of the same size and number of
# fields is, and its opening sends not many times the stock window's
# events from objects not showing; every stop of Personal Details' and
# Income Details' first pages is named on Tab (the date fields too, and a
# date read as it shows); nothing of a window's fields is said before its
# name (Nominal/Effective selects its figure as it is shown); the
# disclaimer's text is read when it opens.
# What already reads right is heard too (the menus on the way, Intermediary
# Setup named, a message box read), so that a failure above is the
# program's, not this run's.
# Usage: heard_by_orca.py <accepted program> <fresh program> <stock window>
import faulthandler
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bus"))
from atspi_client import Failures, Program, children, describe, name, role, states, walk  # noqa: E402
from orca_log import Orca, clock, plain  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

# A window is named within this, or within twice the stock window's time
# where the machine is so loaded that the stock window takes longer.
NAMING_LIMIT = 1.0
# The program's opening may send this many times the stock window's events
# from objects not showing before it counts a flood. (All its events are
# told, not judged: a window with more controls shows more.)
EVENTS_FACTOR = 3
# Events a stock window's count is taken as at least, so that a stock
# window sending next to nothing does not make a handful a flood.
EVENTS_FLOOR = 50
# Longest waits, so that a fault costs seconds and the whole run stays short.
NAMING_WAIT = 15.0
TAB_WAIT = 4.0
SETTLE_WAIT = 15.0
DISCLAIMER_TITLE = "Kelvorin Computers cc Disclaimer"
DISCLAIMER_PHRASE = "gives no warranty, expressed or implied"
SECOND_COPY_PHRASE = "already running"
SETUP_TITLE = "Varnholt Intermediary Setup"
# Edit, down to Financial Tools, into it and down to Nominal to Effective: a
# window that selects its first figure and moves the focus as it is shown.
NOMINAL_TITLE = "Nominal/Effective"
NOMINAL_ROAD = [("alt+e", "Personal Details"), ("Down", "Income Details"), ("Down", "Deductions"),
                ("Down", "Financial Tools"), ("Right", "Unit Trusts"), ("Down", "Inflation Projections"),
                ("Down", "Loans"), ("Down", "Loan Buster"), ("Down", "Loan Comparison"), ("Down", "Life of Capital"),
                ("Down", "Offshore Investments"), ("Down", "Daily Balance"), ("Down", "Nominal to Effective"),
                ("Return", None)]
# File, round to Exit and up to Set up..., into it and down to the setup.
SETUP_ROAD = [("alt+f", "Initialise"), ("Up", "Exit"), ("Up", "Setup"), ("Right", "Printer"), ("Down", "Header"),
              ("Down", SETUP_TITLE), ("Return", None)]

# The object events Orca listens for (and so the program sends), counted
# per opening.
COUNTED_EVENTS = ["object:property-change", "object:text-caret-moved", "object:text-changed",
                  "object:children-changed", "object:state-changed", "object:text-selection-changed",
                  "object:selection-changed", "object:active-descendant-changed", "object:value-changed",
                  "object:text-attributes-changed", "object:row-reordered", "object:column-reordered"]


def pump_once():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(test, seconds, step=0.02):
    """Pumps the bus until test() gives something, for at most seconds."""
    deadline = time.monotonic() + seconds
    while True:
        pump_once()
        got = test()
        if got is not None or time.monotonic() >= deadline:
            return got
        time.sleep(step)


class Heard:
    """The events the applications send and the focus they tell, as this
    second listener beside Orca hears them."""

    def __init__(self):
        self.counting = False
        self.events = []
        self.last_event = time.monotonic()
        self.focused = None
        self.focus_told = 0
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in COUNTED_EVENTS:
            self.listener.register(kind)

    def _heard(self, event):
        self.last_event = time.monotonic()
        if event.type.startswith("object:state-changed:focused") and event.detail1:
            self.focused = event.source
            self.focus_told += 1
        if self.counting:
            self.events.append((event.type, event.source))

    def start(self):
        pump_once()
        self.events = []
        self.counting = True

    def stop(self):
        pump_once()
        self.counting = False
        return self.events

    def quiet_for(self):
        pump_once()
        return time.monotonic() - self.last_event


def type_keys(*keys):
    """Each key or chord typed as a user types it: a chord's modifier held
    down around its key, not sent in one burst (Orca's key listener lets
    one burst open a menu and close it at once, in a stock Qt program
    too)."""
    for key in keys:
        parts = key.split("+")
        for modifier in parts[:-1]:
            xdotool("keydown", modifier)
        xdotool("key", parts[-1])
        for modifier in reversed(parts[:-1]):
            xdotool("keyup", modifier)


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), timeout=10, check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    time.sleep(0.05)


def focus_x_window(pid, title_pattern):
    """Gives the application's main window the X input focus, as a
    desktop's window manager would (this display runs none)."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", title_pattern,
                    "windowfocus", "--sync"], timeout=30, check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def settle(orca, heard, seconds=SETTLE_WAIT):
    """Waits until both the application and Orca have been quiet a while."""
    return wait_until(lambda: True if heard.quiet_for() > 0.8 and orca.quiet_for() > 0.8 else None, seconds)


def said_after_key(orca, key, wanted, seconds=3.0):
    """Types key and waits until Orca says wanted: the road to a window,
    key by key, each one heard before the next is typed."""
    start = clock()
    type_keys(key)
    return wait_until(lambda: orca.first_saying(start, wanted), seconds)


class Opening:
    """What one window's opening made Orca say and the program send."""

    def __init__(self, title):
        self.title = title
        self.named_after = None
        self.events = 0
        self.hidden_events = 0
        self.by_kind = {}
        self.said = []

    def said_before_its_name(self):
        """What Orca said between the key and the window's name."""
        before = []
        for _, said in self.said:
            if plain(self.title) in plain(said):
                break
            before.append(said)
        return before

    def summary(self):
        kinds = ", ".join("%d %s" % (n, k) for k, n in sorted(self.by_kind.items(), key=lambda kv: -kv[1])[:6])
        named = "%.2f s" % self.named_after if self.named_after is not None else "not within %.0f s" % NAMING_WAIT
        return "%s: named after %s; %d events, %d of them from objects not showing (%s)" % (
            self.title, named, self.events, self.hidden_events, kinds)


def kind_of(event_type):
    parts = event_type.split(":")
    return ":".join(parts[1:3]) if len(parts) > 2 else event_type


def open_window(failures, orca, heard, road, title):
    """Types the road's keys (each heard before the next), then its last
    key; measures from that key to Orca's first saying that names the
    window, and counts the events sent until all is quiet."""
    for key, heard_as in road[:-1]:
        failures.check(said_after_key(orca, key, heard_as) is not None,
                       "on the way to %s, %s is heard as %r" % (title, key, heard_as))
    opening = Opening(title)
    heard.start()
    start = clock()
    type_keys(road[-1][0])
    opening.named_after = wait_until(lambda: orca.first_saying(start, title), NAMING_WAIT)
    # The window's own events end once it is quiet; then which of their
    # objects still do not show.
    wait_until(lambda: True if heard.quiet_for() > 1.0 else None, SETTLE_WAIT)
    events = heard.stop()
    opening.said = orca.said_since(start)
    opening.events = len(events)
    showing = {}
    for event_type, source in events:
        k = kind_of(event_type)
        opening.by_kind[k] = opening.by_kind.get(k, 0) + 1
        key = id(source)
        if key not in showing:
            try:
                showing[key] = "showing" in states(source)
            except Exception:
                showing[key] = False
        if not showing[key]:
            opening.hidden_events += 1
    settle(orca, heard)
    return opening


def shown_window(app, title, depth=4, roles=("frame", "dialog", "window", "alert")):
    for acc in walk(app, limit=depth):
        if name(acc) == title and (roles is None or role(acc) in roles) and "showing" in states(acc):
            return acc
    return None


def shape_of(window):
    """The window's size and its fields (line edits) on each page: those
    of the page shown first, then the rest shared among the other pages."""
    r = window.get_extents(Atspi.CoordType.SCREEN)
    tabs = [t for t in walk(window) if role(t) == "page tab"]
    fields = [t for t in walk(window) if role(t) == "text"]
    shown = sum(1 for t in fields if "showing" in states(t))
    pages = max(len(tabs), 1)
    rest_fields = len(fields) - shown
    counts = [shown] + [rest_fields // (pages - 1) + (1 if i < rest_fields % (pages - 1) else 0)
                        for i in range(pages - 1)] if pages > 1 else [len(fields)]
    return (r.width, r.height, counts)


def read_as(shown, said):
    """Whether Orca's utterance holds the text as shown: Orca says a run of
    four or more of one symbol by its count ("____" is "4 underline
    characters")."""
    pattern = ""
    for m in re.finditer(r"(.)\1*", shown):
        run = m.group(0)
        pattern += r"\s*%d \S+ characters\s*" % len(run) if len(run) >= 4 and not run[0].isalnum() else re.escape(run)
    return re.search(pattern, said) is not None


def text_shown(acc):
    """A field's whole text as the program gives it over the bus."""
    try:
        t = acc.get_text_iface()
        return t.get_text(0, -1) if t is not None else ""
    except GLib.Error:
        return ""


def walk_by_tab(failures, orca, heard, window, what, stops_limit=40, read_whole=True):
    """Tabs through the window's page shown, from the focus it opened with,
    until the focus leaves that page's fields (or comes round): each stop
    must be told to Orca by its name, and Orca must say that name, and (with
    read_whole) a field's text as it shows, to its last character. Returns
    the seconds each stop took to be named."""
    delays = []
    first = heard.focused
    seen = set()
    for _ in range(stops_limit):
        before = heard.focus_told
        start = clock()
        type_keys("Tab")
        told = wait_until(lambda: True if heard.focus_told > before else None, 3.0)
        stop = heard.focused
        if told is None or stop is None:
            failures.check(False, "%s: Tab moves the focus and tells it" % what)
            break
        stop_name, stop_role = name(stop), role(stop)
        if stop_role in ("page tab", "page tab list") or (stop_role == "push button" and stop_name.startswith("OK")):
            break
        where = (stop_name, stop_role, stop.get_index_in_parent())
        if where in seen or stop == first:
            break
        seen.add(where)
        if not failures.check(bool(stop_name.strip()), "%s: the stop %s has a name" % (what, describe(stop))):
            continue
        delay = said_or_quiet(orca, start, stop_name)
        said = [s for _, s in orca.said_since(start)]
        failures.check(delay is not None, "%s: Tab onto %s is named (%s; Orca said %s)"
                       % (what, describe(stop), "after %.2f s" % delay if delay is not None else "not named",
                          said[:4]))
        if delay is not None:
            delays.append((stop_name, delay))
        shown = text_shown(stop) if stop_role == "text" else ""
        if read_whole and shown.strip() and delay is not None:
            failures.check(any(read_as(shown.strip(), s) for s in said),
                           "%s: %r is read whole, as it shows (%s)" % (what, shown.strip(), said[:4]))
        if stop_role == "text" and "date" in stop_name.lower():
            failures.check(not any("//" in s for s in said),
                           "%s: the date field %r is read as it shows, not as \"//\" (%s)" % (what, stop_name, said[:4]))
        settle(orca, heard, 5.0)
    return delays


def said_or_quiet(orca, start, wanted, seconds=TAB_WAIT, quiet=1.0):
    """Seconds from start to Orca's saying wanted; None once Orca has
    gone quiet without saying it (or at seconds)."""
    begun = time.monotonic()

    def heard_or_done():
        got = orca.first_saying(start, wanted)
        if got is not None:
            return got
        if time.monotonic() - begun > quiet + 0.5 and orca.quiet_for() > quiet:
            return -1
        return None
    got = wait_until(heard_or_done, seconds)
    return got if got is not None and got >= 0 else None


def close_window(orca, heard, app, title):
    """Closes the window by its OK's access key (Ctrl+F4 where that
    leaves it open)."""
    for keys in ("alt+o", "ctrl+F4"):
        type_keys(keys)
        if wait_until(lambda: True if shown_window(app, title) is None else None, 5, step=0.2):
            break
    settle(orca, heard)


class Started:
    """An application started on this display with the bridge on, found
    on the bus, its main window given the keyboard."""

    def __init__(self, argv, title_pattern, cwd=None, label=None):
        env = dict(os.environ)
        env.update({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1", "QT_QPA_PLATFORM": "xcb"})
        env.pop("REDOZOZAV_PROGRAM_DIR", None)
        # Their own complaints (Qt's bridge's about late key replies among
        # them) go to a file, told at the end.
        self.output_path = tempfile.mkstemp(prefix="output-", suffix=".txt")[1]
        with open(self.output_path, "w") as out:
            self.process = subprocess.Popen(argv, env=env, cwd=cwd, stdout=out, stderr=subprocess.STDOUT)
        self.title_pattern = title_pattern
        self.label = label or title_pattern.lstrip("^")
        self.app = None

    def find(self, seconds=40):
        def found():
            if self.process.poll() is not None:
                raise RuntimeError("%s ended at start-up (%d)" % (self.label, self.process.returncode))
            for app in children(Atspi.get_desktop(0)):
                try:
                    if app.get_process_id() == self.process.pid:
                        return app
                except Exception:
                    pass
            return None
        self.app = wait_until(found, seconds, step=0.2)
        if self.app is None:
            raise RuntimeError("%s never showed on the accessibility bus" % self.label)
        focus_x_window(self.process.pid, self.title_pattern)
        return self.app

    def end(self):
        Program.end(self)
        with open(self.output_path, errors="replace") as f:
            lines = [line.rstrip() for line in f]
        if lines:
            print("%s wrote %d lines of its own (the first: %s)" % (self.label, len(lines), lines[:3]),
                  flush=True)


def top_windows(app):
    return [describe(w) + (" showing" if "showing" in states(w) else "") for w in walk(app, limit=4)
            if role(w) in ("frame", "dialog", "window", "alert")]


def program_windows(failures, orca, heard, executable):
    """Personal Details and Income Details opened by the menu's keys, each
    walked by Tab; their openings and shapes."""
    program = Started([executable], "^Redozozav 2020", cwd=os.path.dirname(executable))
    openings, shapes, tab_delays = [], [], []
    try:
        app = program.find()
        settle(orca, heard)
        for title, road in (("Personal Details", [("alt+e", "Personal Details"), ("Return", None)]),
                            ("Income Details", [("alt+e", "Personal Details"), ("Down", "Income Details"),
                                                ("Return", None)])):
            opening = open_window(failures, orca, heard, road, title)
            openings.append(opening)
            print("program's " + opening.summary(), flush=True)
            print("  Orca said: %s" % [s for _, s in opening.said][:8], flush=True)
            window = shown_window(app, title)
            if not failures.check(window is not None, "%s opens by its menu's keys (%s)" % (title, top_windows(app))):
                continue
            shapes.append((title, shape_of(window)))
            tab_delays += walk_by_tab(failures, orca, heard, window, title)
            close_window(orca, heard, app, title)
        # A figure selected while the window is shown is read with the
        # window, after its name.
        nominal = open_window(failures, orca, heard, NOMINAL_ROAD, NOMINAL_TITLE)
        openings.append(nominal)
        print("program's " + nominal.summary(), flush=True)
        if failures.check(shown_window(app, NOMINAL_TITLE) is not None, "%s opens by its menu's keys" % NOMINAL_TITLE):
            close_window(orca, heard, app, NOMINAL_TITLE)
        for opening in openings:
            before = opening.said_before_its_name()
            failures.check(not any(re.search(r"\d", said) for said in before),
                           "nothing of %s's fields is said before its name (%s)" % (opening.title, before))
        # What already reads right, to tell the program's faults from this
        # run's: a small window of its own, and a message box.
        setup = open_window(failures, orca, heard, SETUP_ROAD, SETUP_TITLE)
        openings.append(setup)
        print("program's " + setup.summary(), flush=True)
        if failures.check(shown_window(app, SETUP_TITLE) is not None, "%s opens by its menu's keys" % SETUP_TITLE):
            close_window(orca, heard, app, SETUP_TITLE)
        second_copy_message(failures, orca, heard, executable)
    finally:
        program.end()
    return openings, shapes, tab_delays


def second_copy_message(failures, orca, heard, executable):
    """A second copy started on the same folder: its message box is read."""
    # Its only window is the message box, whatever its title.
    second = Started([executable], ".", cwd=os.path.dirname(executable), label="the second copy")
    try:
        start = clock()
        app = second.find()
        box = wait_until(lambda: next((d for d in walk(app, limit=3) if role(d) in ("dialog", "alert")
                                       and "showing" in states(d)), None), 15, step=0.2)
        if not failures.check(box is not None, "a second copy shows its message box"):
            return
        read = said_or_quiet(orca, start, SECOND_COPY_PHRASE, NAMING_WAIT)
        print("the second copy's message box read after %s" % ("%.2f s" % read if read is not None else "never"),
              flush=True)
        failures.check(read is not None, "Orca reads the message box's text (it said %s)"
                       % [s for _, s in orca.said_since(start)][:6])
        type_keys("Return")
        wait_until(lambda: True if second.process.poll() is not None else None, 10)
    finally:
        second.end()
        settle(orca, heard)


def stock_windows(failures, orca, heard, stock, shapes):
    """The same openings and walks in a stock Qt window of each shape."""
    specs = ["Stock %s:%dx%d:%s" % (title, w, h, ",".join(str(n) for n in counts)) for title, (w, h, counts) in shapes]
    app_run = Started([stock] + specs, "^Stock Qt")
    openings, tab_delays = {}, []
    try:
        app_run.find()
        settle(orca, heard)
        for i, (title, _) in enumerate(shapes):
            stock_title = "Stock " + title
            road = [("alt+e", "Stock " + shapes[0][0])] + [("Down", "Stock " + t) for t, _ in shapes[1:i + 1]] \
                + [("Return", None)]
            opening = open_window(failures, orca, heard, road, stock_title)
            openings[title] = opening
            print("stock Qt " + opening.summary(), flush=True)
            print("  Orca said: %s" % [s for _, s in opening.said][:8], flush=True)
            window = shown_window(app_run.app, stock_title)
            if failures.check(window is not None, "the stock window %r opens by its menu's keys (%s)"
                              % (stock_title, top_windows(app_run.app))):
                # Qt 6.4 alone gives each offset an empty attribute run, and Orca
                # then reads a stock field short of its last character ("0.0").
                tab_delays += walk_by_tab(failures, orca, heard, window, stock_title, stops_limit=6,
                                          read_whole=False)
            close_window(orca, heard, app_run.app, stock_title)
    finally:
        app_run.end()
    return openings, tab_delays


def disclaimer(failures, orca, heard, executable):
    """A program folder that has not accepted the disclaimer: Orca reads
    the disclaimer's text when it opens."""
    program = Started([executable], "^Redozozav 2020", cwd=os.path.dirname(executable))
    try:
        start = clock()
        app = program.find()
        # (Whatever it reads as: the reader is to read it, not its role.)
        window = wait_until(lambda: shown_window(app, DISCLAIMER_TITLE, 6, roles=None), 30, step=0.3)
        if not failures.check(window is not None, "the disclaimer opens in a folder that has not accepted it (%s)"
                              % top_windows(app)):
            return
        shown = clock()
        read = said_or_quiet(orca, start, DISCLAIMER_PHRASE, NAMING_WAIT)
        said = [s for _, s in orca.said_since(shown - 1)]
        failures.check(read is not None, "Orca reads the disclaimer's text when it opens, shown as a %s (it said %s)"
                       % (role(window), said[:6]))
    finally:
        program.end()


def told_errors(log_path):
    """Orca's own errors, each kind once with its count (a window closed
    under it gives "defunct source", in any program)."""
    if not os.path.exists(log_path):
        return
    kinds = {}
    with open(log_path, errors="replace") as f:
        for line in f:
            if " - ERROR: " in line:
                kind = line.split(" - ERROR: ", 1)[1].strip()[:120]
                kinds[kind] = kinds.get(kind, 0) + 1
    if kinds:
        print("Orca's log holds errors: %s" % "; ".join("%d x %s" % (n, k) for k, n in kinds.items()), flush=True)


BEGUN = time.monotonic()


def phase(what):
    print("-- %s done at %.0f s" % (what, time.monotonic() - BEGUN), flush=True)


def main():
    accepted, fresh, stock = sys.argv[1:4]
    seconds = int(os.environ.get("ORCA_CHECKS_SECONDS", "170"))
    faulthandler.dump_traceback_later(seconds + 20, exit=True)
    Atspi.set_timeout(5000, 20000)
    failures = Failures()
    folder = tempfile.mkdtemp(prefix="orca-")
    orca = Orca(folder)
    heard = None
    def out_of_time():
        print("the run's %d s are out: Orca is ended" % seconds, flush=True)
        orca.end()
    watchdog = threading.Timer(seconds, out_of_time)
    watchdog.start()
    try:
        if not failures.check(wait_until(lambda: True if orca.listening() else None, 60, step=0.2) is not None,
                              "Orca starts and listens (its speech off)"):
            return 1
        heard = Heard()
        phase("Orca listening")
        program_openings, shapes, program_tabs = program_windows(failures, orca, heard, accepted)
        phase("the program's windows")
        print("their shapes (width, height, fields on each page): %s" % shapes, flush=True)
        stock_openings, stock_tabs = stock_windows(failures, orca, heard, stock, shapes) if shapes else ({}, [])
        phase("the stock windows")
        for opening in program_openings:
            # A window without a stock one of its shape is set beside the
            # smallest stock window.
            same_shape = opening.title in stock_openings
            base = stock_openings.get(opening.title, next(iter(stock_openings.values()), None))
            if not failures.check(base is not None and base.named_after is not None,
                                  "the stock window beside %s is named (%s)"
                                  % (opening.title, base.summary() if base else "not opened")):
                continue
            limit = max(NAMING_LIMIT, 2 * base.named_after)
            failures.check(opening.named_after is not None and opening.named_after <= limit,
                           "%s is named within %.2f s of its key, as the stock window is (%s; stock %.2f s)"
                           % (opening.title, limit, "%.2f s" % opening.named_after if opening.named_after
                              is not None else "not within %.0f s" % NAMING_WAIT, base.named_after))
            hidden_limit = EVENTS_FACTOR * max(base.hidden_events, EVENTS_FLOOR)
            if same_shape:
                failures.check(opening.hidden_events <= hidden_limit,
                               "%s's opening sends at most %d events from objects not showing (%d; stock %d)"
                               % (opening.title, hidden_limit, opening.hidden_events, base.hidden_events))
        if stock_tabs and program_tabs:
            slowest_stock = max(d for _, d in stock_tabs)
            limit = max(NAMING_LIMIT, 2 * slowest_stock)
            late = [(n, round(d, 2)) for n, d in program_tabs if d > limit]
            failures.check(not late, "every Tab stop is named within %.2f s, as the stock window's are (slowest "
                           "stock %.2f s; late: %s)" % (limit, slowest_stock, late))
        disclaimer(failures, orca, heard, fresh)
        phase("the disclaimer")
    except Exception as e:
        failures.check(False, "the checks stopped: %s: %s" % (type(e).__name__, e))
    finally:
        watchdog.cancel()
        orca.end()
        faulthandler.cancel_dump_traceback_later()
        told_errors(orca.log_path)
    print("%d checks, %d failed" % (failures.checks, len(failures.items)), flush=True)
    return 1 if failures.items or failures.checks == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
