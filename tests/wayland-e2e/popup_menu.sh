#!/usr/bin/env bash
# The popup menu on the second output: a right click opens it centred below
# the click (the screen differs from the frozen desktop there, on that
# output only);
# "Save picture as PNG file" chosen by the keys closes it and switches PNG
# on, so that the following drag writes 0001.png of the region and nothing
# else (with TerminateAfterCopy the program then ends), and the settings
# file holds the changed value.
# Usage: popup_menu.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"

e2e_begin 1920x1080 1920x1080
pictures=$HOME/grabs
mkdir -p "$pictures"
e2e_write_settings $'Language=0\n'"PictureFilePath=$pictures/"$'\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=0\nCopyToClipboard=0\nTerminateAfterCopy=1'
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
e2e_wait_for_frozen_desktop 60 "$E2E_OUT/desktop.png" "$E2E_OUT/frozen.png"

# What differs from the desktop once two screenshots agree, into BOX; $1 is
# the screenshot's name, $2 a test of the box, $3 what is awaited.
settled_difference() {
  local shot=$E2E_OUT/$1.png deadline=$((SECONDS + 20)) previous=none
  while :; do
    e2e_screenshot "$shot"
    BOX=$(e2e_difference_box "$E2E_OUT/desktop.png" "$shot")
    [ "$BOX" = "$previous" ] && $2 && return 0
    [ $SECONDS -lt $deadline ] || e2e_fail "no $3 (difference ${BOX:-none}, see $shot)"
    previous=$BOX
    sleep 0.3
  done
}
menu_size() {
  local width height
  read -r width height _ <<<"$(tr 'x+' '  ' <<<"$BOX")"
  [ -n "$BOX" ] && [ "$width" -ge 100 ] && [ "$height" -ge 100 ]
}
cursor_size() {
  local width height
  read -r width height _ <<<"$(tr 'x+' '  ' <<<"$BOX")"
  [ -z "$BOX" ] || { [ "$width" -le 64 ] && [ "$height" -le 64 ]; }
}

e2e_click 2600 300 right
settled_difference menu menu_size "popup menu after the right click at (2600, 300)"
read -r width height left top <<<"$(tr 'x+' '  ' <<<"$BOX")"
[ "$left" -ge 1920 ] && [ $((left + width)) -le 3840 ] ||
  e2e_fail "the screen differs from the frozen desktop outside the second output: $BOX (see $E2E_OUT/menu.png)"
# Centred on the click, its top there (the cursor's image may stand out a
# pixel or two above it).
middle=$((left + width / 2))
[ $((middle - 2600)) -ge -4 ] && [ $((middle - 2600)) -le 4 ] && [ $((top - 300)) -ge -4 ] && [ $((top - 300)) -le 4 ] ||
  e2e_fail "the popup menu stands at $BOX, not centred below the click (2600, 300) (see $E2E_OUT/menu.png)"

e2e_keys Down Down Down Down Down Down Down Down Down Down Down Return  # save as PNG
settled_difference menu-closed cursor_size "closed menu after its item was chosen by the keys"

e2e_drag 2131 77 2472 301
e2e_wait_for_framlet_exit 60
[ -f "$pictures/0001.png" ] || e2e_fail "no 0001.png in the picture folder"
others=$(find "$pictures" -type f ! -name 0001.png)
[ -z "$others" ] || e2e_fail "targets not switched on were written: $others"
$CONVERT "$E2E_OUT/desktop.png" -crop 342x225+2131+77 +repage "$E2E_OUT/expected.png"
difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.png")
[ "$difference" = 0 ] || e2e_fail "0001.png differs from the region in $difference pixels"
cp "$pictures/0001.png" "$E2E_OUT/"

general=$(tr -d '\r' <"$E2E_SETTINGS" | sed -n '/^\[General\]/,/^\[/p')
for line in SavePngFile=1 SaveBmpFile=0 SaveGifFile=0 SaveJpgFile=0 CopyToClipboard=0 Language=0; do
  grep -qxF "$line" <<<"$general" || e2e_fail "the settings file lacks $line: $general"
done
echo "popup menu: ok"
