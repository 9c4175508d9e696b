"""The program under a real window manager (openbox unless a case says
otherwise), as users meet it: whole windows, kept positions, the keyboard
after nested windows close, a HiDPI screen."""

import pytest

from harness import CLOCK, Settings, due_card, ini_value, wait_until
from harness import pictures

# The GTK theme's window background, beside the badges.
THEME_BACKGROUND = (246, 245, 244)


def due_cards(count):
    return [due_card(65 + i, f"Card {i + 1}") for i in range(count)]


def expect_whole_button_row(display, window):
    """The button row stands whole inside the client area: in the window's
    picture the lowest drawn line in the middle column (the buttons' bottom
    edge) leaves a gap above the bottom of the client area, and five buttons
    stand along it."""
    picture = display.picture(window)
    bottom = pictures.button_row_bottom(picture)
    assert bottom is not None, "nothing drawn in the window"
    gap = picture.height - 1 - bottom
    assert 3 <= gap <= 40, (
        f"the buttons' bottom edge is {gap} pixels above the client area's "
        f"(window {picture.width}x{picture.height})"
    )
    centres = pictures.button_centres(picture)
    assert len(centres) == 5, f"found buttons at {centres}, not 5"
    # A button's top edge stands as far above its centre as its bottom edge
    # below: a row cut by the client area's bottom shows only its top part,
    # whose lowest drawn line is taken for the bottom edge.
    tops = [2 * y - bottom for _, y in centres]
    assert min(tops) >= 3, (
        f"the buttons' top edges would stand at {tops}: the row is cut "
        f"(window {picture.width}x{picture.height})"
    )


def expect_stored_position(case, x, y):
    stored = (ini_value(case.ini, "Summary", "X"), ini_value(case.ini, "Summary", "Y"))
    assert stored == (str(x), str(y)), f"stored {stored}, not {x}, {y}"


@pytest.mark.parametrize(
    "count",
    [
        1,
        3,
        20,
        pytest.param(
            3, id="xfwm4-3", marks=[pytest.mark.display(wm="xfwm4"), pytest.mark.desktop_host]
        ),
    ],
)
def test_layout(case, display, program, count):
    """N due cards stored at 300,200. The whole button row shows; where the
    grid fits there, the frame stands at 300,200 and Exit (Enter, no button
    focused) leaves X and Y as they were."""
    Settings(run_type=1, cards=due_cards(count), position=(300, 200)).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    display.wait_settled(main)
    display.save_screenshot("main-window")
    expect_whole_button_row(display, main)
    frame = display.geometry(main)
    if count <= 3:
        assert (frame.frame_x, frame.frame_y) == (300, 200), f"the frame opened at {frame}"
    display.key(main, "Return")
    assert program.wait_exit() == 0
    expect_stored_position(case, frame.frame_x, frame.frame_y)


def test_moved(case, display, program):
    """Moved by the user, the window's new place is what Exit stores."""
    Settings(run_type=1, cards=due_cards(3), position=(300, 200)).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    display.move(main, 520, 330)
    frame = wait_until(
        lambda: (lambda g: (g.frame_x, g.frame_y) != (300, 200) and g)(display.geometry(main)),
        what="the window to move",
    )
    display.key(main, "Return")
    program.wait_exit()
    expect_stored_position(case, frame.frame_x, frame.frame_y)


def test_no_cards_answered_no(case, display, program, ui, tray):
    """No settings file (run type 2 when nothing is stored); No to the first
    question leaves a window whose buttons show."""
    program.start(CLOCK)
    program.wait_window("^Warning$")
    display.save_screenshot("no-cards-question")
    answer_no_and_expect_whole_buttons(display, program, ui)


def answer_no_and_expect_whole_buttons(display, program, ui):
    """No to the first question; the empty main window shows its whole
    button row, and Escape leaves."""
    ui.answer("^Warning$", "no")
    main = program.main_window()
    display.wait_settled(main)
    display.save_screenshot("empty-main-window")
    expect_whole_button_row(display, main)
    display.type_keys("Escape")
    program.wait_exit()


def test_window_manager_answers_late(case, display, program, ui, tray):
    """The window manager says how large the main window's frame is only after
    the program stopped waiting for it (the manager stopped meanwhile, as a
    loaded machine can leave it): the window still shows its whole button row
    once the manager goes on."""
    with display.window_manager_stopped():
        program.start(CLOCK)
        # The first question comes once the main window is made and has
        # stopped waiting; the stopped manager does not show it yet.
        program.wait_window("^Warning$", visible=False)
    answer_no_and_expect_whole_buttons(display, program, ui)


def wait_focus(display, window):
    """The keyboard focus comes back to the window by itself."""
    wait_until(lambda: display.focused_within(window), what=f"the focus back in window {window}")


def test_escape_after_exit_question(case, display, program, tray):
    """Keys typed after a nested window closed reach the window underneath at
    once, with no click or activation in between."""
    Settings(run_type=2, cards=due_cards(1)).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    display.key(main, "Return")
    box = program.wait_window("^Please confirm$")
    display.save_screenshot("exit-question")
    display.type_keys("Escape")  # No
    display.wait_hidden(box)
    wait_focus(display, main)
    assert display.visible(main), "No to the Exit question closed the window"
    display.type_keys("Escape")  # Cancel: nothing changed, so no question
    assert program.wait_exit() == 0


def test_escape_after_options(case, display, program, ui):
    Settings(run_type=1, cards=due_cards(1)).write(case.app_dir)
    program.start(CLOCK)
    main = program.main_window()
    options = ui.open_options(main)
    display.save_screenshot("options")
    display.type_keys("Escape")
    display.wait_hidden(options)
    wait_focus(display, main)
    display.type_keys("Escape")
    program.wait_exit()


def test_list_editor_keys(case, display, program, ui):
    """In the list editor: the card editor closed with Escape, then Escape
    closes the list editor; Shift+Tab twice to "Add new card" and Enter opens
    the card editor."""
    Settings(run_type=1, cards=due_cards(2)).write(case.app_dir)
    case.keep_settings()
    program.start(CLOCK)
    main = program.main_window()
    list_editor = ui.open_list_editor(main)
    display.save_screenshot("list-editor")
    editor = ui.edit_first_card(list_editor)
    display.save_screenshot("card-editor")
    display.type_keys("Escape")
    display.wait_hidden(editor)
    wait_focus(display, list_editor)
    # "Edit card" has the focus again: Shift+Tab goes back up the buttons as
    # they stand, over "Delete card" to "Add new card".
    display.type_keys("shift+Tab", "shift+Tab", "Return")
    editor = program.wait_window("^Add a new card$")
    display.save_screenshot("card-editor-add")
    wait_focus(display, editor)
    display.type_keys("Escape")
    display.wait_hidden(editor)
    wait_focus(display, list_editor)
    assert display.visible(list_editor), "Cancel in the card editor closed the list editor"
    display.type_keys("Escape")
    display.wait_hidden(list_editor)
    wait_focus(display, main)
    display.type_keys("Escape")  # nothing was changed: Cancel ends the program at once
    program.wait_exit()
    case.expect_nothing_written()


@pytest.mark.display(size="1366x768")
@pytest.mark.parametrize("count", [8, 20])
def test_scale_two(case, display, program, constants, count):
    """GDK_SCALE=2 on a 1366 x 768 screen (683 x 384 in the window's units,
    where no grid of 8 or 20 panels fits): the whole window stays on the
    screen with its buttons, and badges are drawn at the screen's scale, in
    their exact colour with a two-pixel black frame."""
    Settings(run_type=1, cards=due_cards(count)).write(case.app_dir)
    program.start(CLOCK, env={"GDK_SCALE": "2"})
    main = program.main_window()
    picture = display.wait_settled(main)
    display.save_screenshot("scale-two")
    g = display.geometry(main)
    assert (
        g.frame_x >= 0 and g.frame_y >= 0 and g.x + g.width <= 1366 and g.y + g.height <= 768
    ), f"the window ({g}) leaves the 1366x768 screen"
    expect_whole_button_row(display, main)
    # The badge of panel 0, at twice its size in the window's picture (and
    # the margin with it): along its middle line up to its middle, the
    # frame's left edge is two black pixels with its yellow inside after
    # them; down a column a quarter into it, the top edge likewise.
    margin = pictures.grid_margin(picture)
    assert margin is not None, "no card panel at the left of the window"
    left, top, right, bottom = constants.badge
    middle_x, middle_y = margin + left + right, margin + top + bottom
    quarter_x = margin + 2 * left + (right - left) // 2
    black, yellow = constants.badge_colours["frame"], constants.badge_colours["due"]
    line = pictures.row(picture, middle_y, 0, middle_x)
    assert pictures.contains(
        line, [THEME_BACKGROUND, black, black, yellow, yellow]
    ), f"no badge edge of two black pixels before yellow along the line: {line}"
    down = pictures.column(picture, quarter_x, 0, middle_y)
    assert pictures.contains(
        down, [black, black, yellow, yellow]
    ), "no badge edge of two black pixels before yellow down the column"
    display.key(main, "Escape")
    program.wait_exit()
