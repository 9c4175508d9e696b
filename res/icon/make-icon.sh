#!/usr/bin/env bash
# Draws the application icon, a calendar page with a credit card in front of it,
# at every size the program embeds: icon-16.png ... icon-128.png in this folder.
# The shapes are given on a 128-unit grid and drawn afresh at each size with
# coordinates rounded to whole pixels, so the small sizes stay sharp.
# Needs ImageMagick's convert. Run it again after changing the picture and
# commit the PNGs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

draw() {
    local size=$1
    # px VALUE: a 128-grid coordinate in pixels of this size.
    px() { awk -v v="$1" -v s="$size" 'BEGIN { printf "%d", v * s / 128 + 0.5 }'; }
    rect() {  # rect X0 Y0 X1 Y1 RADIUS: a rectangle on the grid, inclusive pixels
        local x0 y0 x1 y1 r
        x0=$(px "$1"); y0=$(px "$2"); x1=$(($(px "$3") - 1)); y1=$(($(px "$4") - 1))
        r=$(px "$5")
        if [ "$r" -gt 0 ]; then
            echo "roundrectangle $x0,$y0 $x1,$y1 $r,$r"
        else
            echo "rectangle $x0,$y0 $x1,$y1"
        fi
    }
    local outline=1
    [ "$size" -ge 48 ] && outline=2
    [ "$size" -ge 128 ] && outline=3

    local args=(-size "${size}x${size}" xc:none)
    # The calendar page: white with a red band on top.
    args+=(-fill white -stroke '#404040' -strokewidth "$outline" -draw "$(rect 6 14 104 112 8)")
    args+=(-fill '#d93025' -stroke '#404040' -draw "$(rect 6 14 104 42 8)")
    args+=(-stroke none -fill '#d93025' -draw "$(rect 7 30 104 42 0)")
    if [ "$size" -ge 32 ]; then
        # Binder rings.
        args+=(-fill '#404040' -draw "$(rect 26 6 36 26 4)" -draw "$(rect 74 6 84 26 4)")
        # Days of the month; one of them ringed in red, the due day.
        local y x
        for y in 52 70; do
            for x in 16 34; do
                args+=(-fill '#b0b0b0' -draw "$(rect $x $y $((x + 12)) $((y + 10)) 0)")
            done
        done
        args+=(-fill '#b0b0b0' -draw "$(rect 16 88 28 98 0)" -draw "$(rect 52 52 64 62 0)")
        args+=(-fill '#b0b0b0' -draw "$(rect 70 52 82 62 0)" -draw "$(rect 88 52 100 62 0)")
    else
        # One-pixel rings and two rows of days are all a 16-pixel page has room for.
        args+=(-fill '#404040' -draw "$(rect 28 2 36 26 0)" -draw "$(rect 76 2 84 26 0)")
        args+=(-fill '#909090' -draw "$(rect 16 56 40 64 0)" -draw "$(rect 16 80 40 88 0)")
    fi
    # The credit card in front: blue, with its magnetic stripe and a gold chip.
    args+=(-fill '#1a57c4' -stroke '#0b2f73' -strokewidth "$outline" -draw "$(rect 46 66 126 122 8)")
    args+=(-stroke none -fill '#0b1a33' -draw "$(rect 47 76 126 88 0)")
    args+=(-fill '#f2c12e' -draw "$(rect 56 96 76 112 2)")
    if [ "$size" -ge 48 ]; then
        args+=(-fill '#9cc1ff' -draw "$(rect 84 100 116 106 0)")
    fi
    convert "${args[@]}" -strip "PNG32:icon-$size.png"
}

for size in 16 32 48 64 128; do
    draw "$size"
done
