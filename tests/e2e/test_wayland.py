"""The program in a Wayland session, under a headless Weston with XWayland.
The exit driver (exit_when_shown) is the program's window side pressing Exit
by itself once its window has been up for a second, printing "backend=...
position=X,Y client=WxH" first: no tool can type into a window here (native
Wayland has no XTEST, and XWayland crashes on XTEST pointer events without an
input device).

Weston places X11 windows itself, wherever it likes: the stored position is
honoured by window managers that let a window place itself (Mutter, KWin,
openbox), which the other end-to-end cases cover."""

import re
import signal

import pytest

from harness import CLOCK, MAIN_TITLE, TIMEOUT, Card, Settings, ini_value, wait_until
from harness.display import Display
from harness.program import Program

SOCKET = "dk-e2e-wayland"


@pytest.fixture
def weston(case):
    """Weston on a socket of its own in the case's runtime folder; its
    XWayland picks a free X display and Weston names it in its log. Gives
    that display's name."""
    log = case.tmp / "weston.log"
    case.processes.start(
        "weston",
        [
            "weston",
            "--backend=headless-backend.so",
            "--xwayland",
            f"--socket={SOCKET}",
            "--idle-time=0",
            "--width=1600",
            "--height=1200",
            f"--log={log}",
        ],
    )
    runtime = case.env["XDG_RUNTIME_DIR"]
    wait_until(
        lambda: (case.tmp / "runtime" / SOCKET).exists(), what=f"Weston's socket in {runtime}"
    )
    return wait_until(
        lambda: log.exists()
        and (m := re.search(r"xserver listening on display (:[0-9]+)", log.read_text()))
        and m.group(1),
        what="XWayland's display",
    )


def session(case, xwayland_display):
    """The environment of a Wayland session, with XWayland (its display
    named) or without it (None)."""
    case.env["WAYLAND_DISPLAY"] = SOCKET
    case.env.pop("GDK_BACKEND", None)
    if xwayland_display:
        case.env["DISPLAY"] = xwayland_display
    else:
        case.env.pop("DISPLAY", None)


def store_settings(case):
    """A card due on 2024-03-20 keeps the window up in run type 1; the stored
    position is 120,80."""
    Settings(
        run_type=1,
        cards=[Card(65, "Travel rewards", 1, 20, None)],
        position=(120, 80),
        position_first=True,
    ).write(case.app_dir)
    case.keep_settings()


def run_exit_driver(case, build_dir):
    """Runs the exit driver on the present settings; returns its report:
    backend, position ("X,Y") and client size ("WxH")."""
    driver = Program(case, None, str(build_dir / "tests/e2e/exit_when_shown"))
    code = driver.start(CLOCK).wait_exit(2 * TIMEOUT)
    assert code == 0, f"the program ended with {code} after Exit: {driver.stderr()[-2000:]}"
    report = re.search(
        r"^backend=([a-z0-9]*) position=([-0-9,]*) client=([0-9x]*)$", driver.stdout(), re.M
    )
    assert report, f"the program never reported its window: {driver.stdout()}"
    return report.groups()


def test_xwayland(case, build_dir, weston):
    """WAYLAND_DISPLAY and DISPLAY set, GDK_BACKEND unset: the program runs on
    XWayland (its window is on the X display); Exit stores the window's
    position, which X11 reports."""
    session(case, weston)
    store_settings(case)
    xwayland = Display(case, wm="none", existing=weston)
    program = Program(case, xwayland, str(build_dir / "duedatekeeper"))
    program.start(CLOCK)
    main = program.main_window()  # an X11 window, found on XWayland's display
    assert xwayland.visible(main), "the window is not mapped on XWayland"
    xwayland.window_contents(main).save(case.artifact("xwayland-window.png"))
    program.signal(signal.SIGTERM)
    assert program.wait_exit() == 0, "exit code after SIGTERM"
    xwayland.close()

    backend, position, client = run_exit_driver(case, build_dir)
    assert backend == "x11"
    stored = f"{ini_value(case.ini, 'Summary', 'X')},{ini_value(case.ini, 'Summary', 'Y')}"
    assert stored == position, f"Exit stored {stored}, the window was at {position}"


def test_wayland_chosen(case, build_dir, weston):
    """GDK_BACKEND=wayland in a session with XWayland: the program shows its
    window on Wayland itself, of the size it has on XWayland; Exit leaves X
    and Y as they were, since there no window knows its position."""
    session(case, weston)
    store_settings(case)
    _, _, x11_client = run_exit_driver(case, build_dir)

    case.env["GDK_BACKEND"] = "wayland"
    store_settings(case)
    xwayland = Display(case, wm="none", existing=weston)
    program = Program(case, xwayland, str(build_dir / "duedatekeeper"))
    program.start(CLOCK, env={"WAYLAND_DEBUG": "client"})

    # The client's side of the protocol shows its window: a top-level
    # surface titled "Duedatekeeper" that gets a buffer.
    def shown_on_wayland():
        said = program.stderr()
        return re.search(r'xdg_toplevel@[0-9]*\.set_title\("Duedatekeeper"\)', said) and re.search(
            r"wl_surface@[0-9]*\.attach\(wl_buffer@", said
        )

    wait_until(shown_on_wayland, what="a window on Wayland")
    assert not program.windows(
        MAIN_TITLE, visible=False
    ), "the window is on XWayland although GDK_BACKEND=wayland"
    program.signal(signal.SIGTERM)
    assert program.wait_exit() == 0, "exit code after SIGTERM"
    xwayland.close()

    backend, _, client = run_exit_driver(case, build_dir)
    assert backend == "wayland"
    case.expect_settings_unchanged()
    assert client == x11_client, (
        f"the window's client area is {client} on Wayland, " f"{x11_client} on XWayland"
    )


def test_no_xwayland(case, build_dir, weston):
    """A Wayland session without XWayland: the program shows its window on
    Wayland; Exit leaves X and Y as they were."""
    session(case, None)
    store_settings(case)
    backend, _, _ = run_exit_driver(case, build_dir)
    assert backend == "wayland"
    case.expect_settings_unchanged()
