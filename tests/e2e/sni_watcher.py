"""A StatusNotifierWatcher for the end-to-end tests.

Owns org.kde.StatusNotifierWatcher on the session bus the environment names,
keeps the list of registered items as a desktop's watcher does (an item goes
when its bus name goes) and reports every change on standard output:

    ready
    registered NAME/PATH
    unregistered NAME/PATH

As a host that drops an item would, it drops every item it lists on SIGUSR1
(the items leave the list, StatusNotifierItemUnregistered), and leaves them
out when they register again, until SIGUSR2 lists them again:

    dropped NAME/PATH
    refused NAME/PATH
    relisted NAME/PATH

With --xapp it stands in for XApp's watcher (MATE's and Cinnamon's
xapp-sn-watcher): it owns org.x.StatusNotifierWatcher before the standard
name, and keeps saying a host is registered whether an applet's status
monitor (org.x.StatusIconMonitor.*) runs or not: the program must not take
that word alone (xapp-sn-watcher 2.4 itself says no host is registered once
the last monitor left, but it lists the items on).
"""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
XAPP_WATCHER = "org.x.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
PROPERTIES = "org.freedesktop.DBus.Properties"


def say(line):
    print(line, flush=True)


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.items = []
        self.dropped = []
        self.watches = {}

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # A path alone means "this path on the caller's connection".
        if service.startswith("/"):
            name, path = sender, service
        else:
            name, path = service, "/StatusNotifierItem"
        item = name + path
        if item in self.items:
            return
        if item in self.dropped:
            say("refused " + item)
            return
        self.items.append(item)
        self.watches[item] = self.bus.watch_name_owner(
            name, lambda owner, item=item: owner or self.drop(item)
        )
        say("registered " + item)
        self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    def drop(self, item):
        if item not in self.items:
            return
        self.items.remove(item)
        self.watches.pop(item).cancel()
        say("unregistered " + item)
        self.StatusNotifierItemUnregistered(item)

    def drop_all(self):
        for item in list(self.items):
            self.items.remove(item)
            self.dropped.append(item)
            say("dropped " + item)
            self.StatusNotifierItemUnregistered(item)
        return True

    def relist_all(self):
        for item in self.dropped:
            self.items.append(item)
            say("relisted " + item)
            self.StatusNotifierItemRegistered(item)
        self.dropped = []
        return True

    def properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    names = []
    if "--xapp" in sys.argv[1:]:
        names.append(dbus.service.BusName(XAPP_WATCHER, bus, do_not_queue=True))
    names.append(dbus.service.BusName(WATCHER, bus, do_not_queue=True))
    say("ready")
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 10, watcher.drop_all)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 12, watcher.relist_all)
    loop.run()
    del names, watcher


if __name__ == "__main__":
    sys.exit(main())
