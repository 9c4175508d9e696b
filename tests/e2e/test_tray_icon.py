"""The tray icon. The sni cases run on desktops that host
StatusNotifierItems: no XEmbed tray, a private session bus, and the tests'
own StatusNotifierWatcher (sni_watcher.py) or a real panel; the xembed case in
trayer's XEmbed tray with no session bus."""

import fnmatch
import re

import dbus
import pytest

from harness import (
    CLOCK,
    MAIN_TITLE,
    Settings,
    closes_on_the_6th_card,
    due_card,
    overdue_card,
    paid_card,
    wait_until,
)

PLAIN_TOOLTIP = ["", [], "Duedatekeeper", ""]


def wait_item(program, watcher):
    """The program's item, once the watcher knows it."""
    item = wait_until(
        lambda: next(iter(watcher.items()), None), what="the program's item at the watcher"
    )
    assert fnmatch.fnmatch(
        item, f"org.kde.StatusNotifierItem-{program.pid}-*/StatusNotifierItem"
    ), f"the watcher knows {item}, not an item of the program (pid {program.pid})"
    return item


def wait_property(watcher, item, name, value):
    wait_until(
        lambda: watcher.property(item, name) == value,
        what=lambda: f"{name} to be {value!r}, not {watcher.property(item, name)!r}",
    )


def activate(session_bus, item):
    session_bus.call(
        item.split("/")[0],
        "/StatusNotifierItem",
        "org.kde.StatusNotifierItem",
        "Activate",
        dbus.Int32(0),
        dbus.Int32(0),
    )


def expect_icon_mark(watcher, constants, item, mark):
    """The icon's sizes with the colour at the mark's place: a plain icon
    shows the picture there, a marked one the mark's colour at every size."""
    sizes = constants.tray_icon_sizes
    marks = constants.mark_colours

    def marked():
        icons = watcher.property(item, "IconPixmap")
        if mark == "plain":
            return [icon[:3] for icon in icons] == [[s, s, s * s * 4] for s in sizes] and not any(
                icon[3] in (marks["due"], marks["overdue"]) for icon in icons
            )
        return icons == [[s, s, s * s * 4, marks[mark]] for s in sizes]

    wait_until(
        marked,
        what=lambda: f"the icon {watcher.property(item, 'IconPixmap')} " f"to be marked {mark}",
    )


def start_hidden(case, program, watcher):
    """Run type 2 with nothing due: the program's item registered, its window
    hidden."""
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    item = wait_item(program, watcher)
    return item, program.main_window_hidden()


def test_sni_activate(case, display, program, ui, session_bus, watcher, constants):
    """Run type 2 with nothing due: the item is registered with the
    properties a host reads, the window hides, Activate brings it back, and
    Exit takes the item off the watcher."""
    item, main = start_hidden(case, program, watcher)
    assert not program.windows("."), f"a window is shown: {program.windows('.')}"
    expected = {
        "Category": "ApplicationStatus",
        "Id": "duedatekeeper",
        "Title": "Duedatekeeper",
        "Status": "Active",
        "WindowId": 0,
        "ItemIsMenu": False,
        "ToolTip": PLAIN_TOOLTIP,
    }
    found = {name: watcher.property(item, name) for name in expected}
    assert found == expected
    expect_icon_mark(watcher, constants, item, "plain")

    activate(session_bus, item)
    program.expect_main_window_back(main)
    display.save_screenshot("activated")

    display.key(main, "Return")
    ui.answer("^Please confirm$", "yes", other_than=main)
    assert program.wait_exit() == 0
    wait_until(
        lambda: f"unregistered {item}" in watcher.output().split("\n"),
        what="the item to leave the watcher",
    )


def test_sni_follows_mark_paid(case, display, program, ui, session_bus, watcher, constants):
    """Status, tooltip and icon follow each Mark Paid: overdue and due (red),
    due only (yellow), all paid (plain, Active)."""
    Settings(run_type=2, cards=[due_card(65), overdue_card(66)]).write(case.app_dir)
    program.start(CLOCK)
    item = wait_item(program, watcher)
    case.processes.start("signals", ["gdbus", "monitor", "--session", "--dest", item.split("/")[0]])
    signals = case.tmp / "signals.out"
    main = program.main_window()
    wait_property(watcher, item, "Status", "NeedsAttention")
    tip = watcher.property(item, "ToolTip")
    assert tip[:3] == ["", [], "Duedatekeeper"] and re.fullmatch(
        r'Travel rewards: DUE in 15 days\nStore card: [^"]+', tip[3]
    ), f"tooltip {tip} does not name both cards"
    expect_icon_mark(watcher, constants, item, "overdue")

    ui.mark_paid(main, 1)
    wait_property(
        watcher, item, "ToolTip", ["", [], "Duedatekeeper", "Travel rewards: DUE in 15 days"]
    )
    wait_property(watcher, item, "Status", "NeedsAttention")
    expect_icon_mark(watcher, constants, item, "due")

    ui.mark_paid(main, 0)
    wait_property(watcher, item, "Status", "Active")
    wait_property(watcher, item, "ToolTip", PLAIN_TOOLTIP)
    expect_icon_mark(watcher, constants, item, "plain")
    wait_until(lambda: "NewStatus ('Active',)" in signals.read_text(), what="the NewStatus signal")
    assert "NewToolTip" in signals.read_text(), "no NewToolTip signal"
    assert "NewIcon" in signals.read_text(), "no NewIcon signal"
    display.key(main, "Escape")
    ui.answer("^Please confirm$", "yes", other_than=main)
    program.wait_exit()


def test_sni_daily_check(case, program, watcher, constants):
    """The daily check at 02:00 (clock 10000 times fast from 01:59) finds the
    card that closes on the 6th due: the item turns NeedsAttention, yellow,
    with the card in its tooltip, and the window comes up. The card's name was
    written in an 8-bit code page ("Café"): the tooltip shows it as the window
    does."""
    Settings(run_type=2, cards=[closes_on_the_6th_card(67, "Café card")]).write(case.app_dir)
    program.start("@2024-03-05 01:59:00 x10000")
    item = wait_item(program, watcher)
    status = watcher.property(item, "Status")
    assert status == "Active", f"Status is {status} before the daily check"
    main = program.wait_window(MAIN_TITLE, visible=False)
    wait_property(watcher, item, "Status", "NeedsAttention")
    tip = watcher.property(item, "ToolTip")
    assert tip[:3] == ["", [], "Duedatekeeper"] and tip[3].startswith(
        "Café card: DUE in "
    ), f"tooltip {tip}"
    expect_icon_mark(watcher, constants, item, "due")
    program.expect_main_window_back(main)


def test_sni_watcher_restart(case, program, session_bus, watcher):
    """A watcher that restarts (a panel restarting) gets the item registered
    again, and Activate on it still shows the window."""
    item, main = start_hidden(case, program, watcher)
    watcher.stop()
    again = type(watcher)(case, session_bus, name="watcher-again")
    wait_until(
        lambda: f"registered {item}" in again.output().split("\n"),
        what="the item registered with the new watcher",
    )
    activate(session_bus, item)
    program.expect_main_window_back(main)


def test_sni_no_watcher(ui, session_bus):
    """A session bus without a watcher and a display without a tray: no icon,
    the message, and the window minimised rather than hidden."""
    ui.expect_no_tray_path()


@pytest.mark.desktop_host
def test_sni_xfce_panel(case, display, program, xfce_panel):
    """A real panel: xfce4-panel's status tray shows the item, and a click on
    it shows the hidden window."""
    xfce_panel.settle()
    Settings(run_type=2, cards=[paid_card(65)]).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window_hidden()
    centre = wait_until(xfce_panel.icon_centre, what="the icon in the panel")
    print(f"icon at {centre} in the panel")
    display.save_screenshot("panel")
    display.click(xfce_panel.window, *centre)
    program.expect_main_window_back(main)


def test_xembed_marks(case, display, program, ui, tray, constants):
    """The XEmbed icon tells the cards' state too: red while one is overdue,
    yellow while one is due, plain once both are paid."""
    Settings(run_type=2, cards=[due_card(65), overdue_card(66)]).write(case.app_dir)
    program.start(CLOCK)
    icon = tray.wait_icon()
    main = program.main_window()

    def mark_pixels():
        """Pixels of the due and the overdue mark's colour in the bottom-right
        quarter of the docked icon, where the mark sits."""
        picture = display.picture(icon)
        quarter = picture.crop(
            (picture.width // 2, picture.height // 2, picture.width, picture.height)
        )
        colours = list(quarter.getdata())
        return {mark: colours.count(constants.mark_colours[mark]) for mark in ("due", "overdue")}

    def expect_mark(mark):
        def shows():
            pixels = mark_pixels()
            others = [m for m in pixels if m != mark]
            return (mark == "plain" or pixels[mark] >= 10) and not any(pixels[m] for m in others)

        wait_until(shows, what=lambda: f"the {mark} mark, not {mark_pixels()}")

    expect_mark("overdue")
    ui.mark_paid(main, 1)
    expect_mark("due")
    ui.mark_paid(main, 0)
    expect_mark("plain")
    display.key(main, "Escape")
    ui.answer("^Please confirm$", "yes", other_than=main)
    program.wait_exit()
