# A reader's press of an option counts as a click, and a call whose handling
# brings a message is answered at once, the message following. A grid's
# table calls at every number and place, with a row count read before the
# rows went, are answered and the program goes on answering; a schedule's
# cell takes no text.
# Usage: bus_actions.py <copied program's executable>
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_client import (children, do_action, find, name, press_ok, role, run, set_text, states, text_of, wait_for,
                          walk)
from what_is_shown import frame_of, open_by_menu


def three_monthly(failures, timed, frame):
    w = open_by_menu(timed, frame, "Nominal to Effective", "Nominal/Effective")
    if not failures.check(w is not None, "Nominal/Effective opens"):
        return
    for field, value in (("Amount invested", "50000"), ("Period in months", "18"), ("Nominal rate", "8")):
        acc = find(w, field, "text")
        if failures.check(acc is not None, "Nominal/Effective offers %r" % field):
            set_text(timed, acc, value, "setting %r" % field)
    option = find(w, "3-Monthly", "radio button")
    if not failures.check(option is not None, "Nominal/Effective offers the option \"3-Monthly\""):
        return
    actions = option.get_action_iface()
    names = [actions.get_action_name(i) for i in range(actions.get_n_actions())] if actions else []
    pressed = "Press" if "Press" in names else ("Toggle" if "Toggle" in names else None)
    if failures.check(pressed is not None, "\"3-Monthly\" offers a press (%s)" % names):
        do_action(timed, option, pressed, "pressing \"3-Monthly\"")
    failures.check("checked" in states(option), "\"3-Monthly\" reads as chosen")
    calculate = find(w, "Calculate", "push button")
    if calculate is not None:
        do_action(timed, calculate, "Press", "pressing Calculate")
    earned = find(w, "Interest earned", "text")
    # Compounded every three months: 50 000 x (1.02^6 - 1) = 6 308.12.
    got = wait_for(lambda: True if earned and "6308.12" in (text_of(earned) or "").replace(" ", "") else None, 5)
    failures.check(got is not None, "with \"3-Monthly\" pressed Calculate gives 6 308.12 (%r)"
                   % (text_of(earned) if earned else None))
    press_ok(timed, w, "pressing OK")


def answered_under_its_message(failures, timed, frame):
    w = open_by_menu(timed, frame, "Inflation Projections", "Inflation")
    if not failures.check(w is not None, "Inflation Projections opens"):
        return
    period = next((t for t in walk(w) if role(t) == "text" and name(t).startswith("Period")), None)
    if not failures.check(period is not None, "Inflation offers its Period"):
        return
    set_text(timed, period, "50", "setting the Period to 50")
    calculate = find(w, "Calculate", "push button")
    if not failures.check(calculate is not None, "Inflation offers Calculate"):
        return
    start = time.monotonic()
    do_action(timed, calculate, "Press", "pressing Calculate with a Period the window refuses")
    failures.check(time.monotonic() - start < 1.0, "the press is answered within a second")
    box = wait_for(lambda: next((d for d in children(frame.get_parent() if frame.get_parent() else frame)
                                 if role(d) in ("dialog", "alert") and "showing" in states(d)), None), 5)
    failures.check(box is not None, "the refusal's message follows the answer")
    if box is not None:
        ok = find(box, "OK", "push button")
        if ok is not None:
            do_action(timed, ok, "Press", "pressing the message's OK")


def table_calls(failures, timed, grid, what):
    """Every call by a number or a place a reader makes on a table, each
    answered; a cell's own number gives the cell back."""
    table = grid.get_table_iface()
    if not failures.check(table is not None, "%s offers a table" % what):
        return
    n_rows, n_columns, n_children = table.get_n_rows(), table.get_n_columns(), grid.get_child_count()
    for index in range(-1, n_children + 2 * n_columns + 8):
        timed("GetRowColumnExtentsAtIndex(%d) on %s" % (index, what),
              lambda: table.get_row_column_extents_at_index(index))
    agrees = True
    for r in range(min(n_rows, 3)):
        for c in range(n_columns):
            cell = table.get_accessible_at(r, c)
            index = cell.get_index_in_parent() if cell is not None else -1
            got = table.get_row_column_extents_at_index(index) if index >= 0 else None
            agrees = agrees and got is not None and got[0] and (got[1], got[2]) == (r, c)
    failures.check(agrees, "on %s each cell's own number gives its row and column back" % what)
    for r in range(-1, n_rows + 2):
        for c in range(-1, n_columns + 1):
            timed("IsSelected(%d, %d) on %s" % (r, c, what), lambda: table.is_selected(r, c))
    failures.check(timed("reading %s's row count" % what, lambda: table.get_n_rows()) is not None,
                   "the program still answers after the table calls on %s" % what)


def schedule(failures, timed, frame):
    """Loans' monthly schedule: every table call, again with the row count
    of 240 months read before the schedule shrank to 12; a cell takes no
    text."""
    w = open_by_menu(timed, frame, "Loans", "Loans")
    if not failures.check(w is not None, "Loans opens"):
        return

    def show(months):
        for field, value in (("Principal amount", "100000"), ("Period", months), ("Interest rate", "10")):
            acc = find(w, field, "text")
            if failures.check(acc is not None, "Loans offers %r" % field):
                set_text(timed, acc, value, "setting %r" % field)
        for button in ("Calculate", "Monthly Amort."):
            b = find(w, button, "push button", showing=True)
            if failures.check(b is not None, "Loans offers %r" % button):
                do_action(timed, b, "Press", "pressing %r" % button)
        return wait_for(lambda: next((t for t in walk(w) if role(t) == "table" and name(t) == "Schedule"
                                      and "showing" in states(t)), None), 5)

    grid = show("240")
    if not failures.check(grid is not None, "the monthly schedule shows"):
        return
    table_calls(failures, timed, grid, "the 240 months' schedule")
    table = grid.get_table_iface()
    rows_before = table.get_n_rows()
    cell = table.get_accessible_at(1, 1)
    before = text_of(cell) if cell is not None else None
    failures.check(cell is not None and "EditableText" not in cell.get_interfaces(),
                   "a schedule cell offers no text to set")
    if cell is not None:
        try:  # the bus call made all the same, as a tool may make it
            Atspi.EditableText.set_text_contents(cell, "999999.99")
        except Exception:
            pass
        failures.check(wait_for(lambda: True if text_of(cell) == before else None, 1) is not None,
                       "a schedule cell keeps its figure against a text set (%r, was %r)" % (text_of(cell), before))
    close = find(w, "OK: Schedule", "push button", showing=True)
    if close is not None:
        do_action(timed, close, "Press", "closing the schedule")
    time.sleep(0.3)
    grid = show("12")
    if not failures.check(grid is not None, "the shorter schedule shows"):
        return
    table = grid.get_table_iface()
    failures.check(table.get_n_rows() < rows_before, "the schedule shrank (%d rows)" % table.get_n_rows())
    for r in (rows_before - 1, rows_before // 2, 13, 12):
        for c in range(5):
            timed("IsSelected(%d, %d) with the row count read before" % (r, c), lambda: table.is_selected(r, c))
    table_calls(failures, timed, grid, "the 12 months' schedule")


def itemise_table(failures, timed, frame):
    """The itemise grid: its cells' own numbers, every number and place."""
    w = open_by_menu(timed, frame, "Income Details", "Income Details")
    if not failures.check(w is not None, "Income Details opens"):
        return
    button = next((b for b in walk(w) if role(b) == "push button" and "showing" in states(b)
                   and "itemise" in name(b).lower()), None)
    if not failures.check(button is not None, "Income Details offers a shown Itemise button"):
        return
    do_action(timed, button, "Press", "pressing %r" % name(button))
    window = wait_for(lambda: next((x for x in walk(frame, limit=3) if role(x) == "frame"
                                    and name(x).startswith("Itemising of") and "showing" in states(x)), None))
    if not failures.check(window is not None, "the itemise window opens"):
        return
    grid = wait_for(lambda: next((t for t in walk(window) if role(t) == "table" and "showing" in states(t)), None))
    if failures.check(grid is not None, "the itemise grid is offered"):
        table_calls(failures, timed, grid, "the itemise grid")


def main(program, failures, timed):
    frame = wait_for(lambda: frame_of(program.app), 30)
    if not failures.check(frame is not None, "the frame is offered"):
        return
    three_monthly(failures, timed, frame)
    # Before Inflation's refused Period, which holds every command after it.
    schedule(failures, timed, frame)
    itemise_table(failures, timed, frame)
    answered_under_its_message(failures, timed, frame)
    failures.check(program.process.poll() is None, "the program is still running after the table calls")


if __name__ == "__main__":
    sys.exit(run(main))
