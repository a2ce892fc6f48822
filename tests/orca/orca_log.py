# Debian's Orca, started for one run with its speech off, and what it would
# have spoken, read back from its debug output with the time Orca gave it.
import datetime
import os
import re
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# "SPEECH OUTPUT: 'what' voice=name{its voice}": what is said may hold
# quotes itself.
SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\{.*\})?$")
CONTINUED = " " * 18
# Orca's own line once it listens for the applications' events.
LISTENING = "ORCA: Starting registry"


def clock():
    """Seconds since midnight, local time: the clock of Orca's lines."""
    now = datetime.datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def since(start, t):
    """Seconds from start to t, both read off the clock above, across a
    midnight between them too."""
    d = t - start
    if d < -43200:
        d += 86400
    elif d > 43200:
        d -= 86400
    return d


def plain(text):
    """Text as compared for what is said: one space between words, no
    access-key ampersands, any case."""
    return " ".join(text.replace("&", "").split()).casefold()


class Orca:
    """One Orca, its preferences, settings and log inside folder."""

    def __init__(self, folder):
        self.log_path = os.path.join(folder, "orca-debug.out")
        prefs = os.path.join(folder, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        env = dict(os.environ)
        # Its settings (it turns the desktop's accessibility on) stay in the
        # process, not in the user's dconf database.
        env["GSETTINGS_BACKEND"] = "memory"
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[name] = os.path.join(folder, name.lower())
        self.out = open(os.path.join(folder, "orca-stderr.out"), "w")
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, "quiet_orca.py"), prefs, self.log_path],
                                        env=env, stdout=self.out, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        self.offset = 0
        self.spoken = []  # (clock, text), in Orca's order
        self.last_growth = time.monotonic()
        self.partial = ""

    def read(self):
        """Takes in what Orca has logged since the last read."""
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.offset)
                chunk = f.read()
        except OSError:
            return
        if not chunk:
            return
        self.offset += len(chunk)
        self.last_growth = time.monotonic()
        text = self.partial + chunk.decode("utf-8", "replace")
        lines = text.split("\n")
        # The last line may be half written; and a line Orca wrote with
        # breaks in it goes on in lines indented under its time.
        self.partial = lines.pop()
        while lines and self.partial.startswith(CONTINUED):
            self.partial = lines.pop() + "\n" + self.partial
        entries = []
        for line in lines:
            if line.startswith(CONTINUED) and entries:
                entries[-1] += " " + line.strip()
            else:
                entries.append(line)
        for entry in entries:
            m = SPOKEN.match(entry)
            if m:
                h, mi, s, said = m.groups()
                self.spoken.append((int(h) * 3600 + int(mi) * 60 + float(s), said))

    def listening(self):
        try:
            with open(self.log_path, "rb") as f:
                return LISTENING.encode() in f.read()
        except OSError:
            return False

    def said_since(self, start):
        """Everything said from the clock time start on, as (seconds after
        start, text)."""
        self.read()
        return [(since(start, t), s) for t, s in self.spoken if since(start, t) >= 0]

    def first_saying(self, start, wanted):
        """Seconds from start to the first thing said that holds wanted, or
        None."""
        w = plain(wanted)
        return next((d for d, s in self.said_since(start) if w in plain(s)), None)

    def quiet_for(self):
        """Seconds since Orca last wrote anything: it writes as it works."""
        self.read()
        return time.monotonic() - self.last_growth

    def running(self):
        return self.process.poll() is None

    def end(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(self.process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.process.wait(5)
        if not self.out.closed:
            self.out.close()
