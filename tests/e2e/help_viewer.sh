#!/usr/bin/env bash
# The help opens in xchm at its table of contents and at context topic 1050 (the
# Options dialog's page) after the help file has been installed somewhere else
# and the pages it was compiled from are gone.
#
#   help_viewer.sh OPEN_HELP HELP_FILE HELP_SOURCES ARTIFACTS
#
# OPEN_HELP calls the program's HtmlHelpA. What the viewer shows is compared
# with what xchm shows by itself for the same topics while a help file compiled
# from the same sources still has them in place: `xchm -c 1050` (xchm's own
# reading of the context number) and `xchm FILE` (the table of contents).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

open_help=$1
help_file=$2
help_sources=$3
e2e_begin help_viewer "$4"

VIEWER_PID=""
stop_viewer() {
    [ -n "$VIEWER_PID" ] && kill "$VIEWER_PID" 2>/dev/null
    local waited=0
    while [ -n "$VIEWER_PID" ] && kill -0 "$VIEWER_PID" 2>/dev/null && [ $waited -lt 50 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    VIEWER_PID=""
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ -n "$(viewer_window)" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the help viewer did not close"
        sleep 0.1
    done
}
viewer_window() { xdotool search --onlyvisible --name 'Duedatekeeper Help' 2>/dev/null | head -n 1; }

# The topic pane of the viewer: its right part without the status bar, where
# the page and its tab are shown.
capture_pane() {
    local out=$1 window=$2
    e2e_geometry "$window"
    local left=$((W_WIDTH * 40 / 100)) top=$((W_HEIGHT * 22 / 100))
    # From the window itself: wherever the window manager put it.
    import -window "$window" -crop "$((W_WIDTH - left - 10))x$((W_HEIGHT - top - 30))+$left+$top" \
        +repage "$out"
}

# Pixels of text and lines in a picture: a page that has been drawn has many.
ink() { convert "$1" -colorspace gray -threshold 50% -format '%[fx:round((1-mean)*w*h)]' info:; }

differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

same_picture() {
    local differ
    differ=$(differing_pixels "$1" "$2")
    [ "$differ" -eq 0 ] 2>/dev/null
}

# The same topic: the same picture, or nearly so at a quarter of its size.
# Under a window manager the viewer's panes stand a pixel or two apart from
# one start to the next; at a quarter size that changes about 1% of the
# pixels, another page or a page moved by its line height over 10%.
same_topic() {
    same_picture "$1" "$2" && return 0
    convert "$1" -resize 25% "$E2E_TMP/small-1.png"
    convert "$2" -resize 25% "$E2E_TMP/small-2.png"
    local total differ
    total=$(identify -format '%[fx:w*h]' "$E2E_TMP/small-1.png")
    differ=$(compare -metric AE -fuzz 20% "$E2E_TMP/small-1.png" "$E2E_TMP/small-2.png" null: 2>&1 | cut -d' ' -f1)
    [ "$differ" -ge 0 ] 2>/dev/null && [ $((differ * 100)) -lt $((total * 3)) ]
}

# capture_topic OUT: the viewer's topic once it has been drawn (some text on it,
# and the same in two pictures half a second apart).
capture_topic() {
    local out=$1 window previous=$E2E_TMP/previous.png
    e2e_wait_for "the help viewer" viewer_window
    window=$E2E_FOUND
    VIEWER_PID=$(xdotool getwindowpid "$window")
    local deadline=$((SECONDS + E2E_TIMEOUT))
    rm -f "$previous"
    while :; do
        sleep 0.5
        capture_pane "$out" "$window"
        if [ "$(ink "$out")" -gt 500 ] && [ -f "$previous" ] && same_picture "$previous" "$out"; then
            return 0
        fi
        cp "$out" "$previous"
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the help viewer did not settle"
    done
}

# expect_topic REFERENCE WHAT: the viewer comes to show what REFERENCE shows.
expect_topic() {
    local reference=$1 what=$2 window
    e2e_wait_for "the help viewer" viewer_window
    window=$E2E_FOUND
    VIEWER_PID=$(xdotool getwindowpid "$window")
    local deadline=$((SECONDS + E2E_TIMEOUT)) shot=$E2E_TMP/shown.png
    while :; do
        sleep 0.5
        capture_pane "$shot" "$window"
        same_topic "$shot" "$reference" && return 0
        if [ "$SECONDS" -ge "$deadline" ]; then
            cp "$shot" "$E2E_ARTIFACTS/help_viewer-shown-instead.png"
            cp "$reference" "$E2E_ARTIFACTS/help_viewer-expected.png"
            e2e_fail "$what"
        fi
    done
}

# A help file whose pages are still where chmcmd compiled them, so that xchm can
# resolve context numbers by itself.
mkdir -p "$E2E_TMP/sources"
cp "$help_sources"/*.html "$help_sources"/*.hh? "$E2E_TMP/sources/"
(cd "$E2E_TMP/sources" && chmcmd Duedatekeeper.hhp >/dev/null 2>&1) ||
    e2e_fail "chmcmd could not compile the reference help file"

xchm -c 1050 "$E2E_TMP/sources/Duedatekeeper.chm" >/dev/null 2>&1 &
capture_topic "$E2E_TMP/reference-context.png"
stop_viewer
xchm "$E2E_TMP/sources/Duedatekeeper.chm" >/dev/null 2>&1 &
capture_topic "$E2E_TMP/reference-contents.png"
stop_viewer
same_picture "$E2E_TMP/reference-context.png" "$E2E_TMP/reference-contents.png" &&
    e2e_fail "topic 1050 and the table of contents look the same; the comparison proves nothing"
rm -rf "$E2E_TMP/sources"

# The help file as built, installed in folders whose names need care in a URL.
# (xchm itself cannot open a file at its table of contents from a folder whose
# name holds '%' or '#'.)
installed_toc="$E2E_TMP/installed/Help & Co é"
installed_context="$E2E_TMP/installed/100% help #2"
mkdir -p "$installed_toc" "$installed_context"
cp "$help_file" "$installed_toc/"
cp "$help_file" "$installed_context/"

"$open_help" context 1050 "$installed_context/Duedatekeeper.chm"
case $? in
    0) ;;
    2) e2e_fail "starting the viewer left a child process to reap" ;;
    *) e2e_fail "the viewer was not started for context 1050" ;;
esac
expect_topic "$E2E_TMP/reference-context.png" "context 1050 does not show the topic xchm shows for it"
[ "$(ps -o ppid= -p "$VIEWER_PID" | tr -d ' ')" != "$$" ] ||
    e2e_fail "the viewer is a child of the test, not detached"
import -window root "$E2E_ARTIFACTS/help_viewer-context-1050.png"
stop_viewer

"$open_help" toc "$installed_toc/Duedatekeeper.chm" || e2e_fail "the viewer was not started for the contents"
expect_topic "$E2E_TMP/reference-contents.png" "the table of contents does not show the help file's first page"
import -window root "$E2E_ARTIFACTS/help_viewer-contents.png"
stop_viewer

# A help file that does not exist: the viewer reports it, the caller goes on.
"$open_help" context 1050 "$E2E_TMP/nowhere/Duedatekeeper.chm" ||
    e2e_fail "the viewer was not started for a missing help file"
e2e_pass
