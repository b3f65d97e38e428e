#!/usr/bin/env bash
# The magnifier window: "7" sets 7x (its caption reads " Framlet (7x)"), "+"
# and the wheel change it, Ctrl+C puts its 264 x 264 view on the clipboard,
# dragging its title bar moves it all the way (its 10 ms tick leaves the
# system's move loop its mouse), minimising it or the frozen desktop loses
# neither, its close button hides it, and Visible=0 and the new place are
# written at the end.
# Usage: magnifier.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 1920x1080x24
e2e_write_settings "" $'Visible=1\nLeft=1200\nTop=200\nMagnification=5\nShowCrossHair=1'
e2e_set_root xc:black
$CONVERT -size 641x401 -seed 5 plasma:fractal "$E2E_OUT/pattern.png"
e2e_show_image "$E2E_OUT/pattern.png" 101 53 framlet-pattern

e2e_start_framlet
main=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear"
magnifier=$(e2e_wait_for_window '^ Framlet \(5x\)$' 30) || e2e_fail "no magnifier with the caption ' Framlet (5x)'"
# Where the window's client area stands on the screen.
magnifier_x=$(xwininfo -id "$magnifier" | awk '/Absolute upper-left X/ {print $4}')
magnifier_y=$(xwininfo -id "$magnifier" | awk '/Absolute upper-left Y/ {print $4}')
start_x=$magnifier_x
start_y=$magnifier_y
# Its keys work at once, without a click: the magnifier is the active window
# at the start.
sleep 1

caption_becomes() {
  e2e_wait_for_window "^ Framlet \\($1x\\)\$" 10 >/dev/null || e2e_fail "after $2 the caption is not ' Framlet ($1x)'"
}
xdotool key 7
caption_becomes 7 '"7"'
xdotool key plus
caption_becomes 8 '"+"'
# The wheel over the magnifier's own view.
timeout 10 xdotool mousemove $((magnifier_x + 100)) $((magnifier_y + 100))
xdotool click 5
caption_becomes 7 "the wheel turned down"
xdotool click 4
caption_becomes 8 "the wheel turned up"
e2e_screenshot "$E2E_OUT/magnifier.png"

# Coming back to rest near the view's right edge brings up the key summary,
# whose window is wider than the room right of the mouse: it moves left onto
# the screen.
timeout 10 xdotool mousemove 700 800
sleep 0.3
timeout 10 xdotool mousemove $((magnifier_x + 230)) $((magnifier_y + 150))
sleep 0.2
timeout 10 xdotool mousemove $((magnifier_x + 240)) $((magnifier_y + 160))
screen_width=$(e2e_screen_size | cut -dx -f1)
deadline=$((SECONDS + 5))
hint=
until [ -n "$hint" ]; do
  for id in $(xdotool search --onlyvisible --classname 'framlet.exe' 2>/dev/null); do
    read -r x w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Width:/ {w = $2} /Height:/ {h = $2} END {print x, w, h}')
    [ "$h" -lt 120 ] && [ "$w" -gt 300 ] && hint="$x $w"
  done
  [ -n "$hint" ] || [ $SECONDS -lt $deadline ] || e2e_fail "no key summary over the magnifier"
  [ -n "$hint" ] || sleep 0.2
done
e2e_screenshot "$E2E_OUT/key-summary.png"
read -r hint_x hint_w <<<"$hint"
[ $((hint_x + hint_w)) -le "$screen_width" ] ||
  e2e_fail "the key summary reaches x = $((hint_x + hint_w)), past the screen's right edge (see $E2E_OUT/key-summary.png)"

xdotool key ctrl+c
# On a loaded machine the key can take a while to be handled: read again
# until the view is there (bounded).
copied=
for attempt in $(seq 1 20); do
  sleep 0.5
  if timeout 60 wine "$E2E_TOOLS_DIR/ClipboardToBmp.exe" 'Z:'"${E2E_OUT//\//\\}"'\view.bmp' 2>/dev/null; then
    copied=1
    break
  fi
done
[ -n "$copied" ] || e2e_fail "no bitmap on the clipboard after Ctrl+C"
size=$(identify -format '%wx%h' "$E2E_OUT/view.bmp")
[ "$size" = 264x264 ] || e2e_fail "the copied view is $size, not 264x264"

# Dragged by the title bar in two steps, 300 left and 100 down in all, while
# it is not the active window (the popup menu, opened and cancelled, leaves
# the frozen desktop active).
timeout 10 xdotool mousemove 600 700 click 3
sleep 0.8
timeout 10 xdotool key Escape
sleep 0.5
read -r title_x title_y < <(e2e_title_bar_point "$magnifier" 80)
# The window manager moves it: a moment between the steps lets it see each.
timeout 10 xdotool mousemove "$title_x" "$title_y" sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove $((title_x - 20)) $((title_y + 20)) sleep 0.2 mousemove $((title_x - 300)) $((title_y + 100))
sleep 0.3
timeout 10 xdotool mouseup 1
sleep 0.5
# Released, it stays where it is when the mouse moves on (a move loop that
# missed the release would carry it along).
timeout 10 xdotool mousemove 1700 900
sleep 0.5
moved_x=$(xwininfo -id "$magnifier" | awk '/Absolute upper-left X/ {print $4}')
moved_y=$(xwininfo -id "$magnifier" | awk '/Absolute upper-left Y/ {print $4}')
[ "$moved_x,$moved_y" = "$((magnifier_x - 300)),$((magnifier_y + 100))" ] ||
  e2e_fail "the drag by the title bar left the magnifier at $moved_x,$moved_y, not $((magnifier_x - 300)),$((magnifier_y + 100))"
magnifier_x=$moved_x
magnifier_y=$moved_y

# A window manager's minimise (the title bar's button; xdotool asks as it
# does) of either window takes the other along, as the magnifier belongs to
# the frozen desktop: both come back at once, unmoved, the magnifier above.
come_back_after_minimising() {  # $1: the window minimised, $2: its name
  local deadline stacking
  timeout 10 xdotool windowminimize "$1"
  deadline=$((SECONDS + 10))
  until xprop -id "$main" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
        xprop -id "$magnifier" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
        xdotool search --onlyvisible --name '^ Framlet \(' >/dev/null 2>&1 &&
        [ "$(e2e_wait_for_main_window 1)" = "$main" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "minimising the $2 left the program off the screen"
    sleep 0.2
  done
  [ "$(xwininfo -id "$magnifier" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x "," y}')" = "$magnifier_x,$magnifier_y" ] ||
    e2e_fail "after minimising the $2 the magnifier is not at $magnifier_x,$magnifier_y"
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x' | xargs -n1 printf '%d\n')
  grep -n -x -e "$main" -e "$magnifier" <<<"$stacking" | cut -d: -f2 | tr '\n' ' ' | grep -qx "$main $magnifier " ||
    e2e_fail "after minimising the $2 the magnifier is not above the frozen desktop"
}
come_back_after_minimising "$magnifier" magnifier
e2e_screenshot "$E2E_OUT/after-minimising.png"
come_back_after_minimising "$main" "frozen desktop"

# The close button at the right end of the title bar.
width=$(xwininfo -id "$magnifier" | awk '/Width:/ {print $2}')
read -r close_x close_y < <(e2e_title_bar_point "$magnifier" $((width - 11)))
timeout 10 xdotool mousemove "$close_x" "$close_y" click 1
deadline=$((SECONDS + 10))
while xdotool search --onlyvisible --name '^ Framlet \(' >/dev/null 2>&1; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the close button did not hide the magnifier"
  sleep 0.2
done

# The frozen desktop is active again once the magnifier has gone.
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
# Left and Top are the window's outer edges: moved as far as its client area.
magnifier_x=$((1200 + magnifier_x - start_x))
magnifier_y=$((200 + magnifier_y - start_y))
magnifier_settings=$(tr -d '\r' <"$E2E_SETTINGS" | sed -n '/^\[Magnifier\]/,$p')
grep -qx 'Visible=0' <<<"$magnifier_settings" || e2e_fail "Visible=0 was not written: $magnifier_settings"
grep -qx 'Magnification=8' <<<"$magnifier_settings" || e2e_fail "Magnification=8 was not written"
grep -qx "Left=$magnifier_x" <<<"$magnifier_settings" && grep -qx "Top=$magnifier_y" <<<"$magnifier_settings" ||
  e2e_fail "the new place $magnifier_x,$magnifier_y was not written: $magnifier_settings"
echo "magnifier: ok"
