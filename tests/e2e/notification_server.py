"""A notification server for the end-to-end tests that misbehaves as some
do: with --no-capabilities GetCapabilities fails, and with --delay SECONDS
each Notify is answered only that long after it came. It owns
org.freedesktop.Notifications on the session bus the environment names and
reports on standard output:

    ready
    notify ID BODY
    close ID
"""

import argparse

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


def say(line):
    print(line, flush=True)


class Server(dbus.service.Object):
    def __init__(self, bus, options):
        super().__init__(bus, PATH)
        self.options = options
        self.next_id = 7

    @dbus.service.method(NAME, in_signature="", out_signature="as")
    def GetCapabilities(self):
        if self.options.no_capabilities:
            raise dbus.exceptions.DBusException(
                "no capabilities today", name="org.freedesktop.DBus.Error.Failed"
            )
        return ["body", "actions"]

    @dbus.service.method(
        NAME, in_signature="susssasa{sv}i", out_signature="u", async_callbacks=("reply", "error")
    )
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout, reply, error):
        id = self.next_id
        self.next_id += 1
        say(f"notify {id} {body}")
        GLib.timeout_add(int(self.options.delay * 1000), lambda: reply(dbus.UInt32(id)) and False)

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def CloseNotification(self, id):
        say(f"close {id}")

    @dbus.service.method(NAME, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ["slow", "tests", "1", "1.2"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--no-capabilities", action="store_true")
    parser.add_argument("--delay", type=float, default=0)
    options = parser.parse_args()
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    server = Server(bus, options)
    name = dbus.service.BusName(NAME, bus)
    say("ready")
    GLib.MainLoop().run()
    del server, name


if __name__ == "__main__":
    main()
