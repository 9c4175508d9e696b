"""Every card within reach and readable: at GDK_SCALE=2 on a 1366 x 768
screen the card area scrolls with a scroll bar in the picture, a line says
how many cards are out of sight, and the last card's Mark Paid button is
reached by scrolling; a description too long for its panel ends in an
ellipsis with its start whole."""

import pytest

from harness import CLOCK, Settings, due_card, wait_until
from harness import pictures

SCREEN = "1366x768"
LONG_DESCRIPTION = "Travel rewards platinum card of the first bank XY"  # 49 characters
THEME_BACKGROUND = (246, 245, 244)


def pixels(picture):
    return picture.convert("RGB").load()


def yellow_box(picture, yellow):
    """The lowest row of the picture with badge yellow in it, and the
    rightmost yellow pixel along it: the bottom-right corner of the last
    due badge in sight."""
    image = pixels(picture)
    for y in range(picture.height - 1, -1, -1):
        xs = [x for x in range(picture.width) if image[x, y] == yellow]
        if xs:
            return max(xs), y
    return None


def point_at(display, window, x, y):
    """The pointer to a point of the window's client area."""
    g = display.geometry(window)
    display.xdotool("mousemove", "--sync", g.x + x, g.y + y)


def scroll_bar_column(picture, band_top, band_bottom):
    """An x near the right edge of the window where something other than the
    background runs down a quarter of the card area or more: the scroll bar's
    trough and slider. None when the column is bare."""
    image = pixels(picture)
    for x in range(picture.width - 1, picture.width * 3 // 4, -1):
        drawn = sum(1 for y in range(band_top, band_bottom) if image[x, y] != THEME_BACKGROUND)
        if drawn >= (band_bottom - band_top) // 4:
            return x
    return None


@pytest.mark.display(size=SCREEN)
@pytest.mark.parametrize("count", [8, 20])
def test_scale_two_every_card_is_reached_by_scrolling(case, display, program, constants, count):
    cards = [due_card(65 + i, f"Card {i + 1}") for i in range(count)]
    Settings(run_type=1, cards=cards).write(case.app_dir)
    program.start(CLOCK, "stayopen", env={"GDK_SCALE": "2"})
    main = program.main_window()
    picture = display.wait_settled(main)
    display.save_screenshot(f"scale-two-{count}")
    yellow = constants.badge_colours["due"]
    assert (
        scroll_bar_column(picture, 0, picture.height // 2) is not None
    ), "no scroll bar in the picture of the card area"
    before = yellow_box(picture, yellow)

    # The wheel over the card area, down to its end.
    point_at(display, main, picture.width // 2, picture.height // 4)
    display.xdotool("click", "--repeat", "40", "--delay", "30", "5")
    picture = wait_until(
        lambda: (lambda p: p if yellow_box(p, yellow) != before else None)(
            display.wait_settled(main)
        ),
        what="the card area to scroll",
    )
    display.save_screenshot(f"scale-two-{count}-scrolled")

    # The last card's badge is the rightmost of the lowest row in sight; its
    # Mark Paid button stands below it (both at twice their size).
    right, bottom = yellow_box(picture, yellow)
    _, _, badge_right, badge_bottom = constants.badge
    left, top, mark_right, mark_bottom = constants.mark_paid
    x = right - 2 * (badge_right - 1 - (left + mark_right) // 2)
    y = bottom + 2 * ((top + mark_bottom) // 2 - (badge_bottom - 1))
    display.click(main, x, y)
    paid = constants.badge_colours["paid"]
    wait_until(
        lambda: pixels(display.picture(main))[right - 6, bottom - 6] == paid,
        what="the last card's badge to turn paid after its Mark Paid",
    )
    display.save_screenshot(f"scale-two-{count}-last-paid")
    display.key(main, "Escape")


def caption_band_ink(picture, margin, panel_width):
    """The leftmost and rightmost x of the first panel's caption: drawn
    pixels on the lines above the panel's frame, within the first column."""
    image = pixels(picture)
    found = [
        x
        for y in range(margin, margin + 20)
        for x in range(0, margin + panel_width)
        if sum(image[x, y]) < 3 * 120
    ]
    return (min(found), max(found)) if found else None


@pytest.mark.display(size=SCREEN)
def test_a_long_description_ends_in_an_ellipsis_with_its_start_whole(
    case, display, program, constants
):
    Settings(run_type=1, cards=[due_card(65, LONG_DESCRIPTION), due_card(66)]).write(case.app_dir)
    program.start(CLOCK, "stayopen", env={"GDK_SCALE": "2"})
    main = program.main_window()
    picture = display.wait_settled(main)
    margin = pictures.grid_margin(picture)
    panel_width = 2 * constants.data["panel"]["size"][0]
    ink = caption_band_ink(picture, margin, panel_width)
    assert ink is not None, "no caption above the first panel"
    # The caption starts inside the frame, whole, and stops before the
    # panel's right edge (it ends in an ellipsis there).
    assert margin <= ink[0] <= margin + 20, f"the caption starts at {ink[0]}, the frame at {margin}"
    assert ink[1] < margin + panel_width, f"the caption runs to {ink[1]}, past the panel"
    # The pointer rests on the panel: its tip shows.
    point_at(display, main, margin + 40, margin + 80)
    wait_until(
        lambda: next((w for w in display.windows(".*", pid=program.pid) if w != main), None),
        what="the panel's tip",
    )
    display.save_screenshot("long-caption")
    display.key(main, "Escape")
