"""Notification areas: trayer's XEmbed tray, and xfce4-panel's status tray
that hosts StatusNotifierItems."""

import glob
import shutil
import signal
import time

from PIL import ImageChops

from .waiting import TIMEOUT, TimedOut, wait_until

XFCE_PANEL_CHANNEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
"""


class Trayer:
    """trayer, which owns the notification-area selection once its panel
    window exists. Started again if it dies before that (seen once under
    heavy load)."""

    def __init__(self, case, display):
        self.case, self.display = case, display
        for attempt in range(3):
            process = case.processes.start(
                "trayer",
                [
                    "trayer",
                    "--edge",
                    "top",
                    "--align",
                    "right",
                    "--widthtype",
                    "request",
                    "--height",
                    "24",
                    "--transparent",
                    "false",
                ],
            )
            try:
                wait_until(
                    lambda: process.poll() is not None or self.panel(), what="trayer's panel"
                )
            except TimedOut:
                pass
            if process.poll() is None and self.panel():
                self.process = process
                return
            case.processes.stop(process)
        raise AssertionError(
            "no notification area: trayer would not start: " + case.processes.log("trayer")
        )

    def kill(self):
        """trayer dies: its panel and the notification-area selection go."""
        self.case.processes.stop(self.process, signal.SIGKILL)
        wait_until(lambda: not self.panel(), what="trayer's panel to go")

    def panel(self):
        return next(
            (
                w
                for w in self.display.search("--class", "^trayer$")
                if self.display.title(w) == "panel"
            ),
            None,
        )

    def icons(self):
        """The icons docked in the tray: the windows trayer made to hold them
        (its panel's children larger than a pixel)."""
        panel = self.panel()
        if not panel:
            return []
        children = self.display._window(panel).query_tree().children
        return [
            c.id for c in children if (lambda g: (g.width, g.height) != (1, 1))(c.get_geometry())
        ]

    def wait_icon(self):
        return wait_until(
            lambda: next(iter(self.icons()), None), what="the icon in the notification area"
        )


class XfcePanel:
    """xfce4-panel with nothing but its status tray, whose
    StatusNotifierWatcher and host show items; its settings daemon runs on the
    case's session bus."""

    def __init__(self, case, display, bus, skip):
        self.case, self.display = case, display
        if not shutil.which("xfce4-panel"):
            skip("xfce4-panel is not installed (package xfce4-panel)")
        xfconfd = glob.glob("/usr/lib/*/xfce4/xfconf/xfconfd")
        if not xfconfd:
            skip("xfconfd is not installed (package xfconf)")
        channels = case.home / ".config/xfce4/xfconf/xfce-perchannel-xml"
        channels.mkdir(parents=True)
        (channels / "xfce4-panel.xml").write_text(XFCE_PANEL_CHANNEL)
        case.processes.start("xfconfd", [xfconfd[0]])
        # Now and then a panel starts with its window made but never shown
        # (seen after another GTK program ended a moment before): started
        # again, it shows.
        for attempt in range(3):
            panel = case.processes.start(f"panel-{attempt}", ["xfce4-panel"])
            bus.wait_owner("org.kde.StatusNotifierWatcher", "the panel's watcher on the bus")
            try:
                self.window = wait_until(
                    lambda: next(
                        iter(display.search("--onlyvisible", "--class", "^xfce4-panel$")), None
                    ),
                    timeout=TIMEOUT / 3,
                    what="the panel's window",
                )
                break
            except TimedOut:
                case.processes.stop(panel)
                wait_until(
                    lambda: not bus.has_owner("org.kde.StatusNotifierWatcher"),
                    what="the panel's watcher to leave the bus",
                )
        else:
            raise AssertionError(
                "xfce4-panel did not show its window: " + case.processes.log("panel-2")[-300:]
            )
        self.empty = None

    def settle(self):
        """The empty panel, once two pictures of it a moment apart are the
        same."""

        def same_twice():
            before = self.display.picture(self.window)
            time.sleep(0.5)
            self.empty = self.display.picture(self.window)
            return ImageChops.difference(before, self.empty).getbbox() is None

        wait_until(same_twice, what="the panel to stop changing", interval=0)

    def icon_centre(self):
        """The centre of what appeared in the panel since settle, in the
        panel's window: the box of the pixels that changed."""
        now = self.display.picture(self.window)
        changed = (
            ImageChops.difference(self.empty, now)
            .convert("L")
            .point(lambda v: 255 if v > 38 else 0)
        )
        box = changed.getbbox()
        if not box:
            return None
        left, top, right, bottom = box
        width, height = right - left, bottom - top
        if 8 <= width <= 64 and height >= 8:
            return left + width // 2, top + height // 2
        return None
