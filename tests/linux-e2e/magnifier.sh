#!/usr/bin/env bash
# The magnifier window: it comes up captioned " Framlet (5x)" with the keys
# at once (no click): "7" sets 7x, "+" 8x, the wheel over its view down and
# up changes it; openbox allows moving and closing it but neither resizing,
# minimising nor maximising (so its title bar has the close button only);
# dragged by its title bar it moves; its close button hides it, and at the
# end [Magnifier] holds Visible=0, Magnification=8 and the new place.
# Usage: magnifier.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1920x1080x24
e2e_write_settings "" $'Visible=1\nLeft=1200\nTop=200\nMagnification=5\nShowCrossHair=1'
$CONVERT -size 1920x1080 -seed 6 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 500 500
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
magnifier=$(e2e_wait_for_window '^ Framlet \(5x\)$' 30) || e2e_fail "no magnifier captioned ' Framlet (5x)'"
sleep 0.5
e2e_screenshot "$E2E_OUT/magnifier.png"
actions=$(xprop -id "$magnifier" _NET_WM_ALLOWED_ACTIONS)
for action in CLOSE MOVE; do
  grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" || e2e_fail "openbox does not allow $action: $actions"
done
for action in RESIZE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN; do
  ! grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" || e2e_fail "openbox allows $action: $actions"
done

caption_becomes() {
  e2e_wait_for_window "^ Framlet \\($1x\\)\$" 10 >/dev/null || e2e_fail "after $2 the caption is not ' Framlet ($1x)'"
}
timeout 10 xdotool key 7
caption_becomes 7 '"7"'
timeout 10 xdotool key plus
caption_becomes 8 '"+"'
# xwininfo, not xdotool's geometry: that counts a reparented window's frame twice.
X=$(xwininfo -id "$magnifier" | awk '/Absolute upper-left X/ {print $4}')
Y=$(xwininfo -id "$magnifier" | awk '/Absolute upper-left Y/ {print $4}')
WIDTH=$(xwininfo -id "$magnifier" | awk '/Width:/ {print $2}')
X0=$X Y0=$Y
timeout 10 xdotool mousemove $((X + 132)) $((Y + 132)) click 5
caption_becomes 7 "the wheel turned down"
timeout 10 xdotool click 4
caption_becomes 8 "the wheel turned up"

# The title bar openbox draws above the window (its frame extents: left,
# right, top, bottom): dragged by its middle the window follows.
read -r _ right top _ <<<"$(xprop -id "$magnifier" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
[ -n "$top" ] && [ "$top" -gt 0 ] || e2e_fail "the magnifier has no title bar"
magnifier_corner() {
  xwininfo -id "$magnifier" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x "," y}'
}
# openbox takes the press first and moves the window only once the pointer
# has left its drag threshold, so each step waits for the server to catch up.
timeout 10 xdotool mousemove $((X + WIDTH / 2)) $((Y - top / 2)) mousedown 1
sleep 0.2
for step in 1 2 4; do
  timeout 10 xdotool mousemove $((X + WIDTH / 2 - 25 * step)) $((Y - top / 2 + 12 * step + step / 2))
  sleep 0.1
done
deadline=$((SECONDS + 10))
until [ "$(magnifier_corner)" = "$((X0 - 100)),$((Y0 + 50))" ] || [ $SECONDS -ge $deadline ]; do
  sleep 0.1
done
timeout 10 xdotool mouseup 1
sleep 0.3
IFS=, read -r X Y <<<"$(magnifier_corner)"
[ "$X,$Y" = "$((X0 - 100)),$((Y0 + 50))" ] ||
  e2e_fail "dragged by its title bar from $X0,$Y0 by -100,+50 the magnifier is at $X,$Y"
# The close button: the title bar's right end.
timeout 10 xdotool mousemove $((X + WIDTH + right - 10)) $((Y - top / 2)) click 1
deadline=$((SECONDS + 10))
while xdotool search --onlyvisible --name '^ Framlet \(' >/dev/null 2>&1; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the close button did not hide the magnifier"
  sleep 0.2
done
timeout 10 xdotool mousemove 900 600 click 1
sleep 0.3
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
magnifier_settings=$(sed -n '/^\[Magnifier\]/,$p' "$E2E_SETTINGS" | tr -d '\r')
grep -qx 'Visible=0' <<<"$magnifier_settings" || e2e_fail "Visible=0 was not written: $magnifier_settings"
grep -qx 'Magnification=8' <<<"$magnifier_settings" || e2e_fail "Magnification=8 was not written: $magnifier_settings"
# Left and Top are the frame's corner: 1200, 200 at the start.
grep -qx 'Left=1100' <<<"$magnifier_settings" || e2e_fail "Left=1100 was not written: $magnifier_settings"
grep -qx 'Top=250' <<<"$magnifier_settings" || e2e_fail "Top=250 was not written: $magnifier_settings"
echo "magnifier: ok"
