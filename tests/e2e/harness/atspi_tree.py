"""What a screen reader reads of a program, over AT-SPI.

Run in a process of its own with the case's environment (the accessibility
bus is found through the case's session bus):

    python3 atspi_tree.py PID

prints, as JSON, the windows of the program with that process ID: each
object's role, name, description, states and its label and description
relations (as the names of their targets), children in order."""

import json
import sys

import pyatspi

RELATIONS = {
    pyatspi.RELATION_LABELLED_BY: "labelled-by",
    pyatspi.RELATION_LABEL_FOR: "label-for",
    pyatspi.RELATION_DESCRIBED_BY: "described-by",
}
STATES = {
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_ENABLED: "enabled",
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_SELECTED: "selected",
}


def node(accessible, depth=0):
    states = accessible.getState()
    relations = {}
    for relation in accessible.getRelationSet():
        kind = RELATIONS.get(relation.getRelationType())
        if kind:
            relations[kind] = [relation.getTarget(i).name for i in range(relation.getNTargets())]
    children = []
    if depth < 40:
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is not None:
                children.append(node(child, depth + 1))
    text = ""
    try:
        editable = accessible.queryText()
        text = editable.getText(0, editable.characterCount)
    except NotImplementedError:
        pass
    return {
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "description": accessible.description,
        "text": text,
        "states": [name for state, name in STATES.items() if states.contains(state)],
        "relations": relations,
        "children": children,
    }


def parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except (OSError, ValueError, IndexError):
        return None


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    windows = []
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None:
            continue
        try:
            owner = application.get_process_id()
            # The program itself, or the window process its starter runs.
            if pid not in (owner, parent_of(owner)):
                continue
        except Exception:  # an application that went away meanwhile
            continue
        windows.extend(node(application)["children"])
    json.dump(windows, sys.stdout)


if __name__ == "__main__":
    main()
