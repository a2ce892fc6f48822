# What a screen reader is told over the bus agrees with the keys and the
# screen: the pointer resting on a menu title tells no focus; Printer reads
# focused no more once its submenu has closed; a window wholly behind
# another reads as not showing; every Unit Trusts cell has a width; every
# scroll bar has a name of its own; the current page tab reads selected;
# About's OK and Intermediary Setup's read apart; the Delete list's rows
# are chosen through the table's selection as by a click, and the list takes
# a focus request; and what told_as_shown.py checks.
# Usage: told_to_the_reader.py <copied program's executable>
import os
import sqlite3
import sys
import time

from atspi_client import children, describe, do_action, find, name, press_ok, role, run, states, text_of, wait_for, walk
from told_apart import FocusEvents, contains, drag, extents, rest_pointer_on, xdotool
from told_as_shown import itemise_cells, list_focus_request, menu_items_out_of_reach, preview_window, \
    second_copy_message
from what_is_shown import check_the_whole_tree, frame_of, open_by_menu, walk_showing


def menu_titles(frame):
    bar = next((b for b in walk(frame, limit=3) if role(b) == "menu bar"), None)
    return [t for t in children(bar)] if bar else []


def pointer_on_titles(failures, frame):
    titles = [t for t in menu_titles(frame) if name(t).strip() in ("File", "Edit/Input", "Video Lectures")]
    if not failures.check(len(titles) == 3, "the menu bar offers its titles (%s)" % [describe(t) for t in titles]):
        return
    events = FocusEvents()
    try:
        events.clear()
        for title in titles:
            rest_pointer_on(title)
            events.pump()
            failures.check("focused" not in states(title),
                           "the title %r the pointer rests on reads not focused" % name(title))
        told = [e for e in events.told if e[0] == "menu item" and e[2]]
        failures.check(not told, "no title the pointer rests on is told focused (%s)" % told)
    finally:
        events.end()
        xdotool("mousemove", 1270, 1015)


def printer_after_its_submenu(failures, frame):
    printer = find(frame, "Printer", "menu item")
    if not failures.check(printer is not None, "the Printer item is offered"):
        return
    # File opened, its first item, round to Exit and up to Set up..., opened.
    for key in ("F10", "Down", "Up", "Up", "Right"):
        xdotool("key", key)
    opened = wait_for(lambda: True if "focused" in states(printer) else None, 3)
    failures.check(opened is not None, "Printer reads focused with its submenu open by keys (%s)" % sorted(states(printer)))
    events = FocusEvents()
    try:
        events.clear()
        xdotool("key", "Left")
        closed = wait_for(lambda: True if "focused" not in states(printer) else None, 3)
        failures.check(closed is not None, "Printer reads focused no more once its submenu closed (%s)"
                       % sorted(states(printer)))
        setup = next((i for i in walk(frame) if role(i) == "menu item" and name(i).startswith("Setup")), None)
        if failures.check(setup is not None, "the Setup item is offered"):
            failures.check("focused" in states(setup), "the Setup item reads focused again (%s)"
                           % sorted(states(setup)))
        events.pump()
        failures.check(any(r == "menu item" and n.startswith("Setup") and on for r, n, on in events.told),
                       "the reader is told the focus is back on the Setup item (%s)" % events.told)
    finally:
        events.end()
        for _ in range(3):
            xdotool("key", "Escape")


def window_behind_another(failures, timed, frame):
    small = open_by_menu(timed, frame, "Nominal to Effective", "Nominal/Effective")
    big = open_by_menu(timed, frame, "Income Details", "Income Details")
    if not failures.check(small is not None and big is not None, "Nominal/Effective and Income Details open"):
        return
    sx, sy, sw, sh = extents(small)
    bx, by, bw, bh = extents(big)
    if not contains(extents(big), extents(small)):
        # Nominal/Effective dragged by its title bar under Income Details'
        # top left, then Income Details brought forward by its title bar.
        drag(sx + sw // 2, sy + 10, bx + 8 + sw // 2, by + 18)
        time.sleep(0.3)
        xdotool("mousemove", bx + bw - 160, by + 10)
        xdotool("click", 1)
        time.sleep(0.5)
    if not failures.check(contains(extents(big), extents(small)),
                          "Income Details lies wholly over Nominal/Effective (%s over %s)"
                          % (extents(big), extents(small))):
        return
    failures.check("showing" not in states(small), "the window wholly behind another reads as not showing (%s)"
                   % sorted(states(small)))
    shown_inside = [describe(c) for c in walk(small) if c is not small and "showing" in states(c)
                    and role(c) in ("push button", "text", "label", "check box", "radio button")]
    failures.check(not shown_inside, "nothing in it reads as showing (%s)" % shown_inside[:5])
    failures.check("showing" in states(big), "the window over it reads as showing")
    check_the_whole_tree(failures, frame, "with one window behind another")
    press_ok(timed, small, "pressing Nominal/Effective's OK")
    press_ok(timed, big, "pressing Income Details' OK")


def unit_trusts(failures, timed, frame):
    w = open_by_menu(timed, frame, "Unit Trusts", "Unit Trusts")
    if not failures.check(w is not None, "Unit Trusts opens by a reader's press of its menu item"):
        return
    tabs = [t for t in walk(w) if role(t) == "page tab" and "showing" in states(t)]
    failures.check(len(tabs) >= 2, "Unit Trusts offers its page tabs (%s)" % [describe(t) for t in tabs])
    grid_name = "Income after 1, 2, 3, 5, 10, 15 and 20 years"
    for tab in tabs:
        do_action(timed, tab, "Press", "pressing the tab %r" % name(tab))
        grid = wait_for(lambda: find(w, grid_name, "table", showing=True), 1)
        selected = wait_for(lambda: [name(t) for t in tabs if "selected" in states(t)] or None, 2) or []
        failures.check(selected == [name(tab)], "the tab pressed, %r, alone reads selected (%s)" % (name(tab), selected))
        if grid is None:
            continue
        table = grid.get_table_iface()
        rows, columns = table.get_n_rows(), table.get_n_columns()
        failures.check(rows == 7 and columns == 4, "the income grid offers 7 rows of 4 columns (%d x %d)"
                       % (rows, columns))
        narrow = []
        for r in range(rows):
            for c in range(columns):
                cell = table.get_accessible_at(r, c)
                if cell is None or extents(cell)[2] <= 0:
                    narrow.append((r, c, extents(cell) if cell else None))
        failures.check(not narrow, "every cell of the income grid has a width (%s)" % narrow[:5])
        narrow = [describe(c) for c in children(grid) if "showing" in states(c) and extents(c)[2] <= 0]
        failures.check(not narrow, "every part of the income grid read as showing has a width (%s)" % narrow[:5])
    scroll_bars(failures, frame)
    press_ok(timed, w, "pressing Unit Trusts' OK")


def scroll_bars(failures, frame):
    bars = [b for b in walk(frame) if role(b) == "scroll bar"]
    failures.check(bars, "scroll bars are offered")
    unnamed = [describe(b) for b in bars if not name(b).strip()]
    failures.check(not unnamed, "every scroll bar has a name (%d without)" % len(unnamed))
    shown = [name(b) for b in bars if "showing" in states(b)]
    failures.check(len(set(shown)) == len(shown), "no two scroll bars shown read alike (%s)" % shown)


def two_oks(failures, timed, frame):
    about_item = next((i for i in walk(frame) if role(i) == "menu item" and name(i).startswith("About")), None)
    if not failures.check(about_item is not None, "the About item is offered"):
        return
    do_action(timed, about_item, "Press", "pressing About", limit=5.0)
    about = wait_for(lambda: find(frame, "About Redozozav", "frame", showing=True))
    setup = open_by_menu(timed, frame, "Varnholt Intermediary Setup", "Varnholt Intermediary Setup")
    if not failures.check(about is not None and setup is not None, "About and Intermediary Setup are both open"):
        return
    oks = [name(b) for w in (about, setup) for b in walk(w) if role(b) == "push button" and name(b).startswith("OK")]
    failures.check(len(oks) == 2 and oks[0] != oks[1], "About's OK and Intermediary Setup's read apart (%s)" % oks)


def delete_list(failures, timed, frame, folder):
    with sqlite3.connect(os.path.join(folder, "ZNVadid2020.Mdb"), timeout=10) as db:
        db.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2) VALUES (1, 'Smith', 'Mr J')")
        db.execute("INSERT INTO Vadid2020Cont (DCLNO) VALUES (1)")
        db.execute("INSERT INTO Vadid2020 (DCLNO, Surname, PERS2) VALUES (2, 'Nkosi', 'Ms T')")
        db.execute("INSERT INTO Vadid2020Cont (DCLNO) VALUES (2)")
    w = open_by_menu(timed, frame, "Delete File", "Delete A File")
    if not failures.check(w is not None, "Delete A File opens by a reader's press of its menu item"):
        return
    lst = find(w, "Saved assessments", "list")
    table = lst.get_table_iface() if lst is not None else None
    if not failures.check(table is not None and table.get_n_rows() == 2,
                          "the Delete list offers its two rows to choose from"):
        return
    answer = timed("choosing row 2 of the Delete list", lambda: table.add_row_selection(1))
    failures.check(answer is True, "the reader's choice is answered true (%r)" % answer)
    chosen = name(table.get_accessible_at(1, 0)) if table.get_accessible_at(1, 0) is not None else ""
    surname = "Smith" if "Smith" in chosen else "Nkosi"
    failures.check(table.is_row_selected(1) and not table.is_row_selected(0),
                   "the row chosen alone reads selected")
    shown = wait_for(lambda: next((t for t in walk_showing(w) if role(t) == "text"
                                   and surname in (text_of(t) or "")), None), 3)
    failures.check(shown is not None, "the chosen assessment's name shows below the list, as a click shows it")
    list_focus_request(failures, timed, w, lst)
    # Under Delete's question the list is out of reach, as for a click.
    delete = find(w, "Delete", "push button")
    if failures.check(delete is not None, "Delete A File offers its Delete button"):
        do_action(timed, delete, "Press", "pressing Delete")
        app = frame.get_parent()
        no = wait_for(lambda: next((b for b in walk(app) if role(b) == "push button" and name(b) == "No"
                                    and "showing" in states(b)), None), 5)
        if failures.check(no is not None, "Delete asks its question"):
            answer = timed("choosing row 1 under the question", lambda: table.add_row_selection(0))
            failures.check(answer is False, "a choice in the list under the question is refused (%r)" % answer)
            failures.check(table.is_row_selected(1) and not table.is_row_selected(0),
                           "the row chosen before stays the one selected")
            do_action(timed, no, "Press", "answering No")
            wait_for(lambda: None if any(role(b) == "push button" and name(b) == "No" and "showing" in states(b)
                                         for b in walk(app)) else True, 5)
    press_ok(timed, w, "pressing Delete's OK")


def main(program, failures, timed):
    frame = wait_for(lambda: frame_of(program.app), 30)
    if not failures.check(frame is not None, "the frame is offered"):
        return
    pointer_on_titles(failures, frame)
    printer_after_its_submenu(failures, frame)
    menu_items_out_of_reach(failures, timed, frame)
    second_copy_message(failures, timed, sys.argv[1])
    window_behind_another(failures, timed, frame)
    unit_trusts(failures, timed, frame)
    delete_list(failures, timed, frame, os.path.dirname(sys.argv[1]))
    # Before About and Intermediary Setup open over the frame's windows.
    itemise_cells(failures, timed, frame, program)
    two_oks(failures, timed, frame)
    # Last: a window of its own, over the frame.
    preview_window(failures, timed, frame)


if __name__ == "__main__":
    sys.exit(run(main))
