"""The window comes up where the user asked for it, also under a window
manager with focus-stealing prevention (KWin): the request to activate it
carries the time of the user's action, from a press on the icon, from the
token a tray host hands over, or from a second start's startup id."""

import subprocess

import dbus
from Xlib import X, display as xdisplay

from harness import CLOCK, TIMEOUT, Settings, paid_card, wait_until
from test_tray_icon import activate, start_hidden

ITEM = "org.kde.StatusNotifierItem"


class ActivationRequests:
    """The _NET_ACTIVE_WINDOW requests sent to the window manager, read on
    a connection of its own: [(window, source, time)]."""

    def __init__(self, display):
        self.x = xdisplay.Display(display.name)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.atom = self.x.intern_atom("_NET_ACTIVE_WINDOW")
        self.seen = []

    def of(self, window):
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == X.ClientMessage and event.client_type == self.atom:
                source, time = event.data[1][:2]
                self.seen.append((event.window.id, source, time))
        return [(source, time) for w, source, time in self.seen if w == window]


def startup_id(display, window):
    value = display._property(display._window(window), "_NET_STARTUP_ID")
    return value.decode() if isinstance(value, bytes) else value


def expect_request(requests, window, time=None):
    """An application's request (source 1) for window with a time, that
    time when given."""

    def found():
        return next(
            (
                t
                for source, t in requests.of(window)
                if source == 1 and t != 0 and (time is None or t == time)
            ),
            None,
        )

    return wait_until(
        found,
        what=lambda: f"an activation request with a time "
        f"{time or ''} for {window}: {requests.of(window)}",
    )


def test_second_start_hands_its_startup_id(case, display, program, tray):
    """A second start started by a launcher hands its DESKTOP_STARTUP_ID to
    the running copy: the window carries it, and is activated with its
    time."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    tray.wait_icon()
    main = program.main_window_hidden()
    requests = ActivationRequests(display)
    launcher_id = "dk-launcher-77-host-0_TIME4321"
    again = subprocess.run(
        [program.executable],
        cwd=case.app_dir,
        env=dict(case.env, DESKTOP_STARTUP_ID=launcher_id),
        capture_output=True,
        text=True,
        timeout=2 * TIMEOUT,
    )
    assert again.returncode == 0, again.stderr
    program.expect_main_window_back(main)
    assert startup_id(display, main) == launcher_id
    expect_request(requests, main, 4321)


def test_press_on_the_xembed_icon_carries_a_time(case, display, program, tray):
    """A press on the XEmbed icon activates the window with a time."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    icon = tray.wait_icon()
    main = program.main_window_hidden()
    requests = ActivationRequests(display)
    display.click(icon, 5, 5)
    program.expect_main_window_back(main)
    expect_request(requests, main)


def test_item_activation_uses_the_hosts_token(case, display, program, session_bus, watcher):
    """Activate on the item activates the window with a time; after the
    host's ProvideXdgActivationToken, with the token and its time."""
    item, main = start_hidden(case, program, watcher)
    requests = ActivationRequests(display)
    activate(session_bus, item)
    program.expect_main_window_back(main)
    expect_request(requests, main)

    token = "dk-host-token_TIME9876"
    session_bus.call(
        item.split("/")[0],
        "/StatusNotifierItem",
        ITEM,
        "ProvideXdgActivationToken",
        dbus.String(token),
    )
    activate(session_bus, item)
    expect_request(requests, main, 9876)
    assert startup_id(display, main) == token
