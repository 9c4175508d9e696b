"""Nothing lost when the world misbehaves: one copy per settings file however
the start reaches it and whatever its runtime folder, a failed save at the
end kept for the next start, a file never written past the size bound the
program reads, and a daily check that follows a clock set back."""

import fcntl
import signal
import subprocess

import pytest

from harness import (
    CLOCK,
    MAIN_TITLE,
    TIMEOUT,
    Settings,
    due_card,
    epoch,
    holds_for,
    ini_value,
    read_text,
    wait_until,
)
from harness.settings import FILE_NAME

# The settings file's size bound (16 MiB), as the store reads it.
SIZE_BOUND = 16 * 1024 * 1024


def runtime_folder_as(case, kind):
    """An XDG_RUNTIME_DIR value that cannot be used, of the given kind."""
    if kind == "unset":
        return ""
    if kind == "file":
        path = case.tmp / "runtime-file"
        path.write_text("")
        return str(path)
    if kind == "missing":
        return str(case.tmp / "missing")
    path = case.tmp / "open"  # a 0755 folder of its own there: not private
    (path / "duedatekeeper").mkdir(parents=True)
    (path / "duedatekeeper").chmod(0o755)
    return str(path)


@pytest.mark.parametrize("runtime", ["unset", "file", "missing", "open_subfolder"])
def test_one_copy_per_settings_file(case, display, program, runtime):
    """A copy runs with the case's private runtime folder; a second start
    from another folder whose settings file links to the same file, with a
    runtime folder it cannot use, brings that copy's window up and ends with
    0, never running beside it. Nothing of either stays after the end."""
    Settings(run_type=1, cards=[due_card(66)]).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    other = case.tmp / "other"
    other.mkdir()
    (other / FILE_NAME).symlink_to(case.ini)
    windows_before = set(display.search("--all", "--name", "."))

    env = dict(case.env, XDG_RUNTIME_DIR=runtime_folder_as(case, runtime))
    again = subprocess.run(
        [program.executable],
        cwd=other,
        env=env,
        capture_output=True,
        text=True,
        timeout=2 * TIMEOUT,
    )
    assert again.returncode == 0, f"the second start ended with {again.returncode}: {again.stderr}"
    for window in set(display.search("--all", "--name", ".")) - windows_before:
        assert (
            display.window_pid(window) == program.pid
        ), f"window {window} ({display.title(window)}) is not the running copy's"
    assert program.running(), "the running copy ended"

    display.key(main, "Escape")
    assert program.wait_exit() == 0
    assert sorted(p.name for p in case.app_dir.iterdir()) == [FILE_NAME]
    assert sorted(p.name for p in other.iterdir()) == [FILE_NAME]


def recovery_files(case):
    folder = case.home / ".local" / "state" / "duedatekeeper"
    return sorted(folder.glob("recovery-*.ini")) if folder.exists() else []


def test_a_failed_save_at_the_end_is_offered_at_the_next_start(case, display, program, ui):
    """Another program holds the settings lock at logout (SIGTERM) after a
    Mark Paid: the payment goes to a recovery file, the next start asks
    whether to apply it, and Yes puts it into the settings file."""
    ui.start_and_mark_paid()
    with open(f"{case.ini}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        program.signal(signal.SIGTERM)
        assert program.wait_exit() == 1
    case.expect_settings_unchanged()
    kept = recovery_files(case)
    assert len(kept) == 1, f"recovery files: {kept}; stderr: {program.stderr()}"
    assert f"kept in {kept[0]}" in program.stderr(), program.stderr()
    paid = kept_payment(case)
    assert paid and paid != ini_value(case.ini, "66", "LastPaid")

    program.start(CLOCK)
    ui.answer(MAIN_TITLE, "yes")
    # The one card is paid now: "check once" ends quietly.
    assert program.wait_exit() == 0
    assert ini_value(case.ini, "66", "LastPaid") == paid, read_text(case.ini)
    assert recovery_files(case) == []
    assert sorted(p.name for p in case.app_dir.iterdir()) == [FILE_NAME]


def kept_payment(case):
    """The payment the one recovery file holds, as the program wrote it."""
    kept = recovery_files(case)
    assert len(kept) == 1, f"recovery files: {kept}"
    assert ini_value(kept[0], "Change 1", "Section") == "66", read_text(kept[0])
    return ini_value(kept[0], "Change 1", "Value")


def keep_a_payment_after_a_failed_save(case, program, ui):
    """A Mark Paid whose save at logout fails (another program holds the
    lock): the payment waits in the recovery file. Gives the file's bytes."""
    ui.start_and_mark_paid()
    with open(f"{case.ini}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        program.signal(signal.SIGTERM)
        assert program.wait_exit() == 1
    kept_payment(case)
    return recovery_files(case)[0].read_bytes()


@pytest.mark.parametrize("end", ["SIGTERM", "SIGHUP", "Escape"])
def test_the_offer_left_unanswered_keeps_the_changes(case, display, program, ui, end):
    """With the offer of kept changes on the screen, a logout (SIGTERM), a
    hang-up or Escape answers neither Yes nor No: the recovery file stays as
    it was, and the next start offers it again; Yes then applies it."""
    kept = keep_a_payment_after_a_failed_save(case, program, ui)
    program.start(CLOCK)
    box = program.wait_window(MAIN_TITLE)
    if end == "Escape":
        display.key(box, "Escape")
        display.wait_hidden(box)
        main = program.main_window()
        ui.expect_badge(main, 0, "due")  # nothing applied
        display.key(main, "Escape")
    else:
        program.signal(getattr(signal, end))
    assert program.wait_exit() == 0
    case.expect_settings_unchanged()
    assert [p.read_bytes() for p in recovery_files(case)] == [kept]

    program.start(CLOCK)
    ui.answer(MAIN_TITLE, "yes")
    assert program.wait_exit() == 0  # the card is paid: "check once" ends quietly
    assert ini_value(case.ini, "66", "LastPaid") == ini_value_of(kept, "Change 1", "Value")
    assert recovery_files(case) == []


def ini_value_of(text, section, key):
    """A value of an INI text given as bytes."""
    current = None
    for line in text.decode().splitlines():
        if line.startswith("["):
            current = line.strip("[]")
        elif current == section and line.startswith(key + "="):
            return line[len(key) + 1 :]
    return None


def test_a_payment_waiting_unsaved_survives_a_kill(case, display, program, tray, ui):
    """A resident copy (run type 2) keeps a Mark Paid in the recovery file at
    once, the settings file untouched: killed (a crash, an out-of-memory kill,
    a power cut), it leaves the payment to be offered at the next start, and
    Yes puts it into the settings file."""
    Settings(run_type=2, cards=[due_card(66)]).write(case.app_dir)
    case.keep_settings()
    program.start(CLOCK)
    main = program.main_window()
    ui.expect_badge(main, 0, "due")
    ui.mark_paid(main, 0)
    ui.expect_badge(main, 0, "paid")
    wait_until(lambda: len(recovery_files(case)) == 1, what="the payment in a recovery file")
    program.signal(signal.SIGKILL)
    program.wait_exit()
    case.expect_settings_unchanged()
    paid = kept_payment(case)
    assert paid != ini_value(case.ini, "66", "LastPaid")

    program.start(CLOCK)
    ui.answer(MAIN_TITLE, "yes")
    wait_until(
        lambda: ini_value(case.ini, "66", "LastPaid") == paid,
        what="the payment in the settings file",
    )
    assert recovery_files(case) == []
    program.signal(signal.SIGTERM)
    assert program.wait_exit() == 0
    assert recovery_files(case) == []


def test_a_stale_recovery_file_never_undoes_a_newer_payment(case, display, program, ui):
    """A payment kept by a failed save, then a newer one saved by a later
    run: the offer says the key changed since, and Yes leaves the newer
    payment in place."""
    keep_a_payment_after_a_failed_save(case, program, ui)
    newer = str(int(kept_payment(case)) + 86400)
    text = read_text(case.ini).replace("LastPaid=1706745600", f"LastPaid={newer}")
    assert newer in text, text
    case.ini.write_text(text)
    program.start(CLOCK)
    ui.answer(MAIN_TITLE, "yes")
    assert program.wait_exit() == 0
    assert ini_value(case.ini, "66", "LastPaid") == newer, read_text(case.ini)
    assert recovery_files(case) == []


@pytest.mark.parametrize("size", [SIZE_BOUND - 1, SIZE_BOUND])
def test_exit_never_takes_the_file_over_the_size_bound(case, display, program, ui, size):
    """A settings file just under or at the bound: Exit would add the
    window's position and take it over, so the save fails (Retry/Cancel) and
    the file stays as it was, still readable at the next start."""
    text = Settings(run_type=1, cards=[due_card(66)]).text().encode()
    case.ini.write_bytes(text + b"\n" * (size - len(text)))
    case.keep_settings()
    program.start(CLOCK)
    main = program.main_window()
    ui.main_button(main, "Exit")
    box = program.wait_window(MAIN_TITLE, other_than=main)
    display.key(box, "Escape")  # Cancel: the program stays open
    display.wait_hidden(box)
    assert program.running()
    display.key(main, "Escape")  # Cancel: nothing was changed
    assert program.wait_exit() == 0
    case.expect_settings_unchanged()

    program.start(CLOCK)  # read as before: the card shows, no warning
    main = program.main_window()
    ui.expect_badge(main, 0, "due")
    display.key(main, "Escape")
    assert program.wait_exit() == 0


def test_clock_set_back_a_year(display, program, logind, hidden_at_ten):
    """The clock is set back a year and a wake reported: the check comes at
    02:00 on the next day of the new clock, not a year later. There the card's
    payment (dated a year ahead) pays no statement, so the window comes up."""
    main = hidden_at_ten
    program.set_clock("2023-03-05 10:00:00")
    logind.emit_wake()
    holds_for(lambda: not display.visible(main), 2, "the window came up at the wake")
    program.set_clock("2023-03-06 01:59:50")
    logind.emit_wake()  # the machine slept until just before 02:00
    two = epoch("2023-03-06 02:00:00")

    def nearly_two():
        assert not display.visible(
            main
        ), f"the window came up before 02:00, at {program.clock_now()}"
        return program.clock_now() >= two - 1

    wait_until(nearly_two, what="02:00 on the program's clock")
    program.expect_main_window_back(main)
