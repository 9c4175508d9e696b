"""The program as a screen reader and a keyboard-only user meet it: the
accessibility bus (at-spi2-core) on the case's session bus, the controls
read over AT-SPI, keys typed with xdotool and nothing clicked. The program's
clock starts at Tuesday 2024-03-05 09:30:00 UTC (CLOCK)."""

import pytest

from harness import (
    CLOCK,
    Settings,
    due_card,
    holds_for,
    ini_value,
    overdue_card,
    read_ini,
    wait_until,
)
from harness.screen_reader import Accessible, find, readings, walk


@pytest.fixture
def reader(case, accessibility, program):
    return Accessible(case, program)


def test_badges_and_mark_paid(case, display, program, reader):
    """Each card's badge reads its words as a picture, and each Mark Paid
    (with the card's other controls) is described by its card's name."""
    cards = [overdue_card(65, "Store card"), due_card(66, "Travel rewards")]
    Settings(run_type=1, cards=cards).write(case.app_dir)
    program.start(CLOCK)
    program.main_window()
    window = reader.window("Duedatekeeper")
    images = {n["name"]: n for n in find(window, "image")}
    assert set(images) >= {"OVERDUE", "DUE in 15 days"}, readings(window)
    assert images["OVERDUE"]["description"] == "Store card"
    assert images["DUE in 15 days"]["description"] == "Travel rewards"
    states = [
        "OVERDUE, due 03/02/2024, last paid Never",
        "DUE in 15 days, due 03/20/2024, last paid 02/01/2024",
    ]
    groups = {n["name"]: n for n in find(window, "panel") if n["name"]}
    assert [
        groups[name]["description"] for name in ("Store card", "Travel rewards")
    ] == states, readings(window)
    buttons = find(window, "push button", "Mark Paid")
    assert [b["description"] for b in buttons] == [
        f"Store card: {states[0]}",
        f"Travel rewards: {states[1]}",
    ], readings(window)
    assert [b["relations"].get("described-by") for b in buttons] == [
        ["Store card"],
        ["Travel rewards"],
    ]


def test_keys_pay_one_of_two(case, display, program, reader):
    """With the keyboard alone: no button has the focus at start; Tab goes to
    the first card's Mark Paid, Tab again to the second's, Space pays that
    card, two more Tabs reach Exit and Enter leaves. Only that card's payment
    is written."""
    cards = [overdue_card(65, "Store card"), due_card(66, "Travel rewards")]
    Settings(run_type=1, cards=cards).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    display.activate(main)
    window = reader.window("Duedatekeeper")
    assert not [
        n for n in find(window, "push button") if "focused" in n["states"]
    ], "a button has the focus at start"
    display.type_keys("Tab")
    focused = reader.focused("Duedatekeeper")
    assert (focused["name"], focused["description"].split(":")[0]) == ("Mark Paid", "Store card")
    display.type_keys("Tab")
    focused = reader.focused("Duedatekeeper")
    assert (focused["name"], focused["description"].split(":")[0]) == (
        "Mark Paid",
        "Travel rewards",
    )
    display.type_keys("space")

    def travel_badge():
        window = reader.window("Duedatekeeper")
        return [n["name"] for n in find(window, "image") if n["description"] == "Travel rewards"]

    wait_until(lambda: travel_badge() == ["OK"], what="the badge of the card paid reading OK")
    display.type_keys("Tab", "Tab")
    assert reader.focused("Duedatekeeper")["name"] == "Exit"
    display.type_keys("Return")
    assert program.wait_exit() == 0
    assert ini_value(case.ini, "65", "LastPaid") == "0"
    assert int(ini_value(case.ini, "66", "LastPaid")) > cards[1].last_paid


def open_list_editor_by_keys(case, display, program, reader):
    """One overdue card; the list editor opened from the main window with Tab,
    Tab and Enter. Gives the list editor's window."""
    Settings(run_type=1, cards=[overdue_card(65, "Store card")]).write(case.app_dir)
    program.start(CLOCK)
    display.activate(program.main_window())
    display.type_keys("Tab", "Tab")
    focus_is(reader, "Duedatekeeper", "Add / Edit")
    display.type_keys("Return")
    return program.wait_window("^Edit Credit Cards$")


def focus_is(reader, window, name):
    """The object with the focus in window is named name."""
    wait_until(
        lambda: reader.focused(window)["name"] == name,
        what=lambda: f"the focus on {name!r} in {window!r}, "
        f"not on {reader.focused(window)['name']!r}",
    )


@pytest.mark.parametrize(
    "wm",
    [
        pytest.param("openbox", id="openbox", marks=pytest.mark.display(wm="openbox")),
        pytest.param(
            "xfwm4", id="xfwm4", marks=[pytest.mark.display(wm="xfwm4"), pytest.mark.desktop_host]
        ),
    ],
)
def test_card_added_by_keys(case, display, program, reader, wm):
    """A card added with the keyboard alone, nothing clicked: Add / Edit,
    Add new card, the card editor filled in by typing (it opens in the
    description), OK, and Exit. The file holds the card as typed."""
    assert display.wm == wm
    list_editor = open_list_editor_by_keys(case, display, program, reader)
    focus_is(reader, "Edit Credit Cards", "OK")
    display.type_keys("Tab", "Tab", "Tab")
    focus_is(reader, "Edit Credit Cards", "Add new card")
    display.type_keys("Return")
    editor = program.wait_window("^Add a new card$")
    focus_is(reader, "Add a new card", "Description")
    display.type_text("Visa")
    display.type_keys("Tab")
    display.type_text("25")
    display.type_keys("Tab")
    display.type_text("10")
    display.type_keys("Return")
    display.wait_hidden(editor)
    focus_is(reader, "Edit Credit Cards", "Add new card")
    display.type_keys("shift+Tab", "shift+Tab", "shift+Tab")
    focus_is(reader, "Edit Credit Cards", "OK")
    display.type_keys("Return")
    display.wait_hidden(list_editor)
    focus_is(reader, "Duedatekeeper", "Add / Edit")
    display.type_keys("Tab")
    focus_is(reader, "Duedatekeeper", "Exit")
    display.type_keys("Return")
    assert program.wait_exit() == 0
    added = [keys for name, keys in read_ini(case.ini).items() if keys.get("Description") == "Visa"]
    assert [(k["ClosingDay"], k["DueDay"]) for k in added] == [("25", "10")], read_ini(case.ini)


@pytest.mark.display(wm="xfwm4")
@pytest.mark.desktop_host
def test_activation_under_a_dialog_goes_on_to_the_dialog(case, display, program, reader):
    """The window manager activates the main window while the list editor
    runs over it (xfwm4 now and then does so when a dialog over both closes,
    and a user may click on the main window): the list editor becomes active
    again, with its focus where it was, and takes the keys."""
    list_editor = open_list_editor_by_keys(case, display, program, reader)
    focus_is(reader, "Edit Credit Cards", "OK")
    main = program.main_window()
    display.xdotool("windowactivate", main, check=False)
    wait_until(
        lambda: display.focused_within(list_editor), what="the list editor to be active again"
    )
    focus_is(reader, "Edit Credit Cards", "OK")
    display.type_keys("Escape")
    display.wait_hidden(list_editor)
    focus_is(reader, "Duedatekeeper", "Add / Edit")
    display.key(main, "Escape")
    program.wait_exit()


def test_screen_reader_dump(case, display, program, reader):
    """Every window of the program opened with the keyboard alone, and what
    a screen reader reads there for each control written to the artifacts
    (screen-reader.txt): every control that takes the focus has a name, and
    each window is reached and left by keys."""
    cards = [overdue_card(65, "Store card"), due_card(66, "Travel rewards")]
    Settings(run_type=1, cards=cards).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    display.activate(main)
    dump = []

    def read(title):
        window = reader.window(title)
        dump.extend(readings(window) + [""])
        unnamed = [
            n["role"]
            for n in walk(window)
            if {"focusable", "showing"} <= set(n["states"])
            and not (n["name"] or n["text"])
            and n["role"] not in ("scroll bar", "scroll pane", "panel", "filler")
        ]
        assert not unnamed, f"controls without a name in {title!r}: {unnamed}"

    display.type_keys("Tab")
    focus_is(reader, "Duedatekeeper", "Mark Paid")
    display.save_screenshot("focused-mark-paid")
    read("Duedatekeeper")
    display.type_keys("space", "Tab", "Tab", "Tab", "Tab")
    focus_is(reader, "Duedatekeeper", "Cancel")
    display.type_keys("Return")
    read("Please confirm")
    display.type_keys("Escape")
    focus_is(reader, "Duedatekeeper", "Cancel")
    display.type_keys("shift+Tab", "shift+Tab", "Return")
    read("Edit Credit Cards")
    display.type_keys("Tab", "Tab", "Down", "Tab", "Tab", "Tab")
    focus_is(reader, "Edit Credit Cards", "Edit card")
    display.type_keys("Return")
    read("Edit an existing card")
    display.type_keys("Escape")
    focus_is(reader, "Edit Credit Cards", "Edit card")
    display.type_keys("shift+Tab", "shift+Tab", "Return")
    read("Add a new card")
    display.type_keys("Escape")
    focus_is(reader, "Edit Credit Cards", "Add new card")
    display.type_keys("Escape")
    focus_is(reader, "Duedatekeeper", "Add / Edit")
    display.type_keys("Tab", "Tab", "Tab", "Return")
    read("Options")
    display.type_keys("Escape")
    focus_is(reader, "Duedatekeeper", "Options")
    display.type_keys("Menu")
    reader.wait_showing("menu item", "About Duedatekeeper...")
    display.type_keys("Down", "Return")
    read("About Duedatekeeper")
    display.type_keys("Return")
    focus_is(reader, "Duedatekeeper", "Options")
    case.artifact("screen-reader.txt").write_text("\n".join(dump))
    display.type_keys("shift+Tab", "Return")  # Cancel, after a change
    read("Please confirm")
    focus_is(reader, "Please confirm", "Yes")
    display.type_keys("Return")
    assert program.wait_exit() == 0


def test_enter_on_a_list_entry_edits_it(case, display, program, reader):
    """In the card list editor, Enter on a selected entry opens the card
    editor for it; whether that is confirmed or left with Escape, the list
    editor stays open under the keyboard."""
    list_editor = open_list_editor_by_keys(case, display, program, reader)
    display.type_keys("Tab", "Tab", "Down")
    focus_is(reader, "Edit Credit Cards", "Credit Cards")
    for leave in ("Escape", "Return"):
        display.type_keys("Return")
        editor = program.wait_window("^Edit an existing card$")
        focus_is(reader, "Edit an existing card", "Description")
        display.type_keys(leave)
        display.wait_hidden(editor)
        holds_for(
            lambda: display.visible(list_editor),
            1.0,
            f"the list editor closed after {leave} in the card editor",
        )
        focus_is(reader, "Edit Credit Cards", "Credit Cards")
    display.type_keys("Escape")
    display.wait_hidden(list_editor)


def test_message_box_is_an_alert_described_by_its_text(case, display, program, reader):
    """The first start's question reads as an alert whose description is
    the message; no text of it labels a button."""
    Settings(run_type=1, cards=[]).write(case.app_dir)
    program.start(CLOCK)
    box = reader.window("Warning")
    assert box["role"] == "alert", readings(box)
    assert box["description"].startswith("You have no credit cards yet."), readings(box)
    buttons = find(box, "push button")
    assert sorted(b["name"] for b in buttons) == ["No", "Yes"], readings(box)
    assert not [b for b in buttons if b["relations"].get("labelled-by")], readings(box)
    display.type_keys("Escape")
    program.main_window()
