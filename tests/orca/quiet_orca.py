# Starts Debian's Orca with its speech off, writing what it would speak (its
# "SPEECH OUTPUT" lines, which Orca logs with or without a speech server)
# to a file, line by line as it goes:
#   quiet_orca.py <preferences folder> <log file>
# Orca's own start-up refuses to run beside any other Orca of the same user
# (and --replace kills them all, other sessions' too); this one runs on a
# display and buses of its own, so the launcher's check is left out and the
# process keeps its own name.
import builtins
import importlib.machinery
import importlib.util
import sys

LAUNCHER = "/usr/bin/orca"


def main():
    prefs, log = sys.argv[1], sys.argv[2]
    loader = importlib.machinery.SourceFileLoader("orca_launcher", LAUNCHER)
    spec = importlib.util.spec_from_loader("orca_launcher", loader)
    launcher = importlib.util.module_from_spec(spec)
    loader.exec_module(launcher)
    launcher.otherOrcas = lambda: []
    launcher.setProcessName = lambda name: False
    # Line by line, so that a line is read as soon as it is written; the
    # time each line carries is when Orca wrote it.
    launcher.open = lambda path, mode="r": builtins.open(path, mode, buffering=1, encoding="utf-8",
                                                         errors="replace")
    sys.argv = ["orca", "--disable", "speech,braille,sound", "--user-prefs", prefs, "--debug-file", log]
    return launcher.main()


if __name__ == "__main__":
    sys.exit(main())
