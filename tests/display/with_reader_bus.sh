#!/usr/bin/env bash
# Runs a program with an accessibility bus at work, as a screen reader's
# desktop has it: the bus started first (Qt looks for it only once, when
# it starts), and Qt told to hand its events on with no reader listening.
# Run inside a session bus of its own: with_reader_bus.sh <program> <args>.
set -euo pipefail
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"
