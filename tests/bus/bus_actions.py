# A reader's press of an option counts as a click, and a call whose handling
# brings a message is answered at once, the message following.
# Usage: bus_actions.py <copied program's executable>
import sys
import time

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


def main(program, failures, timed):
    frame = wait_for(lambda: frame_of(program.app), 30)
    if not failures.check(frame is not None, "the frame is offered"):
        return
    three_monthly(failures, timed, frame)
    answered_under_its_message(failures, timed, frame)


if __name__ == "__main__":
    sys.exit(run(main))
