#!/usr/bin/env bash
# Runs a command once a client can connect to the X display in $DISPLAY:
#   wait_for_display.sh <command> [arguments...]
# xvfb-run starts its command when Xvfb says it is ready; on a loaded
# machine a program started then has been refused ("could not connect to
# display") and ended. Here a small X client (xdotool) tries the display
# until it answers, for at most DISPLAY_WAIT_SECONDS (60 by default); when
# that runs out nothing is started, and what failed is said.
set -uo pipefail
limit=${DISPLAY_WAIT_SECONDS:-60}
me=$(basename "$0")
if (($# == 0)); then
  echo "$me: no command to run" >&2
  exit 2
fi
if [[ -z ${DISPLAY:-} ]]; then
  echo "$me: no display is set (DISPLAY is empty): $1 not started" >&2
  exit 125
fi
if ! command -v xdotool >/dev/null; then
  echo "$me: xdotool is not installed, so whether display $DISPLAY takes clients cannot be told: $1 not started" >&2
  exit 125
fi
start=$SECONDS
tries=0
while :; do
  tries=$((tries + 1))
  # One try is bounded too: a server that takes the connection but never
  # answers it would hold the wait.
  if said=$(timeout -k 2 10 xdotool getdisplaygeometry 2>&1); then
    break
  fi
  said=${said//$'\n'/; }
  if ((SECONDS - start >= limit)); then
    echo "$me: display $DISPLAY took no client within $limit s ($tries tries; the last said: ${said:-nothing}): $1 not started" >&2
    exit 125
  fi
  sleep 0.2
done
if ((SECONDS - start > 0)); then
  echo "$me: display $DISPLAY took a client after $((SECONDS - start)) s ($tries tries)" >&2
fi
exec "$@"
