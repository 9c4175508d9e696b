"""End-to-end tests: the built program under its own Xvfb, driven as a user
drives it, judged by its windows, its exit code, its settings file, D-Bus and
the screen.

Every case gets a private world: a temporary folder with its own HOME and
the program's working folder (case.app_dir), its own X display under a
window manager, and only the buses and services it asks for. A case asks for
them by naming fixtures:

    case           the folder, the environment (case.env), helper processes,
                   case.ini, case.keep_settings() / case.expect_nothing_written()
    display        Xvfb + window manager; @pytest.mark.display(wm="xfwm4",
                   size="1366x768") picks others ("none": no window manager).
                   Windows, geometry, pictures (Pillow), keys and clicks.
    program        the program: program.start(CLOCK, *args) under faketime,
                   program.main_window(), program.wait_exit(), its windows
    ui             the program's windows as a user works them: buttons found in
                   pictures, panels and badges, dialog controls by template
    constants      the program's own constants (print_constants)
    tray           trayer's XEmbed notification area
    session_bus    a private session bus; system buses come with logind
    logind         a logind stand-in on a private system bus (wake from sleep)
    watcher        the tests' StatusNotifierWatcher on the session bus
    notifications  dunst on the session bus and a recorder of Notify requests
    accessibility  the AT-SPI bus on the session bus; programs started after it
                   show their controls there: accessibility.find("push button",
                   "Exit") gives their screen rectangles, .click(role, name)

Settings files are written with harness.Settings (one builder everywhere);
waiting is harness.wait_until(condition) and nothing else. A failing case
leaves a screenshot, the program's output and the settings file in
build/e2e-artifacts/. Run by CTest (one entry per case), or by hand:

    DK_BUILD_DIR=build /usr/bin/python3 -m pytest tests/e2e -k sni
"""

import os
import signal
from pathlib import Path

import pytest

from harness import (
    Settings,
    buses,
    closes_on_the_6th_card,
    constants as constants_module,
    wait_until,
)
from harness.accessibility import Accessibility
from harness.case import Case
from harness.display import Display
from harness.program import Program
from harness.trays import Trayer, XfcePanel
from harness.ui import Ui

HERE = Path(__file__).resolve().parent
BUILD = Path(os.environ.get("DK_BUILD_DIR", HERE.parent.parent / "build")).resolve()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.when == "call" and report.failed:
        item.failed_call = True
        # The screen as the failure left it, before the fixtures end the program.
        screen = item.funcargs.get("display")
        if screen is not None:
            try:
                screen.save_screenshot("failure")
            except Exception as error:  # a display that died is part of the failure
                report.sections.append(("screenshot", f"no screenshot: {error}"))


def failed(request):
    return getattr(request.node, "failed_call", False)


@pytest.fixture(scope="session")
def build_dir():
    assert (BUILD / "duedatekeeper").exists(), f"no program built in {BUILD} (DK_BUILD_DIR)"
    return BUILD


@pytest.fixture(scope="session")
def constants(build_dir):
    return constants_module.load(str(build_dir / "tests/e2e/print_constants"))


@pytest.fixture
def case(request, build_dir):
    world = Case(request.node.name, build_dir / "e2e-artifacts")
    yield world
    if failed(request):
        world.keep_evidence()
    world.close()


@pytest.fixture
def display(request, case):
    marker = request.node.get_closest_marker("display")
    options = dict(marker.kwargs) if marker else {}
    screen = Display(case, size=options.get("size", "1600x1200"), wm=options.get("wm", "openbox"))
    yield screen
    screen.close()


@pytest.fixture
def program(case, display, build_dir):
    under_test = Program(case, display, str(build_dir / "duedatekeeper"))
    yield under_test
    if under_test.running():
        under_test.signal(signal.SIGKILL)
        under_test.process.wait()


@pytest.fixture
def ui(case, display, program, constants):
    return Ui(case, display, program, constants)


@pytest.fixture
def tray(case, display):
    return Trayer(case, display)


@pytest.fixture
def session_bus(case):
    return buses.Bus(case, "session")


@pytest.fixture
def logind(case):
    return buses.Logind(case)


@pytest.fixture
def watcher(case, session_bus):
    return buses.Watcher(case, session_bus)


@pytest.fixture
def notifications(case, session_bus):
    return buses.Notifications(case, session_bus)


@pytest.fixture
def xfce_panel(case, display, session_bus):
    return XfcePanel(case, display, session_bus, pytest.skip)


@pytest.fixture
def accessibility(case, display, session_bus):
    buses.start_accessibility_bus(case, session_bus)
    return Accessibility(case, display)


@pytest.fixture
def hidden_at_ten(case, program, tray, logind):
    """Run type 2 at 10:00 on Tuesday 2024-03-05 with one card that is paid
    until it closes on the 6th: the window goes to the tray, and the program
    listens for the wake. Gives the hidden main window."""
    Settings(run_type=2, cards=[closes_on_the_6th_card(67)]).write(case.app_dir)
    program.start_with_clock_file("2024-03-05 10:00:00")
    tray.wait_icon()
    main = program.main_window_hidden()
    wait_until(logind.wake_listener, what="the program to listen for the wake")
    return main
