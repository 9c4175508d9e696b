"""Controls found by role and name over AT-SPI (pyatspi), for cases that
start the accessibility bus (the accessibility fixture). pyatspi reads the
bus address once per process, so each query runs in a Python of its own with
the case's environment."""

import json
import subprocess

from .waiting import wait_until

QUERY = r"""
import json, sys
import pyatspi
application, role, name = sys.argv[1:4]
found = []
def walk(node, depth=0):
    if node is None or depth > 40:
        return
    if node.getRoleName() == role and node.name == name:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found.append([extents.x, extents.y, extents.width, extents.height])
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1)
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.name == application:
        walk(app)
print(json.dumps(found))
"""


def find_controls(case, role, name, application="duedatekeeper"):
    """The screen rectangles (x, y, width, height) of the application's
    controls with that role ("push button") and name ("Exit")."""
    result = subprocess.run(
        ["/usr/bin/python3", "-c", QUERY, application, role, name],
        env=case.env,
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert result.returncode == 0, result.stderr
    return [tuple(r) for r in json.loads(result.stdout)]


def wait_control(case, role, name, application="duedatekeeper"):
    """The centre of the one control with that role and name, on the screen."""
    found = wait_until(
        lambda: find_controls(case, role, name, application),
        what=f"a {role} named {name!r} over AT-SPI",
    )
    assert len(found) == 1, f"{len(found)} controls are a {role} named {name!r}: {found}"
    x, y, width, height = found[0]
    return x + width // 2, y + height // 2


class Accessibility:
    """What the accessibility fixture gives: controls of the program by role
    and name, and a click on one as a user's."""

    def __init__(self, case, display):
        self.case, self.display = case, display

    def find(self, role, name):
        return find_controls(self.case, role, name)

    def click(self, role, name):
        x, y = wait_control(self.case, role, name)
        self.display.click_on_screen(x, y)
