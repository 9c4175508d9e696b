"""The program in the user's language: started under LANG=de_DE.UTF-8 (and
French, Spanish), its main window's buttons and a card's dates read over
AT-SPI in that language, the tray item's tooltip and menu as a host reads
them in German, and English when the language's locale is not on the system.
The locales are generated once into a folder of the build's own (localedef,
LOCPATH), so the system's own list stays as it is. The program's
clock starts at Tuesday 2024-03-05 09:30:00 UTC (CLOCK)."""

import os
import shutil
import subprocess
import tempfile
from pathlib import Path

import pytest

from harness import CLOCK, Settings, due_card, overdue_card
from harness.screen_reader import Accessible, find, readings
from test_tray_hosts import menu_entries
from test_tray_icon import wait_item

LANGUAGES = {
    "de_DE.UTF-8": (
        ["Bearbeiten", "Beenden", "Abbrechen", "Optionen", "Hilfe", "Bezahlt"],
        "ÜBERFÄLLIG, fällig am 02.03.2024, zuletzt bezahlt Nie",
    ),
    "fr_FR.UTF-8": (
        ["Modifier", "Quitter", "Annuler", "Options", "Aide", "Payé"],
        "EN RETARD, échéance 02/03/2024, dernier paiement Jamais",
    ),
    "es_ES.UTF-8": (
        ["Editar", "Salir", "Cancelar", "Opciones", "Ayuda", "Pagada"],
        "VENCIDA, vence el 02/03/2024, último pago Nunca",
    ),
}
ENGLISH = (
    ["Add / Edit", "Exit", "Cancel", "Options", "Help", "Mark Paid"],
    "OVERDUE, due 03/02/2024, last paid Never",
)


@pytest.fixture(scope="session")
def locales(build_dir):
    """A folder for LOCPATH with the three languages' locales, kept in the
    build folder so that only the first case makes them (20-60 s each). The
    folder is named after the C library, whose version the compiled files
    must match; each locale is made aside and renamed into place, so cases
    run side by side never see a half-made one."""
    folder = build_dir / "e2e-locales" / os.confstr("CS_GNU_LIBC_VERSION").replace(" ", "-")
    folder.mkdir(parents=True, exist_ok=True)
    for name in LANGUAGES:
        if (folder / name / "LC_CTYPE").exists():
            continue
        making = Path(tempfile.mkdtemp(prefix=f".{name}.", dir=folder))
        subprocess.run(
            ["localedef", "-i", name.split(".")[0], "-f", "UTF-8", str(making / name)],
            check=True,
            capture_output=True,
        )
        try:
            os.rename(making / name, folder / name)
        except OSError:  # another case made it meanwhile
            if not (folder / name / "LC_CTYPE").exists():
                raise
        shutil.rmtree(making)
    return folder


def shown(case, program, env):
    """The main window's push buttons and the card's state, as read."""
    Settings(run_type=1, cards=[overdue_card(65, "Store card")]).write(case.app_dir)
    program.start(CLOCK, env=env)
    program.main_window()
    window = Accessible(case, program).window("Duedatekeeper")
    buttons = [b["name"] for b in find(window, "push button")]
    states = [n["description"] for n in find(window, "panel") if n["name"] == "Store card"]
    return buttons, states, window


@pytest.mark.parametrize("language", sorted(LANGUAGES))
def test_the_window_speaks_the_language(case, display, program, accessibility, locales, language):
    env = {"LANG": language, "LC_ALL": "", "LOCPATH": str(locales)}
    buttons, states, window = shown(case, program, env)
    expected_buttons, expected_state = LANGUAGES[language]
    assert sorted(buttons) == sorted(expected_buttons), readings(window)
    assert states == [expected_state], readings(window)


@pytest.mark.parametrize(
    "environment",
    [
        # The German locale is not where the system looks for it.
        {"LANG": "de_DE.UTF-8", "LC_ALL": "", "LOCPATH": "/nonexistent"},
        # LC_ALL is the C locale: it wins over LANG.
        {"LANG": "de_DE.UTF-8", "LC_ALL": "C.UTF-8"},
        # A language the program has no catalog for.
        {"LANG": "xx_YY.UTF-8", "LC_ALL": ""},
    ],
    ids=["no_locale", "lc_all_c", "unknown"],
)
def test_english_fallback(case, display, program, accessibility, environment):
    """English where the language cannot be had (a case's name is kept short:
    its bus sockets' paths hold it)."""
    buttons, states, window = shown(case, program, environment)
    assert sorted(buttons) == sorted(ENGLISH[0]), readings(window)
    assert states == [ENGLISH[1]], readings(window)


def test_the_tray_item_speaks_german(case, display, program, session_bus, watcher, locales):
    """What a tray host reads of the item: the tooltip's card line and the
    menu's entries, in German."""
    Settings(run_type=2, cards=[due_card(65, "Store card")]).write(case.app_dir)
    program.start(CLOCK, env={"LANG": "de_DE.UTF-8", "LC_ALL": "", "LOCPATH": str(locales)})
    item = wait_item(program, watcher)
    program.main_window()
    tip = watcher.property(item, "ToolTip")
    assert tip[3] == "Store card: FÄLLIG: 15 Tage", f"tooltip {tip}"
    _menu, entries = menu_entries(session_bus, item)
    assert [label for _id, label in entries] == ["Duedatekeeper öffnen", "Beenden"]
