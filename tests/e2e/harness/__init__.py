"""The end-to-end harness: see conftest.py for how a case is written. What
the cases import, in one place."""

from .processes import has_open
from .program import CLOCK, MAIN_TITLE, START
from .settings import (
    Card,
    Settings,
    closes_on_the_6th_card,
    due_card,
    epoch,
    ini_text,
    ini_value,
    overdue_card,
    paid_card,
    read_ini,
    read_text,
)
from .waiting import TIMEOUT, TimedOut, holds_for, wait_until

__all__ = [
    "CLOCK",
    "MAIN_TITLE",
    "START",
    "Card",
    "Settings",
    "closes_on_the_6th_card",
    "due_card",
    "epoch",
    "ini_text",
    "ini_value",
    "overdue_card",
    "paid_card",
    "read_ini",
    "read_text",
    "TIMEOUT",
    "TimedOut",
    "has_open",
    "holds_for",
    "wait_until",
]
