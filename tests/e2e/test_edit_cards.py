"""Editing cards and options through the dialogs. The card list editor, the
card editor and Options are worked through their buttons and fields, found
from their templates (print_constants); the main window's buttons and panels
are found in a picture of it."""

from harness import CLOCK, Settings, due_card, ini_text, ini_value


def add_card(ui, list_editor, description, closing_day, due_day):
    """Add new card, filled in and confirmed with Enter."""
    ui.press(list_editor, "list_editor", "IDC_ADD_CARD")
    editor = ui.program.wait_window("^Add a new card$")
    ui.type_into(editor, "card_editor", "IDC_DESCRIPTION", description)
    ui.type_into(editor, "card_editor", "IDC_CLOSING_DAY", str(closing_day))
    ui.type_into(editor, "card_editor", "IDC_DUE_DAY", str(due_day))
    ui.display.key(editor, "Return")
    ui.display.wait_hidden(editor)


def test_first_run(case, display, program, ui, tray):
    """The first run of a new user: no settings file, Yes to the offer to add
    cards, two cards added, the list applied, the window moved, Exit. The
    file then holds exactly the two cards, their order, the position and the
    count."""
    program.start(CLOCK)
    ui.answer("^Warning$", "yes")
    list_editor = program.wait_window("^Edit Credit Cards$")
    add_card(ui, list_editor, "Home hardware card", 3, 28)
    add_card(ui, list_editor, "Travel rewards", 17, 12)
    display.save_screenshot("two-cards-listed")
    ui.press(list_editor, "list_editor", "IDOK")
    display.wait_hidden(list_editor)
    main = program.main_window()
    display.move(main, 412, 186)
    frame = display.geometry(main)
    assert (frame.frame_x, frame.frame_y) == (412, 186), f"window at {frame} after the move"
    display.save_screenshot("main-window")
    ui.main_button(main, "Exit")  # Enter would press the focused button
    ui.answer("^Please confirm$", "yes", other_than=main)
    assert program.wait_exit() == 0
    case.expect_settings(
        ini_text(
            [
                (
                    "66",
                    [
                        ("LastPaid", 0),
                        ("DueDay", 12),
                        ("ClosingDay", 17),
                        ("Description", "Travel rewards"),
                    ],
                ),
                (
                    "65",
                    [
                        ("LastPaid", 0),
                        ("DueDay", 28),
                        ("ClosingDay", 3),
                        ("Description", "Home hardware card"),
                    ],
                ),
                ("Summary", [("Card1", 66), ("Card0", 65), ("Y", 186), ("X", 412), ("NCards", 2)]),
            ]
        )
    )


def test_due_day(case, display, program, ui):
    """Editing a card's due day: once the list is applied its panel shows the
    new state (due on the 20th: yellow; due on the 4th, passed: red), and Exit
    stores the new day."""
    Settings(run_type=1, cards=[due_card(66)], position=(100, 80)).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    ui.expect_badge(main, 0, "due")
    list_editor = ui.open_list_editor(main)
    editor = ui.edit_first_card(list_editor)
    ui.type_into(editor, "card_editor", "IDC_DUE_DAY", "4")
    display.key(editor, "Return")
    display.wait_hidden(editor)
    ui.press(list_editor, "list_editor", "IDOK")
    display.wait_hidden(list_editor)
    ui.expect_badge(main, 0, "overdue")
    display.save_screenshot("after-edit")
    ui.main_button(main, "Exit")
    program.wait_exit()
    assert ini_value(case.ini, "66", "DueDay") == "4"
    assert ini_value(case.ini, "66", "Description") == "Travel rewards", "the description changed"


def test_delete_last_of_three(case, display, program, ui):
    """Deleting the last of three cards and applying: NCards becomes 2, the
    first two positions are written again, and the key Card2 stays in the
    file, unread."""
    cards = [due_card(65, "First card"), due_card(66, "Second card"), due_card(67, "Third card")]
    Settings(run_type=1, cards=cards, position=(100, 80)).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    list_editor = ui.open_list_editor(main)
    ui.select_first_card(list_editor)
    display.key(list_editor, "End")
    ui.press(list_editor, "list_editor", "IDC_DELETE_CARD")
    display.save_screenshot("after-delete")
    ui.press(list_editor, "list_editor", "IDOK")
    display.wait_hidden(list_editor)
    ui.main_button(main, "Exit")
    program.wait_exit()
    summary = {
        key: ini_value(case.ini, "Summary", key) for key in ("NCards", "Card0", "Card1", "Card2")
    }
    assert summary == {
        "NCards": "2",
        "Card0": "65",
        "Card1": "66",
        "Card2": "67",
    }, "NCards must be 2, the first two positions unchanged and Card2 still in the file"
    assert (
        ini_value(case.ini, "67", "Description") == "Third card"
    ), "the section of card 67 changed"


def test_options_lost_on_cancel(case, display, program, ui):
    """A new run type chosen with OK in Options holds for the rest of the run
    (Exit now asks first, as in run type 2) but is lost when the main window
    is left with Cancel: no question is asked and nothing is written."""
    Settings(run_type=1, cards=[due_card(66)], position=(100, 80)).write(case.app_dir)
    case.keep_settings()
    program.start(CLOCK)
    main = program.main_window()
    options = ui.open_options(main)
    ui.press(options, "options", "IDC_RUN_DAILY")  # "Check on startup, then every morning at 2 AM"
    display.save_screenshot("options-daily")
    ui.press(options, "options", "IDOK")
    display.wait_hidden(options)
    ui.main_button(main, "Exit")
    ui.answer("^Please confirm$", "no", other_than=main)
    assert display.visible(main), "No to the Exit question closed the window"
    display.key(main, "Escape")
    program.wait_exit()
    case.expect_nothing_written()


def as_stored(text):
    """The UTF-8 bytes of text as the harness writes and reads the file (one
    character a byte)."""
    return text.encode("utf-8").decode("latin-1")


def test_descriptions_kept_whole(case, display, program, ui):
    """A description of 49 characters in 59 bytes, and one of 350 characters
    written by hand: Edit card, OK with nothing changed, OK in the list, Exit.
    The file holds both as they were, byte for byte."""
    accented = "Crédit Mutuel & <Visa> Ünïcødé Ørsted Žluťoučký 1"
    assert len(accented) == 49 and len(accented.encode("utf-8")) == 59
    long_one = ("Cañón 日 " * 44)[:349] + "!"
    Settings(
        run_type=1,
        cards=[due_card(65, as_stored(accented)), due_card(66, as_stored(long_one))],
        position=(100, 80),
    ).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    list_editor = ui.open_list_editor(main)
    editor = ui.edit_first_card(list_editor)
    display.key(editor, "Return")
    display.wait_hidden(editor)
    ui.press(list_editor, "list_editor", "IDOK")
    display.wait_hidden(list_editor)
    ui.main_button(main, "Exit")
    program.wait_exit()
    assert ini_value(case.ini, "65", "Description") == as_stored(accented)
    assert ini_value(case.ini, "66", "Description") == as_stored(long_one)
