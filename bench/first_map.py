#!/usr/bin/python3
"""Time from the start of a program to the first map of its window.

    first_map.py TITLE COMMAND...

Starts COMMAND, waits for the first top-level window titled TITLE to be
mapped (made visible) on the display, and prints the milliseconds from just
before the start to that map on standard output. A program still running
then is asked to end (SIGTERM) and waited for. Ends with 1 when no such
window came within 30 seconds or the program failed.
"""

import os
import signal
import subprocess
import sys
import time

from Xlib import X, display

TIMEOUT_S = 30


def title_of(dpy, window):
    """The window's title, or None when it has none or is gone."""
    try:
        for atom in ("_NET_WM_NAME", "WM_NAME"):
            prop = window.get_full_property(dpy.intern_atom(atom), X.AnyPropertyType)
            if prop and prop.value:
                value = prop.value
                return value.decode("utf-8", "replace") if isinstance(value, bytes) else value
    except Exception:  # the window went meanwhile
        return None
    return None


def wait_for_map(dpy, title, process, started):
    """Milliseconds from started to the map of a window titled title."""
    titles = {}  # top-level window -> its title, read as soon as it has one
    frames = {}  # a window manager's frame -> the program's window in it
    deadline = started + TIMEOUT_S
    while time.monotonic() < deadline:
        if not dpy.pending_events():
            if process.poll() is not None and process.returncode != 0:
                return None
            time.sleep(0.0005)
            continue
        event = dpy.next_event()
        if event.type == X.CreateNotify and not event.override:
            # A window that shows itself and ends at once is gone by the time
            # its map is seen: its title is read while it is there.
            event.window.change_attributes(event_mask=X.PropertyChangeMask)
            titles[event.window.id] = title_of(dpy, event.window)
        elif event.type == X.PropertyNotify and event.window.id in titles:
            titles[event.window.id] = title_of(dpy, event.window) or titles[event.window.id]
        elif event.type == X.ReparentNotify:
            frames[event.parent.id] = event.window.id
        elif event.type == X.MapNotify and not event.override:
            mapped = time.monotonic()
            window = frames.get(event.window.id, event.window.id)
            if titles.get(window) != title:  # a change not seen yet: asked again
                titles[window] = title_of(dpy, dpy.create_resource_object("window", window))
            if titles.get(window) == title:
                return (mapped - started) * 1000
    return None


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    title, command = sys.argv[1], sys.argv[2:]
    dpy = display.Display()
    dpy.set_error_handler(lambda *args: None)  # windows that went meanwhile
    dpy.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    started = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ms = wait_for_map(dpy, title, process, started)
    if process.poll() is None:
        os.kill(process.pid, signal.SIGTERM)
    try:
        status = process.wait(timeout=TIMEOUT_S)
    except subprocess.TimeoutExpired:
        process.kill()
        status = process.wait()
    if ms is None or status not in (0, -signal.SIGTERM):
        sys.exit(f"first_map.py: no window {title!r} was mapped (exit code {status})")
    print(f"{ms:.1f}")


if __name__ == "__main__":
    main()
