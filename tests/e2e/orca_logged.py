"""Runs Orca (its own command, same arguments) as the end-to-end cases need
it: speech on but with no speech server, so that everything Orca would say
reaches its debug log as "SPEECH OUTPUT" lines (its messages included, which
it drops when speech is switched off) and nothing waits for an audio device;
and the log written a line at a time, where Orca would buffer kilobytes."""

import builtins
import runpy
import sys

import orca.settings

ORCA = "/usr/bin/orca"
log = next(a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--debug-file="))
plain_open = builtins.open


def open_log_by_lines(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)


builtins.open = open_log_by_lines
# No speech server at all (speech-dispatcher would wait for a sound card).
orca.settings.speechServerFactory = ""
orca.settings.speechFactoryModules = []
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
