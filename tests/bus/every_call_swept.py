# Every member of every interface a screen reader may call (those Qt's
# bridge answers and those it does not), on every kind of object of the
# frame, Personal Details (its filled dates and notes), Backup's file
# dialog (its sidebar's "Computer" too), Browse's list
# and its rows, the message Backup's cancel brings, the menus and Loans'
# report previewed, sent raw over the bus with arguments at and past every
# boundary: -1, 0, the count
# less one, the count, one past it, +-2^31, every boundary and coordinate
# type and one past it, empty and 70,000-character strings, the wrong kind
# and the wrong number of arguments. Each is answered (a reply, or an error
# that says what it is, never "no such object") within a bound, and the
# program still runs at the end. What would act (a press, a text set, a
# value written) is sent with its boundary arguments on Backup's dialog,
# which is cancelled after; elsewhere only where it changes nothing.
# Usage: every_call_swept.py <copied program's executable>
import os
import sqlite3
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from atspi_client import children, do_action, find, name, press_ok, role, run, states, wait_for, walk  # noqa: E402
from bus_actions import BACKUP_ITEM, BACKUP_TITLE, itemise_opened, loans_previewed  # noqa: E402
from what_is_shown import frame_of, open_by_menu  # noqa: E402

HELP_TITLE = "Redozozav Program Help"

# Longest one call may take to be answered, in seconds (more under the
# sanitizers), and how long the bus waits for any reply.
CALL_LIMIT = float(os.environ.get("SWEEP_CALL_LIMIT", "1.0"))
BUS_TIMEOUT_MS = 5000
INT_MAX, INT_MIN, UINT_MAX = 2 ** 31 - 1, -2 ** 31, 2 ** 32 - 1
LONG = "x" * 70000
SPI = "org.a11y.atspi."
# Answers that are no answer: the object taken for gone, or no reply.
NOT_ANSWERED = ("org.freedesktop.DBus.Error.UnknownObject", "org.freedesktop.DBus.Error.NoReply",
                "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.Disconnected",
                "org.freedesktop.DBus.Error.Timeout", "org.freedesktop.DBus.Error.TimedOut")
ERROR_NAMES = ("org.freedesktop.DBus.Error.NotSupported", "org.freedesktop.DBus.Error.InvalidArgs",
               "org.freedesktop.DBus.Error.UnknownProperty", "org.freedesktop.DBus.Error.PropertyReadOnly",
               "org.freedesktop.DBus.Error.AccessDenied")


def spread(count):
    """The places at and past every boundary of a count."""
    return sorted({-1, 0, count - 1, count, count + 1, INT_MAX, INT_MIN})


TYPES = list(range(0, 9)) + [UINT_MAX]  # every boundary (0-6) and coordinate type (0-2), and past them


class Sweep:
    def __init__(self, failures, bus):
        self.failures = failures
        self.bus = bus
        self.calls = 0
        self.missed = []
        self.slowest = (0.0, "")
        self.kinds = {}

    def send(self, target, interface, member, signature, args, what):
        bus_name, path = target
        body = GLib.Variant("(%s)" % signature, tuple(args)) if signature else None
        self.calls += 1
        start = time.monotonic()
        outcome = "reply"
        try:
            self.bus.call_sync(bus_name, path, interface, member, body, None, Gio.DBusCallFlags.NO_AUTO_START,
                               BUS_TIMEOUT_MS, None)
        except GLib.Error as e:
            outcome = Gio.DBusError.get_remote_error(e) or ("local error: %s" % e.message)
        took = time.monotonic() - start
        if took > self.slowest[0]:
            self.slowest = (took, what + " " + member)
        self.kinds[outcome] = self.kinds.get(outcome, 0) + 1
        late = took > CALL_LIMIT
        if late or outcome in NOT_ANSWERED or not (outcome == "reply" or outcome in ERROR_NAMES):
            shown = ",".join(str(a)[:12] for a in args)
            self.missed.append("%s.%s(%s) on %s: %s after %.2f s"
                               % (interface.split(".")[-1], member, shown, what, outcome, took))
        return outcome


def target_of(acc):
    return (acc.app.bus_name, acc.path)


def count_of(fetch):
    try:
        return int(fetch())
    except Exception:
        return 0


def sweep_object(sweep, acc, what, acting):
    """Every member of every interface on one object."""
    target = target_of(acc)
    text = acc.get_text_iface()
    chars = count_of(text.get_character_count) if text is not None else 5
    kids = count_of(acc.get_child_count)
    action = acc.get_action_iface()
    actions = count_of(action.get_n_actions) if action is not None else 1
    table = acc.get_table_iface()
    rows = count_of(table.get_n_rows) if table is not None else 2
    columns = count_of(table.get_n_columns) if table is not None else 2

    def call(interface, member, signature="", args=()):
        return sweep.send(target, SPI + interface if "." not in interface else interface, member, signature,
                          args, what)

    def each(interface, member, signature, kinds, spreads):
        """Each argument in turn over its spread, the others at a plain value."""
        plain = [next((v for v in s if v == 0 and type(v) is int), s[0]) for s in spreads]
        call(interface, member, signature, plain)
        for i, values in enumerate(spreads):
            for v in values:
                args = list(plain)
                args[i] = v
                call(interface, member, signature, args)
        # The wrong kind and the wrong number.
        call(interface, member, "s" * len(signature) if signature else "s", ["0"] * max(1, len(signature)))
        if signature:
            call(interface, member)
        call(interface, member, signature + "i", plain + [0])

    offsets, kids_at, actions_at = spread(chars), spread(kids), spread(actions)
    ints = spread(3)
    # Accessible
    for member in ("GetRole", "GetRoleName", "GetLocalizedRoleName", "GetIndexInParent", "GetInterfaces",
                   "GetState", "GetAttributes", "GetRelationSet", "GetApplication", "GetChildren",
                   "GetName", "GetDescription", "GetParent", "GetChildCount", "GetLocale", "GetAccessibleId"):
        call("Accessible", member)
    each("Accessible", "GetChildAtIndex", "i", "n", [kids_at])
    # Application
    for member in ("GetId", "GetToolkitName", "GetVersion", "GetAtspiVersion"):
        call("Application", member)
    each("Application", "GetLocale", "u", "t", [TYPES])
    # Component
    for member in ("GetAlpha", "GetLayer", "GetMDIZOrder", "GetSize"):
        call("Component", member)
    if acting:
        call("Component", "GrabFocus")
    points = [0, 10, -1, INT_MAX, INT_MIN]
    for member in ("Contains", "GetAccessibleAtPoint"):
        each("Component", member, "iiu", "xyc", [points, points, TYPES])
    each("Component", "GetExtents", "u", "c", [TYPES])
    each("Component", "GetPosition", "u", "c", [TYPES])
    call("Component", "SetExtents", "iiiiu", [0, 0, 10, 10, 0])
    call("Component", "SetPosition", "iiu", [INT_MAX, INT_MIN, 1])
    call("Component", "SetSize", "ii", [-1, INT_MAX])
    call("Component", "ScrollTo", "u", [0])
    call("Component", "ScrollToPoint", "uii", [1, 0, 0])
    # Action: every index a press would not act on; the names at every one.
    call("Action", "GetNActions")
    call("Action", "GetActions")
    for member in ("GetName", "GetDescription", "GetKeyBinding", "GetLocalizedName"):
        each("Action", member, "i", "n", [actions_at])
    outside = [i for i in actions_at if i < 0 or i >= actions]
    each("Action", "DoAction", "i", "n", [outside])
    # Text
    for member in ("GetCaretOffset", "GetCharacterCount", "GetNSelections", "GetDefaultAttributes",
                   "GetDefaultAttributeSet"):
        call("Text", member)
    for member in ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset", "GetStringAtOffset"):
        for offset in offsets:
            for boundary in TYPES:
                call("Text", member, "iu", [offset, boundary])
        call("Text", member, "ss", ["0", "1"])
        call("Text", member, "i", [0])
    each("Text", "GetText", "ii", "oo", [offsets, offsets + [-1]])
    each("Text", "GetCharacterAtOffset", "i", "o", [offsets])
    each("Text", "GetCharacterExtents", "iu", "oc", [offsets, TYPES])
    each("Text", "GetRangeExtents", "iiu", "ooc", [offsets, offsets, TYPES])
    each("Text", "GetOffsetAtPoint", "iiu", "xyc", [points, points, TYPES])
    each("Text", "GetBoundedRanges", "iiiiuuu", "xywhccc", [points, points, points, points, TYPES, TYPES, TYPES])
    each("Text", "GetAttributes", "i", "o", [offsets])
    each("Text", "GetAttributeRun", "ib", "ob", [offsets, [True, False]])
    each("Text", "GetAttributeValue", "is", "os", [offsets, ["", "family-name", LONG]])
    each("Text", "GetSelection", "i", "n", [ints])
    each("Text", "SetSelection", "iii", "noo", [ints, offsets, offsets])
    each("Text", "AddSelection", "ii", "oo", [offsets, offsets])
    each("Text", "RemoveSelection", "i", "n", [ints])
    each("Text", "SetCaretOffset", "i", "o", [offsets])
    call("Text", "ScrollSubstringTo", "iiu", [0, 1, 0])
    # EditableText: the sets with their boundaries where they may act; else
    # only what changes nothing.
    each("EditableText", "CopyText", "ii", "oo", [offsets, offsets])
    empty = [(o, o) for o in offsets]
    if acting:
        each("EditableText", "InsertText", "isi", "osn", [offsets, ["", "7", LONG], [-1, 0, 1, 70000, INT_MAX, INT_MIN]])
        each("EditableText", "DeleteText", "ii", "oo", [offsets, offsets])
        each("EditableText", "CutText", "ii", "oo", [offsets, offsets])
        each("EditableText", "PasteText", "i", "o", [offsets])
        each("EditableText", "SetTextContents", "s", "s", [["", LONG, "Copy1.mdb"]])
    else:
        for start, end in empty:
            call("EditableText", "DeleteText", "ii", [start, end])
            call("EditableText", "InsertText", "isi", [start, "", 0])
            call("EditableText", "InsertText", "isi", [start, "7", -1])
        call("EditableText", "SetTextContents", "i", [0])
        call("EditableText", "InsertText", "is", [0, "7"])
    # Value: read; written with a word, and, where it may act, at its ends.
    for member in ("GetCurrentValue", "GetMinimumValue", "GetMaximumValue", "GetMinimumIncrement"):
        call("Value", member)
    sweep.send(target, "org.freedesktop.DBus.Properties", "Set", "ssv",
               [SPI + "Value", "CurrentValue", GLib.Variant("s", "abc")], what)
    if acting:
        for v in (0.0, -1.0, 1e300, -1e300, float("nan")):
            sweep.send(target, "org.freedesktop.DBus.Properties", "Set", "ssv",
                       [SPI + "Value", "CurrentValue", GLib.Variant("d", v)], what)
    call("Value", "SetCurrentValue", "d", [1.0])
    # Table and TableCell
    for member in ("GetCaption", "GetSummary", "GetNRows", "GetNColumns", "GetNSelectedRows",
                   "GetNSelectedColumns", "GetSelectedRows", "GetSelectedColumns"):
        call("Table", member)
    places = [spread(rows), spread(columns)]
    for member in ("GetAccessibleAt", "GetIndexAt", "IsSelected", "GetRowExtentAt", "GetColumnExtentAt"):
        each("Table", member, "ii", "rk", places)
    indexes = spread(max(kids, rows * columns))
    for member in ("GetRowAtIndex", "GetColumnAtIndex", "GetRowColumnExtentsAtIndex"):
        each("Table", member, "i", "n", [indexes])
    for member, at in (("GetRowDescription", 0), ("GetColumnDescription", 1), ("GetRowHeader", 0),
                       ("GetColumnHeader", 1), ("IsRowSelected", 0), ("IsColumnSelected", 1),
                       ("AddRowSelection", 0), ("AddColumnSelection", 1), ("RemoveRowSelection", 0),
                       ("RemoveColumnSelection", 1)):
        each("Table", member, "i", "n", [places[at]])
    for member in ("GetRowSpan", "GetColumnSpan", "GetPosition", "GetRowColumnSpan", "GetTable", "GetRowHeaderCells",
                   "GetColumnHeaderCells", "GetUnknown"):
        call("TableCell", member)
    # Interfaces Qt 6.4's bridge lacks.
    for interface, member, signature, args in (
            ("Image", "GetImageExtents", "u", [1]), ("Image", "GetImagePosition", "u", [0]),
            ("Image", "GetImageSize", "", []), ("Image", "GetImageDescription", "", []),
            ("Selection", "GetSelectedChild", "i", [INT_MAX]), ("Selection", "SelectChild", "i", [-1]),
            ("Selection", "DeselectSelectedChild", "i", [0]), ("Selection", "IsChildSelected", "i", [0]),
            ("Selection", "SelectAll", "", []), ("Selection", "ClearSelection", "", []),
            ("Selection", "DeselectChild", "i", [INT_MIN]), ("Selection", "GetNSelectedChildren", "", []),
            ("Collection", "GetMatches", "ii", [0, 1]), ("Collection", "GetActiveDescendant", "", []),
            ("Document", "GetLocale", "", []), ("Document", "GetAttributeValue", "s", [LONG]),
            ("Document", "GetAttributes", "", []), ("Document", "GetPageCount", "", []),
            ("Hypertext", "GetNLinks", "", []), ("Hypertext", "GetLink", "i", [-1]),
            ("Hypertext", "GetLinkIndex", "i", [INT_MAX]), ("Hyperlink", "GetObject", "i", [0])):
        call(interface, member, signature, args)
    # Properties: all of each interface, each property, one unknown, one
    # written that is read, and the wrong arguments.
    properties = {"Accessible": ("Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId"),
                  "Application": ("ToolkitName", "Version", "Id", "AtspiVersion"),
                  "Action": ("NActions",), "Text": ("CharacterCount", "CaretOffset"),
                  "Value": ("MinimumValue", "MaximumValue", "MinimumIncrement", "CurrentValue", "Text"),
                  "Table": ("NRows", "NColumns", "Caption", "Summary", "NSelectedRows", "NSelectedColumns"),
                  "TableCell": ("ColumnSpan", "Position", "RowSpan", "Table"),
                  "Component": (), "EditableText": (), "Image": ("ImageDescription", "ImageLocale"),
                  "Selection": ("NSelectedChildren",), "Document": ("CurrentPageNumber",), "Hypertext": ()}
    props = "org.freedesktop.DBus.Properties"
    for interface, names in properties.items():
        sweep.send(target, props, "GetAll", "s", [SPI + interface], what)
        for prop in names + ("Nonexistent", ""):
            sweep.send(target, props, "Get", "ss", [SPI + interface, prop], what)
        sweep.send(target, props, "Set", "ssv", [SPI + interface, (names or ("Name",))[0], GLib.Variant("i", 1)],
                   what)
    sweep.send(target, props, "Set", "ssv", [SPI + "Application", "Id", GLib.Variant("s", "x")], what)
    sweep.send(target, props, "GetAll", "", [], what)
    sweep.send(target, props, "GetAll", "i", [0], what)
    sweep.send(target, props, "Get", "s", [SPI + "Text"], what)
    sweep.send(target, props, "Get", "ssi", [SPI + "Text", "CharacterCount", 0], what)
    sweep.send(target, props, "Set", "ss", [SPI + "Value", "CurrentValue"], what)
    sweep.send(target, props, "Set", "ssd", [SPI + "Value", "CurrentValue", 1.0], what)
    sweep.send(target, props, "Watch", "", [], what)
    sweep.send(target, "org.example.Nothing", "GetName", "", [], what)


def some_of_each_role(root, per_role=2, limit=700, wanted=()):
    """A few objects of each role below root, and every one named in
    wanted, as (object, what)."""
    seen, picked = {}, []
    for i, acc in enumerate(walk(root)):
        if i >= limit:
            break
        r, n = role(acc), name(acc)
        kept = seen.setdefault(r, [])
        if n in wanted or len(kept) < per_role:
            kept.append(acc)
            picked.append((acc, "%s %r" % (r, n[:30])))
    return picked


def sweep_place(failures, sweep, program, objects, where, acting=False):
    before, start = sweep.calls, time.monotonic()
    for acc, what in objects:
        try:
            target_of(acc)
        except Exception:
            continue
        sweep_object(sweep, acc, "%s in %s" % (what, where), acting)
        if program.process.poll() is not None:
            break
    print("%s: %d objects, %d calls in %.1f s" % (where, len(objects), sweep.calls - before,
                                                  time.monotonic() - start), flush=True)
    failures.check(program.process.poll() is None, "the program still runs after every call on %s" % where)


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None)


def backup_dialog(failures, timed, sweep, program, frame):
    entry = find(frame, BACKUP_ITEM, "menu item")
    if not failures.check(entry is not None, "File offers Backup"):
        return
    timed("pressing Backup", lambda: entry.get_action_iface().do_action(0), 5.0)
    dialog = wait_for(lambda: next((d for d in children(program.app)
                                    if name(d) == BACKUP_TITLE and "showing" in states(d)), None), 10)
    if not failures.check(dialog is not None, "Backup's file dialog is up"):
        return
    objects = some_of_each_role(dialog, wanted=("Computer", "File name:"))
    failures.check(any(what.startswith("list item 'Computer'") for _, what in objects),
                   "the sidebar's \"Computer\" is among the objects swept")
    sweep_place(failures, sweep, program, objects, "Backup's file dialog", acting=True)
    cancel = find(dialog, "Cancel", "push button")
    if cancel is not None:
        timed("cancelling Backup's dialog", lambda: cancel.get_action_iface().do_action(0))
    told = wait_for(lambda: next((d for d in children(program.app) if role(d) in ("dialog", "alert")
                                  and "showing" in states(d) and find(d, "OK", "push button")), None), 10)
    if failures.check(told is not None, "Backup tells it was cancelled"):
        sweep_place(failures, sweep, program, some_of_each_role(told, per_role=3), "Backup's message")
        press_ok(timed, told, "answering Backup's message")
        wait_for(lambda: None if "showing" in states(told) else True, 5)
    program.take_the_keyboard_focus()


def browse_list(failures, timed, sweep, program, frame):
    folder = os.path.dirname(sys.argv[1])
    with sqlite3.connect(os.path.join(folder, "ZNVadid2020.Mdb"), timeout=10) as db:
        for number, surname in ((1, "Nkosi"), (2, "Van der Merwe"), (3, "Botha")):
            db.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2) VALUES (?, ?, 'Mr J')", (number, surname))
            db.execute("INSERT INTO Vadid2020Cont (DCLNO) VALUES (?)", (number,))
    w = open_by_menu(timed, frame, "Browse Files", "Browse Through Database.")
    if not failures.check(w is not None, "Browse opens"):
        return
    lst = wait_for(lambda: find(w, "Saved assessments"), 5)
    if not failures.check(lst is not None, "Browse offers its list"):
        return
    objects = [(lst, "Browse's list")] + [(c, "%s %r of Browse's list" % (role(c), name(c)[:30]))
                                          for c in children(lst)[:6]]
    sweep_place(failures, sweep, program, objects, "Browse's list")
    press_ok(timed, w, "closing Browse")


def field_texts(window):
    """Every field's text below window, by its name and place."""
    texts = {}
    for acc in walk(window):
        if role(acc) == "text":
            t = acc.get_text_iface()
            texts[(name(acc), acc.get_index_in_parent())] = t.get_text(0, -1) if t is not None else None
    return texts


def personal_details(failures, timed, sweep, program, frame):
    """Personal Details' fields of every kind, filled dates among them:
    every call that is not a set leaves every field as it was (an empty
    delete at -1 once wiped a filled date), and closing the window brings
    no message."""
    w = open_by_menu(timed, frame, "Personal Details", "Personal Details")
    if not failures.check(w is not None, "Personal Details opens"):
        return
    before = field_texts(w)
    filled = [n for (n, _), text in before.items() if text and text.strip("_/ ")]
    failures.check("Assessment Date Start" in filled, "Personal Details shows a filled date (%s)" % filled)
    wanted = ("Assessment Date Start", "Assessment Date End", "Date of birth", "Notes", "Description", "Surname")
    sweep_place(failures, sweep, program, some_of_each_role(w, wanted=wanted), "Personal Details")
    after = field_texts(w)
    changed = {k[0]: (before[k], after.get(k)) for k in before if before[k] != after.get(k)}
    failures.check(not changed, "every field of Personal Details keeps its text (changed: %s)" % changed)
    press_ok(timed, w, "closing Personal Details")
    told = wait_for(lambda: next((d for d in children(program.app) if role(d) in ("dialog", "alert")
                                  and "showing" in states(d)), None), 2)
    failures.check(told is None, "Personal Details closes without a message (%s)" % (name(told) if told else ""))
    if told is not None:
        press_ok(timed, told, "answering the message")
    program.take_the_keyboard_focus()


def loans_preview(failures, timed, sweep, program, frame):
    """Loans' report previewed: the preview window's objects."""
    opened = loans_previewed(failures, timed, frame, limit=5.0)
    if opened is None:
        return
    w, preview = opened
    sweep_place(failures, sweep, program, some_of_each_role(preview), "the preview")
    close = find(preview, "Close", "push button")
    if close is not None:
        do_action(timed, close, "Press", "closing the preview")
    press_ok(timed, w, "pressing Loans' OK")


def itemise_grid(failures, timed, sweep, program, frame):
    """Income Details' itemise window: its grid, its headings and cells."""
    opened = itemise_opened(failures, timed, frame, limit=5.0)
    if opened is None:
        return
    w, window, grid = opened
    cells = [(c, "%s %r of the itemise grid" % (role(c), name(c)[:30])) for c in children(grid)[:8]]
    sweep_place(failures, sweep, program, [(grid, "the itemise grid")] + cells + some_of_each_role(window),
                "the itemise window")
    press_ok(timed, window, "closing the itemise window")
    press_ok(timed, w, "closing Income Details")


def help_window(failures, timed, sweep, program, frame):
    """The help window, a window of its own with the help document."""
    entry = find(frame, "Contents and Support", "menu item")
    if not failures.check(entry is not None, "Help offers Contents and Support"):
        return
    do_action(timed, entry, "Press", "pressing Contents and Support", limit=5.0)
    shown = wait_for(lambda: next((h for h in children(program.app) if name(h) == HELP_TITLE
                                   and "showing" in states(h)), None), 10)
    if failures.check(shown is not None, "the help window opens"):
        sweep_place(failures, sweep, program, some_of_each_role(shown) + [(shown, "the help window")],
                    "the help window")
    program.take_the_keyboard_focus()


def main(program, failures, timed):
    frame = wait_for(lambda: frame_of(program.app), 30)
    if not failures.check(frame is not None, "the frame is offered"):
        return
    sweep = Sweep(failures, a11y_bus())
    start = time.monotonic()
    backup_dialog(failures, timed, sweep, program, frame)
    browse_list(failures, timed, sweep, program, frame)
    menus = [(m, "%s %r" % (role(m), name(m))) for m in walk(frame) if role(m) in ("menu", "menu bar")][:4]
    items = [(i, "menu item %r" % name(i)) for m, _ in menus[:2] for i in children(m)[:3]]
    sweep_place(failures, sweep, program, menus + items, "the menus")
    sweep_place(failures, sweep, program, some_of_each_role(frame) + [(program.app, "the application")],
                "the frame")
    personal_details(failures, timed, sweep, program, frame)
    loans_preview(failures, timed, sweep, program, frame)
    itemise_grid(failures, timed, sweep, program, frame)
    help_window(failures, timed, sweep, program, frame)
    print("%d calls in %.1f s; answers: %s" % (sweep.calls, time.monotonic() - start,
                                              ", ".join("%s %d" % kv for kv in sorted(sweep.kinds.items()))),
          flush=True)
    print("slowest call: %.3f s (%s)" % sweep.slowest, flush=True)
    for missed in sweep.missed[:40]:
        print("  " + missed, flush=True)
    failures.check(not sweep.missed, "every one of %d calls was answered within %.1f s (%d were not)"
                   % (sweep.calls, CALL_LIMIT, len(sweep.missed)))
    # Still answering: a plain call, after all of it.
    failures.check(timed("reading the frame's name at the end", lambda: frame.get_name()) is not None
                   and program.process.poll() is None, "the program still runs and answers at the end")


if __name__ == "__main__":
    sys.exit(run(main))
