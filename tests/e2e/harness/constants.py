"""The program's constants, as its print_constants tool prints them: the
dialog templates, the panel grid, the badge colours and the tray icon."""

import json
import subprocess
from functools import cache


class Template:
    """A dialog template: its size and controls in dialog units. A point in
    dialog units becomes pixels scaled by the window's client size over the
    template's size."""

    def __init__(self, data, ids):
        self.caption = data["caption"]
        self.width, self.height = data["size"]
        self._ids = ids
        self._controls = data["controls"]

    def control(self, key):
        """A control's rectangle (left, top, right, bottom) by its resource
        name ("IDC_DUE_DAY") or its text ("Add new card")."""
        for control in self._controls:
            if control["id"] == self._ids.get(key) or control["text"] == key:
                return control["rect"]
        raise KeyError(f"no control {key} in the template {self.caption}")

    def to_pixels(self, geometry, x, y):
        return x * geometry.width // self.width, y * geometry.height // self.height


class Constants:
    def __init__(self, data):
        self.data = data
        self.templates = {
            name: Template(t, data["control_ids"]) for name, t in data["templates"].items()
        }
        panel = data["panel"]
        self.pitch = tuple(panel["pitch"])
        self.badge = tuple(panel["badge"])
        self.mark_paid = tuple(panel["mark_paid"])
        self.badge_colours = {k: tuple(v) for k, v in data["badge_colours"].items()}
        self.tray_icon_sizes = data["tray_icon"]["sizes"]
        self.mark_colours = {k: tuple(v) for k, v in data["tray_icon"]["marks"].items()}
        # How long a start waits for a notification area before it says none runs.
        self.tray_wait_seconds = data["tray_icon"]["wait_seconds"]


@cache
def load(tool):
    return Constants(
        json.loads(subprocess.run([tool], check=True, capture_output=True, text=True).stdout)
    )
