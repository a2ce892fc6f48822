#!/usr/bin/env bash
# Starts Debian's Orca, its speech off, on an X display of its own with its
# own session and accessibility buses, and runs heard_by_orca.py there
# against two copies of the program folder (one past the disclaimer, one
# never started) and a stock Qt window to measure them by:
#   run_under_orca.sh <program folder> <folder maker> <stock window>
# Without Orca installed the run is skipped (exit 77). ORCA_KEEP_WORK=1
# keeps the run's folder (Orca's whole debug output among it) and names it.
set -euo pipefail
program_dir=$1 make_folder=$2 stock=$3
here=$(cd "$(dirname "$0")" && pwd)
if [[ ! -x /usr/bin/orca ]]; then
  echo "skipped: Orca is not installed (scripts/install-deps installs it)"
  exit 77
fi
work=$(mktemp -d)
[[ -n ${ORCA_KEEP_WORK:-} ]] && echo "kept: $work" || trap 'rm -rf "$work"' EXIT
mkdir "$work/accepted" "$work/fresh" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
cp -a "$program_dir"/. "$work/accepted"/
cp -a "$program_dir"/. "$work/fresh"/
"$make_folder" "$work/accepted"
# What Orca, the buses and their services keep stays in this run's folder.
export TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export GSETTINGS_BACKEND=memory
timeout -k 10 "$((${ORCA_CHECKS_SECONDS:-170} + 20))" \
  xvfb-run -a -n "${ORCA_DISPLAY_FROM:-190}" -s "-screen 0 1280x1024x24" \
  "$here/../display/wait_for_display.sh" \
  dbus-run-session -- /usr/bin/python3 -u "$here/heard_by_orca.py" \
  "$work/accepted/redozozav" "$work/fresh/redozozav" "$stock"
