"""Private D-Bus buses for a case and the services on them: a logind
stand-in, the tests' StatusNotifierWatcher, a notification server with a
recorder of what it is asked, and the accessibility bus."""

import re
import signal
import subprocess
from pathlib import Path

import dbus

from .waiting import wait_until

HERE = Path(__file__).resolve().parent.parent
PYTHON = "/usr/bin/python3"  # the Python with Debian's D-Bus and GLib modules

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>{kind}</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  {servicedirs}
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class Bus:
    """A bus of that kind ("system" or "session") for the case alone, named
    in the case's environment. Nothing is started on demand there: a service
    is present only if the case starts it, unless activation is asked for
    (the installed services start on demand, as MATE's panel starts its
    applets). Anyone may listen in."""

    def __init__(self, case, kind, activation=False):
        self.case, self.kind = case, kind
        folder = case.tmp / f"{kind}-bus"
        folder.mkdir()
        (folder / "bus.conf").write_text(
            BUS_CONFIG.format(
                kind=kind,
                folder=folder,
                servicedirs="<standard_session_servicedirs/>" if activation else "",
            )
        )
        self.daemon = case.processes.start(
            f"{kind}-bus",
            [
                "dbus-daemon",
                f"--config-file={folder / 'bus.conf'}",
                "--nofork",
                "--print-address=1",
            ],
        )
        printed = case.tmp / f"{kind}-bus.out"
        self.address = wait_until(
            lambda: "\n" in (text := printed.read_text()) and text.split()[0],
            what=f"the {kind} bus",
        )
        case.env[f"DBUS_{kind.upper()}_BUS_ADDRESS"] = self.address
        self.connection = dbus.bus.BusConnection(self.address)

    def has_owner(self, name):
        return bool(self.connection.name_has_owner(name))

    def names(self):
        return [str(name) for name in self.connection.list_names()]

    def wait_owner(self, name, what=None):
        wait_until(lambda: self.has_owner(name), what=what or f"{name} on the {self.kind} bus")

    def call(self, name, path, interface, method, *args):
        return self.connection.get_object(name, path).get_dbus_method(method, interface)(*args)

    def match_rules(self):
        """Every match rule on the bus, as text."""
        rules = self.call(
            "org.freedesktop.DBus",
            "/org/freedesktop/DBus",
            "org.freedesktop.DBus.Debug.Stats",
            "GetAllMatchRules",
        )
        return " ".join(str(rule) for rules_of_one in rules.values() for rule in rules_of_one)


class Logind:
    """A logind stand-in (python3-dbusmock) on a private system bus."""

    def __init__(self, case):
        self.bus = Bus(case, "system")
        case.processes.start(
            "logind", [PYTHON, "-m", "dbusmock", "--system", "--template", "logind"]
        )
        self.bus.wait_owner("org.freedesktop.login1", "logind on the system bus")

    def wake_listener(self):
        """Whether a program on the system bus listens for the wake."""
        return "member='PrepareForSleep'" in self.bus.match_rules()

    def emit_wake(self):
        """logind reports that the machine has woken from sleep."""
        self.bus.call(
            "org.freedesktop.login1",
            "/org/freedesktop/login1",
            "org.freedesktop.DBus.Mock",
            "EmitSignal",
            "org.freedesktop.login1.Manager",
            "PrepareForSleep",
            "b",
            [dbus.Boolean(False)],
        )


ITEM = "org.kde.StatusNotifierItem"
WATCHER = "org.kde.StatusNotifierWatcher"


class Watcher:
    """The tests' StatusNotifierWatcher (sni_watcher.py) on the case's
    session bus; its output lists every registration. xapp: as XApp's
    watcher, which owns its own name too and shows items only through the
    applets' status monitors."""

    def __init__(self, case, bus, name="watcher", xapp=False):
        self.case, self.bus, self.name = case, bus, name
        command = [PYTHON, str(HERE / "sni_watcher.py")] + (["--xapp"] if xapp else [])
        self.process = case.processes.start(name, command)
        wait_until(lambda: "ready" in self.output().split("\n"), what="the watcher")

    def output(self):
        path = self.case.tmp / f"{self.name}.out"
        return path.read_text() if path.exists() else ""

    def stop(self):
        self.case.processes.stop(self.process)

    def drop_items(self):
        """As a host that drops the items it took: the list empties."""
        self.process.send_signal(signal.SIGUSR1)
        wait_until(lambda: not self.items(), what="the watcher to drop its items")

    def relist_items(self):
        """The dropped items are listed again."""
        self.process.send_signal(signal.SIGUSR2)
        wait_until(self.items, what="the watcher to list the items again")

    def items(self):
        watcher = self.bus.connection.get_object(WATCHER, "/StatusNotifierWatcher")
        try:
            return [
                str(i)
                for i in watcher.Get(
                    WATCHER, "RegisteredStatusNotifierItems", dbus_interface=dbus.PROPERTIES_IFACE
                )
            ]
        except dbus.DBusException:
            return []

    def property(self, item, name):
        """A property of the item ("NAME/PATH") as plain Python values; an
        icon as [width, height, bytes, (r, g, b) of a point inside its
        bottom-right quarter, where the state mark sits] per size."""
        bus_name, path = item.split("/", 1)
        value = self.bus.connection.get_object(bus_name, "/" + path).Get(
            ITEM, name, dbus_interface=dbus.PROPERTIES_IFACE
        )
        if name.endswith("IconPixmap"):
            return [icon_summary(*pixmap) for pixmap in value]
        return plain(value)


def plain(value):
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, (dbus.Int32, dbus.UInt32, dbus.Int64, dbus.Byte)):
        return int(value)
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    return value


def icon_summary(width, height, data):
    data = bytes(data)
    x = y = width - 1 - width // 4
    offset = (y * width + x) * 4
    _alpha, red, green, blue = data[offset : offset + 4]
    return [int(width), int(height), len(data), (red, green, blue)]


class Notifications:
    """A recorder of every Notify request on the session bus (dbus-monitor),
    and optionally a real notification server (dunst)."""

    def __init__(self, case, bus, server=True):
        self.case, self.bus = case, bus
        self.log = case.tmp / "notify.out"
        case.processes.start(
            "notify", ["dbus-monitor", "--session", "interface='org.freedesktop.Notifications'"]
        )
        wait_until(
            lambda: re.search(r"member=NameAcquired|became a monitor", self.text()),
            what="the recorder",
        )
        if server:
            case.processes.start("dunst", ["dunst"])
            bus.wait_owner("org.freedesktop.Notifications", "the notification server")

    def text(self):
        return self.log.read_text(errors="replace") if self.log.exists() else ""

    def requests(self):
        """The Notify requests seen so far as (summary, body)."""
        seen = []
        for call in self.text().split("member=Notify\n")[1:]:
            strings = re.findall(r'^   string "(.*?)"$', call, re.S | re.M)
            if len(strings) >= 4:
                seen.append((strings[2], strings[3]))
        return seen

    def displayed(self):
        result = subprocess.run(
            ["dunstctl", "count", "displayed"], env=self.case.env, capture_output=True, text=True
        )
        return result.returncode == 0 and int(result.stdout.strip() or 0) > 0

    def press(self):
        """A press on the notification shown, as a user would."""
        subprocess.run(["dunstctl", "action", "0"], env=self.case.env, check=True)


def start_accessibility_bus(case, session_bus):
    """The accessibility bus on the case's session bus (at-spi2-core), for
    cases that find controls by role and name: programs started after this
    register their controls there."""
    case.env.pop("NO_AT_BRIDGE", None)
    case.processes.start("a11y", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    session_bus.wait_owner("org.a11y.Bus", "the accessibility bus")
