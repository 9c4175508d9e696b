"""One running copy per settings folder."""

import fcntl
import signal
import subprocess
import time

from harness import (
    CLOCK,
    MAIN_TITLE,
    TIMEOUT,
    Settings,
    due_card,
    has_open,
    ini_value,
    paid_card,
    read_text,
    wait_until,
)
from harness.program import Program


def start_again(case, program, folder):
    """A second start in folder (no fixed clock), run to its end; it must end
    by itself. Returns its exit code and what it printed on standard error."""
    try:
        again = subprocess.run(
            [program.executable],
            cwd=folder,
            env=case.env,
            capture_output=True,
            text=True,
            timeout=2 * TIMEOUT,
        )
    except subprocess.TimeoutExpired:
        raise AssertionError("the second start did not end") from None
    return again.returncode, again.stderr


def snapshot(folder):
    """The folder's files and their contents."""
    return {path.name: path.read_bytes() for path in sorted(folder.iterdir())}


def test_same_folder(case, display, program, tray):
    """A second start in the folder of a hidden copy brings that copy's
    window up, shows nothing of its own, ends with 0 and writes nothing."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    tray.wait_icon()
    main = program.main_window_hidden()
    before = snapshot(case.app_dir)
    windows_before = set(display.search("--all", "--name", "."))

    started = time.monotonic()
    code, said = start_again(case, program, case.app_dir)
    print(f"the second start took {time.monotonic() - started:.3f} s")
    assert code == 0, f"the second start ended with {code}: {said}"
    program.expect_main_window_back(main)
    assert snapshot(case.app_dir) == before, "the second start changed the folder"
    # Only the running copy may have made windows since (none of the second).
    for window in set(display.search("--all", "--name", ".")) - windows_before:
        assert (
            display.window_pid(window) == program.pid
        ), f"window {window} ({display.title(window)}) is not the running copy's"
    if said:
        print("second start said:", said)
    display.save_screenshot("brought-up")
    display.key(main, "Escape")
    program.wait_exit()


def test_other_folder(case, display, program):
    """Copies in different folders run side by side."""
    Settings(run_type=1, cards=[due_card(66)]).write(case.app_dir)
    program.start(CLOCK)
    first = program.main_window()
    other_folder = case.tmp / "other"
    other_folder.mkdir()
    Settings(run_type=1, cards=[due_card(66)]).write(other_folder)
    other = Program(case, display, program.executable, folder=other_folder, name="other")
    other.start(CLOCK)
    assert other.main_window() != first, "the second copy showed no window of its own"
    assert program.running(), "the first copy ended"
    other.signal(signal.SIGTERM)
    other.wait_exit()
    display.key(first, "Escape")
    program.wait_exit()


def test_after_sigkill(case, display, program):
    """A copy killed with SIGKILL leaves nothing behind that stops the next
    start."""
    Settings(run_type=1, cards=[due_card(66)]).write(case.app_dir)
    program.start(CLOCK)
    program.main_window()
    program.signal(signal.SIGKILL)
    program.wait_exit()
    program.start(CLOCK)
    main = program.main_window()
    # And this copy is the folder's copy now: a further start brings it up.
    code, said = start_again(case, program, case.app_dir)
    assert code == 0, f"the further start ended with {code}: {said}"
    assert program.running(), "the copy started after the kill ended"
    display.key(main, "Escape")
    program.wait_exit()


def test_a_start_meeting_an_ending_copy_runs_after_it(case, display, program, ui):
    """A start made while the running copy is ending (its window gone, its
    last save waiting for another program's lock) is not handed to that copy:
    it waits for the copy's end and then runs, offering what the copy could
    not save."""
    ui.start_and_mark_paid()
    second = Program(case, display, program.executable, name="second")
    with open(f"{case.ini}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        program.signal(signal.SIGTERM)
        # Its last save now waits 3 s for the lock, with the lock file open:
        # that is the mark for "ending" (its window goes only with the process).
        wait_until(
            lambda: has_open(program.pid, f"{case.ini}.lock"),
            what="the ending copy's last save waiting for the held lock",
        )
        assert program.running(), "the copy ended before the lock's wait ran out"
        second.start(CLOCK)
        assert program.wait_exit() == 1  # the save failed: the payment is kept
    box = second.wait_window(MAIN_TITLE)
    display.key(box, "Return")  # Yes: apply the kept payment
    assert second.wait_exit() == 0  # the card is paid: "check once" ends quietly
    assert ini_value(case.ini, "66", "LastPaid") != "1706745600", read_text(case.ini)
