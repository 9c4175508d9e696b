// The program's one connection to the session bus, shared by the tray item,
// its menu and the notifications. It is GLib's shared session connection,
// because the menu library exports its menu there and a host looks for the
// menu on the item's own connection; it is told not to end the process when
// the bus goes away.
#pragma once

typedef struct _GDBusConnection GDBusConnection;

// The connection, opened at the first call; null when no session bus is
// configured (GLib would otherwise launch a bus of its own for the display
// and leave it running), it cannot be reached, or it was closed. The
// connection stays ours: callers do not unref or close it.
GDBusConnection* SessionBus();
