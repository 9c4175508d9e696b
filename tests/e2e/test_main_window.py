"""The main window as a user meets it. The program's clock starts at Tuesday
2024-03-05 09:30:00 UTC (CLOCK) unless a case says otherwise."""

import fcntl
import os
import signal
import time
from pathlib import Path

from harness import (
    CLOCK,
    MAIN_TITLE,
    START,
    Card,
    Settings,
    closes_on_the_6th_card,
    due_card,
    has_open,
    holds_for,
    ini_text,
    ini_value,
    overdue_card,
    paid_card,
    wait_until,
)

HELP_VIEWER = "^xCHM.*Duedatekeeper Help$"


def expect_settings_with_payment(case, program, expected_sections, section):
    """The settings file must read as expected except for LastPaid of
    section, which must hold a time from the start of the case up to now (the
    program's clock runs on)."""
    paid = ini_value(case.ini, section, "LastPaid")
    now = START + int(time.monotonic() - program.started_at) + 5
    assert (
        paid and paid.isdigit() and START <= int(paid) <= now
    ), f"LastPaid of card {section} is {paid!r}, not a time from {START} to {now}"
    for name, keys in expected_sections:
        if name == section:
            keys[:] = [(k, paid if k == "LastPaid" else v) for k, v in keys]
    case.expect_settings(ini_text(expected_sections))


def test_once_nothing_due(case, program):
    """Run type 1, nothing due: the program ends at once with exit code 0,
    shows nothing and writes nothing."""
    Settings(run_type=1, cards=[paid_card(65)]).write(case.app_dir)
    case.keep_settings()
    assert program.start(CLOCK).wait_exit() == 0
    case.expect_nothing_written()


def test_once_mark_paid_exit(case, display, program, ui):
    """Run type 1 with a card due: the window shows; Mark Paid turns the badge
    green; Exit asks nothing and writes exactly the payment and the window's
    position."""
    main = ui.start_and_mark_paid()
    display.save_screenshot("after-mark-paid")
    frame = display.geometry(main)
    ui.main_button(main, "Exit")  # Enter would press the focused button
    program.wait_exit()
    expected = Settings(
        run_type=1, cards=[due_card(66)], summary_tail=[("Y", frame.frame_y), ("X", frame.frame_x)]
    )
    expect_settings_with_payment(case, program, expected.sections(), "66")


def test_stayopen(case, display, program):
    """Run type 1 with nothing due: the word stayopen, exactly so, keeps the
    window open; anything else ends the program at once."""
    Settings(run_type=1, cards=[paid_card(65)], position=(120, 80)).write(case.app_dir)
    case.keep_settings()
    for arguments in (["STAYOPEN"], ["stayopen", "again"], ["Stayopen"]):
        assert program.start(CLOCK, *arguments).wait_exit() == 0, arguments
    program.start(CLOCK, "stayopen")
    main = program.main_window()
    holds_for(lambda: display.visible(main), 2, "with stayopen the window did not stay")
    frame = display.geometry(main)
    assert (frame.frame_x, frame.frame_y) == (
        120,
        80,
    ), f"window at {frame}, not at the stored 120,80"
    display.key(main, "Escape")
    program.wait_exit()
    case.expect_nothing_written()


def test_cancel_after_mark_paid(case, display, program, ui):
    """Cancel after Mark Paid asks first; No keeps the window and the payment,
    Yes ends the program and nothing reaches the settings file."""
    main = ui.start_and_mark_paid(position=(200, 100))
    display.key(main, "Escape")
    ui.answer("^Please confirm$", "no")
    assert display.visible(main), "No to the Cancel question closed the window"
    ui.expect_badge(main, 0, "paid")
    display.key(main, "Escape")
    ui.answer("^Please confirm$", "yes")
    program.wait_exit()
    case.expect_nothing_written()


def test_escape_on_cancel_question(case, display, program, ui):
    """Escape on a question is not Yes: the question "Are you sure you want to
    cancel?" has no Cancel button, and a user pressing Escape there wants out
    of the question, not to lose the payment just marked."""
    main = ui.start_and_mark_paid(position=(200, 100))
    display.key(main, "Escape")
    box = program.wait_window("^Please confirm$")
    display.key(box, "Escape")
    holds_for(
        program.running,
        1,
        'Escape on the question "Are you sure you want to cancel?" ended the program',
    )
    if display.visible(box):
        ui.answer("^Please confirm$", "no")
    assert display.visible(main), "Escape on the Cancel question closed the window"
    ui.main_button(main, "Exit")
    program.wait_exit()
    paid = ini_value(case.ini, "66", "LastPaid")
    assert paid and int(paid) >= START, f"the payment was not kept: LastPaid={paid}"


def test_no_settings_file(case, display, program, ui, tray):
    """No settings file: the Warning prompt; No leaves an empty window; Cancel
    then ends the program without creating any file."""
    program.start(CLOCK)
    program.wait_window("^Warning$")
    display.save_screenshot("warning")
    ui.answer("^Warning$", "no")
    main = program.main_window()
    display.key(main, "Escape")
    program.wait_exit()
    assert not list(case.app_dir.iterdir()), "Cancel left files behind"


def test_daily_hides_to_tray(case, display, program, ui, tray):
    """Run type 2 with nothing due: the window hides and the icon sits in the
    notification area; a click on it brings the window back. Exit asks
    first."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    icon = tray.wait_icon()
    main = program.main_window_hidden()
    holds_for(lambda: not display.visible(main), 1, "the window came back by itself")
    display.click(icon, 4, 4)
    program.expect_main_window_back(main)
    display.save_screenshot("back-from-tray")
    ui.expect_badge(main, 0, "paid")
    display.key(main, "Return")
    ui.answer("^Please confirm$", "no", other_than=main)
    assert display.visible(main), "No to the Exit question closed the window"
    display.key(main, "Return")
    ui.answer("^Please confirm$", "yes", other_than=main)
    program.wait_exit()
    assert ini_value(case.ini, "Summary", "X") and ini_value(
        case.ini, "Summary", "Y"
    ), "Exit did not store the window's position"


def test_daily_without_tray(ui):
    """Run type 2 on a desktop without a notification area: the program says
    so and keeps its window where the user can get it back."""
    ui.expect_no_tray_path()


def test_daily_check_at_2am(case, display, program, ui, tray):
    """Run type 2 with the clock running 10000 times fast from 01:59: the card
    that closes on the 6th stays hidden on the 5th and is brought up by the
    daily check at 02:00 on the 6th, some 8.6 real seconds after the start."""
    Settings(run_type=2, cards=[closes_on_the_6th_card(67)]).write(case.app_dir)
    program.start("@2024-03-05 01:59:00 x10000")
    tray.wait_icon()
    # The window is shown at the end of start-up and hidden a moment later.
    main = program.main_window_hidden()
    program.expect_main_window_back(main)
    shown_after = time.monotonic() - program.started_at
    print(f"the window came up {shown_after:.1f} s after the start")
    assert (
        shown_after >= 7.5
    ), f"the window came up after {shown_after:.1f} s, before 02:00 on the 6th (about 8.6 s)"
    ui.expect_badge(main, 0, "due")
    display.save_screenshot("after-daily-check")


def test_sigterm_keeps_payment(case, program, ui):
    """SIGTERM after Mark Paid ends the program like a normal end: the payment
    is written, nothing else."""
    ui.start_and_mark_paid(position=(200, 100))
    program.signal(signal.SIGTERM)
    program.wait_exit()
    expected = Settings(run_type=1, cards=[due_card(66)], position=(200, 100))
    expect_settings_with_payment(case, program, expected.sections(), "66")


def test_sigterm_while_locked(case, program, ui):
    """Another process holds the settings lock. Exit waits for it a bounded
    time; SIGTERM meanwhile ends the program after at most that wait and one
    more try at the end, with the unsaved payment reported on standard error
    and exit code 1. The file stays as it was."""
    main = ui.start_and_mark_paid(position=(200, 100))
    with open(f"{case.ini}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        ui.main_button(main, "Exit")
        wait_until(
            lambda: has_open(program.pid, f"{case.ini}.lock"), what="Exit waiting for the held lock"
        )
        sent = time.monotonic()
        program.signal(signal.SIGTERM)
        code = program.wait_exit()
        print(f"the program ended {time.monotonic() - sent:.1f} s after SIGTERM, exit code {code}")
    assert code == 1
    assert (
        f"changes could not be saved to {case.ini} (Another program holds the lock file"
        in program.stderr()
    ), f"no report on stderr: {program.stderr()}"
    case.expect_settings_unchanged()


def viewer_command_line(display):
    viewer = wait_until(
        lambda: next(iter(display.search("--onlyvisible", "--name", HELP_VIEWER)), None),
        what="the help viewer",
    )
    pid = display.window_pid(viewer)
    return viewer, pid, Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ").decode()


def test_help(case, display, program, ui, build_dir):
    """Help on the main window opens the help file beside the program at its
    contents; Help in the Options dialog opens the Options topic. The viewer
    runs on its own: it is not the program's child and outlives nothing it
    needs."""
    Settings(run_type=1, cards=[due_card(66)]).write(case.app_dir)
    case.keep_settings()
    program.start(CLOCK)
    main = program.main_window()
    ui.main_button(main, "Help")
    viewer, pid, command = viewer_command_line(display)
    parent = int(Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[1])
    assert parent != program.pid, "the help viewer is the program's child"
    assert (
        str(build_dir / "Duedatekeeper.chm") in command
    ), f"the viewer was not given the help file beside the program: {command}"
    display.save_screenshot("contents")
    os.kill(pid, signal.SIGTERM)
    display.wait_hidden(viewer)

    options = ui.open_options(main)
    ui.click_button(options, 3, 3)
    viewer, pid, command = viewer_command_line(display)
    assert (
        "#xchm:/options.html" in command
    ), f"Help in Options did not ask for the Options topic: {command}"
    display.save_screenshot("options-topic")
    os.kill(pid, signal.SIGTERM)
    assert display.visible(options), "the Options dialog closed when its Help was pressed"
    display.key(options, "Escape")
    display.wait_hidden(options)
    display.key(main, "Escape")
    program.wait_exit()
    case.expect_nothing_written()


def test_screenshots(case, display, program, ui, constants):
    """Three cards, one of each badge, and twenty cards: screenshots to look
    at, the badge colours of the three and the window's icons."""
    Settings(run_type=1, cards=[paid_card(65), due_card(66), overdue_card(68)]).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    ui.expect_badge(main, 0, "paid")
    ui.expect_badge(main, 1, "due")
    ui.expect_badge(main, 2, "overdue")
    sizes = display.icon_sizes(main)
    for size in (16, 32, 48):
        assert (size, size) in sizes, f"the main window has no {size}-pixel icon: {sizes}"
    display.save_screenshot("three-cards")
    display.key(main, "Escape")
    program.wait_exit()

    makers = (paid_card, due_card, overdue_card)
    Settings(run_type=1, cards=[makers[i % 3](65 + i) for i in range(20)]).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    display.wait_settled(main)
    display.save_screenshot("twenty-cards")
    display.key(main, "Escape")
    program.wait_exit()


def test_buttons_by_name(case, program, accessibility):
    """A screen reader finds the main window's five buttons by their names,
    and Exit pressed there ends the program as a click would."""
    Settings(run_type=1, cards=[due_card(66)]).write(case.app_dir)
    case.keep_settings()
    program.start(CLOCK)
    program.main_window()
    for name in ("Add / Edit", "Exit", "Cancel", "Options", "Help"):
        assert (
            len(
                wait_until(
                    lambda: accessibility.find("push button", name), what=f"the button {name}"
                )
            )
            == 1
        ), f"not one button {name}"
    accessibility.click("push button", "Exit")
    assert program.wait_exit() == 0


def test_spring_forward_day(case, program, accessibility):
    """New York on Sunday 2024-03-10, the night the clocks went from 02:00
    to 03:00, at 10:00: the card that closes on the 10th closed today, and
    is due on the 25th, in 15 days; the day is not taken for the 9th."""
    Settings(run_type=1, cards=[Card(65, "Spring card", 10, 25, 0)]).write(case.app_dir)
    program.start("@2024-03-10 10:00:00", "stayopen", env={"TZ": "America/New_York"})
    program.main_window()
    for role, name in (
        ("label", "Closed on: 03/10/2024"),
        ("label", "Due on: 03/25/2024"),
        ("image", "DUE in 15 days"),
    ):
        wait_until(lambda: accessibility.find(role, name), what=f"the {role} {name!r}")


def test_ampersand_in_the_caption(case, program, accessibility):
    """A card named "Visa & <Co>": its panel, as a screen reader finds it,
    carries the "&" as typed."""
    Settings(run_type=1, cards=[Card(65, "Visa & <Co>", 10, 25, 0)]).write(case.app_dir)
    program.start(CLOCK, "stayopen")
    program.main_window()
    wait_until(lambda: accessibility.find("panel", "Visa & <Co>"), what="the panel 'Visa & <Co>'")


def test_due_day_out_of_range(case, display, program, ui, accessibility):
    """A due day of -5 written by hand: a message says so at start, before
    the window shows; the panel shows the 1st ("Due on: 03/01/2024", never
    "03/-5/2024"); and after Exit the file still holds -5."""
    Settings(run_type=1, cards=[Card(65, "Visa", 10, -5, 0)], position=(100, 80)).write(
        case.app_dir
    )
    program.start(CLOCK)
    notice = program.wait_window(MAIN_TITLE)
    display.key(notice, "Return")
    display.wait_hidden(notice)
    main = program.main_window()
    wait_until(
        lambda: accessibility.find("label", "Due on: 03/01/2024"),
        what="the label 'Due on: 03/01/2024'",
    )
    ui.main_button(main, "Exit")
    assert program.wait_exit() == 0
    assert ini_value(case.ini, "65", "DueDay") == "-5"
