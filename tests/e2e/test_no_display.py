"""The program started with no display at all (DISPLAY and WAYLAND_DISPLAY
unset), as at log-in before the desktop is up, from a timer or over SSH.
"Check once" with nothing due must end with 0, print nothing and leave the
settings folder exactly as it was. Every start that needs a window says in
one line on standard error that there is no display and ends with 1, also
leaving the folder as it was."""

import re
import time

import pytest

from harness import CLOCK, Card, Settings, epoch
from harness.program import Program

PAID_AT = epoch("2024-03-04 12:00:00")


def settings(run_type, *states):
    """One card per state: "paid" (closed on 03/01, paid since) or "unpaid"
    (never paid: due 03/20)."""
    cards = [
        Card(65 + i, f"Card {i}", 1, 20, PAID_AT if state == "paid" else None)
        for i, state in enumerate(states)
    ]
    return Settings(run_type=run_type, cards=cards, position=(120, 80), position_first=True)


def folder_state(folder):
    """The working folder's names, sizes, modes and modification times, and
    the files' bytes."""
    return [
        (p.name, p.stat().st_size, p.stat().st_mode, p.stat().st_mtime_ns, p.read_bytes())
        for p in sorted(folder.iterdir())
    ]


@pytest.mark.parametrize(
    "stored, arguments, expectation",
    [
        pytest.param(settings(1, "paid", "paid"), [], "quiet", id="check_once_nothing_due"),
        pytest.param(
            settings(1, "paid", "paid"), ["stayopen"], "no display", id="check_once_stayopen"
        ),
        pytest.param(settings(1, "paid", "unpaid"), [], "no display", id="check_once_a_card_due"),
        pytest.param(settings(1), [], "no display", id="check_once_no_cards"),
        pytest.param(settings(2, "paid"), [], "no display", id="daily_check_nothing_due"),
        # Without a settings file nothing is due, but there are no cards to check
        # either: the program asks to add some, so it needs a display.
        pytest.param(None, [], "no display", id="no_settings_file"),
    ],
)
def test_no_display(case, build_dir, stored, arguments, expectation):
    case.env.pop("DISPLAY", None)
    case.env.pop("WAYLAND_DISPLAY", None)
    if stored:
        stored.write(case.app_dir)
    before = folder_state(case.app_dir)
    time.sleep(0.01)  # so that a write would show in the modification time
    program = Program(case, None, str(build_dir / "duedatekeeper"))
    code = program.start(CLOCK, *arguments).wait_exit()
    assert folder_state(case.app_dir) == before, "the settings folder changed"
    assert program.stdout() == "", "printed on standard output"
    if expectation == "quiet":
        assert code == 0
        assert program.stderr() == "", "printed on standard error"
    else:
        assert code == 1
        lines = program.stderr().splitlines()
        assert (
            len(lines) == 1 and "no display" in lines[0]
        ), f"standard error is not the one line about the display: {program.stderr()}"


@pytest.mark.parametrize(
    "argument, words",
    [
        pytest.param(
            "--help",
            [
                "Usage: duedatekeeper [stayopen]",
                "stayopen",
                "Check once, then exit",
                "every morning at 2 AM",
            ],
            id="help",
        ),
        pytest.param("--version", [], id="version"),
    ],
)
def test_asked_about_itself(case, build_dir, argument, words):
    """--help and --version answer on standard output and end with 0, with
    no display, whatever the settings say, and touch no file."""
    case.env.pop("DISPLAY", None)
    case.env.pop("WAYLAND_DISPLAY", None)
    settings(2, "unpaid").write(case.app_dir)
    before = folder_state(case.app_dir)
    time.sleep(0.01)
    program = Program(case, None, str(build_dir / "duedatekeeper"))
    assert program.start(CLOCK, argument).wait_exit() == 0
    assert folder_state(case.app_dir) == before, "the settings folder changed"
    assert program.stderr() == ""
    for word in words:
        assert word in program.stdout()
    if argument == "--version":
        assert re.fullmatch(r"duedatekeeper \d+\.\d+(\.\d+)*\n", program.stdout()), program.stdout()
    else:
        assert str(case.app_dir / "Duedatekeeper.ini") in program.stdout(), program.stdout()
