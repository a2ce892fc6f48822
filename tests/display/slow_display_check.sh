#!/usr/bin/env bash
# Shows that wait_for_display.sh holds a program until its display takes
# clients, with displays made slow on purpose: an Xvfb stand-in that tells
# xvfb-run it is ready at once and starts the real server seconds later,
# and one that never starts it.
#   slow_display_check.sh <first display number to search from>
set -uo pipefail
from=${1:-99}
here=$(cd "$(dirname "$0")" && pwd)
wait_for=$here/wait_for_display.sh
real_xvfb=$(command -v Xvfb) || { echo "Xvfb is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() { # <what> <true/false>
  if [[ $2 == true ]]; then echo "ok     $1"; else echo "FAILED $1"; failed=1; fi
}

# xvfb-run starts the stand-in as "Xvfb" from PATH, with SIGUSR1 ignored;
# the stand-in signals its parent (xvfb-run) ready before any server is up.
mkdir "$work/slow" "$work/never"
cat >"$work/slow/Xvfb" <<STANDIN
#!/bin/sh
kill -USR1 \$PPID
sleep 3
exec "$real_xvfb" "\$@"
STANDIN
cat >"$work/never/Xvfb" <<STANDIN
#!/bin/sh
kill -USR1 \$PPID
exec sleep 600
STANDIN
chmod +x "$work/slow/Xvfb" "$work/never/Xvfb"

# Without the wait, a client started by xvfb-run finds no display: the
# stand-in is slow enough to show it.
PATH="$work/slow:$PATH" timeout -k 5 60 xvfb-run -a -n "$from" xdotool getdisplaygeometry >/dev/null 2>&1
check "without the wait a client started on the slow display is refused" "$([[ $? -ne 0 ]] && echo true || echo false)"

# With the wait, the client starts once the display takes it.
start=$SECONDS
got=$(PATH="$work/slow:$PATH" timeout -k 5 60 xvfb-run -a -n "$from" "$wait_for" xdotool getdisplaygeometry 2>"$work/said")
rc=$?
check "with the wait the client reaches the slow display (rc $rc, said: $(tr '\n' ' ' <"$work/said"))" \
  "$([[ $rc -eq 0 && $got =~ ^[0-9]+\ [0-9]+$ ]] && echo true || echo false)"
check "the wait lasted until the server was up ($((SECONDS - start)) s)" \
  "$([[ $((SECONDS - start)) -ge 2 ]] && echo true || echo false)"

# A display that never comes: the wait runs out in its time, starts
# nothing, and says which display took no client.
start=$SECONDS
PATH="$work/never:$PATH" DISPLAY_WAIT_SECONDS=3 timeout -k 5 60 \
  xvfb-run -a -n "$from" "$wait_for" touch "$work/started" 2>"$work/said"
rc=$?
took=$((SECONDS - start))
check "a display that never comes fails the run (rc $rc)" "$([[ $rc -ne 0 ]] && echo true || echo false)"
check "the program is not started on it" "$([[ ! -e $work/started ]] && echo true || echo false)"
check "the wait ran out within its bound ($took s)" "$([[ $took -ge 3 && $took -le 20 ]] && echo true || echo false)"
check "the failure names the display and what failed ($(tr '\n' ' ' <"$work/said"))" \
  "$(grep -q 'display :[0-9]* took no client within 3 s' "$work/said" && echo true || echo false)"
exit $failed
