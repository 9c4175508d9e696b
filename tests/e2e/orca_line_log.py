"""Runs Orca (its own command, same arguments) with its debug log written a
line at a time: Orca opens the log with Python's default block buffering, so
what it says would reach the file only kilobytes later."""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"
log = next(a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--debug-file="))
plain_open = builtins.open


def open_log_by_lines(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)


builtins.open = open_log_by_lines
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
