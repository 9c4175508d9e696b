"""Orca, the GNOME screen reader, listening to the case's accessibility bus
with braille off and speech going to no speech server (orca_logged.py): what
it would say goes to its debug log as "SPEECH OUTPUT" lines, which is what a
blind user hears. Start it after the
accessibility bus and before the program."""

import re

from pathlib import Path

from .waiting import wait_until

ORCA_LOGGED = Path(__file__).resolve().parent.parent / "orca_logged.py"

# Orca writes one of these for every utterance: SPEECH OUTPUT: 'words' and
# the voice ("{...}", " {...}" after a key's name or " voice=NAME{...}"), or
# nothing more; the words may span lines.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+?)? ?(?:\{|$)", re.MULTILINE | re.DOTALL)
# Logged last before Orca enters its main loop, its listeners registered.
READY = "ORCA: Starting registry"


class ScreenReader:
    def __init__(self, case):
        self.case = case
        self.log = case.tmp / "orca-debug.txt"
        self.process = case.processes.start(
            "orca",
            [
                "/usr/bin/python3",
                str(ORCA_LOGGED),
                "--replace",
                "-d",
                "braille",
                f"--debug-file={self.log}",
            ],
        )
        wait_until(
            lambda: self.process.poll() is not None or READY in self._text(),
            what="Orca to listen to the accessibility bus",
        )
        assert self.process.poll() is None, "Orca ended: " + self.case.processes.log("orca")
        self._mark = 0

    def _text(self):
        return self.log.read_text(errors="replace") if self.log.exists() else ""

    def all_said(self):
        """Every utterance so far, in order."""
        return [" ".join(m.group(1).split()) for m in SPOKEN.finditer(self._text())]

    def mark(self):
        """Forget what was said so far: said() and wait_said() look only at
        what comes after."""
        self._mark = len(self.all_said())

    def said(self):
        """What Orca said since the last mark, one line per utterance."""
        return self.all_said()[self._mark :]

    def wait_said(self, *words):
        """Waits until each of words was said since the last mark (one
        utterance may hold several); gives everything said since then."""

        def heard():
            spoken = " | ".join(self.said())
            return all(word in spoken for word in words)

        wait_until(heard, what=lambda: f"Orca to say {words!r}; it said {self.said()!r}")
        return self.said()

    def keep_log(self, path):
        """Copies Orca's whole debug log to path (for a failing case)."""
        path.write_text(self._text())
