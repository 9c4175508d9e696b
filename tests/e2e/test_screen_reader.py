"""What a blind user hears: Orca, the GNOME screen reader, runs on the case's
accessibility bus with its speech written to its log (harness/speech.py),
and the program is worked with the keys alone. Each case is a window and a
row of steps, keys typed and the words Orca must say after them; each step
waits for its words, so the next keys go where the reader says the focus
is. The program's clock starts at Tuesday 2024-03-05 09:30:00 UTC (CLOCK).
What Orca said is kept as the artifact orca-said.txt."""

import pytest

from harness import CLOCK, Settings, due_card, overdue_card
from harness.speech import ScreenReader

TWO_CARDS = Settings(
    run_type=1, cards=[overdue_card(65, "Store card"), due_card(66, "Travel rewards")]
)
ONE_CARD = Settings(run_type=1, cards=[overdue_card(65, "Store card")])


def keys(*names):
    return ("keys", names)


def text(words):
    return ("text", words)


CASES = [
    pytest.param(
        Settings(run_type=1, cards=[]),
        [
            ((), ["Warning", "You have no credit cards yet"]),
        ],
        id="first_start",
    ),
    pytest.param(
        TWO_CARDS,
        [
            ((), ["Duedatekeeper", "2 cards need attention"]),
            ((keys("Tab"),), ["Mark Paid", "Store card: OVERDUE, due 03/02/2024, last paid Never"]),
            ((keys("Tab"),), ["Mark Paid", "Travel rewards: DUE in 15 days"]),
            ((keys("space"),), ["Travel rewards: OK, due"]),
            ((keys("Escape"),), ["Are you sure you want to cancel?"]),
        ],
        id="main_window",
    ),
    pytest.param(
        ONE_CARD,
        [
            ((), ["1 card needs attention"]),
            ((keys("Tab", "Tab"),), ["Add / Edit"]),
            ((keys("Return"),), ["Edit Credit Cards"]),
            ((keys("Tab", "Tab", "Tab"),), ["Add new card"]),
            ((keys("Return"),), ["Add a new card", "Description"]),
            (
                (text("Visa"), keys("Tab"), text("45"), keys("Return")),
                ["The closing day must be between 1 and 31."],
            ),
        ],
        id="range_message",
    ),
]


@pytest.mark.parametrize("stored, steps", CASES)
def test_reader_says(case, display, accessibility, program, stored, steps):
    orca = ScreenReader(case)
    if stored:
        stored.write(case.app_dir)
    heard = []
    try:
        program.start(CLOCK)
        for actions, words in steps:
            orca.mark()
            for kind, what in actions:
                if kind == "keys":
                    display.type_keys(*what)
                else:
                    display.type_text(what)
            typed = " ".join(str(what) for _, what in actions) or "(start)"
            heard.append(f"{typed}: {orca.wait_said(*words)}")
    finally:
        case.artifact("orca-said.txt").write_text("\n".join(heard + ["", "all:"] + orca.all_said()))
        orca.keep_log(case.artifact("orca-debug.txt"))
