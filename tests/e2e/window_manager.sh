#!/usr/bin/env bash
# The program under a real window manager, as users meet it: whole windows,
# kept positions, the keyboard after nested windows close, a HiDPI screen.
#
#   window_manager.sh CASE PROGRAM ARTIFACTS
#
# openbox runs on the display (E2E_WM may name another window manager). The
# program's clock starts at Tuesday 2024-03-05 09:30:00 UTC.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin_case "$@"

# settings_with_cards RUNTYPE COUNT [X Y]: COUNT cards, all due.
settings_with_cards() {
    local runtype=$1 count=$2 i
    {
        printf '[Summary]\nRunType=%d\nNCards=%d\n' "$runtype" "$count"
        for ((i = 0; i < count; i++)); do printf 'Card%d=%d\n' "$i" $((65 + i)); done
        [ $# -ge 4 ] && printf 'X=%d\nY=%d\n' "$3" "$4"
        for ((i = 0; i < count; i++)); do card_due $((65 + i)) "Card $((i + 1))"; done
    } | e2e_settings
}

# The button row must stand whole inside the client area: in the window's
# picture, the lowest drawn line in the middle column (the buttons' bottom
# edge) leaves a gap above the bottom of the client area, and five buttons
# stand along it.
expect_whole_button_row() {
    local window=$1 centres
    button_row_bottom "$window"
    [ -n "$BUTTONS_BOTTOM" ] || e2e_fail "nothing drawn in the window"
    local gap=$((PICTURE_HEIGHT - 1 - BUTTONS_BOTTOM))
    [ "$gap" -ge 3 ] && [ "$gap" -le 40 ] ||
        e2e_fail "the buttons' bottom edge is $gap pixels above the client area's (window ${PICTURE_WIDTH}x$PICTURE_HEIGHT)"
    centres=$(button_centres "$window")
    [ "$(wc -l <<<"$centres")" -eq 5 ] || e2e_fail "found buttons at $(tr '\n' ' ' <<<"$centres"), not 5"
}

expect_stored_position() {  # expect_stored_position X Y
    [ "$(e2e_ini_value Summary X)" = "$1" ] && [ "$(e2e_ini_value Summary Y)" = "$2" ] ||
        e2e_fail "stored X=$(e2e_ini_value Summary X) Y=$(e2e_ini_value Summary Y), not $1, $2"
}

# layout N: N due cards stored at 300,200. The whole button row shows; where
# the grid fits there, the frame stands at 300,200 and Exit (Enter, no button
# focused) leaves X and Y as they were.
layout() {
    local count=$1
    settings_with_cards 1 "$count" 300 200
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    sleep 0.5
    e2e_screenshot "main-window"
    expect_whole_button_row "$main"
    e2e_geometry "$main"
    if [ "$count" -le 3 ]; then
        [ "$F_X" -eq 300 ] && [ "$F_Y" -eq 200 ] || e2e_fail "the frame opened at $F_X,$F_Y, not at 300,200"
    fi
    local x=$F_X y=$F_Y
    e2e_key "$main" Return
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
    expect_stored_position "$x" "$y"
}
case_layout_1() { layout 1; }
case_layout_3() { layout 3; }
case_layout_20() { layout 20; }

# Moved by the user, the window's new place is what Exit stores.
case_moved() {
    settings_with_cards 1 3 300 200
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    xdotool windowmove --sync "$main" 520 330 2>/dev/null || xdotool windowmove "$main" 520 330
    sleep 1
    e2e_geometry "$main"
    [ "$F_X" -ne 300 ] || [ "$F_Y" -ne 200 ] || e2e_fail "the window did not move"
    local x=$F_X y=$F_Y
    e2e_key "$main" Return
    e2e_wait_exit
    expect_stored_position "$x" "$y"
}

# No settings file; No to the first question leaves a window whose buttons show.
case_no_cards_answered_no() {
    e2e_start_tray  # run type 2 when nothing is stored
    e2e_start "$CLOCK"
    e2e_wait_window '^Warning$'
    e2e_screenshot "no-cards-question"
    answer '^Warning$' no
    e2e_main_window
    local main=$E2E_FOUND
    sleep 0.5
    e2e_screenshot "empty-main-window"
    expect_whole_button_row "$main"
    e2e_type_keys Escape
    e2e_wait_exit
}

# Keys typed after a nested window closed reach the window underneath at once,
# with no click or activation in between.
case_escape_after_exit_question() {
    e2e_start_tray
    settings_with_cards 2 1
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    e2e_key "$main" Return
    e2e_wait_window '^Please confirm$'
    local box=$E2E_FOUND
    e2e_screenshot "exit-question"
    e2e_type_keys Escape  # No
    e2e_wait_hidden "$box"
    sleep 0.5
    e2e_visible "$main" || e2e_fail "No to the Exit question closed the window"
    e2e_type_keys Escape  # Cancel: nothing changed, so no question
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
}

case_escape_after_options() {
    settings_with_cards 1 1
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    open_options "$main"
    local options=$E2E_FOUND
    e2e_screenshot "options"
    e2e_type_keys Escape
    e2e_wait_hidden "$options"
    sleep 0.5
    e2e_type_keys Escape
    e2e_wait_exit
}

# In the list editor: the card editor closed with Escape, then Escape closes
# the list editor; Shift+Tab to "Add new card" and Enter opens the card editor.
case_list_editor_keys() {
    settings_with_cards 1 2
    keep_settings
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    open_list_editor "$main"
    local list=$E2E_FOUND
    e2e_screenshot "list-editor"
    edit_first_card "$list"
    local editor=$E2E_FOUND
    e2e_screenshot "card-editor"
    e2e_type_keys Escape
    e2e_wait_hidden "$editor"
    sleep 0.5
    # "Edit card" has the focus again: Shift+Tab goes back to "Add new card".
    e2e_type_keys shift+Tab Return
    e2e_wait_window '^Add a new card$'
    editor=$E2E_FOUND
    e2e_screenshot "card-editor-add"
    sleep 0.3
    e2e_type_keys Escape
    e2e_wait_hidden "$editor"
    sleep 0.5
    e2e_visible "$list" || e2e_fail "Cancel in the card editor closed the list editor"
    e2e_type_keys Escape
    e2e_wait_hidden "$list"
    sleep 0.5
    e2e_type_keys Escape  # nothing was changed: Cancel ends the program at once
    e2e_wait_exit
    expect_nothing_written
}

# GDK_SCALE=2 on a 1366 x 768 screen (683 x 384 in the window's units, where
# no grid of 8 or 20 panels fits): the whole window stays on the screen with
# its buttons, and badges are drawn at the screen's scale, in their exact
# colour with a two-pixel black frame.
scale_two() {
    settings_with_cards 1 "$1"
    GDK_SCALE=2 e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    sleep 1
    e2e_screenshot "scale-two"
    e2e_geometry "$main"
    [ "$F_X" -ge 0 ] && [ "$F_Y" -ge 0 ] && [ $((W_X + W_WIDTH)) -le 1366 ] &&
        [ $((W_Y + W_HEIGHT)) -le 768 ] ||
        e2e_fail "the window (frame at $F_X,$F_Y, client ${W_WIDTH}x$W_HEIGHT at $W_X,$W_Y) leaves the 1366x768 screen"
    expect_whole_button_row "$main"
    # The badge of panel 0, at twice its size in the window's picture (and
    # MARGIN with it): along its middle line up to its middle, the frame's
    # left edge is two black pixels with its yellow inside after them; down
    # a column a quarter into it, the top edge likewise.
    grid_of "$main"
    local middle_x=$((MARGIN + PANEL_BADGE_LEFT + PANEL_BADGE_RIGHT))
    local middle_y=$((MARGIN + PANEL_BADGE_TOP + PANEL_BADGE_BOTTOM))
    local quarter_x=$((MARGIN + 2 * PANEL_BADGE_LEFT + (PANEL_BADGE_RIGHT - PANEL_BADGE_LEFT) / 2))
    local row column
    row=$(convert "$E2E_TMP/window.png" -crop "${middle_x}x1+0+$middle_y" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | tr '\n' ' ')
    [[ " $row" == *" 246,245,244 0,0,0 0,0,0 $YELLOW $YELLOW "* ]] ||
        e2e_fail "no badge edge of two black pixels before yellow along the line: $row"
    column=$(convert "$E2E_TMP/window.png" -crop "1x$middle_y+$quarter_x+0" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | tr '\n' ' ')
    [[ " $column" == *" 0,0,0 0,0,0 $YELLOW $YELLOW "* ]] ||
        e2e_fail "no badge edge of two black pixels before yellow down the column"
    e2e_key "$main" Escape
    e2e_wait_exit
}
case_scale_two_8() { scale_two 8; }
case_scale_two_20() { scale_two 20; }

e2e_run_case
