#!/usr/bin/env bash
# End-to-end cases of the editing dialogs, each run on its own display:
#
#   edit_cards.sh CASE PROGRAM ARTIFACTS
#
# The program's clock starts at Tuesday 2024-03-05 09:30:00 UTC. The card list
# editor, the card editor and Options are worked through their buttons and
# fields, found from their templates: a point given in dialog units is scaled
# by the window's size in pixels over its size in dialog units (without a
# window manager the window is its client area). The main window's buttons and
# panels are found in a picture of it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin_case "$@"

# add_card LIST_EDITOR DESCRIPTION CLOSING DUE: Add new card, filled in and
# confirmed with Enter.
add_card() {
    list_add "$1"
    e2e_wait_window '^Add a new card$'
    local editor=$E2E_FOUND
    type_into "$editor" "$CARD_EDITOR_SIZE" 50 10 119 "$2"
    type_into "$editor" "$CARD_EDITOR_SIZE" 123 32 46 "$3"
    type_into "$editor" "$CARD_EDITOR_SIZE" 123 54 46 "$4"
    e2e_key "$editor" Return
    e2e_wait_hidden "$editor"
}

# ---------------------------------------------------------------- the cases

# The first run of a new user: no settings file, Yes to the offer to add
# cards, two cards added, the list applied, the window moved, Exit. The file
# then holds exactly the two cards, their order, the position and the count.
case_first_run() {
    e2e_start_tray
    e2e_start "$CLOCK"
    answer '^Warning$' yes
    e2e_wait_window '^Edit Credit Cards$'
    local list=$E2E_FOUND
    add_card "$list" "Home hardware card" 3 28
    add_card "$list" "Travel rewards" 17 12
    e2e_screenshot "two-cards-listed"
    list_ok "$list"
    e2e_wait_hidden "$list"
    e2e_main_window
    local main=$E2E_FOUND
    xdotool windowmove --sync "$main" 412 186
    sleep 0.5
    e2e_geometry "$main"
    [ "$F_X" -eq 412 ] && [ "$F_Y" -eq 186 ] || e2e_fail "window at $F_X,$F_Y after the move"
    e2e_screenshot "main-window"
    main_button "$main" 2  # Exit (Enter would press the focused button)
    answer '^Please confirm$' yes "$main"
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE, not 0"
    printf '%s\n' '[66]' 'LastPaid=0' 'DueDay=12' 'ClosingDay=17' 'Description=Travel rewards' \
        '[65]' 'LastPaid=0' 'DueDay=28' 'ClosingDay=3' 'Description=Home hardware card' \
        '[Summary]' 'Card1=66' 'Card0=65' 'Y=186' 'X=412' 'NCards=2' >"$E2E_TMP/expected.ini"
    e2e_expect_settings "$E2E_TMP/expected.ini"
}

# Editing a card's due day: once the list is applied its panel shows the new
# state (due on the 20th: yellow; due on the 4th, passed: red), and Exit
# stores the new day.
case_due_day() {
    settings_once_one_due 100 80 | e2e_settings
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    grid_of "$main"
    expect_badge "$main" 0 2 "$YELLOW" "yellow: due on the 20th"
    open_list_editor "$main"
    local list=$E2E_FOUND
    edit_first_card "$list"
    local editor=$E2E_FOUND
    type_into "$editor" "$CARD_EDITOR_SIZE" 123 54 46 4
    e2e_key "$editor" Return
    e2e_wait_hidden "$editor"
    list_ok "$list"
    e2e_wait_hidden "$list"
    expect_badge "$main" 0 2 "$RED" "red: due on the 4th, passed"
    e2e_screenshot "after-edit"
    main_button "$main" 2  # Exit (Enter would press the focused button)
    e2e_wait_exit
    [ "$(e2e_ini_value 66 DueDay)" = 4 ] || e2e_fail "DueDay of card 66 is $(e2e_ini_value 66 DueDay), not 4"
    [ "$(e2e_ini_value 66 Description)" = "Travel rewards" ] || e2e_fail "the description changed"
}

# Deleting the last of three cards and applying: NCards becomes 2, the first
# two positions are written again, and the key Card2 stays in the file, unread.
case_delete_last_of_three() {
    { printf '[Summary]\nRunType=1\nNCards=3\nCard0=65\nCard1=66\nCard2=67\nX=100\nY=80\n'
      card_due 65 "First card"; card_due 66 "Second card"; card_due 67 "Third card"; } | e2e_settings
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    open_list_editor "$main"
    local list=$E2E_FOUND
    list_first_entry "$list"
    e2e_key "$list" End
    list_delete "$list"
    e2e_screenshot "after-delete"
    list_ok "$list"
    e2e_wait_hidden "$list"
    main_button "$main" 2  # Exit (Enter would press the focused button)
    e2e_wait_exit
    [ "$(e2e_ini_value Summary NCards)" = 2 ] || e2e_fail "NCards is $(e2e_ini_value Summary NCards), not 2"
    [ "$(e2e_ini_value Summary Card0)" = 65 ] && [ "$(e2e_ini_value Summary Card1)" = 66 ] ||
        e2e_fail "the first two positions changed"
    [ "$(e2e_ini_value Summary Card2)" = 67 ] || e2e_fail "Card2 is no longer in the file"
    [ "$(e2e_ini_value 67 Description)" = "Third card" ] || e2e_fail "the section of card 67 changed"
}

# A new run type chosen with OK in Options holds for the rest of the run (Exit
# now asks first, as in run type 2) but is lost when the main window is left
# with Cancel: no question is asked and nothing is written.
case_options_lost_on_cancel() {
    settings_once_one_due 100 80 | e2e_settings
    keep_settings
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    open_options "$main"
    local options=$E2E_FOUND
    du_click "$options" "$OPTIONS_SIZE" 30 38  # "Check on startup, then every morning at 2 AM"
    sleep 0.3
    e2e_screenshot "options-daily"
    du_button "$options" "$OPTIONS_SIZE" 17 61  # OK
    e2e_wait_hidden "$options"
    main_button "$main" 2  # Exit (Enter would press the focused button)
    answer '^Please confirm$' no "$main"
    e2e_visible "$main" || e2e_fail "No to the Exit question closed the window"
    e2e_key "$main" Escape
    e2e_wait_exit
    expect_nothing_written
}

e2e_run_case
