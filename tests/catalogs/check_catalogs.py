#!/usr/bin/env python3
"""The translations are complete and sound.

For every res/po/<language>.po: msgfmt --check is clean; every text the
sources mark (the template res/po/make-pot.sh writes from them now) has a
translation that is neither empty nor fuzzy, and the catalog holds no text the
sources no longer have; each translation keeps the placeholders (%1, %2, ...)
and the one mnemonic (&) of its source; the date pattern names day, month and
year once each; and the card editor's label names the date form the field
reads (the pattern spelled with the language's letters).
"""
import pathlib
import re
import subprocess
import sys

SOURCE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
PO_FOLDER = SOURCE / "res" / "po"
DATE_PATTERN = "%m/%d/%Y"
LABEL_WITH_FORM = "Last date paid (mm/dd/yyyy)"


def unquote(text):
    return bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def read_catalog(text):
    """The entries of a .po text: {msgid: (msgstr, fuzzy)}, the header left out."""
    entries = {}
    for block in re.split(r"\n\s*\n", text):
        fuzzy = any(line.startswith("#,") and "fuzzy" in line for line in block.splitlines())
        fields, current = {}, None
        for line in block.splitlines():
            match = re.match(r'^(msgid|msgstr) (".*")$', line)
            if match:
                current = match.group(1)
                fields[current] = unquote(match.group(2)[1:-1])
            elif line.startswith('"') and current:
                fields[current] += unquote(line[1:-1])
        if fields.get("msgid"):
            entries[fields["msgid"]] = (fields.get("msgstr", ""), fuzzy)
    return entries


def placeholders(text):
    return sorted(re.findall(r"%[1-9]", text))


def mnemonics(text):
    return len(re.findall(r"&(?!&)", text))


def date_hint(pattern, letters):
    return (
        pattern.replace("%d", letters["dd"])
        .replace("%m", letters["mm"])
        .replace("%Y", letters["yyyy"])
    )


def check(language, po, sources):
    faults = []
    result = subprocess.run(
        ["msgfmt", "--check", "-o", "/dev/null", str(po)], capture_output=True, text=True
    )
    if result.returncode != 0 or result.stderr.strip():
        faults.append(f"msgfmt --check: {result.stderr.strip()}")
    catalog = read_catalog(po.read_text(encoding="utf-8"))
    for english in sources:
        if english not in catalog:
            faults.append(f"not translated: {english!r}")
            continue
        translated, fuzzy = catalog[english]
        if not translated or fuzzy:
            faults.append(f"{'fuzzy' if fuzzy else 'empty'} translation: {english!r}")
            continue
        if placeholders(translated) != placeholders(english):
            faults.append(f"placeholders differ: {english!r} -> {translated!r}")
        if mnemonics(english) != mnemonics(translated):
            faults.append(f"mnemonic (&) differs: {english!r} -> {translated!r}")
    for english in catalog:
        if english not in sources:
            faults.append(f"no longer in the sources: {english!r}")
    pattern = catalog.get(DATE_PATTERN, ("", False))[0]
    if sorted(re.findall(r"%[a-zA-Z]", pattern)) != ["%Y", "%d", "%m"]:
        faults.append(f"the date pattern {pattern!r} must hold %d, %m and %Y once each")
    else:
        letters = {key: catalog.get(key, (key, False))[0] or key for key in ("dd", "mm", "yyyy")}
        hint = date_hint(pattern, letters)
        label = catalog.get(LABEL_WITH_FORM, ("", False))[0]
        if hint not in label:
            faults.append(f"the card editor's label {label!r} does not name the form {hint!r}")
    return faults


def main():
    template = subprocess.run(
        [str(PO_FOLDER / "make-pot.sh")], capture_output=True, text=True, check=True
    ).stdout
    sources = read_catalog(template)
    if DATE_PATTERN not in sources or LABEL_WITH_FORM not in sources:
        print("the sources no longer mark the date pattern or the card editor's label")
        return 1
    catalogs = sorted(PO_FOLDER.glob("*.po"))
    if not catalogs:
        print(f"no catalogs in {PO_FOLDER}")
        return 1
    failed = False
    for po in catalogs:
        faults = check(po.stem, po, sources)
        print(f"{po.stem}: {len(sources)} texts, " + ("complete" if not faults else "faults:"))
        for fault in faults:
            print(f"  {fault}")
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
