# What a reader is told follows what is shown: a menu item hidden or
# unusable offers no press and reads so; a list takes a focus request with
# its window in front; a cell reads what it holds, not an amount refused
# while its refusal is up, and reads focused while it is typed in; a
# message reaches the reader with line breaks, never a carriage return; a
# preview reads as a window named by its title.
import subprocess
import time

from atspi_client import Program, action_names, children, describe, do_action, find, name, role, set_text, \
    states, text_of, wait_for, walk
from told_apart import extents, xdotool
from what_is_shown import open_by_menu

# The items the frame keeps hidden and unusable, as designed.
OUT_OF_REACH = ("Form Generator", "Copy Assessment/s To/From Remote Media", "Save TO     Remote Media",
                "Read FROM    Remote Media")


def menu_items_out_of_reach(failures, timed, frame):
    for wanted in OUT_OF_REACH:
        item = next((i for i in walk(frame) if role(i) == "menu item" and name(i) == wanted), None)
        if not failures.check(item is not None, "the item %r is offered" % wanted):
            continue
        offered = action_names(item)
        failures.check(not [a for a in offered if a in ("Press", "Click", "ShowMenu")],
                       "%r offers no press (%s)" % (wanted, offered))
        read = states(item)
        failures.check("enabled" not in read and "showing" not in read,
                       "%r reads neither usable nor shown (%s)" % (wanted, sorted(read)))
        actions = item.get_action_iface()
        if actions is not None and actions.get_n_actions() > 0:
            answer = timed("pressing %r by its first action" % wanted, lambda: actions.do_action(0))
            failures.check(answer is not True, "a press of %r is answered no (%r)" % (wanted, answer))
    failures.check(find(frame, "Form Generator", "frame", showing=True) is None, "no form generator opened")


def list_focus_request(failures, timed, window, lst):
    """The list's window in front: a focus request on the list is granted
    and the focus goes there."""
    component = lst.get_component_iface()
    if not failures.check(component is not None, "the list offers a component to ask the focus of"):
        return
    granted = timed("asking for the focus in the list", component.grab_focus)
    failures.check(granted is True, "the focus request on the list is granted (%r)" % granted)
    landed = wait_for(lambda: True if "focused" in states(lst)
                      or any("focused" in states(c) for c in children(lst)) else None, 3)
    failures.check(landed is not None, "the list, or its current row, reads focused")


def itemise_cells(failures, timed, frame, program):
    """A row set as a voice tool sets it, its amount too large; a click on
    its Source brings the refusal."""
    # A preview closed before may have left no window with the keys.
    program.take_the_keyboard_focus()
    w = open_by_menu(timed, frame, "Income Details", "Income Details")
    button = next((b for b in walk(w) if role(b) == "push button" and "showing" in states(b)
                   and "itemise" in name(b).lower()), None) if w is not None else None
    if not failures.check(button is not None, "Income Details offers a shown Itemise button"):
        return
    do_action(timed, button, "Press", "pressing %r" % name(button))
    window = wait_for(lambda: next((x for x in walk(frame, limit=3) if role(x) == "frame"
                                    and name(x).startswith("Itemising of") and "showing" in states(x)), None))
    grid = wait_for(lambda: next((t for t in walk(window) if role(t) == "table" and "showing" in states(t)), None)) \
        if window is not None else None
    if not failures.check(grid is not None, "the itemise grid is offered"):
        return
    table = grid.get_table_iface()
    columns = [table.get_column_description(c) for c in range(table.get_n_columns())]
    if not failures.check("Source" in columns and "Amount" in columns, "the grid offers Source and Amount (%s)"
                          % columns):
        return
    source = table.get_accessible_at(0, columns.index("Source"))
    amount = table.get_accessible_at(0, columns.index("Amount"))
    if not failures.check(source is not None and amount is not None, "the first row's cells are offered"):
        return
    set_text(timed, source, "ABSA", "setting the first Source")
    wait_for(lambda: True if text_of(source) == "ABSA" else None, 3)
    set_text(timed, amount, "999999999999", "setting the first Amount")
    typed = wait_for(lambda: True if text_of(amount) == "999999999999" else None, 3)
    failures.check(typed is not None, "the amount being typed reads what is typed (%r)" % text_of(amount))
    failures.check(text_of(source) == "ABSA", "the Source left reads what it took (%r)" % text_of(source))
    focused = wait_for(lambda: True if "focused" in states(amount) else None, 3)
    failures.check(focused is not None, "the cell typed in reads focused (%s)" % sorted(states(amount)))
    x, y, w_, h = extents(source)
    xdotool("mousemove", x + w_ // 2, y + h // 2)
    xdotool("click", 1)
    app = frame.get_parent()
    box = wait_for(lambda: next((d for d in walk(app, limit=3) if role(d) in ("dialog", "alert")
                                 and "showing" in states(d)), None), 5)
    if not failures.check(box is not None, "the too large amount is refused by a message"):
        return
    failures.check(text_of(source) == "ABSA", "under the refusal the Source clicked reads what it holds (%r)"
                   % text_of(source))
    failures.check(text_of(amount) != "999999999999", "under the refusal the refused amount is not read as "
                   "the cell's (%r)" % text_of(amount))
    ok = find(box, "OK", "push button")
    if ok is not None:
        do_action(timed, ok, "Press", "answering the refusal")
    # An amount the grid takes, so that the commands after take it too.
    wait_for(lambda: None if "showing" in states(box) else True, 5)
    set_text(timed, amount, "5", "setting the first Amount to 5")


def second_copy_message(failures, timed, executable):
    """A second copy started on the same folder tells it is already running:
    the reader reads that message with line breaks, no carriage return."""
    second = Program(executable)
    try:
        app = second.find_app(30)
        box = wait_for(lambda: next((d for d in walk(app, limit=3) if role(d) in ("dialog", "alert")
                                     and "showing" in states(d)), None), 10)
        if not failures.check(box is not None, "the second copy shows its message (%s)"
                              % [describe(c) for c in children(app)]):
            return
        read = [t for acc in walk(box) for t in (name(acc), text_of(acc) or "")]
        said = " | ".join(read)
        failures.check("already running" in said, "the message is read (%r)" % said[:200])
        failures.check("\r" not in said, "no carriage return reaches the reader (%r)" % said[:200])
        failures.check("Taskbar.\nHaving" in said, "its lines are read broken as shown (%r)" % said[:300])
        ok = find(box, "OK", "push button")
        if ok is not None:
            do_action(timed, ok, "Press", "answering the second copy's message")
        ended = wait_for(lambda: True if second.process.poll() is not None else None, 10)
        failures.check(ended is not None, "the second copy ends")
    finally:
        second.end()


def preview_window(failures, timed, frame):
    """Loans' schedule viewed: the preview reads as a window with its title."""
    w = open_by_menu(timed, frame, "Loans", "Loans")
    if not failures.check(w is not None, "Loans opens"):
        return
    for field, value in (("Principal amount", "100000"), ("Period", "12"), ("Interest rate", "10")):
        acc = find(w, field, "text")
        if acc is not None:
            set_text(timed, acc, value, "setting %r" % field)
    calculate = find(w, "Calculate", "push button")
    if calculate is not None:
        do_action(timed, calculate, "Press", "pressing Calculate")
    printing = find(w, "Print", "push button")
    if printing is not None:
        do_action(timed, printing, "Press", "pressing Print")
    view = wait_for(lambda: next((b for b in walk(w) if role(b) == "push button" and "showing" in states(b)
                                  and name(b).startswith("View")), None), 5)
    if not failures.check(view is not None, "the print frame offers View/Export"):
        return
    app = frame.get_parent()
    before = {name(c) for c in children(app)}
    do_action(timed, view, "Press", "pressing %r" % name(view), limit=5.0)
    preview = wait_for(lambda: next((c for c in children(app) if c != frame and name(c) not in before
                                     and "showing" in states(c)), None), 15)
    if not failures.check(preview is not None, "the preview opens (%s)" % [describe(c) for c in children(app)]):
        return
    failures.check(role(preview) == "frame" and name(preview).strip() != "",
                   "the preview reads as a window with its title (%s)" % describe(preview))
    close = find(preview, "Close", "push button")
    if close is not None:
        do_action(timed, close, "Press", "closing the preview")
    wait_for(lambda: None if "showing" in states(preview) else True, 5)
