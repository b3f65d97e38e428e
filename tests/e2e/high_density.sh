#!/usr/bin/env bash
# At 200 % (192 dpi, the prefix's LogPixels) the popup menu's pictures are
# drawn 32 pixels large with detail finer than the blocks of an enlarged
# 16-pixel picture, the picture-folder hint panel is twice as high and level
# with its item, the magnifier's labels grow onto two rows below the view,
# which stays 264 pixels wide, the grab hint grows, and the frozen desktop
# is the desktop pixel for pixel. Screenshots for the eye: menu.png,
# grab-hint.png. A prefix of the scenario's own keeps the density away from
# the other scenarios.
# Usage: high_density.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_use_own_prefix
e2e_begin 1920x1080x24
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  e2e_fail "could not set the prefix's density"
e2e_write_settings $'CopyToClipboard=1' $'Visible=1\nLeft=1200\nTop=200'
# A gradient with a checkerboard of single pixels: any scaling shows.
$CONVERT -size 1920x1080 -define gradient:direction=east gradient:'#204080-#f0c040' \
  \( -size 1920x1080 pattern:gray50 -fill '#c0c0c0' -opaque white \) -compose multiply -composite \
  -depth 8 "$E2E_OUT/desktop.png"
e2e_set_root "$E2E_OUT/desktop.png"
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
main=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear"
magnifier=$(e2e_wait_for_window '^ Framlet \(5x\)$' 30) || e2e_fail "no magnifier"
sleep 1
# Left of the magnifier, the frozen desktop shows the desktop unscaled.
$CONVERT "$E2E_OUT/desktop.png" -crop 1000x700+0+0 +repage "$E2E_OUT/desktop-part.png"
e2e_screenshot "$E2E_OUT/frozen.png"
$CONVERT "$E2E_OUT/frozen.png" -crop 1000x700+0+0 +repage "$E2E_OUT/frozen-part.png"
difference=$(e2e_pixel_difference "$E2E_OUT/desktop-part.png" "$E2E_OUT/frozen-part.png")
[ "$difference" = 0 ] || e2e_fail "the frozen desktop differs from the desktop in $difference pixels"

read -r width height < <(xwininfo -id "$magnifier" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
[ "$width" = 264 ] || e2e_fail "the magnifier is $width pixels wide, not the view's 264"
[ "$height" -ge 320 ] || e2e_fail "the magnifier is $height pixels high: its labels did not grow onto two rows"

timeout 10 xdotool mousemove 500 300 click 3
sleep 1
timeout 20 xdotool key --delay 60 Down Down Down Down Down Down Down  # "Picture file path"
sleep 1
e2e_screenshot "$E2E_OUT/menu.png"
e2e_expect_dense_menu "$E2E_OUT/menu.png" 24 34
timeout 10 xdotool key Escape
sleep 0.5

# The hint after a grab, at the mouse: twice its 96-dpi height or so.
timeout 10 xdotool mousemove 600 600 mousedown 1 mousemove 700 650 mousemove 800 700
timeout 10 xdotool mouseup 1
deadline=$((SECONDS + 5))
hint=
until [ -n "$hint" ]; do
  for id in $(xdotool search --onlyvisible --classname 'framlet.exe' 2>/dev/null); do
    read -r w h < <(xwininfo -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
    [ "$h" -lt 120 ] && [ "$w" -gt 100 ] && hint=$h
  done
  [ -n "$hint" ] || [ $SECONDS -lt $deadline ] || e2e_fail "no hint after the grab"
  [ -n "$hint" ] || sleep 0.1
done
e2e_screenshot "$E2E_OUT/grab-hint.png"
[ "$hint" -ge 30 ] || e2e_fail "the grab hint is $hint pixels high, not 30 or more"

timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
echo "high density: ok"
