"""Whole desktops' tray hosts on the case's display: GNOME Shell (mutter as
window manager and compositor) with or without the AppIndicator extension,
LXQt's panel, and MATE's panel with the XApp status applet. Each runs on the
case's private buses. A desktop that is not installed makes the case skipped,
naming its package; one that does not come up makes it fail."""

import shutil
import signal
import subprocess
from pathlib import Path

import dbus

from .waiting import TIMEOUT, TimedOut, wait_until

WATCHER = "org.kde.StatusNotifierWatcher"
APPINDICATOR = "ubuntu-appindicators@ubuntu.com"


def registered_items(bus):
    """RegisteredStatusNotifierItems of whatever watcher runs; [] for none."""
    try:
        watcher = bus.connection.get_object(WATCHER, "/StatusNotifierWatcher")
        return [
            str(i)
            for i in watcher.Get(
                WATCHER, "RegisteredStatusNotifierItems", dbus_interface=dbus.PROPERTIES_IFACE
            )
        ]
    except dbus.DBusException:
        return []


class GnomeShell:
    """gnome-shell --x11 --replace on the case's display (started with no
    window manager), on a private session bus and a private system bus with
    a logind stand-in; the AppIndicator extension enabled with gsettings (the
    keyfile backend, so that the shell reads what gsettings wrote) or not."""

    def __init__(self, case, display, session_bus, logind, skip, appindicator=True):
        self.case, self.display, self.bus = case, display, session_bus
        if not shutil.which("gnome-shell"):
            skip("gnome-shell is not installed (package gnome-shell)")
        extension = Path("/usr/share/gnome-shell/extensions") / APPINDICATOR
        if appindicator and not extension.is_dir():
            skip(
                "the AppIndicator extension is not installed "
                "(package gnome-shell-extension-appindicator)"
            )
        case.env["GSETTINGS_BACKEND"] = "keyfile"
        enabled = f"['{APPINDICATOR}']" if appindicator else "[]"
        subprocess.run(
            ["gsettings", "set", "org.gnome.shell", "enabled-extensions", enabled],
            env=case.env,
            check=True,
        )
        self.process = case.processes.start(
            "gnome-shell", ["gnome-shell", "--x11", "--replace", "--sm-disable"]
        )
        try:
            wait_until(
                lambda: self.process.poll() is not None or display.has_window_manager(),
                timeout=2 * TIMEOUT,
                what="GNOME Shell to manage the screen",
            )
            if appindicator:
                wait_until(
                    lambda: self.process.poll() is not None or session_bus.has_owner(WATCHER),
                    timeout=2 * TIMEOUT,
                    what="the AppIndicator extension's watcher",
                )
        except TimedOut as timed_out:
            raise AssertionError(f"GNOME Shell did not come up: {timed_out}: " + self.log()[-400:])
        assert self.process.poll() is None, "GNOME Shell ended: " + self.log()[-400:]
        self.leave_overview()

    def leave_overview(self):
        """GNOME Shell opens its overview once it has started, and no window
        gets the focus while it shows: Escape closes it, as a user would,
        once the shell says the overview is up (its OverviewActive on the
        bus). A key that comes while the overview still slides in is lost:
        the user presses again."""
        wait_until(
            lambda: self.overview_active() is True,
            timeout=2 * TIMEOUT,
            what=lambda: f"GNOME Shell's overview at its start, not {self.overview_active()}",
        )
        for _press in range(3):
            self.display.type_keys("Escape")
            try:
                wait_until(lambda: self.overview_active() is False, timeout=TIMEOUT / 3)
                return
            except TimedOut:
                pass
        raise AssertionError("GNOME Shell's overview stayed up after three presses of Escape")

    def overview_active(self):
        """Whether the shell shows its overview; None while it cannot say."""
        try:
            shell = self.bus.connection.get_object("org.gnome.Shell", "/org/gnome/Shell")
            return bool(
                shell.Get("org.gnome.Shell", "OverviewActive", dbus_interface=dbus.PROPERTIES_IFACE)
            )
        except dbus.DBusException:
            return None

    def log(self):
        return self.case.processes.log("gnome-shell")

    def items(self):
        return registered_items(self.bus)


LXQT_PANEL_CONF = """[General]
panels=panel1

[panel1]
plugins=tray
position=Top

[tray]
type=statusnotifier
"""


class LxqtPanel:
    """lxqt-panel with nothing but its status notifier tray (its own watcher
    and host) on the case's session bus."""

    def __init__(self, case, display, bus, skip):
        self.case, self.display = case, display
        if not shutil.which("lxqt-panel"):
            skip("lxqt-panel is not installed (package lxqt-panel)")
        settings = case.home / ".config/lxqt"
        settings.mkdir(parents=True, exist_ok=True)
        (settings / "panel.conf").write_text(LXQT_PANEL_CONF)
        self.process = case.processes.start("lxqt-panel", ["lxqt-panel"])
        try:
            bus.wait_owner(WATCHER, "the panel's watcher on the bus")
            self.window = wait_until(
                lambda: next(
                    iter(display.search("--onlyvisible", "--class", "^lxqt-panel$")), None
                ),
                timeout=2 * TIMEOUT,
                what="the panel's window",
            )
        except TimedOut as timed_out:
            raise AssertionError(f"lxqt-panel did not come up: {timed_out}: " + self.log()[-300:])

    def log(self):
        return self.case.processes.log("lxqt-panel")


# MATE's panel with nothing but XApp's status applet, read by mate-panel
# from the case's settings (the keyfile backend); xapp-sn-watcher serves
# only the desktops named here.
MATE_XAPP_SETTINGS = """[org/mate/panel/general]
object-id-list=['xapp']
toplevel-id-list=['top']

[org/mate/panel/toplevels/top]
orientation='top'
size=32
expand=true

[org/mate/panel/objects/xapp]
object-type='applet'
applet-iid='MateXAppStatusAppletFactory::MateXAppStatusApplet'
toplevel-id='top'
position=0
locked=true

[org/x/apps/statusicon]
status-notifier-enabled-desktops=['MATE']
"""
XAPP_MONITOR_PREFIX = "org.x.StatusIconMonitor."
XAPP_WATCHER = "/usr/libexec/xapps/sn-watcher/xapp-sn-watcher"


class MateXAppPanel:
    """mate-panel with XApp's status applet (started on demand by the bus,
    which must offer activation) and xapp-sn-watcher, started as a MATE
    session starts it, on the case's session bus."""

    def __init__(self, case, display, bus, skip):
        self.case, self.display, self.bus = case, display, bus
        for program, package in (
            ("mate-panel", "mate-panel"),
            ("/usr/libexec/xapps/mate-xapp-status-applet.py", "mate-xapp-status-applet"),
            (XAPP_WATCHER, "xapp-sn-watcher"),
        ):
            if not shutil.which(program):
                skip(f"{program} is not installed (package {package})")
        case.env.update(GSETTINGS_BACKEND="keyfile", XDG_CURRENT_DESKTOP="MATE")
        settings = case.home / ".config/glib-2.0/settings"
        settings.mkdir(parents=True, exist_ok=True)
        (settings / "keyfile").write_text(MATE_XAPP_SETTINGS)
        self.starts = 0
        self.process = None
        self.start()
        self.watcher = case.processes.start("xapp-sn-watcher", [XAPP_WATCHER])
        try:
            bus.wait_owner(WATCHER, "xapp-sn-watcher on the bus")
        except TimedOut as timed_out:
            raise AssertionError(f"xapp-sn-watcher did not come up: {timed_out}")

    def start(self):
        """The panel (again): its applet's status monitor on the bus."""
        self.starts += 1
        name = f"mate-panel-{self.starts}"
        self.process = self.case.processes.start(name, ["mate-panel"])
        try:
            wait_until(self.monitor, timeout=2 * TIMEOUT, what="the XApp applet's status monitor")
        except TimedOut as timed_out:
            raise AssertionError(
                f"mate-panel did not come up: {timed_out}: " + self.case.processes.log(name)[-300:]
            )

    def monitor(self):
        """The applet's status monitor's name on the bus, or None."""
        return next((n for n in self.bus.names() if n.startswith(XAPP_MONITOR_PREFIX)), None)

    def kill(self):
        """The panel dies, its applet with it; the watcher lives on."""
        self.case.processes.stop(self.process, signal.SIGKILL)
        wait_until(lambda: not self.monitor(), what="the applet to leave the bus")
