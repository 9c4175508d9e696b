"""Reads the program's StatusNotifierItem for the end-to-end tests.

    sni_item.py items           the items the watcher knows, one a line
    sni_item.py get ITEM PROP   one property of ITEM ("NAME/PATH") as JSON;
                                an icon as a list of [width, height, bytes,
                                "r,g,b" of a point inside its bottom-right
                                quarter, where the state mark sits]
"""

import json
import sys

import dbus

ITEM = "org.kde.StatusNotifierItem"
WATCHER = "org.kde.StatusNotifierWatcher"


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


def icon_summary(pixmaps):
    summary = []
    for width, height, data in pixmaps:
        data = bytes(data)
        x = y = width - 1 - width // 4
        offset = (y * width + x) * 4
        alpha, red, green, blue = data[offset:offset + 4]
        summary.append([int(width), int(height), len(data), f"{red},{green},{blue}"])
    return summary


def main(args):
    bus = dbus.SessionBus()
    if args[0] == "items":
        watcher = bus.get_object(WATCHER, "/StatusNotifierWatcher")
        for item in watcher.Get(WATCHER, "RegisteredStatusNotifierItems",
                                dbus_interface=dbus.PROPERTIES_IFACE):
            print(item)
        return 0
    item, prop = args[1], args[2]
    name, path = item.split("/", 1)
    value = bus.get_object(name, "/" + path).Get(ITEM, prop,
                                                  dbus_interface=dbus.PROPERTIES_IFACE)
    if prop.endswith("IconPixmap"):
        print(json.dumps(icon_summary(value)))
    else:
        print(json.dumps(plain(value)))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except dbus.DBusException as error:
        print(error, file=sys.stderr)
        sys.exit(1)
