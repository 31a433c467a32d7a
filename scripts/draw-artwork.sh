#!/usr/bin/env bash
# Draws all of Lumicheck's artwork with ImageMagick: the control panel background, the four
# 205 x 43 banners, the application icon in eight sizes and the Windows .ico built from them.
# The PNGs are committed; run this again after changing a drawing and commit both.
#
# Needs: ImageMagick 6 (convert), fontconfig (fc-match), fonts-dejavu-core, fonts-wqy-zenhei.
# Output is byte-for-byte reproducible on one machine (fixed noise seed, no time stamps), so an
# unchanged drawing leaves the working tree clean.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
IMAGE_DIR=$ROOT/resources/image
ICON_DIR=$ROOT/resources/icons
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Resolves a font through fontconfig and refuses a silent substitute: a banner lettered in the
# wrong face (or in tofu boxes for the Chinese ones) is worse than no run at all.
FindFont() {
    local pattern=$1 expected=$2 file
    file=$(fc-match -f '%{file}' "$pattern")
    case "$file" in
    *"$expected"*) printf '%s' "$file" ;;
    *)
        echo "draw-artwork: font '$pattern' not installed (got '$file')" >&2
        exit 1
        ;;
    esac
}
SANS=$(FindFont 'DejaVu Sans' DejaVuSans.ttf)
SANS_BOLD=$(FindFont 'DejaVu Sans:bold' DejaVuSans-Bold.ttf)
CJK=$(FindFont 'WenQuanYi Zen Hei' wqy-zenhei)

# Every file is written as PNG32 (8-bit RGBA) without time stamps or other metadata.
# shellcheck disable=SC2054 # the comma belongs to ImageMagick's chunk list
PNG_OPTIONS=(-strip -define png:exclude-chunks=date,time)

GREEN='#9CF09C'      # the light green of the lettering and the LEDs
DIM_GREEN='#4E8F4E'  # frames and secondary lettering
WHITE='#FFFFFF'

# ---------------------------------------------------------------------------------------------
# Control panel background, 680 x 339. The navigation buttons (grey 130 capsules) sit on the
# left column and #EBEBEB text sits on the page area, so every level stays between about 30 and
# 115: light enough to read as grey, dark enough for both to stand out.
DrawBackground() {
    convert -size 680x339 gradient:'gray(57)-gray(45)' \
        \( -size 180x339 gradient:'gray(84)-gray(68)' \) -geometry +0+0 -composite \
        \( -size 680x60 gradient:'gray(38)-gray(31)' \) -geometry +0+279 -composite \
        -seed 7 -attenuate 0.08 +noise Gaussian \
        \( -size 680x6 gradient:'gray(112)-gray(96)' \) -geometry +0+0 -composite \
        -fill 'gray(100)' -draw 'rectangle 180,6 180,278' \
        -fill 'gray(40)' -draw 'rectangle 181,6 181,278' \
        -fill 'gray(68)' -draw 'rectangle 0,279 679,279' \
        -fill 'gray(29)' -draw 'rectangle 0,280 679,280' \
        "${PNG_OPTIONS[@]}" PNG32:"$IMAGE_DIR/background.png"
}

# ---------------------------------------------------------------------------------------------
# Pictograms for the banners, 35 x 35 on black.

# An LED module: a framed 4 x 4 matrix of green LEDs with a white cross-hair through its centre,
# the two things the program is about.
DrawModulePictogram() {
    local out=$1 dots="" x y
    for y in 6.5 12.5 22.5 28.5; do
        for x in 6.5 12.5 22.5 28.5; do
            dots+=" circle $x,$y $(awk "BEGIN { print $x + 2.1 }"),$y"
        done
    done
    convert -size 35x35 xc:black \
        -fill none -stroke "$DIM_GREEN" -strokewidth 1 -draw 'roundrectangle 0.5,0.5 34.5,34.5 5,5' \
        -stroke none -fill "$GREEN" -draw "$dots" \
        -fill black -stroke "$WHITE" -draw 'circle 17.5,17.5 17.5,12' \
        -stroke none -fill "$WHITE" -draw 'rectangle 17,3 17,31' -draw 'rectangle 3,17 31,17' \
        "$out"
}

# The cross-hair the operator reads pixel positions with, a lit LED at its centre.
DrawCrossHairPictogram() {
    local out=$1
    convert -size 35x35 xc:black \
        -fill none -stroke "$GREEN" -strokewidth 2 -draw 'circle 17.5,17.5 17.5,6' \
        -stroke "$WHITE" -strokewidth 1 -draw 'circle 17.5,17.5 17.5,12.5' \
        -stroke none -fill "$WHITE" \
        -draw 'rectangle 17,1 17,9' -draw 'rectangle 17,26 17,34' \
        -draw 'rectangle 1,17 9,17' -draw 'rectangle 26,17 34,17' \
        -fill "$GREEN" -draw 'circle 17.5,17.5 19.3,17.5' \
        "$out"
}

# Renders one line of text on black, trimmed to its ink plus one pixel. An optional stroke width
# thickens the hairline strokes that WenQuanYi Zen Hei has at banner sizes.
Lettering() {
    local out=$1 font=$2 size=$3 colour=$4 text=$5 weight=${6:-}
    local stroke=(-stroke none)
    [ -n "$weight" ] && stroke=(-stroke "$colour" -strokewidth "$weight")
    convert -background black -fill "$colour" "${stroke[@]}" \
        -font "$font" -pointsize "$size" label:"$text" \
        -trim +repage -bordercolor black -border 1 "$out"
}

# Places layers onto a 205 x 43 black banner: Banner <out> <file> <x> <y> [<file> <x> <y> ...]
Banner() {
    local out=$1
    shift
    local args=()
    while [ $# -gt 0 ]; do
        args+=("$1" -geometry "+$2+$3" -composite)
        shift 3
    done
    convert -size 205x43 xc:black "${args[@]}" -alpha set "${PNG_OPTIONS[@]}" PNG32:"$out"
}

DrawBanners() {
    DrawModulePictogram "$WORK/module.png"
    DrawCrossHairPictogram "$WORK/crosshair.png"

    # English logo: the module and the two-tone name over a small tagline.
    Lettering "$WORK/en-lumi.png" "$SANS_BOLD" 21 "$GREEN" 'Lumi'
    Lettering "$WORK/en-check.png" "$SANS_BOLD" 21 "$WHITE" 'check'
    Lettering "$WORK/en-tag.png" "$SANS" 9 "$DIM_GREEN" 'LED WALL TEST'
    local lumi_width
    lumi_width=$(identify -format '%w' "$WORK/en-lumi.png")
    Banner "$IMAGE_DIR/english_logo.png" \
        "$WORK/module.png" 4 4 \
        "$WORK/en-lumi.png" 46 4 \
        "$WORK/en-check.png" $((46 + lumi_width - 1)) 4 \
        "$WORK/en-tag.png" 48 29

    # English tile for the main picture: the tagline leads in white, the cross-hair sits right.
    Lettering "$WORK/en-big.png" "$SANS_BOLD" 17 "$WHITE" 'LED wall test'
    Lettering "$WORK/en-small.png" "$SANS_BOLD" 10 "$GREEN" 'by Lumicheck'
    Banner "$IMAGE_DIR/english_background.png" \
        "$WORK/en-big.png" 6 6 \
        "$WORK/en-small.png" 7 27 \
        "$WORK/crosshair.png" 166 4

    # Chinese logo: the module and the name in two tones over the tagline.
    Lettering "$WORK/zh-a.png" "$CJK" 21 "$GREEN" '灯墙' 0.4
    Lettering "$WORK/zh-b.png" "$CJK" 21 "$WHITE" '检测' 0.4
    Lettering "$WORK/zh-tag.png" "$CJK" 11 "$DIM_GREEN" 'LED显示屏测试'
    local zh_width
    zh_width=$(identify -format '%w' "$WORK/zh-a.png")
    Banner "$IMAGE_DIR/chinese_logo.png" \
        "$WORK/module.png" 4 4 \
        "$WORK/zh-a.png" 47 3 \
        "$WORK/zh-b.png" $((47 + zh_width)) 3 \
        "$WORK/zh-tag.png" 48 27

    # Chinese tile for the main picture: the tagline leads in white, the cross-hair sits right.
    Lettering "$WORK/zh-big.png" "$CJK" 17 "$WHITE" 'LED显示屏测试' 0.3
    Lettering "$WORK/zh-small.png" "$CJK" 11 "$GREEN" '灯墙检测 · Lumicheck'
    Banner "$IMAGE_DIR/chinese_background.png" \
        "$WORK/zh-big.png" 6 5 \
        "$WORK/zh-small.png" 7 26 \
        "$WORK/crosshair.png" 166 4
}

# ---------------------------------------------------------------------------------------------
# Application icon: a rounded dark square holding a 4 x 4 matrix of green LEDs, split into four
# quadrants by a white cross-hair. Each size is drawn on its own pixel grid rather than scaled
# down from one master, so that the LEDs and the cross stay sharp at 16 and 24 pixels.
ICON_SIZES=(16 24 32 48 64 72 96 128)
ICON_BODY='#1F252B'
ICON_EDGE='#56626E'
ICON_LED='#8CEB8C'
ICON_LED_EDGE='#5B9260'  # the LED green half over the body

# DrawIcon <size> <out>. ImageMagick puts pixel centres on whole coordinates, so shapes given in
# edge coordinates (a pixel spans i to i + 1) are shifted by half a pixel.
DrawIcon() {
    local size=$1 out=$2
    local draw=() dots="" x y
    local radius edge
    radius=$(awk "BEGIN { print $size * 0.19 }")
    edge=$(awk "BEGIN { w = $size / 40; print (w < 1 ? 1 : w) }")
    draw+=(-fill "$ICON_BODY" -stroke "$ICON_EDGE" -strokewidth "$edge"
        -draw "roundrectangle $(awk "BEGIN { h = $edge / 2 - 0.5; e = $size - 1 - h; print h \",\" h \" \" e \",\" e \" $radius,$radius\" }")"
        -stroke none)
    if [ "$size" -lt 32 ]; then
        # Hand-placed pixels: LEDs as square blocks with a gap for a two-pixel cross.
        local led cross first last block
        if [ "$size" -eq 16 ]; then
            led=(2 5 9 12) cross=7 first=2 last=13 block=2
        else
            led=(3 7 14 18) cross=11 first=3 last=20 block=3
        fi
        local corners=""
        for y in "${led[@]}"; do
            for x in "${led[@]}"; do
                dots+=" rectangle $x,$y $((x + block - 1)),$((y + block - 1))"
                if [ "$block" -eq 3 ]; then
                    # Half-lit corners make a three-pixel block read as a round LED.
                    corners+=" point $x,$y point $((x + 2)),$y point $x,$((y + 2)) point $((x + 2)),$((y + 2))"
                fi
            done
        done
        draw+=(-fill "$ICON_LED" -draw "$dots")
        [ -n "$corners" ] && draw+=(-fill "$ICON_LED_EDGE" -draw "$corners")
        draw+=(
            -fill "$WHITE" -draw "rectangle $cross,$first $((cross + 1)),$last"
            -draw "rectangle $first,$cross $last,$((cross + 1))")
    else
        # Drawn on a grid of sixteen units: LED centres at 3, 6, 10 and 13 units, one unit in
        # radius; a pixel-aligned cross of even width through the middle and, from 48 pixels,
        # a ring around its centre.
        local unit width half ring stroke c
        unit=$(awk "BEGIN { print $size / 16 }")
        width=$(awk "BEGIN { w = int($size / 64 + 0.5); print 2 * (w < 1 ? 1 : w) }")
        half=$((size / 2))
        for y in 3 6 10 13; do
            for x in 3 6 10 13; do
                dots+=" $(awk "BEGIN { u = $unit; r = 0.95 * u; printf \"circle %g,%g %g,%g\", $x * u - 0.5, $y * u - 0.5, $x * u + r - 0.5, $y * u - 0.5 }")"
            done
        done
        ring=$(awk "BEGIN { print 1.55 * $unit }")
        stroke=$(awk "BEGIN { print $width * 0.75 }")
        c=$(awk "BEGIN { print $size / 2 - 0.5 }")
        draw+=(-fill "$ICON_LED" -draw "$dots"
            -fill "$WHITE"
            -draw "rectangle $((half - width / 2)),$((2 * size / 16)) $((half + width / 2 - 1)),$((14 * size / 16 - 1))"
            -draw "rectangle $((2 * size / 16)),$((half - width / 2)) $((14 * size / 16 - 1)),$((half + width / 2 - 1))")
        # Below 48 pixels the ring has no room between the LEDs and only blurs the cross.
        if [ "$size" -ge 48 ]; then
            draw+=(-fill none -stroke "$WHITE" -strokewidth "$stroke"
                -draw "circle $c,$c $c,$(awk "BEGIN { print $c - $ring }")")
        fi
    fi
    convert -size "${size}x${size}" xc:none "${draw[@]}" "${PNG_OPTIONS[@]}" PNG32:"$out"
}

DrawIcons() {
    local size
    for size in "${ICON_SIZES[@]}"; do
        DrawIcon "$size" "$ICON_DIR/lumicheck-$size.png"
    done
}

# ---------------------------------------------------------------------------------------------
# Windows icon: the eight PNGs as one .ico, every image in 32-bit colour except the 32-pixel one,
# which is stored in 24-bit colour with a one-bit transparency mask. ImageMagick writes every
# image of an .ico in 32 bits, so the file is put together here.

# Raw bytes from their decimal values, and little-endian integers.
# shellcheck disable=SC2059 # the format is built from octal escapes on purpose
Bytes() { printf "$(printf '\\%03o' "$@")"; }
Le16() { Bytes $(($1 & 255)) $((($1 >> 8) & 255)); }
Le32() { Le16 $(($1 & 65535)); Le16 $((($1 >> 16) & 65535)); }

# IcoImage24 <png> <out>: a BMP-style icon image (header, bottom-up BGR rows, AND mask) with
# 24-bit colour. Rows are 3 * size bytes and mask rows size / 8 bytes: both multiples of four
# for 32 pixels, so neither needs padding.
IcoImage24() {
    local png=$1 out=$2 size
    size=$(identify -format '%w' "$png")
    {
        Le32 40
        Le32 "$size"
        Le32 $((2 * size)) # colour rows plus mask rows
        Le16 1
        Le16 24
        Le32 0
        Le32 $((size * size * 3 + size * size / 8))
        Le32 0
        Le32 0
        Le32 0
        Le32 0
        # Pixels that the mask makes transparent must be black in the colour rows.
        convert "$png" -background black -alpha remove -alpha off -flip -depth 8 BGR:-
        convert "$png" -alpha extract -threshold 50% -negate -flip -depth 1 GRAY:-
    } >"$out"
}

# IcoImage32 <png> <out>: the image ImageMagick writes into a one-image .ico (32-bit colour),
# without that file's 6-byte header and 16-byte directory entry.
IcoImage32() {
    convert "$1" ICO:- | tail -c +23 >"$2"
}

BuildIco() {
    local out=$ICON_DIR/lumicheck.ico size bits bytes
    local offset=$((6 + 16 * ${#ICON_SIZES[@]}))
    local payloads=()
    {
        Le16 0 # reserved
        Le16 1 # type: icon
        Le16 ${#ICON_SIZES[@]}
        for size in "${ICON_SIZES[@]}"; do
            if [ "$size" -eq 32 ]; then
                bits=24
                IcoImage24 "$ICON_DIR/lumicheck-$size.png" "$WORK/ico-$size"
            else
                bits=32
                IcoImage32 "$ICON_DIR/lumicheck-$size.png" "$WORK/ico-$size"
            fi
            bytes=$(stat -c %s "$WORK/ico-$size")
            Bytes "$size" "$size" 0 0 # width, height, no palette, reserved
            Le16 1
            Le16 "$bits"
            Le32 "$bytes"
            Le32 "$offset"
            offset=$((offset + bytes))
            payloads+=("$WORK/ico-$size")
        done
        cat "${payloads[@]}"
    } >"$out"
}

DrawBackground
DrawBanners
DrawIcons
BuildIco
