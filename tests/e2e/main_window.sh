#!/usr/bin/env bash
# End-to-end cases of the main window, each run on its own display:
#
#   main_window.sh CASE PROGRAM ARTIFACTS
#
# The program's clock starts at Tuesday 2024-03-05 09:30:00 UTC (lib.sh's
# CLOCK) unless a case says otherwise. Panels stand on a grid in the window's
# client area, placed as lib.sh's panel helpers say; the grid's margin and the
# dialog buttons are found in a picture of the window.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin_case "$@"

START=$(e2e_epoch "2024-03-05 09:30:00")

# ---------------------------------------------------------------- helpers

# The settings file must equal EXPECTED except for LastPaid of SECTION, which must
# hold a time from the start of the case up to now (the program's clock runs on).
expect_settings_with_payment() {
    local expected=$1 section=$2 paid now
    paid=$(e2e_ini_value "$section" LastPaid)
    now=$((START + $(date +%s) - E2E_STARTED_AT + 5))
    [[ "$paid" =~ ^[0-9]+$ ]] && [ "$paid" -ge "$START" ] && [ "$paid" -le "$now" ] ||
        e2e_fail "LastPaid of card $section is '$paid', not a time from $START to $now"
    sed "/^\[$section\]/,/^\[/ s/^LastPaid=.*/LastPaid=$paid/" "$expected" >"$E2E_TMP/expected-paid"
    e2e_expect_settings "$E2E_TMP/expected-paid"
}

# ---------------------------------------------------------------- the cases

# Run type 1, nothing due: the program ends at once with exit code 0, shows
# nothing and writes nothing.
case_once_nothing_due() {
    { printf '[Summary]\nRunType=1\nNCards=1\nCard0=65\n'; card_paid 65; } | e2e_settings
    keep_settings
    e2e_start "$CLOCK"
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE, not 0"
    expect_nothing_written
}

# Run type 1 with a card due: the window shows; Mark Paid turns the badge green;
# Exit asks nothing and writes exactly the payment and the window's position.
case_once_mark_paid_exit() {
    start_and_mark_paid
    local main=$E2E_FOUND
    e2e_screenshot "after-mark-paid"
    e2e_geometry "$main"
    local x=$F_X y=$F_Y
    main_button "$main" 2  # Exit (Enter would press the focused button)
    e2e_wait_exit
    { printf '[Summary]\nRunType=1\nNCards=1\nCard0=66\nY=%d\nX=%d\n' "$y" "$x"; card_due 66; } \
        >"$E2E_TMP/expected.ini"
    expect_settings_with_payment "$E2E_TMP/expected.ini" 66
}

# Run type 1 with nothing due: the word stayopen, exactly so, keeps the window
# open; anything else ends the program at once.
case_stayopen() {
    { printf '[Summary]\nRunType=1\nNCards=1\nCard0=65\nX=120\nY=80\n'; card_paid 65; } | e2e_settings
    keep_settings
    local arguments
    for arguments in "STAYOPEN" "stayopen again" "Stayopen"; do
        # shellcheck disable=SC2086  # the words are meant to be split
        e2e_start "$CLOCK" $arguments
        e2e_wait_exit
        [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "'$arguments': exit code $E2E_EXIT_CODE, not 0"
    done
    e2e_start "$CLOCK" stayopen
    e2e_main_window
    local main=$E2E_FOUND
    sleep 2
    e2e_visible "$main" || e2e_fail "with stayopen the window did not stay"
    e2e_geometry "$main"
    [ "$F_X" -eq 120 ] && [ "$F_Y" -eq 80 ] || e2e_fail "window at $F_X,$F_Y, not at the stored 120,80"
    e2e_key "$main" Escape
    e2e_wait_exit
    expect_nothing_written
}

# Cancel after Mark Paid asks first; No keeps the window and the payment, Yes
# ends the program and nothing reaches the settings file.
case_cancel_after_mark_paid() {
    start_and_mark_paid 200 100
    local main=$E2E_FOUND
    e2e_key "$main" Escape
    answer '^Please confirm$' no
    e2e_visible "$main" || e2e_fail "No to the Cancel question closed the window"
    expect_badge "$main" 0 2 "$GREEN" "green: still paid"
    e2e_key "$main" Escape
    answer '^Please confirm$' yes
    e2e_wait_exit
    expect_nothing_written
}

# Escape on a question is not Yes: the question "Are you sure you want to
# cancel?" has no Cancel button, and a user pressing Escape there wants out of
# the question, not to lose the payment just marked.
case_escape_on_cancel_question() {
    start_and_mark_paid 200 100
    local main=$E2E_FOUND
    e2e_key "$main" Escape
    e2e_wait_window '^Please confirm$'
    local box=$E2E_FOUND
    e2e_key "$box" Escape
    sleep 1
    e2e_running || e2e_fail "Escape on the question \"Are you sure you want to cancel?\" ended the program"
    e2e_visible "$box" && answer '^Please confirm$' no
    e2e_visible "$main" || e2e_fail "Escape on the Cancel question closed the window"
    main_button "$main" 2  # Exit (Enter would press the focused button)
    e2e_wait_exit
    local paid
    paid=$(e2e_ini_value 66 LastPaid)
    [ "$paid" -ge "$START" ] 2>/dev/null || e2e_fail "the payment was not kept: LastPaid=$paid"
}

# No settings file: the Warning prompt; No leaves an empty window; Cancel then
# ends the program without creating any file.
case_no_settings_file() {
    e2e_start_tray
    e2e_start "$CLOCK"
    e2e_wait_window '^Warning$'
    e2e_screenshot "warning"
    answer '^Warning$' no
    e2e_main_window
    local main=$E2E_FOUND
    e2e_key "$main" Escape
    e2e_wait_exit
    [ -z "$(ls -A "$E2E_APP_DIR")" ] || e2e_fail "Cancel left files behind: $(ls -A "$E2E_APP_DIR")"
}

# Run type 2 with nothing due: the window hides and the icon sits in the
# notification area; a click on it brings the window back. Exit asks first.
case_daily_hides_to_tray() {
    e2e_start_tray
    settings_daily_nothing_due | e2e_settings
    e2e_start "$CLOCK"
    e2e_wait_for "the icon in the notification area" e2e_tray_icons
    local icon=$E2E_FOUND
    e2e_wait_main_window_hidden
    local main=$E2E_FOUND
    sleep 1
    e2e_visible "$main" && e2e_fail "the window came back by itself"
    xdotool mousemove --sync --window "$icon" 4 4 click 1
    e2e_expect_main_window_back "$main"
    e2e_screenshot "back-from-tray"
    grid_of "$main"
    expect_badge "$main" 0 2 "$GREEN" "green: paid"
    e2e_key "$main" Return
    answer '^Please confirm$' no "$main"
    e2e_visible "$main" || e2e_fail "No to the Exit question closed the window"
    e2e_key "$main" Return
    answer '^Please confirm$' yes "$main"
    e2e_wait_exit
    [ -n "$(e2e_ini_value Summary X)" ] && [ -n "$(e2e_ini_value Summary Y)" ] ||
        e2e_fail "Exit did not store the window's position"
}

# Run type 2 on a desktop without a notification area: the program says so and
# keeps its window where the user can get it back, rather than hiding it.
case_daily_without_tray() {
    expect_no_tray_path
}

# Run type 2 with the clock running 10000 times fast from 01:59: the card that
# closes on the 6th stays hidden on the 5th and is brought up by the daily check
# at 02:00 on the 6th, some 8.6 real seconds after the start.
case_daily_check_at_2am() {
    e2e_start_tray
    { printf '[Summary]\nRunType=2\nNCards=1\nCard0=67\n'
      printf '[67]\nDescription=Fuel card\nClosingDay=6\nDueDay=25\nLastPaid=1709294400\n'; } | e2e_settings
    local started=$EPOCHREALTIME
    e2e_start "@2024-03-05 01:59:00 x10000"
    e2e_wait_for "the icon in the notification area" e2e_tray_icons
    e2e_wait_for "the main window" main_window_even_hidden
    local main=$E2E_FOUND
    # The window is shown at the end of start-up and hidden a moment later.
    sleep 1
    e2e_wait_hidden "$main"
    e2e_expect_main_window_back "$main"
    local shown_after
    shown_after=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
    e2e_log "the window came up $shown_after s after the start"
    awk -v t="$shown_after" 'BEGIN { exit !(t >= 7.5) }' ||
        e2e_fail "the window came up after $shown_after s, before 02:00 on the 6th (about 8.6 s)"
    grid_of "$main"
    expect_badge "$main" 0 2 "$YELLOW" "yellow: due after the closing on the 6th"
    e2e_screenshot "after-daily-check"
}

# SIGTERM after Mark Paid ends the program like a normal end: the payment is
# written, nothing else.
case_sigterm_keeps_payment() {
    start_and_mark_paid 200 100
    local main=$E2E_FOUND
    kill -TERM "$E2E_PID"
    e2e_wait_exit
    expect_settings_with_payment "$E2E_TMP/before.ini" 66
}

# Another process holds the settings lock. Exit waits for it a bounded time;
# SIGTERM meanwhile ends the program after at most that wait and one more try
# at the end, with the unsaved payment reported on standard error and exit
# code 1. The file stays as it was.
case_sigterm_while_locked() {
    start_and_mark_paid 200 100
    local main=$E2E_FOUND lock
    exec {lock}>"$(e2e_ini).lock"
    flock -x "$lock"
    main_button "$main" 2  # Exit (Enter would press the focused button)
    sleep 0.5  # Exit is (most likely) waiting for the lock now; either way the end is the same
    local sent=$EPOCHREALTIME
    kill -TERM "$E2E_PID"
    e2e_wait_exit
    local took
    took=$(awk -v a="$sent" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
    exec {lock}>&-
    e2e_log "the program ended $took s after SIGTERM, exit code $E2E_EXIT_CODE"
    [ "$E2E_EXIT_CODE" = 1 ] || e2e_fail "exit code $E2E_EXIT_CODE, not 1"
    grep -qF "changes could not be saved to $(e2e_ini) (Another program holds the lock file" \
        "$E2E_TMP/program.err" || e2e_fail "no report on stderr: $(cat "$E2E_TMP/program.err")"
    e2e_expect_settings "$E2E_TMP/before.ini"
}

# Help on the main window opens the help file beside the program at its
# contents; Help in the Options dialog opens the Options topic. The viewer runs
# on its own: it is not the program's child and outlives nothing it needs.
case_help() {
    settings_once_one_due | e2e_settings
    keep_settings
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND viewer pid
    click_button "$main" 5 5
    e2e_wait_for "the help viewer" xdotool search --onlyvisible --name '^xCHM.*Duedatekeeper Help$'
    viewer=$E2E_FOUND
    pid=$(xdotool getwindowpid "$viewer")
    [ "$(ps -o ppid= -p "$pid" | tr -d ' ')" != "$E2E_PID" ] || e2e_fail "the help viewer is the program's child"
    tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q "$(dirname "$E2E_PROGRAM")/Duedatekeeper.chm" ||
        e2e_fail "the viewer was not given the help file beside the program: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
    e2e_screenshot "contents"
    kill "$pid"
    e2e_wait_hidden "$viewer"

    open_options "$main"
    local options=$E2E_FOUND
    click_button "$options" 3 3
    e2e_wait_for "the help viewer" xdotool search --onlyvisible --name '^xCHM.*Duedatekeeper Help$'
    viewer=$E2E_FOUND
    pid=$(xdotool getwindowpid "$viewer")
    tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q '#xchm:/options.html' ||
        e2e_fail "Help in Options did not ask for the Options topic: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
    e2e_screenshot "options-topic"
    kill "$pid"
    e2e_visible "$options" || e2e_fail "the Options dialog closed when its Help was pressed"
    e2e_key "$options" Escape
    e2e_wait_hidden "$options"
    e2e_key "$main" Escape
    e2e_wait_exit
    expect_nothing_written
}

# Three cards, one of each badge, and twenty cards: screenshots to look at, and
# the badge colours of the three.
case_screenshots() {
    { printf '[Summary]\nRunType=1\nNCards=3\nCard0=65\nCard1=66\nCard2=68\n'
      card_paid 65; card_due 66; card_overdue 68; } | e2e_settings
    e2e_start "$CLOCK"
    e2e_main_window
    local main=$E2E_FOUND
    grid_of "$main"
    expect_badge "$main" 0 2 "$GREEN" "green: paid"
    expect_badge "$main" 1 2 "$YELLOW" "yellow: due soon"
    expect_badge "$main" 2 2 "$RED" "red: overdue"
    local icons
    icons=$(xprop -id "$main" _NET_WM_ICON)
    for size in 16 32 48; do
        grep -q "Icon ($size x $size)" <<<"$icons" || e2e_fail "the main window has no $size-pixel icon"
    done
    sleep 0.5
    e2e_screenshot "three-cards"
    e2e_key "$main" Escape
    e2e_wait_exit

    local i
    { printf '[Summary]\nRunType=1\nNCards=20\n'
      for ((i = 0; i < 20; i++)); do printf 'Card%d=%d\n' "$i" $((65 + i)); done
      for ((i = 0; i < 20; i++)); do
          case $((i % 3)) in
              0) card_paid $((65 + i)) ;;
              1) card_due $((65 + i)) ;;
              2) card_overdue $((65 + i)) ;;
          esac
      done; } | e2e_settings
    e2e_start "$CLOCK"
    e2e_main_window
    main=$E2E_FOUND
    sleep 0.5
    e2e_screenshot "twenty-cards"
    e2e_key "$main" Escape
    e2e_wait_exit
}

e2e_run_case
