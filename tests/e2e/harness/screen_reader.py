"""The program's controls as a screen reader meets them over AT-SPI: the
tree read by atspi_tree.py in a process with the case's environment, the
object that has the focus, and the line a reader speaks for an object."""

import json
import subprocess
import sys
from pathlib import Path

from .waiting import wait_until

READER = Path(__file__).resolve().parent / "atspi_tree.py"


class Accessible:
    def __init__(self, case, program):
        self.case = case
        self.program = program

    def windows(self):
        """The program's windows, each a tree of dicts (see atspi_tree.py)."""
        result = subprocess.run(
            [sys.executable, str(READER), str(self.program.pid)],
            env=self.case.env,
            capture_output=True,
            text=True,
            timeout=60,
        )
        assert result.returncode == 0, f"reading the AT-SPI tree failed: {result.stderr}"
        return json.loads(result.stdout)

    def window(self, title):
        """The window named title, once it is on the bus."""
        found = {}

        def there():
            for window in self.windows():
                if window["name"] == title and "showing" in window["states"]:
                    found["window"] = window
                    return True
            return False

        wait_until(there, what=f"window {title!r} over AT-SPI")
        return found["window"]

    def wait_showing(self, role, name):
        """Waits until an object of the program with that role and name shows
        (a popup menu's item once the menu is up and takes the keys)."""

        def there():
            return any(
                n["role"] == role and n["name"] == name and "showing" in n["states"]
                for window in self.windows()
                for n in walk(window)
            )

        wait_until(there, what=f"{role} {name!r} showing over AT-SPI")

    def focused(self, title):
        """The object of window title that has the keyboard focus, once one
        has."""
        found = {}

        def there():
            window = next((w for w in self.windows() if w["name"] == title), None)
            hits = [n for n in walk(window)] if window else []
            hits = [n for n in hits if "focused" in n["states"] and n is not window]
            if hits:
                found["object"] = hits[0]
            return bool(hits)

        wait_until(there, what=f"a focused object in {title!r} over AT-SPI")
        return found["object"]


def walk(tree):
    yield tree
    for child in tree["children"]:
        yield from walk(child)


def find(tree, role, name=None):
    """Every object of tree with that role (and name)."""
    return [n for n in walk(tree) if n["role"] == role and (name is None or n["name"] == name)]


def reading(node):
    """What a screen reader speaks for an object: its name (or its text),
    role and description, and what labels it."""
    words = [node["name"] or node["text"] or "(no name)", node["role"]]
    if node["description"]:
        words.append(node["description"])
    if node["relations"].get("labelled-by"):
        words.append("labelled by " + " / ".join(node["relations"]["labelled-by"]))
    if node["relations"].get("described-by"):
        words.append("described by " + " / ".join(node["relations"]["described-by"]))
    state = [s for s in ("focused", "checked") if s in node["states"]]
    if "enabled" not in node["states"]:
        state.append("disabled")
    return ", ".join(words) + (f" [{' '.join(state)}]" if state else "")


def readings(window):
    """The lines a reader speaks for every control shown in a window, in tree
    order; the inner panels that only hold controls are left out."""
    lines = [reading(window)]
    for node in walk(window):
        if node is window or (node["role"] in ("panel", "filler") and not node["name"]):
            continue
        if "showing" not in node["states"]:
            continue
        lines.append("  " + reading(node))
    return lines
