# What a screen reader meets over the bus is what the screen shows: nothing
# reads as showing inside something that does not, one object at most reads
# as focused, result fields do not read as editable, every information text
# and arrow button has a name of its own, and what is offered works (a press
# answered at once, text set into a field and into an itemise cell).
# Usage: what_is_shown.py <copied program's executable>
import sys
import time

from atspi_client import (children, describe, do_action, find, name, press_ok, role, run, set_text, states, text_of,
                          wait_for, walk)


# Longest a press that builds and opens a window may take to be answered.
WINDOW_OPENING_LIMIT = 5.0


def frame_of(app):
    for window in children(app):
        if name(window).startswith("Redozozav 2020"):
            return window
    return None


def open_by_menu(timed, frame, item, window_name):
    """Presses a menu item by its action, as a reader does, and waits for
    the window it opens."""
    entry = find(frame, item, "menu item")
    if entry is None:
        return None
    # The window is built before the answer; on a loaded machine that may
    # take longer than a press whose work is small.
    do_action(timed, entry, "Press", "pressing the menu item %r" % item, limit=WINDOW_OPENING_LIMIT)
    return wait_for(lambda: find(frame, window_name, "frame", showing=True))


def walk_showing(acc, depth=0):
    """What reads as showing below acc, acc first: what is not is not entered."""
    if acc is None or depth > 60 or "showing" not in states(acc):
        return
    yield acc
    for c in children(acc):
        yield from walk_showing(c, depth + 1)


# What a reader reads out or acts on; the panes that only hold them are
# left to Qt.
READ_ROLES = {"push button", "radio button", "check box", "text", "label", "list item", "table cell",
              "page tab", "combo box", "table", "list", "spin button", "menu item"}


def shown_under_hidden(root):
    """Objects read out that read as showing below one that does not."""
    wrong = []

    def visit(acc, hidden_above, depth):
        if depth > 60:
            return
        showing = "showing" in states(acc)
        if showing and hidden_above and role(acc) in READ_ROLES:
            wrong.append("%s under %s" % (describe(acc), hidden_above))
            return
        below = hidden_above or (None if showing else describe(acc))
        for c in children(acc):
            visit(c, below, depth + 1)

    visit(root, None, 0)
    return wrong


def focused_objects(root):
    return [describe(acc) for acc in walk(root) if "focused" in states(acc)]


def shared_names(root, wanted_role):
    seen, shared = set(), set()
    for acc in walk(root):
        if role(acc) != wanted_role or "showing" not in states(acc):
            continue
        n = name(acc)
        if n in seen:
            shared.add(n)
        seen.add(n)
    return sorted(shared)


def check_the_whole_tree(failures, app, when):
    wrong = shown_under_hidden(app)
    failures.check(not wrong, "%s: nothing reads as showing inside what does not (%s)" % (when, "; ".join(wrong[:5])))
    focused = focused_objects(app)
    failures.check(len(focused) <= 1, "%s: at most one object reads as focused (%s)" % (when, "; ".join(focused)))


def nominal_effective(failures, timed, frame):
    w = open_by_menu(timed, frame, "Nominal to Effective", "Nominal/Effective")
    if not failures.check(w is not None, "Nominal/Effective opens by a reader's press of its menu item"):
        return
    for result in ("Effective rate for period", "Interest earned"):
        field = find(w, result, "text")
        if not failures.check(field is not None, "Nominal/Effective offers its result %r" % result):
            continue
        st = states(field)
        failures.check("editable" not in st and "read-only" in st,
                       "the result %r reads as read-only, not editable (%s)" % (result, sorted(st)))
        failures.check("EditableText" not in field.get_interfaces(),
                       "the result %r offers no text to set" % result)
    amount = find(w, "Amount invested", "text")
    if failures.check(amount is not None, "Nominal/Effective offers its \"Amount invested\""):
        failures.check("editable" in states(amount), "\"Amount invested\" reads as editable")
        set_text(timed, amount, "50000", "setting \"Amount invested\"")
        failures.check((text_of(amount) or "").replace(" ", "").startswith("50000"),
                       "the amount set reads back (%r)" % text_of(amount))
    period = find(w, "Period in months", "text")
    rate = find(w, "Nominal rate", "text")
    if period is not None and rate is not None:
        set_text(timed, period, "18", "setting \"Period in months\"")
        set_text(timed, rate, "8", "setting \"Nominal rate\"")
    calculate = find(w, "Calculate", "push button")
    if failures.check(calculate is not None, "Nominal/Effective offers its Calculate button"):
        do_action(timed, calculate, "Press", "pressing Calculate")
    earned = find(w, "Interest earned", "text")
    # 50 000 at 8 % compounded monthly for 18 months: 50 000 x ((1 + 0.08/12)^18 - 1) = 6 352.40.
    got = wait_for(lambda: (text_of(earned) or "") if "6352.40" in (text_of(earned) or "").replace(" ", "")
                   else None, 5) if earned else None
    failures.check(got is not None, "Calculate gives 6 352.40 interest earned (%r)" % (text_of(earned) if earned else None))
    arrows = [name(b) for b in walk(w) if role(b) == "push button" and name(b).lower().endswith((" up", " down"))]
    failures.check("Interest rate up" in arrows and "Interest rate down" in arrows,
                   "the rate's arrows are named by what they step (%s)" % arrows)
    press_ok(timed, w, "pressing Nominal/Effective's OK")


def inflation_arrows(failures, timed, frame):
    w = open_by_menu(timed, frame, "Inflation Projections", "Inflation")
    if not failures.check(w is not None, "Inflation Projections opens by a reader's press of its menu item"):
        return
    failures.check(shared_names(w, "push button") == [],
                   "no two buttons of Inflation read alike (%s)" % shared_names(w, "push button"))
    press_ok(timed, w, "pressing Inflation's OK")


def monthly_tax(failures, timed, frame):
    w = open_by_menu(timed, frame, "Monthly", "Monthly")
    if not failures.check(w is not None, "EMP 10 Monthly opens by a reader's press of its menu item"):
        return
    field = find(w, "Tax liability", "text")
    if failures.check(field is not None, "Monthly offers its \"Tax liability\""):
        st = states(field)
        failures.check("editable" not in st, "\"Tax liability\" does not read as editable (%s)" % sorted(st))
    check_the_whole_tree(failures, frame, "with Monthly open")


def income(failures, timed, frame):
    w = open_by_menu(timed, frame, "Income Details", "Income Details")
    if not failures.check(w is not None, "Income Details opens by a reader's press of its menu item"):
        return None
    check_the_whole_tree(failures, frame, "with Income Details open")
    # Every button offered as shown and usable presses.
    for b in walk(w):
        if role(b) == "push button" and name(b) == "Source Code Look Up":
            st = states(b)
            if "showing" in st and "enabled" in st:
                failures.check(do_action(timed, b, "Press", "pressing \"Source Code Look Up\"") is not None,
                               "\"Source Code Look Up\", offered as shown and enabled, offers a press")
    # An information text has a name.
    info = next((b for b in walk(w) if role(b) == "push button" and name(b).startswith("Information")
                 and "showing" in states(b)), None)
    if failures.check(info is not None, "Income Details offers an information button"):
        do_action(timed, info, "Press", "pressing %r" % name(info))
        texts = wait_for(lambda: [t for t in walk(w) if role(t) in ("text", "paragraph")
                                  and "showing" in states(t) and "multi-line" not in describe(t)
                                  and len(text_of(t) or "") > 80] or None, 5) or []
        failures.check(texts and all(name(t) for t in texts),
                       "the information text shown has a name (%s)" % [describe(t) for t in texts])
        # The frame's own OK, read apart from the window's.
        ok = next((b for b in walk(w) if role(b) == "push button" and name(b) == "OK: Information"
                   and "showing" in states(b)), None)
        failures.check(ok is not None, "the information's OK is read apart from the window's own OK")
        if ok is not None:
            do_action(timed, ok, "Press", "pressing the information's OK")
    return w


def itemise_cell(failures, timed, frame, income_window):
    button = next((b for b in walk(income_window) if role(b) == "push button" and "showing" in states(b)
                   and "itemise" in name(b).lower()), None)
    if not failures.check(button is not None, "Income Details offers a shown Itemise button"):
        return
    do_action(timed, button, "Press", "pressing %r" % name(button))
    window = wait_for(lambda: next((w for w in walk(frame, limit=3) if role(w) == "frame"
                                    and name(w).startswith("Itemising of") and "showing" in states(w)), None))
    if not failures.check(window is not None, "the itemise window opens by a reader's press"):
        return
    grid = wait_for(lambda: next((t for t in walk_showing(window) if role(t) == "table"), None))
    if not failures.check(grid is not None, "the itemise grid is offered"):
        return
    table = grid.get_table_iface()
    cell = table.get_accessible_at(0, 0) if table else None
    if not failures.check(cell is not None, "the grid's first cell is offered"):
        return
    failures.check("EditableText" in cell.get_interfaces(), "the itemise cell offers its text to set")
    set_text(timed, cell, "ABSA savings", "setting the first itemise cell")
    # The cell reads what its editor holds (the program still answering).
    typed = wait_for(lambda: True if text_of(cell) == "ABSA savings" else None, 3)
    failures.check(typed is not None, "the text set stands in the cell being edited (%r)" % text_of(cell))
    check_the_whole_tree(failures, frame, "with the itemise window open")


def unit_trusts(failures, timed, frame):
    w = open_by_menu(timed, frame, "Unit Trusts", "Unit Trusts")
    if not failures.check(w is not None, "Unit Trusts opens by a reader's press of its menu item"):
        return
    check_the_whole_tree(failures, frame, "with Unit Trusts open")
    hidden_cells = [describe(c) for t in walk(w) if role(t) == "table" and "showing" not in states(t)
                    for c in children(t) if "showing" in states(c) and role(c) in READ_ROLES]
    failures.check(not hidden_cells, "no cell of a grid not shown reads as showing (%s)" % hidden_cells[:3])


def main(program, failures, timed):
    frame = wait_for(lambda: frame_of(program.app), 30)
    if not failures.check(frame is not None, "the frame is offered"):
        return
    check_the_whole_tree(failures, program.app, "at start")
    nominal_effective(failures, timed, frame)
    inflation_arrows(failures, timed, frame)
    monthly_tax(failures, timed, frame)
    unit_trusts(failures, timed, frame)
    income_window = income(failures, timed, frame)
    if income_window is not None:
        itemise_cell(failures, timed, frame, income_window)
    check_the_whole_tree(failures, program.app, "at the end")


if __name__ == "__main__":
    sys.exit(run(main))
