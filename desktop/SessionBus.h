// The program's one private connection to the session bus, shared by the
// tray item and the notifications. Private rather than GLib's shared one,
// which ends the process when the bus goes away.
#pragma once

typedef struct _GDBusConnection GDBusConnection;

// The connection, opened at the first call and again after the bus closed
// it; null when no session bus is configured (GLib would otherwise launch a
// bus of its own for the display and leave it running) or it cannot be
// reached. The connection stays ours: callers do not unref or close it.
GDBusConnection* SessionBus();
