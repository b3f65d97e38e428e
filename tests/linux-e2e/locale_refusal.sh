#!/usr/bin/env bash
# A user whose locale names a refused language (LANG=ru_RU.UTF-8): an error
# message box comes up first, and once it is confirmed the program ends
# without anything to work with and without writing a picture.
# Usage: locale_refusal.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
E2E_LANG=ru_RU.UTF-8
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1280x720x24
pictures=$HOME/grabs
e2e_write_settings "PictureFilePath=$pictures/"$'\nSavePngFile=1\nTerminateAfterCopy=1'
e2e_set_root xc:gray50
e2e_start_framlet
# The message box: a window of the program's that does not cover the screen.
deadline=$((SECONDS + 60))
box=
while [ -z "$box" ]; do
  [ $SECONDS -lt $deadline ] || e2e_fail "no message box for the refused locale"
  for id in $(xdotool search --onlyvisible --classname '^framlet$' 2>/dev/null); do
    size=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" != "$(e2e_screen_size)" ] && [ "$size" != 1x1 ] && box=$id
  done
  sleep 0.2
done
sleep 0.5
e2e_screenshot "$E2E_OUT/refusal.png"
timeout 10 xdotool windowactivate --sync "$box" key Return 2>/dev/null || timeout 10 xdotool key Return
e2e_wait_for_framlet_exit 30
[ ! -e "$pictures" ] || e2e_fail "the refused program touched the picture folder"
echo "locale refusal: ok"
