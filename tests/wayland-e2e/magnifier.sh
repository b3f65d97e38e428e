#!/usr/bin/env bash
# The magnifier on the second output, where its settings place it (Left and
# Top in desktop pixels): it shows there at once, and nothing else on the
# frozen desktop differs from the desktop; its keys reach it without a click
# ("7" sets 7x, "+" steps up, its view changes with each) and the wheel over
# its view steps down; dragged by its title bar onto the first output it
# moves there (into that output's frozen window) and stays shown; at the end
# [Magnifier] holds the last magnification and its new place.
# Usage: magnifier.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"

e2e_begin 1920x1080 1920x1080
e2e_write_settings "" $'Visible=1\nLeft=2400\nTop=200\nMagnification=5\nShowCrossHair=1'
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
e2e_wait_for_frozen_windows 60
# The magnifier: what differs from the desktop, once two screenshots agree.
shot=$E2E_OUT/magnifier-5x.png
deadline=$((SECONDS + 30))
previous=
while :; do
  e2e_screenshot "$shot"
  box=$(e2e_difference_box "$E2E_OUT/desktop.png" "$shot")
  [ -n "$box" ] && [ "$box" = "$previous" ] && break
  [ $SECONDS -lt $deadline ] || e2e_fail "no magnifier on the frozen desktop (see $shot)"
  previous=$box
  sleep 0.3
done
read -r width height left top <<<"$(tr 'x+' '  ' <<<"$box")"
[ "$left" -ge 1920 ] && [ $((left + width)) -le 3840 ] ||
  e2e_fail "the frozen desktop differs from the desktop outside the second output: $box (see $shot)"
[ $((left - 2400)) -ge -2 ] && [ $((left - 2400)) -le 40 ] && [ $((top - 200)) -ge -2 ] && [ $((top - 200)) -le 40 ] ||
  e2e_fail "the magnifier stands at $box, not at (2400, 200) (see $shot)"
[ "$width" -ge 100 ] && [ "$height" -ge 100 ] || e2e_fail "the magnifier is only $box (see $shot)"

# Its view alone, after each step: another magnification shows otherwise.
view() {
  e2e_screenshot "$E2E_OUT/magnifier-$1.png"
  $CONVERT "$E2E_OUT/magnifier-$1.png" -crop "$box" +repage "$E2E_OUT/view-$1.png"
}
view_changed() {
  local deadline=$((SECONDS + 10))
  while :; do
    view "$2"
    [ "$(e2e_pixel_difference "$E2E_OUT/view-$1.png" "$E2E_OUT/view-$2.png")" != 0 ] && return 0
    [ $SECONDS -lt $deadline ] || e2e_fail "the magnifier's view did not change after $3 (see $E2E_OUT/magnifier-$2.png)"
    sleep 0.3
  done
}
view 5x
e2e_keys 7
view_changed 5x 7x '"7"'
e2e_keys plus
view_changed 7x 8x '"+"'
e2e_keys plus
view_changed 8x 9x 'the second "+"'
e2e_wheel $((left + width / 2)) $((top + height / 2)) 1
sleep 0.5
e2e_screenshot "$E2E_OUT/after-wheel.png"

# By its title bar (just below the window's top edge) 1700 pixels to the
# left and 300 down: from the second output's window into the first's.
e2e_drag $((left + 60)) $((top + 8)) $((left + 60 - 1700)) $((top + 8 + 300))
moved=$E2E_OUT/moved.png
deadline=$((SECONDS + 20))
previous=
while :; do
  e2e_screenshot "$moved"
  box=$(e2e_difference_box "$E2E_OUT/desktop.png" "$moved")
  [ -n "$box" ] && [ "$box" = "$previous" ] && break
  [ $SECONDS -lt $deadline ] || e2e_fail "no magnifier after the drag (see $moved)"
  previous=$box
  sleep 0.3
done
read -r width height left top <<<"$(tr 'x+' '  ' <<<"$box")"
[ $((left + width)) -le 1920 ] && [ $((left - 700)) -ge -2 ] && [ $((left - 700)) -le 40 ] &&
  [ $((top - 500)) -ge -2 ] && [ $((top - 500)) -le 40 ] ||
  e2e_fail "after the drag the screen differs at $box, not only at the magnifier near (700, 500) (see $moved)"

e2e_keys Escape
e2e_wait_for_framlet_exit 30
magnifier_settings=$(sed -n '/^\[Magnifier\]/,$p' "$E2E_SETTINGS" | tr -d '\r')
# 5, "7", "+", "+", a notch down: 8 only when every step arrived.
for line in Visible=1 Magnification=8 Left=700 Top=500; do
  grep -qx "$line" <<<"$magnifier_settings" || e2e_fail "$line was not written: $magnifier_settings"
done
echo "magnifier: ok"
