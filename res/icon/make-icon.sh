#!/usr/bin/env bash
# Draws the application icon, a calendar page with a credit card in front of it:
# icon-16.png ... icon-256.png (compiled into the program and installed as the
# desktop's icons) and icon.svg (the scalable icon) in this folder.
# The shapes are given once, on a 128-unit grid. Each PNG is drawn afresh at its
# size with coordinates rounded to whole pixels, so the small sizes stay sharp;
# the SVG gets the shapes of the large sizes as they are.
# Needs ImageMagick's convert. Run it again after changing the picture and
# commit the PNGs and the SVG.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# shapes SIZE: the picture for an icon of SIZE pixels, one rectangle a line:
#   FILL STROKE X0 Y0 X1 Y1 RADIUS
# on the 128-unit grid, from (X0,Y0) up to (X1,Y1); STROKE is a colour or "none".
# A small icon has room for less detail.
shapes() {
    local size=$1
    # The calendar page: white with a red band on top.
    echo "white #404040 6 14 104 112 8"
    echo "#d93025 #404040 6 14 104 42 8"
    echo "#d93025 none 7 30 104 42 0"
    if [ "$size" -ge 32 ]; then
        # Binder rings.
        echo "#404040 none 26 6 36 26 4"
        echo "#404040 none 74 6 84 26 4"
        # Days of the month.
        local y x
        for y in 52 70; do
            for x in 16 34; do
                echo "#b0b0b0 none $x $y $((x + 12)) $((y + 10)) 0"
            done
        done
        echo "#b0b0b0 none 16 88 28 98 0"
        echo "#b0b0b0 none 52 52 64 62 0"
        echo "#b0b0b0 none 70 52 82 62 0"
        echo "#b0b0b0 none 88 52 100 62 0"
    else
        # One-pixel rings and two rows of days are all a small page has room for.
        echo "#404040 none 28 2 36 26 0"
        echo "#404040 none 76 2 84 26 0"
        echo "#909090 none 16 56 40 64 0"
        echo "#909090 none 16 80 40 88 0"
    fi
    # The credit card in front: blue, with its magnetic stripe and a gold chip.
    echo "#1a57c4 #0b2f73 46 66 126 122 8"
    echo "#0b1a33 none 47 76 126 88 0"
    echo "#f2c12e none 56 96 76 112 2"
    if [ "$size" -ge 48 ]; then
        echo "#9cc1ff none 84 100 116 106 0"
    fi
}

# The outline's width in pixels at a size.
outline_width() {
    local size=$1 width=1
    [ "$size" -ge 48 ] && width=2
    [ "$size" -ge 128 ] && width=3
    echo "$width"
}

draw_png() {
    local size=$1
    # px VALUE: a 128-grid coordinate in pixels of this size.
    px() { awk -v v="$1" -v s="$size" 'BEGIN { printf "%d", v * s / 128 + 0.5 }'; }
    local args=(-size "${size}x${size}" xc:none -strokewidth "$(outline_width "$size")")
    local fill stroke x0 y0 x1 y1 r shape
    while read -r fill stroke x0 y0 x1 y1 r; do
        # Inclusive pixels from the rounded corners.
        x0=$(px "$x0"); y0=$(px "$y0"); x1=$(($(px "$x1") - 1)); y1=$(($(px "$y1") - 1))
        r=$(px "$r")
        if [ "$r" -gt 0 ]; then
            shape="roundrectangle $x0,$y0 $x1,$y1 $r,$r"
        else
            shape="rectangle $x0,$y0 $x1,$y1"
        fi
        args+=(-fill "$fill" -stroke "$stroke" -draw "$shape")
    done < <(shapes "$size")
    convert "${args[@]}" -strip "PNG32:icon-$size.png"
}

draw_svg() {
    local width
    width=$(outline_width 128)
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<!-- Drawn by make-icon.sh; do not edit. -->'
        echo '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
        local fill stroke x0 y0 x1 y1 r
        while read -r fill stroke x0 y0 x1 y1 r; do
            printf '  <rect x="%s" y="%s" width="%s" height="%s"' "$x0" "$y0" $((x1 - x0)) $((y1 - y0))
            [ "$r" -gt 0 ] && printf ' rx="%s"' "$r"
            printf ' fill="%s"' "$fill"
            if [ "$stroke" != none ]; then
                printf ' stroke="%s" stroke-width="%s"' "$stroke" "$width"
            fi
            echo '/>'
        done < <(shapes 128)
        echo '</svg>'
    } >icon.svg
}

for size in 16 22 24 32 48 64 128 256; do
    draw_png "$size"
done
draw_svg
