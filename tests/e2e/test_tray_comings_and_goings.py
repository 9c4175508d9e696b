"""Trays that come and go during the session: a host whose name leaves the
bus while its watcher keeps vouching for it (Plasma's host with kded5, an
XApp applet's status monitor with xapp-sn-watcher), an XEmbed tray that dies, and
trays that start after the program (an autostart a moment before the
panel). The window is never left hidden with nothing on the screen to bring
it back, and a tray that comes gets the icon."""

import signal

import dbus
import pytest

from harness import CLOCK, MAIN_TITLE, Settings, holds_for, paid_card, wait_until
from harness.buses import Bus, Watcher
from harness.desktops import LxqtPanel, MateXAppPanel, registered_items
from harness.trays import Trayer
from test_tray_icon import activate, start_hidden, wait_item

PLASMA_HOST = "org.kde.StatusNotifierHost-4242"
# The status monitor of MATE's XApp applet, as libxapp names it.
XAPP_MONITOR = "org.x.StatusIconMonitor.mate_xapp_status_applet_py_0"
# openbox's title bar holds "Duedatekeeper" whole, beside its buttons.
MIN_BOX_WIDTH = 300


def hidden(display, window):
    return not display.visible(window) and not display.iconic(window)


class Host:
    """A panel's host name on the session bus, as Plasma's, LXQt's and
    Waybar's hosts and the XApp applets' status monitors own one while they
    run; the tests' watcher keeps saying a host is registered whether the
    name is there or not."""

    def __init__(self, session_bus, name=PLASMA_HOST):
        self.address, self.name = session_bus.address, name
        self.connection = None

    def start(self):
        self.connection = dbus.bus.BusConnection(self.address)
        self.connection.request_name(self.name, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)

    def die(self):
        self.connection.close()
        self.connection = None


@pytest.mark.parametrize(
    "host_name, xapp", [(PLASMA_HOST, False), (XAPP_MONITOR, True)], ids=["plasma", "xapp"]
)
def test_host_name_leaves_while_the_watcher_vouches(
    case, display, program, session_bus, host_name, xapp
):
    """The panel dies but its watcher lives on (kded5 after plasmashell;
    xapp-sn-watcher after MATE's or Cinnamon's XApp applet): the watcher
    still lists the item and says a host is registered, yet the hidden
    window is minimised. The panel back, the window hides again and a press
    on the item brings it."""
    host = Host(session_bus, host_name)
    host.start()
    watcher = Watcher(case, session_bus, xapp=xapp)
    item, main = start_hidden(case, program, watcher)
    host.die()
    wait_until(lambda: display.iconic(main), what="the window minimised once the host left")
    assert item in watcher.items(), "the watcher was to keep listing the item"
    host.start()
    wait_until(lambda: hidden(display, main), what="the window hidden again once a host came")
    activate(session_bus, item)
    program.expect_main_window_back(main)


def test_xapp_watcher_left_without_its_applet(case, display, program, session_bus):
    """The program starts while xapp-sn-watcher runs on after its applet
    died (it takes the item and says a host is registered, though no applet
    ever named itself to the program): the window is minimised, not hidden.
    The applet back, the window goes into it, and a press on the item
    brings it."""
    watcher = Watcher(case, session_bus, xapp=True)
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    item = wait_item(program, watcher)
    main = program.wait_window(MAIN_TITLE, visible=False)
    wait_until(lambda: display.iconic(main), what="the window minimised without an applet")
    applet = Host(session_bus, XAPP_MONITOR)
    applet.start()
    wait_until(lambda: hidden(display, main), what="the window hidden once the applet came")
    activate(session_bus, item)
    program.expect_main_window_back(main)


@pytest.mark.desktop_host
def test_mate_xapp_applet_dying_and_back(case, display, program):
    """MATE's panel with XApp's status applet: the item shows in the applet
    and the window hides. The panel killed, its applet goes with it while
    xapp-sn-watcher lives on and keeps listing the item: the window is
    minimised. The panel back, the window hides again, and a press on the
    item brings it."""
    bus = Bus(case, "session", activation=True)
    panel = MateXAppPanel(case, display, bus, pytest.skip)
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    item = wait_until(
        lambda: next(
            (
                i
                for i in registered_items(bus)
                if i.startswith(f"org.kde.StatusNotifierItem-{program.pid}-")
            ),
            None,
        ),
        what="the item at xapp-sn-watcher",
    )
    main = program.main_window_hidden()
    display.save_screenshot("mate-xapp-applet")
    panel.kill()
    wait_until(lambda: display.iconic(main), what="the window minimised once the applet died")
    assert item in registered_items(bus), "xapp-sn-watcher was to keep listing the item"
    panel.start()
    wait_until(lambda: hidden(display, main), what="the window hidden again in the new applet")
    activate(bus, item)
    program.expect_main_window_back(main)


def test_xembed_tray_killed_while_hidden(case, display, program, tray):
    """trayer dies with the window hidden: the window is minimised, where
    the window manager shows it. A tray started again docks the icon, the
    window hides again, and a press on the icon brings it."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    tray.wait_icon()
    main = program.main_window_hidden()
    tray.kill()
    wait_until(lambda: display.iconic(main), what="the window minimised once the tray died")
    again = Trayer(case, display)
    icon = again.wait_icon()
    wait_until(lambda: hidden(display, main), what="the window hidden again in the new tray")
    display.click(icon, 5, 5)
    program.expect_main_window_back(main)


def test_xembed_tray_started_after_the_program(case, display, program, constants):
    """The program starts before its panel, as an autostart may at log-in:
    trayer comes a second later, the icon docks, no box tells of a missing
    notification area, and the window hides; a press on the icon brings it."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    program.wait_window(MAIN_TITLE, visible=False)
    tray = Trayer(case, display)
    icon = tray.wait_icon()
    main = program.main_window_hidden()
    holds_for(
        lambda: not program.windows(MAIN_TITLE),
        constants.tray_wait_seconds + 1,
        "a window showed although the tray came",
    )
    display.click(icon, 5, 5)
    program.expect_main_window_back(main)


def test_tray_long_after_the_box(case, display, program):
    """No tray for a while: the box says so in plain words and is wide
    enough for its title, and the window is minimised. A tray that starts
    long after still gets the icon, and the window goes into it."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    main = program.wait_window(MAIN_TITLE, visible=False)
    box = program.wait_window(MAIN_TITLE, other_than=main)
    display.save_screenshot("no-tray-box")
    # Its title was cut to "Due… eper" in a box of the first line alone.
    assert (
        display.geometry(box).width >= MIN_BOX_WIDTH
    ), f"the box {display.geometry(box)} is too narrow for its title"
    display.key(box, "Return")
    display.wait_hidden(box)
    wait_until(lambda: display.iconic(main), what="the window minimised without a tray")
    tray = Trayer(case, display)
    icon = tray.wait_icon()
    wait_until(lambda: hidden(display, main), what="the window hidden once the tray came")
    display.click(icon, 5, 5)
    program.expect_main_window_back(main)


def test_sni_watcher_started_after_the_program(case, display, program, session_bus, constants):
    """The panel's watcher comes after the program: the item registers with
    it, no box shows, the window hides, and Activate brings it."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    program.wait_window(MAIN_TITLE, visible=False)
    watcher = Watcher(case, session_bus)
    item = wait_item(program, watcher)
    main = program.main_window_hidden()
    holds_for(
        lambda: not program.windows(MAIN_TITLE),
        constants.tray_wait_seconds + 1,
        "a window showed although the watcher came",
    )
    activate(session_bus, item)
    program.expect_main_window_back(main)


@pytest.mark.desktop_host
def test_lxqt_panel_late_and_dying(case, display, program, session_bus):
    """A real panel that starts after the program and later dies: lxqt-panel
    (its own watcher and a named host) comes a second after the start and
    takes the item, the window hides; killed, it leaves the window
    minimised."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    main = program.wait_window(MAIN_TITLE, visible=False)
    panel = LxqtPanel(case, display, session_bus, pytest.skip)
    wait_until(
        lambda: any(
            i.startswith(f"org.kde.StatusNotifierItem-{program.pid}-")
            for i in registered_items(session_bus)
        ),
        what="the item in the late panel",
    )
    wait_until(lambda: hidden(display, main), what="the window hidden in the late panel")
    assert not program.windows(MAIN_TITLE), "a box showed although the panel came"
    display.save_screenshot("lxqt-late")
    case.processes.stop(panel.process, signal.SIGKILL)
    wait_until(lambda: display.iconic(main), what="the window minimised once the panel died")
