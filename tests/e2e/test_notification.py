"""The desktop notification, with a real notification server (dunst) on a
private session bus, or none. Every Notify request on the bus is recorded;
dunstctl presses a notification as a user would."""

import re
import signal
from pathlib import Path

from harness import (
    MAIN_TITLE,
    Card,
    Settings,
    closes_on_the_6th_card,
    holds_for,
    paid_card,
    wait_until,
)
from harness.buses import PYTHON, Notifications

HERE = Path(__file__).resolve().parent


def write_cards(case):
    """Run type 2 with three cards: the store card is overdue (its name holds
    an "&", which a server that reads markup must get as "&amp;"); the fuel
    card is paid until it closes on the 6th ("DUE in 19 days" then); the home
    card is paid."""
    Settings(
        run_type=2,
        cards=[closes_on_the_6th_card(67), Card(68, "Store & more", 17, 2, 0), paid_card(69)],
    ).write(case.app_dir)


def test_notified_once(case, display, program, tray, logind, notifications):
    """A start shows the window and tells nothing more. Waking on the 6th
    with the window in the notification area, the check finds the cards
    needing attention and tells them, both in one notification; a press on
    it brings the window back. A second wake with no check due tells
    nothing."""
    write_cards(case)
    program.start_with_clock_file("2024-03-05 10:00:00")
    main = program.main_window()
    holds_for(lambda: notifications.requests() == [], 2, "a start that shows the window notified")

    display.minimise(main)
    wait_until(logind.wake_listener, what="the program to listen for the wake")
    program.set_clock("2024-03-06 08:00:00")
    logind.emit_wake()
    program.wait_window(MAIN_TITLE)
    wait_until(notifications.displayed, what="the notification")
    news = ("Duedatekeeper", "Fuel card: DUE in 19 days\nStore &amp; more: OVERDUE")
    assert notifications.requests() == [news], "expected the news of the wake, both cards"
    display.save_screenshot("news-on-waking")

    display.minimise(main)
    notifications.press()
    program.expect_main_window_back(main)

    logind.emit_wake()
    holds_for(lambda: len(notifications.requests()) == 1, 2, "the same news was sent again")


def test_without_server(case, display, program, ui, tray, logind, session_bus):
    """No notification server on the session bus: a check with the window
    away brings it up as ever and the program carries on; Exit ends it
    normally."""
    recorder = Notifications(case, session_bus, server=False)
    write_cards(case)
    program.start_with_clock_file("2024-03-05 10:00:00")
    main = program.main_window()
    display.minimise(main)
    wait_until(logind.wake_listener, what="the program to listen for the wake")
    program.set_clock("2024-03-06 08:00:00")
    logind.emit_wake()
    program.expect_main_window_back(main)
    # The program asks the absent server what it can show, and gets an error.
    wait_until(
        lambda: re.search("member=GetCapabilities", recorder.text()),
        what="the program to look for the server",
    )
    holds_for(program.running, 1, "the program ended")
    display.key(main, "Return")
    ui.answer("^Please confirm$", "yes", other_than=main)
    assert program.wait_exit() == 0


def test_latin1_description_reads_as_in_the_window(
    case, display, program, tray, logind, notifications
):
    """A description written by hand in Latin-1 ("Café card", one byte for
    the "é") reads in the notification as the window shows it: the server
    gets valid UTF-8, never "[Invalid UTF-8]", and GLib asserts nothing."""
    Settings(run_type=2, cards=[Card(68, "Café card", 17, 2, 0)]).write(case.app_dir)
    program.start_with_clock_file("2024-03-05 10:00:00")
    check_on_the_6th(display, program, logind)
    program.wait_window(MAIN_TITLE)
    wait_until(notifications.displayed, what="the notification")
    assert notifications.requests() == [("Duedatekeeper", "Café card: OVERDUE")]
    assert "CRITICAL" not in program.stderr()


def notification_server(case, session_bus, *args):
    """The tests' misbehaving notification server (notification_server.py);
    gives a function that returns what it reported so far."""
    case.processes.start("server", [PYTHON, str(HERE / "notification_server.py"), *args])
    session_bus.wait_owner("org.freedesktop.Notifications", "the notification server")
    return lambda: (case.tmp / "server.out").read_text()


def check_on_the_6th(display, program, logind):
    """The window away, a wake on the 6th: the cards need attention."""
    main = program.main_window()
    display.minimise(main)
    wait_until(logind.wake_listener, what="the program to listen for the wake")
    program.set_clock("2024-03-06 08:00:00")
    logind.emit_wake()
    return main


def test_a_server_without_capabilities_still_gets_it(
    case, display, program, tray, logind, session_bus
):
    """A server whose GetCapabilities fails still gets the notification, as
    plain text."""
    reported = notification_server(case, session_bus, "--no-capabilities")
    write_cards(case)
    program.start_with_clock_file("2024-03-05 10:00:00")
    check_on_the_6th(display, program, logind)
    wait_until(
        lambda: "notify 7 Fuel card: DUE in 19 days\nStore & more: OVERDUE" in reported(),
        what="the notification",
    )


def test_a_late_answer_is_withdrawn_also_at_the_end(
    case, display, program, tray, logind, session_bus
):
    """The server tells the notification's number a second after the
    request; the program ends (SIGTERM) meanwhile: the notification is still
    taken back once its number comes."""
    reported = notification_server(case, session_bus, "--delay", "1")
    write_cards(case)
    program.start_with_clock_file("2024-03-05 10:00:00")
    check_on_the_6th(display, program, logind)
    wait_until(lambda: "notify 7 " in reported(), what="the notification")
    program.signal(signal.SIGTERM)
    assert program.wait_exit() == 0
    wait_until(lambda: "close 7" in reported(), what="the notification taken back")
