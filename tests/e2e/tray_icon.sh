#!/usr/bin/env bash
# End-to-end cases of the tray icon, each on its own display. The sni_ cases
# run on desktops that host StatusNotifierItems: no XEmbed tray, a private
# session bus, and the tests' own StatusNotifierWatcher (sni_watcher.py) or a
# real panel; the xembed_ cases in trayer's XEmbed tray with no session bus.
#
#   tray_icon.sh CASE PROGRAM ARTIFACTS
#
# The program's clock starts at Tuesday 2024-03-05 09:30:00 UTC unless a case
# says otherwise.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin_case "$@"

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The Python that has the D-Bus and GLib modules (Debian's, not a user's own).
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3

# ---------------------------------------------------------------- the watcher

# The tests' StatusNotifierWatcher on the case's session bus.
WATCHER_PID=""
start_watcher() {
    "$PYTHON" "$HERE/sni_watcher.py" >"$E2E_TMP/watcher.out" 2>"$E2E_TMP/watcher.err" &
    WATCHER_PID=$!
    E2E_EXTRA_PIDS+=("$WATCHER_PID")
    e2e_wait_for "the watcher" grep -x ready "$E2E_TMP/watcher.out"
}
stop_watcher() { e2e_stop_helper "$WATCHER_PID"; }

items() { "$PYTHON" "$HERE/sni_item.py" items; }
# property ITEM NAME: a property of the item as JSON.
property() { "$PYTHON" "$HERE/sni_item.py" get "$1" "$2"; }

# wait_property ITEM NAME JSON: waits until the property reads so.
wait_property() {
    local deadline=$((SECONDS + E2E_TIMEOUT)) value
    while value=$(property "$1" "$2" 2>&1); [ "$value" != "$3" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$2 is $value, not $3"
        sleep 0.2
    done
}

# The item of the program, once the watcher knows it: sets ITEM.
wait_item() {
    e2e_wait_for "the program's item at the watcher" items
    ITEM=$E2E_FOUND
    [[ "$ITEM" == org.kde.StatusNotifierItem-"$E2E_PID"-*/StatusNotifierItem ]] ||
        e2e_fail "the watcher knows $ITEM, not an item of the program (pid $E2E_PID)"
}

activate() {
    local name=${ITEM%%/*}
    gdbus call --session --dest "$name" --object-path /StatusNotifierItem \
        --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null ||
        e2e_fail "Activate failed"
}

# The icon's five sizes with the colour at the mark's place: a plain icon
# shows the picture there, a marked one the mark's colour at every size.
expect_icon_mark() {  # expect_icon_mark ITEM COLOUR|plain
    local deadline=$((SECONDS + E2E_TIMEOUT)) icon marks
    while :; do
        icon=$(property "$1" IconPixmap)
        marks=$(jq -r '.[] | "\(.[0])x\(.[1]) \(.[2]) \(.[3])"' <<<"$icon")
        local expected="" size
        for size in 16 22 24 32 48; do
            expected+="${size}x$size $((size * size * 4)) $2"$'\n'
        done
        if [ "$2" = plain ]; then
            [ "$(cut -d' ' -f1,2 <<<"$marks")" = "$(cut -d' ' -f1,2 <<<"${expected%$'\n'}")" ] &&
                ! grep -q -e " $RED\$" -e " $YELLOW\$" <<<"$marks" && return 0
        else
            [ "$marks" = "${expected%$'\n'}" ] && return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the icon is $(tr '\n' ' ' <<<"$marks"), not marked $2"
        sleep 0.2
    done
}

# Run type 2 with nothing due, on the case's own session bus with the tests'
# watcher: the program's item registered (ITEM), its window hidden (E2E_FOUND).
start_hidden_with_watcher() {
    e2e_private_bus session
    start_watcher
    settings_daily_nothing_due | e2e_settings
    e2e_start "$CLOCK"
    wait_item
    e2e_wait_main_window_hidden
}

# ---------------------------------------------------------------- a real panel

# xfce4-panel with nothing but its status tray, whose StatusNotifierWatcher
# and host show items; its settings daemon runs on the case's bus.
start_xfce_panel() {
    command -v xfce4-panel >/dev/null || e2e_fail "xfce4-panel is not installed (package xfce4-panel)"
    local xfconfd
    xfconfd=$(compgen -G '/usr/lib/*/xfce4/xfconf/xfconfd' | head -n 1)
    [ -n "$xfconfd" ] || e2e_fail "xfconfd is not installed (package xfconf)"
    local channels=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$channels"
    cat >"$channels/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
    "$xfconfd" >"$E2E_TMP/xfconfd.log" 2>&1 &
    E2E_EXTRA_PIDS+=($!)
    xfce4-panel >"$E2E_TMP/panel.log" 2>&1 &
    E2E_EXTRA_PIDS+=($!)
    e2e_wait_for "the panel's watcher on the bus" watcher_owner
    # The panel itself is not what is tested: one that does not come up on a
    # loaded machine makes the case skipped, not failed.
    local deadline=$((SECONDS + 2 * E2E_TIMEOUT))
    until PANEL=$(xdotool search --onlyvisible --class '^xfce4-panel$' 2>/dev/null | head -n 1); [ -n "$PANEL" ]; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_skip "xfce4-panel did not show its window: $(tail -n 3 "$E2E_TMP/panel.log")"
        sleep 0.2
    done
}
watcher_owner() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetNameOwner org.kde.StatusNotifierWatcher 2>/dev/null
}

# The centre of what appeared in the panel since panel_background, as "x y" in
# the panel's window: the bounding box of the pixels that changed.
# The empty panel, once two pictures of it a moment apart are the same.
panel_background() {
    local deadline=$((SECONDS + E2E_TIMEOUT)) changed
    capture_window "$PANEL" && mv "$E2E_TMP/window.png" "$E2E_TMP/panel-empty.png"
    while :; do
        sleep 0.5
        capture_window "$PANEL"
        changed=$(compare -metric AE "$E2E_TMP/panel-empty.png" "$E2E_TMP/window.png" null: 2>&1)
        mv "$E2E_TMP/window.png" "$E2E_TMP/panel-empty.png"
        [ "$changed" = 0 ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the panel kept changing"
    done
}
panel_icon_centre() {
    capture_window "$PANEL"
    local box
    box=$(convert "$E2E_TMP/panel-empty.png" "$E2E_TMP/window.png" -compose difference -composite \
        -colorspace gray -threshold 15% -format '%@' info: 2>/dev/null)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 0
    local width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]} left=${BASH_REMATCH[3]} top=${BASH_REMATCH[4]}
    [ "$width" -ge 8 ] && [ "$height" -ge 8 ] && [ "$width" -le 64 ] || return 0
    echo "$((left + width / 2)) $((top + height / 2))"
}

# ---------------------------------------------------------------- the cases

# Run type 2 with nothing due: the item is registered with the properties a
# host reads, the window hides, Activate brings it back, and Exit takes the
# item off the watcher.
case_sni_activate() {
    start_hidden_with_watcher
    local main=$E2E_FOUND
    [ -z "$(e2e_windows .)" ] || e2e_fail "a window is shown: $(e2e_windows .)"

    local name value
    for name in Category Id Title Status WindowId ItemIsMenu ToolTip; do
        value=$(property "$ITEM" "$name") || e2e_fail "no property $name"
        e2e_log "$name = $value"
        case $name in
            Category) [ "$value" = '"ApplicationStatus"' ] ;;
            Id) [ "$value" = '"duedatekeeper"' ] ;;
            Title) [ "$value" = '"Duedatekeeper"' ] ;;
            Status) [ "$value" = '"Active"' ] ;;
            WindowId) [ "$value" = 0 ] ;;
            ItemIsMenu) [ "$value" = false ] ;;
            ToolTip) [ "$value" = '["", [], "Duedatekeeper", ""]' ] ;;
        esac || e2e_fail "$name is $value"
    done
    expect_icon_mark "$ITEM" plain

    activate
    e2e_expect_main_window_back "$main"
    e2e_screenshot "activated"

    e2e_key "$main" Return
    answer '^Please confirm$' yes "$main"
    e2e_wait_exit
    [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
    e2e_wait_for "the item to leave the watcher" grep "^unregistered $ITEM\$" "$E2E_TMP/watcher.out"
}

# Status, tooltip and icon follow each Mark Paid: overdue and due (red),
# due only (yellow), all paid (plain, Active).
case_sni_follows_mark_paid() {
    e2e_private_bus session
    start_watcher
    { printf '[Summary]\nRunType=2\nNCards=2\nCard0=65\nCard1=66\n'; card_due 65; card_overdue 66; } |
        e2e_settings
    e2e_start "$CLOCK"
    wait_item
    gdbus monitor --session --dest "${ITEM%%/*}" >"$E2E_TMP/signals" 2>&1 &
    local monitor=$!
    e2e_main_window
    local main=$E2E_FOUND
    wait_property "$ITEM" Status '"NeedsAttention"'
    local tip
    tip=$(property "$ITEM" ToolTip)
    e2e_log "tooltip: $tip"
    [[ "$tip" =~ ^\[\"\",\ \[\],\ \"Duedatekeeper\",\ \"Travel\ rewards:\ DUE\ in\ 15\ days\\nStore\ card:\ [^\"]+\"\]$ ]] ||
        e2e_fail "tooltip $tip does not name both cards"
    expect_icon_mark "$ITEM" "$RED"

    grid_of "$main"
    mark_paid "$main" 1 2
    wait_property "$ITEM" ToolTip '["", [], "Duedatekeeper", "Travel rewards: DUE in 15 days"]'
    wait_property "$ITEM" Status '"NeedsAttention"'
    expect_icon_mark "$ITEM" "$YELLOW"

    mark_paid "$main" 0 2
    wait_property "$ITEM" Status '"Active"'
    wait_property "$ITEM" ToolTip '["", [], "Duedatekeeper", ""]'
    expect_icon_mark "$ITEM" plain
    e2e_wait_for "the NewStatus signal" grep -m1 "NewStatus ('Active',)" "$E2E_TMP/signals"
    grep -q NewToolTip "$E2E_TMP/signals" || e2e_fail "no NewToolTip signal"
    grep -q NewIcon "$E2E_TMP/signals" || e2e_fail "no NewIcon signal"
    kill "$monitor"
    e2e_key "$main" Escape
    answer '^Please confirm$' yes "$main"
    e2e_wait_exit
}

# The daily check at 02:00 (clock 10000 times fast from 01:59) finds the card
# that closes on the 6th due: the item turns NeedsAttention, yellow, with the
# card in its tooltip, and the window comes up. The card's name was written in
# an 8-bit code page ("Caf\xe9"): the tooltip shows it as the window does.
case_sni_daily_check() {
    e2e_private_bus session
    start_watcher
    { printf '[Summary]\nRunType=2\nNCards=1\nCard0=67\n'
      printf '[67]\nDescription=Caf\xe9 card\nClosingDay=6\nDueDay=25\nLastPaid=1709294400\n'; } | e2e_settings
    e2e_start "@2024-03-05 01:59:00 x10000"
    wait_item
    local status
    status=$(property "$ITEM" Status)
    [ "$status" = '"Active"' ] || e2e_fail "Status is $status before the daily check"
    e2e_wait_for "the main window" main_window_even_hidden
    local main=$E2E_FOUND
    wait_property "$ITEM" Status '"NeedsAttention"'
    local tip
    tip=$(property "$ITEM" ToolTip)
    [[ "$tip" == '["", [], "Duedatekeeper", "Caf\u00e9 card: DUE in '* ]] || e2e_fail "tooltip $tip"
    expect_icon_mark "$ITEM" "$YELLOW"
    e2e_expect_main_window_back "$main"
}

# A watcher that restarts (a panel restarting) gets the item registered again,
# and Activate on it still shows the window.
case_sni_watcher_restart() {
    start_hidden_with_watcher
    local main=$E2E_FOUND
    stop_watcher
    start_watcher
    e2e_wait_for "the item registered with the new watcher" grep "^registered $ITEM\$" "$E2E_TMP/watcher.out"
    activate
    e2e_expect_main_window_back "$main"
}

# A session bus without a watcher and a display without a tray: no icon, the
# message, and the window minimised rather than hidden.
case_sni_no_watcher() {
    e2e_private_bus session
    expect_no_tray_path
}

# A real panel: xfce4-panel's status tray shows the item, and a click on it
# shows the hidden window.
case_sni_xfce_panel() {
    e2e_private_bus session
    start_xfce_panel
    panel_background
    settings_daily_nothing_due | e2e_settings
    e2e_start "$CLOCK"
    e2e_wait_main_window_hidden
    local main=$E2E_FOUND
    e2e_wait_for "the icon in the panel" panel_icon_centre
    local centre=$E2E_FOUND
    e2e_log "icon at $centre in the panel"
    e2e_screenshot "panel"
    xdotool mousemove --sync --window "$PANEL" $centre click 1
    e2e_expect_main_window_back "$main"
}

# Pure yellow and pure red pixels in the bottom-right quarter of the icon
# docked in trayer, where the state mark sits, as "YELLOW RED" counts.
xembed_mark_pixels() {
    capture_window "$1"
    local width height
    read -r width height < <(identify -format '%w %h' "$E2E_TMP/window.png")
    convert "$E2E_TMP/window.png" -crop "$((width / 2))x$((height / 2))+$((width / 2))+$((height / 2))" \
        -depth 8 txt:- | awk -F'[(,)]' '
            $3 == 255 && $4 == 255 && $5 == 0 { yellow++ }
            $3 == 255 && $4 == 0 && $5 == 0 { red++ }
            END { printf "%d %d\n", yellow, red }'
}

expect_xembed_mark() {  # expect_xembed_mark ICON yellow|red|plain
    local deadline=$((SECONDS + E2E_TIMEOUT)) yellow red
    while read -r yellow red < <(xembed_mark_pixels "$1"); :; do
        case $2 in
            yellow) [ "$yellow" -ge 10 ] && [ "$red" -eq 0 ] && return 0 ;;
            red) [ "$red" -ge 10 ] && [ "$yellow" -eq 0 ] && return 0 ;;
            plain) [ "$red" -eq 0 ] && [ "$yellow" -eq 0 ] && return 0 ;;
        esac
        [ "$SECONDS" -lt "$deadline" ] ||
            e2e_fail "the docked icon shows $yellow yellow and $red red pixels, not the $2 mark"
        sleep 0.2
    done
}

# The XEmbed icon tells the cards' state too: red while one is overdue,
# yellow while one is due, plain once both are paid.
case_xembed_marks() {
    e2e_start_tray
    { printf '[Summary]\nRunType=2\nNCards=2\nCard0=65\nCard1=66\n'; card_due 65; card_overdue 66; } |
        e2e_settings
    e2e_start "$CLOCK"
    e2e_wait_for "the icon in the notification area" e2e_tray_icons
    local icon=$E2E_FOUND
    e2e_main_window
    local main=$E2E_FOUND
    expect_xembed_mark "$icon" red
    grid_of "$main"
    mark_paid "$main" 1 2
    expect_xembed_mark "$icon" yellow
    mark_paid "$main" 0 2
    expect_xembed_mark "$icon" plain
    e2e_key "$main" Escape
    answer '^Please confirm$' yes "$main"
    e2e_wait_exit
}

e2e_run_case
