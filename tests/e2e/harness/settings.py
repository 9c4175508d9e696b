"""The settings file (Duedatekeeper.ini): the one builder every case writes
it with, and its reader.

    Settings(run_type=2, cards=[paid_card(65)]).write(folder)
    Settings(run_type=1, cards=[due_card(66)], position=(200, 100))

The file is 8-bit text (Latin-1): a description may hold "Café".
"""

from dataclasses import dataclass, field
from datetime import datetime, timezone

FILE_NAME = "Duedatekeeper.ini"
ENCODING = "latin-1"


def epoch(moment):
    """'YYYY-MM-DD HH:MM:SS' in UTC as seconds since 1970."""
    when = datetime.strptime(moment, "%Y-%m-%d %H:%M:%S")
    return int(when.replace(tzinfo=timezone.utc).timestamp())


@dataclass
class Card:
    id: int
    description: str
    closing_day: int
    due_day: int
    last_paid: int | None = 0  # None: no LastPaid key

    def section(self):
        keys = [
            ("Description", self.description),
            ("ClosingDay", self.closing_day),
            ("DueDay", self.due_day),
        ]
        if self.last_paid is not None:
            keys.append(("LastPaid", self.last_paid))
        return (str(self.id), keys)


# Cards by their state on Tuesday 2024-03-05 (the tests' usual clock).
def paid_card(id, description="Home hardware card"):
    """Closed on 03/03, paid on 03/03 at 10:00."""
    return Card(id, description, 3, 28, 1709460000)


def due_card(id, description="Travel rewards"):
    """Closed on 03/01, last paid 02/01, due on 03/20: "DUE in 15 days"."""
    return Card(id, description, 1, 20, 1706745600)


def overdue_card(id, description="Store card"):
    """Closed on 02/17, due on 03/02, never paid."""
    return Card(id, description, 17, 2, 0)


def closes_on_the_6th_card(id, description="Fuel card"):
    """Paid on 03/01 at 12:00; it closes on the 6th and is due on the 25th:
    nothing due on the 5th, "DUE in 19 days" from the 6th."""
    return Card(id, description, 6, 25, 1709294400)


@dataclass
class Settings:
    run_type: int | None = 1
    cards: list = field(default_factory=list)
    position: tuple | None = None  # the window's X, Y
    position_first: bool = False  # X and Y before the CardN keys
    summary_tail: list = field(default_factory=list)  # more (key, value) pairs, in order

    def sections(self):
        summary = []
        if self.run_type is not None:
            summary.append(("RunType", self.run_type))
        summary.append(("NCards", len(self.cards)))
        slots = [(f"Card{i}", card.id) for i, card in enumerate(self.cards)]
        position = [("X", self.position[0]), ("Y", self.position[1])] if self.position else []
        summary += position + slots if self.position_first else slots + position
        summary += self.summary_tail
        return [("Summary", summary)] + [card.section() for card in self.cards]

    def text(self):
        return ini_text(self.sections())

    def write(self, folder):
        path = folder / FILE_NAME
        path.write_bytes(self.text().encode(ENCODING))
        return path


def ini_text(sections):
    """[(section, [(key, value)...])...] as the file's text."""
    lines = []
    for name, keys in sections:
        lines.append(f"[{name}]")
        lines += [f"{key}={value}" for key, value in keys]
    return "\n".join(lines) + "\n"


def read_text(path):
    return path.read_bytes().decode(ENCODING)


def read_ini(path):
    """The file as {section: {key: value}}, values as text."""
    sections, current = {}, None
    for line in read_text(path).splitlines():
        if line.startswith("["):
            current = sections.setdefault(line[1 : line.index("]")], {})
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.setdefault(key, value)
    return sections


def ini_value(path, section, key):
    """One value of the file, or None."""
    return read_ini(path).get(section, {}).get(key)
