# A reader's press of an option counts as a click, and a call whose handling
# brings a message is answered at once, the message following. A grid's
# table calls at every number and place, with a row count read before the
# rows went, are answered and the program goes on answering; a schedule's
# cell takes no text. What a frame
# covers (the import's warning, Loans' print frame) takes no press, toggle,
# text or focus. A press answered has acted before a key typed right after
# it (Ctrl+F4 by xdotool); a focus request into another window lands on the
# field asked for. No table call on Backup's file dialog's list (Qt's tree
# view), empty or with four copies shown, and no call of any interface on a
# grid's cell or any other object, whether it offers that interface or
# not, ends the program: each is answered or refused. What the preview
# covers is not pressed, and text for it brings the frame forward first.
# Usage: bus_actions.py <copied program's executable>
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_client import (CALL_LIMIT, answered_or_refused, children, do_action, find, name, press_ok, raw_calls,
                          role, run, set_text, states, text_of, wait_for, walk)
from what_is_shown import WINDOW_OPENING_LIMIT, frame_of, open_by_menu

BACKUP_ITEM = "Backup Redozozav 2020 Database"
BACKUP_TITLE = "Backup File ZNVadid2020.mdb to 'Save In:' destination drive/path?"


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


def itemise_opened(failures, timed, frame, limit=CALL_LIMIT):
    """Income Details opened and its first Itemise pressed: (Income Details,
    the itemise window, its grid), or None."""
    w = open_by_menu(timed, frame, "Income Details", "Income Details")
    if not failures.check(w is not None, "Income Details opens"):
        return None
    button = next((b for b in walk(w) if role(b) == "push button" and "showing" in states(b)
                   and "itemise" in name(b).lower()), None)
    if not failures.check(button is not None, "Income Details offers a shown Itemise button"):
        return None
    do_action(timed, button, "Press", "pressing %r" % name(button), limit=limit)
    window = wait_for(lambda: next((x for x in walk(frame, limit=3) if role(x) == "frame"
                                    and name(x).startswith("Itemising of") and "showing" in states(x)), None))
    if not failures.check(window is not None, "the itemise window opens"):
        return None
    grid = wait_for(lambda: next((t for t in walk(window) if role(t) == "table" and "showing" in states(t)), None))
    if not failures.check(grid is not None, "the itemise grid is offered"):
        return None
    return w, window, grid


def itemise_table(failures, timed, program, frame):
    """The itemise grid: its cells' own numbers, every number and place."""
    opened = itemise_opened(failures, timed, frame)
    if opened is not None:
        grid = opened[2]
        table_calls(failures, timed, grid, "the itemise grid")
        itemise_cell_calls(failures, program, grid)


def raw_calls_survived(failures, program, objects, what):
    """Every interface's calls on each object, offered or not: each is
    answered or refused in time, and the program goes on."""
    for acc in objects:
        for call_name, call in raw_calls(acc):
            answered_or_refused(failures, "%s on %s" % (call_name, what), call)
    return failures.check(program.process.poll() is None,
                          "the program still runs after every interface's calls on %s" % what)


def one_of_each_role(root, limit=600):
    """Up to two objects of each role below root."""
    seen = {}
    for i, acc in enumerate(walk(root)):
        if i >= limit:
            break
        picked = seen.setdefault(role(acc), [])
        if len(picked) < 2:
            picked.append(acc)
    return [acc for picked in seen.values() for acc in picked]


def itemise_cell_calls(failures, program, grid):
    """A Table call sent to a grid's cell, which offers none, is refused;
    every other interface's call on a cell and a heading is answered or
    refused."""
    table = grid.get_table_iface()
    cell = table.get_accessible_at(0, 0) if table is not None else None
    if not failures.check(cell is not None and "Table" not in cell.get_interfaces(),
                          "the itemise grid's first cell is offered, without a table"):
        return
    for what, call in (("GetNRows", lambda: Atspi.Table.get_n_rows(cell)),
                       ("GetRowColumnExtentsAtIndex(0)", lambda: Atspi.Table.get_row_column_extents_at_index(cell, 0))):
        got = {}
        outcome = answered_or_refused(failures, "Table.%s on an itemise cell" % what,
                                      lambda: got.setdefault("value", call()))
        # (The bindings give a refused count as -1.)
        failures.check(outcome == "refused" or got.get("value") == -1,
                       "Table.%s on an itemise cell is refused (%s %r)" % (what, outcome, got.get("value")))
    headings = [c for c in children(grid) if role(c) in ("table column header", "column header")]
    raw_calls_survived(failures, program, [cell] + headings[:1], "an itemise cell and heading")


def file_list(dialog, rows):
    """The dialog's file list (Qt's tree view) once it shows `rows` rows."""
    for acc in walk(dialog):
        if role(acc) == "tree" and "showing" in states(acc):
            table = acc.get_table_iface()
            if table is not None and table.get_n_rows() == rows:
                return acc
    return None


def calls_on_the_list(failures, program, tree, rows):
    """Every table call at places in the list and past it: a place past
    its rows is refused, its own rows' places answered."""
    table = tree.get_table_iface()
    columns = table.get_n_columns()
    outcome = answered_or_refused(failures, "IsSelected(%d, 0) on the list of %d" % (rows, rows),
                                  lambda: table.is_selected(rows, 0))
    failures.check(outcome == "refused", "IsSelected(%d, 0) on the list of %d is refused (%s)" % (rows, rows, outcome))
    if rows:
        outcome = answered_or_refused(failures, "IsSelected(%d, 0)" % (rows - 1), lambda: table.is_selected(rows - 1, 0))
        failures.check(outcome == "answered", "IsSelected(%d, 0) on the list of %d is answered (%s)"
                       % (rows - 1, rows, outcome))
    for r in range(-1, rows + 2):
        for c in range(-1, columns + 1):
            for what, call in (("IsSelected", table.is_selected), ("GetRowExtentAt", table.get_row_extent_at),
                               ("GetColumnExtentAt", table.get_column_extent_at),
                               ("GetAccessibleAt", table.get_accessible_at)):
                answered_or_refused(failures, "%s(%d, %d) on the list of %d" % (what, r, c, rows),
                                    lambda: call(r, c))
        answered_or_refused(failures, "GetRowHeader(%d)" % r, lambda: table.get_row_header(r))
    for index in range(-1, (rows + 2) * max(columns, 1) + 2):
        for what, call in (("GetRowColumnExtentsAtIndex", table.get_row_column_extents_at_index),
                           ("GetRowAtIndex", table.get_row_at_index), ("GetColumnAtIndex", table.get_column_at_index)):
            answered_or_refused(failures, "%s(%d) on the list of %d" % (what, index, rows), lambda: call(index))
    failures.check(program.process.poll() is None,
                   "the program still runs after every table call on the file list of %d" % rows)


def backup_dialog_list(failures, timed, program, frame, home):
    """File > Backup opens Qt's file dialog on the (empty) home folder:
    its list answers every table call, empty and once four copies are
    there; every object of the dialog takes every interface's calls."""
    entry = find(frame, BACKUP_ITEM, "menu item")
    if not failures.check(entry is not None, "File offers Backup"):
        return
    do_action(timed, entry, "Press", "pressing Backup", limit=WINDOW_OPENING_LIMIT)
    dialog = wait_for(lambda: next((d for d in children(program.app)
                                    if name(d) == BACKUP_TITLE and "showing" in states(d)), None), 10)
    if not failures.check(dialog is not None, "Backup's file dialog is up"):
        return
    try:
        empty = wait_for(lambda: file_list(dialog, 0), 10)
        if failures.check(empty is not None, "the dialog's list shows the empty folder"):
            calls_on_the_list(failures, program, empty, 0)
        for i in range(1, 5):
            with open(os.path.join(home, "Copy%d.mdb" % i), "wb") as f:
                f.write(b"copy")
        four = wait_for(lambda: file_list(dialog, 4), 15)
        if failures.check(four is not None, "the dialog's list shows the four copies"):
            calls_on_the_list(failures, program, four, 4)
        raw_calls_survived(failures, program, one_of_each_role(dialog), "every kind of object of the file dialog")
    finally:
        cancel = find(dialog, "Cancel", "push button")
        answer = do_action(timed, cancel, "Press", "cancelling Backup's dialog") if cancel is not None else None
        gone = wait_for(lambda: None if any(name(d) == BACKUP_TITLE and "showing" in states(d)
                                            for d in children(program.app)) else True, 5)
        failures.check(gone is not None, "Backup's dialog closes by its Cancel (%r)" % answer)
        # Backup then says it was cancelled.
        told = wait_for(lambda: next((d for d in children(program.app) if role(d) in ("dialog", "alert")
                                      and "showing" in states(d) and find(d, "OK", "push button")), None), 5)
        if failures.check(told is not None, "Backup tells it was cancelled"):
            press_ok(timed, told, "answering Backup's message")
            wait_for(lambda: None if "showing" in states(told) else True, 5)
        # The frame takes the keyboard back from the closed dialog, as a
        # desktop gives it back.
        program.take_the_keyboard_focus()


def make_last_years_source(folder):
    """Last year's database beside the copied program, with two records, and
    the path file that names it: the import opens on its list."""
    source = os.path.join(folder, "ZNVadid2019.Mdb")
    shutil.copyfile(os.path.join(folder, "ZNVadid2020.Mdb"), source)
    db = sqlite3.connect(source)
    db.create_collation("GENERAL_SORT", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
    db.execute("ALTER TABLE Vadid2020 RENAME TO Vadid2019")
    db.execute("ALTER TABLE Vadid2020Cont RENAME TO Vadid2019Cont")
    db.execute("DELETE FROM DefInvOpt")
    db.execute("INSERT INTO DefInvOpt (UpDateDB) VALUES (3)")
    db.execute("INSERT INTO Vadid2019 (DCLNO, Surname, PERS2, PERS3, \"DESC\", MPERSDECEASED) VALUES "
               "(4, 'Botha', 'Mr P', '1234', 'Estate late P Botha', 1)")
    db.commit()
    db.close()
    with open(os.path.join(folder, "ZN2019Path.Dll"), "wb") as f:
        f.write(('"%s"\r\n' % source).encode())


def focused_in(window):
    return next((name(acc) for acc in walk(window) if "focused" in states(acc)), None)


def extents(acc):
    c = acc.get_component_iface() if acc is not None else None
    if c is None:
        return None
    r = c.get_extents(Atspi.CoordType.SCREEN)
    return (r.x, r.y, r.x + r.width, r.y + r.height)


def buttons_under(window, frame):
    """The window's own push buttons the frame lies over."""
    over = extents(frame)
    own = {name(a) for a in walk(frame) if role(a) == "push button"}
    found = []
    for acc in walk(window):
        if role(acc) != "push button" or name(acc) in own or "showing" not in states(acc):
            continue
        box = extents(acc)
        if over and box and min(box[2], over[2]) - max(box[0], over[0]) > 2 \
                and min(box[3], over[3]) - max(box[1], over[1]) > 2:
            found.append(acc)
    return found


def refused(failures, timed, acc, action, what):
    """The action is not offered, or answered "no"."""
    answer = do_action(timed, acc, action, what)
    failures.check(answer is not True, "%s is refused (answered %r)" % (what, answer))


def import_warning(failures, timed, frame):
    title = "Import Redozozav 2019 Data"
    w = open_by_menu(timed, frame, title, title)
    if not failures.check(w is not None, "the import opens"):
        return
    question = wait_for(lambda: find(w, "Continue", "push button", showing=True), 5)
    failures.check(question is not None, "the warning \"DO YOU WANT TO CONTINUE?\" is up")
    record = next((c for c in walk(w) if role(c) in ("list item", "table cell") and "Botha" in name(c)), None)
    importing = find(w, "Import a selected assessment", "push button")
    if not failures.check(record is not None and importing is not None,
                          "the list's record and the import button are there under the warning"):
        return
    refused(failures, timed, record, "Toggle", "a Toggle of the record under the warning")
    refused(failures, timed, importing, "Press", "a press of \"Import a selected assessment\" under the warning")
    time.sleep(0.5)
    failures.check(find(frame, title, "frame", showing=True) is not None and question is not None
                   and "showing" in states(question), "nothing was imported: the warning still waits")
    cancel = find(w, "Cancel: do you want to continue?", "push button")
    if cancel is not None:
        do_action(timed, cancel, "Press", "answering the warning with Cancel")


def loans_with(failures, timed, frame, figures):
    w = open_by_menu(timed, frame, "Loans", "Loans")
    if not failures.check(w is not None, "Loans opens"):
        return None
    for field, value in zip(("Principal amount", "Period", "Interest rate"), figures):
        acc = find(w, field, "text")
        if failures.check(acc is not None, "Loans offers %r" % field):
            set_text(timed, acc, value, "setting %r" % field)
    calculate = find(w, "Calculate", "push button")
    if calculate is not None:
        do_action(timed, calculate, "Press", "pressing Calculate")
    return w


def loans_print_frame(failures, timed, frame):
    w = loans_with(failures, timed, frame, ("100000", "240", "10"))
    if w is None:
        return
    principal = find(w, "Principal amount", "text")
    printing = find(w, "Print", "push button")
    if not failures.check(principal is not None and printing is not None, "Loans offers Print"):
        return
    do_action(timed, printing, "Press", "pressing Print")
    cancel = wait_for(lambda: find(w, "Cancel", "push button", showing=True), 5)
    if not failures.check(cancel is not None, "the print frame is up"):
        return
    time.sleep(0.3)
    before, focus = text_of(principal), focused_in(w)
    set_text(timed, principal, "99999", "setting \"Principal amount\" under the print frame")
    component = principal.get_component_iface()
    grabbed = timed("asking for the focus in \"Principal amount\" under the print frame", component.grab_focus) \
        if component is not None else None
    failures.check(grabbed is not True, "the focus request under the print frame is refused (%r)" % grabbed)
    under = buttons_under(w, cancel.get_parent())
    if failures.check(under, "a button of Loans lies under the print frame"):
        refused(failures, timed, under[0], "Press", "a press of %r under the print frame" % name(under[0]))
    time.sleep(0.5)
    failures.check(text_of(principal) == before, "\"Principal amount\" kept %r under the frame (%r)"
                   % (before, text_of(principal)))
    failures.check(focused_in(w) == focus, "the focus stayed in the frame (%r, was %r)" % (focused_in(w), focus))
    do_action(timed, cancel, "Press", "pressing the print frame's Cancel")
    time.sleep(0.3)
    set_text(timed, principal, "5000", "setting \"Principal amount\" with the frame closed")
    got = wait_for(lambda: True if (text_of(principal) or "").replace(" ", "").startswith("5000") else None, 3)
    failures.check(got is not None, "with the frame closed the field takes the text (%r)" % text_of(principal))
    press_ok(timed, w, "pressing Loans' OK")


def overlapping(a, b):
    """Two objects' boxes on the screen share more than a border."""
    x, y = extents(a), extents(b)
    return bool(x and y and min(x[2], y[2]) - max(x[0], y[0]) > 2 and min(x[3], y[3]) - max(x[1], y[1]) > 2)


def loans_previewed(failures, timed, frame, limit=CALL_LIMIT):
    """Loans with a loan worked out and its report previewed over it, by
    Print and View/Export report: (Loans, the preview), or None."""
    w = loans_with(failures, timed, frame, ("200000", "24", "10"))
    printing = find(w, "Print", "push button") if w is not None else None
    if not failures.check(printing is not None, "Loans offers Print"):
        return None
    do_action(timed, printing, "Press", "pressing Print")
    export = wait_for(lambda: find(w, "View/Export report", "push button", showing=True), 5)
    if not failures.check(export is not None, "the print frame offers View/Export report"):
        return None
    do_action(timed, export, "Press", "pressing View/Export report", limit=limit)
    app = frame.get_parent() or frame
    preview = wait_for(lambda: next((p for p in children(app) if p is not None and find(p, "Zoom") is not None
                                     and "showing" in states(p)), None), 10)
    if not failures.check(preview is not None, "the preview opens"):
        return None
    return w, preview


def loans_under_its_preview(failures, timed, frame):
    """Loans' report previewed over it: Calculate under the preview is not
    pressed; text for Principal amount brings the frame forward and lands
    there; Calculate, seen then, gives 13 843.48 for 300 000."""
    opened = loans_previewed(failures, timed, frame)
    if opened is None:
        return
    w, preview = opened
    time.sleep(0.5)
    principal, calculate = find(w, "Principal amount", "text"), find(w, "Calculate", "push button")
    repayment = find(w, "Monthly repayment", "text")
    if overlapping(preview, calculate):
        refused(failures, timed, calculate, "Press", "a press of Calculate under the preview")
    set_text(timed, principal, "300000", "setting \"Principal amount\" under the preview")
    landed = wait_for(lambda: True if (text_of(principal) or "").replace(" ", "").startswith("300000") else None, 3)
    failures.check(landed is not None, "the text landed in \"Principal amount\" (%r)" % text_of(principal))
    failures.check(not overlapping(preview, calculate) or "active" not in states(preview),
                   "the preview is no longer the active window over Loans")
    answer = do_action(timed, calculate, "Press", "pressing Calculate with the frame in front")
    failures.check(answer is True, "Calculate, in front now, is pressed (%r)" % answer)
    got = wait_for(lambda: True if "13843.48" in (text_of(repayment) or "").replace(" ", "") else None, 3)
    failures.check(got is not None, "Calculate gives 13 843.48 for 300 000 (%r)" % text_of(repayment))
    press_ok(timed, w, "pressing Loans' OK")
    # The preview, behind the frame now, comes forward for the focus on its
    # Close, and is closed.
    close = find(preview, "Close", "push button")
    component = close.get_component_iface() if close is not None else None
    if component is not None:
        timed("asking for the focus on the preview's Close", component.grab_focus)
        time.sleep(0.5)
        do_action(timed, close, "Press", "closing the preview")
    if wait_for(lambda: None if "showing" in states(preview) else True, 3) is None:
        subprocess.run(["xdotool", "key", "alt+c"], timeout=10, check=False)


def unit_trusts_rates(timed, frame):
    """Unit Trusts opened, its default rates frame up: the window and the
    frame's field "Annual div/interest distribution"."""
    w = open_by_menu(timed, frame, "Unit Trusts", "Unit Trusts")
    rates = find(w, "Default Rates", "push button") if w is not None else None
    if rates is None:
        return w, None
    do_action(timed, rates, "Press", "pressing \"Default Rates\"")
    return w, wait_for(lambda: find(w, "Annual div/interest distribution", "text", showing=True), 5)


def press_then_ctrl_f4(failures, timed, frame):
    """"OK: Default Rates" pressed, and Ctrl+F4 typed the moment the press is
    answered: the press has acted before the key closes the window, so the
    rates are kept."""
    w, distribution = unit_trusts_rates(timed, frame)
    if not failures.check(distribution is not None, "Unit Trusts shows its default rates"):
        return
    set_text(timed, distribution, "2.5", "setting the distribution rate to 2.5")
    ok = find(w, "OK: Default Rates", "push button")
    answer = do_action(timed, ok, "Press", "pressing \"OK: Default Rates\"") if ok is not None else None
    subprocess.run(["xdotool", "key", "ctrl+F4"], timeout=10, check=False)
    failures.check(answer is True, "the press is answered yes (%r)" % answer)
    closed = wait_for(lambda: None if find(frame, "Unit Trusts", "frame", showing=True) else True, 5)
    if not failures.check(closed is not None, "Ctrl+F4 closes Unit Trusts"):
        return
    w, distribution = unit_trusts_rates(timed, frame)
    kept = wait_for(lambda: True if distribution is not None and "2.500" in (text_of(distribution) or "") else None, 3)
    failures.check(kept is not None, "opened again, the rate pressed OK on is kept (%r)"
                   % (text_of(distribution) if distribution is not None else None))
    ok = find(w, "OK: Default Rates", "push button") if w is not None else None
    if ok is not None:
        do_action(timed, ok, "Press", "pressing \"OK: Default Rates\" again")
    press_ok(timed, w, "pressing Unit Trusts' OK")


def focus_into_another_window(failures, timed, frame):
    """Monthly in front; a focus request for Nominal/Effective's "Nominal
    rate" brings that window forward with the focus in the field asked for
    (not where the window's activation puts it): the digit typed next goes
    there."""
    nominal = open_by_menu(timed, frame, "Nominal to Effective", "Nominal/Effective")
    monthly = open_by_menu(timed, frame, "Monthly", "Monthly")
    if not failures.check(nominal is not None and monthly is not None, "Nominal/Effective and Monthly open"):
        return
    rate, amount = find(nominal, "Nominal rate", "text"), find(nominal, "Amount invested", "text")
    component = rate.get_component_iface() if rate is not None else None
    if not failures.check(component is not None and amount is not None, "Nominal/Effective offers its fields"):
        return
    before = text_of(amount)
    grabbed = timed("asking for the focus in \"Nominal rate\" from Monthly", component.grab_focus)
    failures.check(grabbed is True, "the focus request is answered yes (%r)" % grabbed)
    landed = wait_for(lambda: True if focused_in(nominal) == "Nominal rate" else None, 3)
    failures.check(landed is not None, "the focus is in \"Nominal rate\" (%r)" % focused_in(nominal))
    subprocess.run(["xdotool", "type", "6"], timeout=10, check=False)
    subprocess.run(["xdotool", "key", "Tab"], timeout=10, check=False)
    typed = wait_for(lambda: True if "6" in (text_of(rate) or "") else None, 3)
    failures.check(typed is not None and text_of(amount) == before,
                   "the digit went into \"Nominal rate\" (%r), not \"Amount invested\" (%r, was %r)"
                   % (text_of(rate), text_of(amount), before))
    press_ok(timed, nominal, "pressing Nominal/Effective's OK")


def main(program, failures, timed):
    frame = wait_for(lambda: frame_of(program.app), 30)
    if not failures.check(frame is not None, "the frame is offered"):
        return
    # First, while no window is open for Backup to ask about.
    backup_dialog_list(failures, timed, program, frame, HOME)
    loans_under_its_preview(failures, timed, frame)
    three_monthly(failures, timed, frame)
    loans_print_frame(failures, timed, frame)
    import_warning(failures, timed, frame)
    press_then_ctrl_f4(failures, timed, frame)
    focus_into_another_window(failures, timed, frame)
    # After the frames' checks, as it leaves the itemise window up; before
    # Inflation's refused Period, which holds every command after it.
    schedule(failures, timed, frame)
    itemise_table(failures, timed, program, frame)
    # Every kind of object the frame shows now, the itemise window's too.
    raw_calls_survived(failures, program, one_of_each_role(frame), "every kind of object of the frame")
    # Last: it leaves Inflation with a figure it refuses.
    answered_under_its_message(failures, timed, frame)
    failures.check(program.process.poll() is None, "the program is still running after the table calls")


# The program's home folder, empty: Backup's dialog opens on it.
HOME = tempfile.mkdtemp(prefix="home-")

if __name__ == "__main__":
    make_last_years_source(os.path.dirname(os.path.abspath(sys.argv[1])))
    try:
        sys.exit(run(main, {"HOME": HOME}))
    finally:
        shutil.rmtree(HOME, ignore_errors=True)
