#!/usr/bin/env bash
# Starts a copy of the program folder under its own X display and its own
# session and accessibility buses, and runs a check script of this folder
# against it: run_over_the_bus.sh <program folder> <folder maker> <script>.
# The copy starts past the disclaimer and the About window.
set -euo pipefail
program_dir=$1 make_folder=$2 script=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$program_dir"/. "$work"/
"$make_folder" "$work"
# Debian's Python, which has the AT-SPI bindings (not a Python of PATH's).
# The display's number is searched from one of this run's own, so that two
# runs started together never take the same; the buses and the program start
# once the display takes clients.
timeout -k 10 "${BUS_CHECKS_SECONDS:-240}" \
  xvfb-run -a -n "${BUS_DISPLAY_FROM:-99}" -s "-screen 0 1280x1024x24" \
  "$here/../display/wait_for_display.sh" \
  dbus-run-session -- /usr/bin/python3 -u "$here/$script" "$work/redozozav"
