"""The daily check on a machine that sleeps: a private system bus where a
logind stand-in (python3-dbusmock) reports the wake. The program's clock is
moved while it runs, as a machine waking from sleep finds it moved; its
timers keep real time, so nothing but the wake tells the program that 02:00
has passed (the fixture hidden_at_ten is in conftest.py)."""

import time

from harness import MAIN_TITLE, epoch, holds_for, wait_until


def test_slept_through_2am(display, program, logind, hidden_at_ten):
    """The machine sleeps through 02:00 and wakes at 08:00 on the 6th: nothing
    happens until logind reports the wake, then the check runs at once."""
    main = hidden_at_ten
    program.set_clock("2024-03-06 08:00:00")
    holds_for(
        lambda: not display.visible(main), 3, "the window came up before the wake was reported"
    )
    woke = time.monotonic()
    logind.emit_wake()
    program.expect_main_window_back(main)
    print(f"the window came up {time.monotonic() - woke:.2f} s after the wake")
    display.save_screenshot("after-wake")


def test_woke_before_2am(display, program, logind, hidden_at_ten):
    """The machine wakes at 01:59:50 on the 6th: the wake shows nothing, and
    the check still comes at 02:00 by the moved clock."""
    main = hidden_at_ten
    program.set_clock("2024-03-06 01:59:50")
    logind.emit_wake()
    two = epoch("2024-03-06 02:00:00")

    def nearly_two():
        assert not display.visible(
            main
        ), f"the window came up before 02:00, at {program.clock_now()}"
        return program.clock_now() >= two - 1

    wait_until(nearly_two, what="02:00 on the program's clock")
    program.wait_window(MAIN_TITLE)
    print(f"the window came up {program.clock_now() - two} s after 02:00 on the program's clock")
