"""The program under test, started in the case's working folder with its
clock pinned by libfaketime, and its windows."""

import glob
import os
import signal
import subprocess
import time

from .settings import epoch
from .waiting import TIMEOUT, wait_until

# The moment the program's clock starts at unless a case says otherwise: a
# Tuesday, when paid_card, due_card and overdue_card are in the states their
# names say.
CLOCK = "@2024-03-05 09:30:00"
START = epoch(CLOCK[1:])
MAIN_TITLE = "^Duedatekeeper$"


def faketime_library():
    for pattern in (
        "/usr/lib/*/faketime/libfaketime.so.1",
        "/usr/lib/faketime/libfaketime.so.1",
        "/usr/local/lib/faketime/libfaketime.so.1",
    ):
        found = glob.glob(pattern)
        if found:
            return found[0]
    raise AssertionError("libfaketime is not installed (package faketime)")


class Program:
    def __init__(self, case, display, executable, folder=None, name="program"):
        self.case = case
        self.display = display
        self.executable = executable
        self.folder = folder or case.app_dir  # the working folder
        self.name = name  # of its output files in the case's folder
        self.process = None
        self.exit_code = None
        self.started_at = None  # time.monotonic() of the last start
        self.clock_file = case.tmp / "clock"

    # ------------------------------------------------------------ start and end

    def start(self, clock=CLOCK, *args, env=None, executable=None):
        """Starts the program in the working folder with its clock starting at
        clock (libfaketime's "@YYYY-MM-DD HH:MM:SS", optionally followed by
        " xSPEED") and running on, in UTC. The library is preloaded rather than
        run through the faketime command so that the process is the program.
        A clock run fast leaves the monotonic clock real: GLib's timeouts
        count on it, and sped up they would give a bus call (GDBus's Hello
        at the connection, 25 s) a few milliseconds before it fails."""
        clock_env = dict(FAKETIME=clock, FAKETIME_DONT_RESET="1")
        if " x" in clock:
            clock_env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        self._start(args, dict(clock_env, **(env or {})), executable)
        return self

    def start_with_clock_file(self, moment, *args):
        """Starts the program with its clock read from a file (real time plus
        an offset), so that set_clock can move it while the program runs, as a
        machine waking from sleep finds it moved. Its timers keep real time."""
        self.set_clock(moment)
        self._start(
            args,
            dict(
                FAKETIME_TIMESTAMP_FILE=str(self.clock_file),
                FAKETIME_NO_CACHE="1",
                FAKETIME_DONT_FAKE_MONOTONIC="1",
            ),
            None,
        )
        return self

    def _start(self, args, clock_env, executable):
        # UTC unless the caller names a zone (TZ in env). Files keep their real
        # times: with faked ones fontconfig finds the machine's font caches
        # stale and rewrites them, and every other program's next start finds
        # them stale again (over half a second of each GTK start).
        env = dict(self.case.env, TZ="UTC", LD_PRELOAD=faketime_library(), NO_FAKE_STAT="1")
        env.update(clock_env)
        self.process = self.case.processes.start(
            self.name, [executable or self.executable, *args], env=env, cwd=self.folder
        )
        self.exit_code = None
        self.started_at = time.monotonic()

    def set_clock(self, moment):
        """From now on the program's clock reads moment ("YYYY-MM-DD HH:MM:SS")
        and runs on."""
        temporary = self.clock_file.with_suffix(".tmp")
        temporary.write_text(f"{epoch(moment) - int(time.time()):+d}\n")
        os.replace(temporary, self.clock_file)

    def clock_now(self):
        """The program's clock now (with a clock file), in seconds since 1970."""
        return int(time.time()) + int(self.clock_file.read_text())

    @property
    def pid(self):
        return self.process.pid if self.process else None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        """Waits for the program to end; returns its exit code."""
        try:
            self.exit_code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end") from None
        return self.exit_code

    def signal(self, sig=signal.SIGTERM):
        self.process.send_signal(sig)

    def stdout(self):
        return (self.case.tmp / f"{self.name}.out").read_text(errors="replace")

    def stderr(self):
        return (self.case.tmp / f"{self.name}.err").read_text(errors="replace")

    # ------------------------------------------------------------ windows

    def windows(self, pattern, visible=True):
        if not self.process:
            return []
        return self.display.windows(pattern, pid=self.pid, visible=visible)

    def wait_window(self, pattern, other_than=None, visible=True):
        """A window of the program titled so (other than other_than), once it
        shows (or, with visible=False, once it is made)."""

        def found():
            return next((w for w in self.windows(pattern, visible) if w != other_than), None)

        return wait_until(found, what=f"a window titled {pattern}")

    def main_window(self):
        """The main window once it shows; a program that ends before is
        reported with its exit code."""

        def found():
            windows = self.windows(MAIN_TITLE)
            if windows:
                return windows[0]
            if not self.running():
                code = self.wait_exit()
                answers = "answers" if self.display.answers() else "does not answer"
                raise AssertionError(
                    f"the program ended with exit code {code} before showing its "
                    f"window (the display {answers})"
                )
            return None

        return wait_until(found, what="the main window")

    def main_window_hidden(self):
        """The main window once it has been made and hidden (into the
        notification area)."""
        main = self.wait_window(MAIN_TITLE, visible=False)
        self.display.wait_hidden(main)
        return main

    def expect_main_window_back(self, main):
        """The hidden main window shows again: not a new window."""
        shown = self.wait_window(MAIN_TITLE)
        assert shown == main, f"a new window {shown} appeared, not the main window {main}"
