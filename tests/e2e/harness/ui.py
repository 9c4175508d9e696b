"""The program's windows as a user works them: the main window's buttons and
card panels, message boxes, and the dialogs' controls found from their
templates."""

from . import pictures
from .program import CLOCK, MAIN_TITLE
from .settings import Settings, due_card, paid_card
from .waiting import holds_for, wait_until


class Ui:
    def __init__(self, case, display, program, constants):
        self.case, self.display, self.program, self.constants = case, display, program, constants

    # ------------------------------------------------------------ buttons by picture

    def button_centres(self, window):
        """Found once the window has been drawn and holds still: a row found
        while the window is still being laid out is clicked beside."""
        return pictures.button_centres(self.display.wait_settled(window))

    def click_button(self, window, index, count):
        """Clicks the index-th (from 1) of the count buttons in the window's
        bottom row, found in a picture of it."""
        centres = self.button_centres(window)
        assert len(centres) == count, f"found buttons at {centres}, not {count}"
        self.display.click(window, *centres[index - 1])

    def main_button(self, main, name):
        """Clicks one of the main window's five buttons by its name."""
        index = ["Add / Edit", "Exit", "Cancel", "Options", "Help"].index(name) + 1
        self.click_button(main, index, 5)

    def answer(self, title, reply, other_than=None):
        """Answers the message box titled so: Enter presses the default button
        (Yes in a question), Alt+N the No button."""
        box = self.program.wait_window(title, other_than)
        self.display.key(box, "Return" if reply == "yes" else "alt+n")
        self.display.wait_hidden(box)

    # ------------------------------------------------------------ card panels

    def panel_origin(self, margin, index, columns=2):
        """Top-left corner of panel index in the client area: panels stand on a
        grid, left to right, then top to bottom, from the grid's margin."""
        pitch_x, pitch_y = self.constants.pitch
        return margin + pitch_x * (index % columns), margin + pitch_y * (index // columns)

    def grid_margin(self, main):
        margin = pictures.grid_margin(self.display.picture(main))
        assert margin is not None, "no card panel at the left of the window"
        return margin

    def mark_paid(self, main, index, columns=2):
        """A click in the middle of panel index's Mark Paid button."""
        x, y = self.panel_origin(self.grid_margin(main), index, columns)
        left, top, right, bottom = self.constants.mark_paid
        self.display.click(main, x + (left + right) // 2, y + (top + bottom) // 2)

    def badge_colour(self, main, index, columns=2):
        """The colour inside panel index's badge, on the screen (None while no
        panel is drawn)."""
        picture = self.display.picture(main)
        margin = pictures.grid_margin(picture)
        if margin is None:
            return None
        x, y = self.panel_origin(margin, index, columns)
        left, top, _, _ = self.constants.badge
        return picture.getpixel((x + left + 3, y + top + 3))

    def expect_badge(self, main, index, state, columns=2):
        """Panel index's badge comes to show the colour of state ("paid",
        "due" or "overdue")."""
        colour = self.constants.badge_colours[state]
        wait_until(
            lambda: self.badge_colour(main, index, columns) == colour,
            what=lambda: f"panel {index} to show {state} {colour}, "
            f"not {self.badge_colour(main, index, columns)}",
        )

    def start_and_mark_paid(self, position=None):
        """Starts the program at CLOCK on one due card in run type 1 (the
        folder kept with keep_settings); Mark Paid turns its yellow badge
        green. Returns the main window."""
        Settings(run_type=1, cards=[due_card(66)], position=position).write(self.case.app_dir)
        self.case.keep_settings()
        self.program.start(CLOCK)
        main = self.program.main_window()
        self.expect_badge(main, 0, "due")
        self.mark_paid(main, 0)
        self.expect_badge(main, 0, "paid")
        return main

    def expect_no_tray_path(self):
        """With no notification area, run type 2 with nothing due says so and
        keeps its window where the user can get it back (minimised) rather
        than hiding it; Escape then ends the program."""
        Settings(run_type=2, cards=[paid_card(65)]).write(self.case.app_dir)
        self.program.start(CLOCK)
        # The box comes once the start has waited a while for a tray.
        main = self.program.wait_window(MAIN_TITLE, visible=False)
        box = self.program.wait_window(MAIN_TITLE, other_than=main)
        self.display.save_screenshot("no-tray-message")
        self.display.key(box, "Return")
        self.display.wait_hidden(box)
        # Minimised, not hidden: the window manager shows it as an icon.
        holds_for(
            lambda: self.display.iconic(main) or self.display.visible(main),
            2,
            "without a notification area the window was hidden",
        )
        self.display.key(main, "Escape")
        self.program.wait_exit()

    # ------------------------------------------------------------ dialogs by template

    def template_click(self, window, template, x, y):
        """A click at dialog units x, y of a dialog made from template (by
        name: "list_editor", "card_editor", "options")."""
        t = self.constants.templates[template]
        self.display.click(window, *t.to_pixels(self.display.geometry(window), x, y))

    def press(self, window, template, control):
        """A click in the middle of a control (a push button, a radio button)."""
        left, top, right, bottom = self.constants.templates[template].control(control)
        self.template_click(window, template, (left + right) // 2, (top + bottom) // 2)

    def type_into(self, window, template, control, text):
        """Clicks into the middle of an edit and replaces its text, as a user
        would."""
        self.display.activate(window)
        self.press(window, template, control)
        self.display.type_keys("ctrl+a", "BackSpace")
        self.display.type_text(text)

    def open_list_editor(self, main):
        self.main_button(main, "Add / Edit")
        return self.program.wait_window("^Edit Credit Cards$")

    def open_options(self, main):
        self.main_button(main, "Options")
        return self.program.wait_window("^Options$")

    def select_first_card(self, list_editor):
        """A click on the first entry of the list."""
        left, top, _, _ = self.constants.templates["list_editor"].control("IDC_CARD_LIST")
        self.template_click(list_editor, "list_editor", left + 25, top + 3)

    def edit_first_card(self, list_editor):
        """Opens the card editor on the first card of the list."""
        self.select_first_card(list_editor)
        self.press(list_editor, "list_editor", "IDC_EDIT_CARD")
        return self.program.wait_window("^Edit an existing card$")
