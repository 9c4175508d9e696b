"""Notifications that do not nag, on a real notification server (dunst):
none at a start that shows the window; one after a check that ran with the
window in the notification area, with the server's own expiry; the next
check's news replaces it; Mark Paid and Exit take it back; three starts on
one day with the same news tell it once."""

import re
from dataclasses import dataclass

from harness import (
    MAIN_TITLE,
    Card,
    Settings,
    closes_on_the_6th_card,
    holds_for,
    paid_card,
    wait_until,
)


@dataclass
class NotifyCall:
    replaces_id: int
    body: str
    expire_timeout: int


def notify_calls(notifications):
    """Every Notify request the recorder saw, in order."""
    calls = []
    for call in notifications.text().split("member=Notify\n")[1:]:
        call = re.split(r"^(?:method call|signal|method return|error) ", call, flags=re.M)[0]
        replaces = re.search(r"^   uint32 (\d+)$", call, re.M)
        body = re.findall(r'^   string "(.*?)"$', call, re.S | re.M)
        timeouts = re.findall(r"^   int32 (-?\d+)$", call, re.M)
        if replaces and len(body) >= 4 and timeouts:
            calls.append(NotifyCall(int(replaces.group(1)), body[3], int(timeouts[-1])))
    return calls


def withdrawals(notifications):
    return notifications.text().count("member=CloseNotification")


def write_cards(case):
    """The fuel card closes on the 6th (then "DUE in 19 days"), the store card
    is overdue, the home card paid."""
    Settings(
        run_type=2,
        cards=[closes_on_the_6th_card(67), Card(68, "Store card", 17, 2, 0), paid_card(69)],
    ).write(case.app_dir)


def check_with_the_window_away(display, program, logind, main, moment):
    """The window goes to the notification area, the machine sleeps and
    wakes at moment: the check runs with the window away."""
    display.minimise(main)
    wait_until(logind.wake_listener, what="the program to listen for the wake")
    program.set_clock(moment)
    logind.emit_wake()
    program.wait_window(MAIN_TITLE)


def exit_program(program, ui, logind, main):
    ui.main_button(main, "Exit")
    ui.answer("^Please confirm$", "yes", other_than=main)
    assert program.wait_exit() == 0
    # The next start is seen listening for the wake only once this one's
    # match rule has gone.
    wait_until(lambda: not logind.wake_listener(), what="the ended program's wake listener to go")


def test_check_away_notify_replace_withdraw(
    case, display, program, ui, tray, logind, notifications
):
    """None at a start that shows the window; one after a check with the
    window away, with the server's own expiry; the next check's news replaces
    it; Mark Paid on a card it names takes it back."""
    write_cards(case)
    program.start_with_clock_file("2024-03-05 10:00:00")
    main = program.main_window()
    holds_for(
        lambda: not notify_calls(notifications), 2, "a start that shows the window notified as well"
    )

    check_with_the_window_away(display, program, logind, main, "2024-03-06 08:00:00")
    wait_until(notifications.displayed, what="the notification")
    [first] = notify_calls(notifications)
    assert first.replaces_id == 0 and first.expire_timeout == -1, first
    assert first.body == "Fuel card: DUE in 19 days\nStore card: OVERDUE", first
    display.save_screenshot("notified-after-a-check")

    check_with_the_window_away(display, program, logind, main, "2024-03-07 08:00:00")
    wait_until(lambda: len(notify_calls(notifications)) == 2, what="the second check's news")
    second = notify_calls(notifications)[1]
    assert second.replaces_id != 0, "the second notification did not replace the first"
    assert second.body == "Fuel card: DUE in 18 days\nStore card: OVERDUE", second

    before = withdrawals(notifications)
    ui.mark_paid(main, 1)
    wait_until(
        lambda: withdrawals(notifications) > before,
        what="the notification to be withdrawn after Mark Paid",
    )
    wait_until(lambda: not notifications.displayed(), what="the notification to go")
    exit_program(program, ui, logind, main)


def test_three_starts_one_day_notify_once(case, display, program, ui, tray, logind, notifications):
    """Three times: a start shows the window, which goes to the notification
    area, and the check on waking on the 6th finds the same news. It is told
    once, and Exit takes it back. The second start runs in another folder
    whose settings file is a link to the first one's: the same settings file,
    so the same news."""
    write_cards(case)
    linked = case.tmp / "linked"
    linked.mkdir()
    (linked / case.ini.name).symlink_to(case.ini)
    for start in range(3):
        program.folder = linked if start == 1 else case.app_dir
        program.start_with_clock_file("2024-03-05 10:00:00")
        main = program.main_window()
        check_with_the_window_away(display, program, logind, main, "2024-03-06 08:00:00")
        if start == 0:
            wait_until(notifications.displayed, what="the notification")
        holds_for(
            lambda: len(notify_calls(notifications)) == 1,
            2,
            f"start {start + 1} told the same news again",
        )
        before = withdrawals(notifications)
        exit_program(program, ui, logind, main)
        if start == 0:
            wait_until(
                lambda: withdrawals(notifications) > before,
                what="Exit to withdraw the notification",
            )
            wait_until(lambda: not notifications.displayed(), what="the notification to go")
