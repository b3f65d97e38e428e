#!/usr/bin/env bash
# The scenarios' session itself, without the program: sway with a 1920x1080
# output left of a 3840x2160 one at scale 2 (a 7680x2160 desktop, the second
# output at 3840,0), each showing its own background; the session bus
# answers; the pointer reaches a client at the logical point of a desktop
# pixel (half a logical pixel on the scaled output) with presses, motion
# between press and release, and wheel notches; wtype's keys reach it.
# Usage: session.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER (FRAMLET unused)
E2E_OUT=$3
source "$(dirname "$0")/wayland_e2e_lib.sh"
command -v weston-eventdemo >/dev/null || { echo "SKIP: no weston-eventdemo to receive input"; exit 77; }

e2e_begin 1920x1080 3840x2160@2
[ "$(e2e_desktop_size)" = 7680x2160 ] || e2e_fail "the desktop is $(e2e_desktop_size), not 7680x2160"
e2e_as_user timeout 10 dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
  org.freedesktop.DBus.GetId >/dev/null || e2e_fail "the session bus does not answer"

# A client on the second output, its events logged.
e2e_rest_pointer 5000 1000
e2e_as_user stdbuf -oL weston-eventdemo -b --log-key --log-button --log-axis --log-motion \
  >"$E2E_OUT/events.log" 2>&1 &
E2E_PIDS+=($!)
placed=
for i in $(seq 1 100); do
  client=$(e2e_session_processes weston-eventdemo)
  e2e_as_user swaymsg -t get_tree >"$E2E_OUT/tree.json"
  placed=$(jq -r --argjson pid "${client:-0}" '.. | objects | select(.pid? == $pid) | .rect.x' "$E2E_OUT/tree.json")
  [ -n "$placed" ] && break
  sleep 0.1
done
[ -n "$placed" ] || e2e_fail "the event client did not appear (see $E2E_OUT/events.log)"
[ "$placed" -ge 1920 ] || e2e_fail "the event client is not on the second output (x = $placed)"
sleep 0.5

# Desktop pixel (5001, 801) is the layout's logical point (1920 + 580.5, 400.5).
e2e_move 5001 801
e2e_click 5001 801
e2e_click 5001 801 right
e2e_drag 4200 300 4500 700
e2e_wheel 4500 700 1
e2e_wheel 4500 700 -2
e2e_keys a Escape
sleep 0.5

events=$(grep -E '^(motion|button|axis discrete|key)' "$E2E_OUT/events.log" |
         sed -E 's/^button time: [0-9]+, //; s/time: [0-9]+, //; s/ modifiers: .*//')
# The client's surface stands at a whole logical point: the first motion
# tells where, and has kept the half pixel.
read -r first_x first_y <<<"$(sed -n 's/^motion x: \([-0-9.]*\), y: \([-0-9.]*\)$/\1 \2/p' <<<"$events" | head -n 1)"
read -r origin_x origin_y <<<"$(awk -v x="$first_x" -v y="$first_y" 'BEGIN { print 2500.5 - x, 400.5 - y }')"
[[ $origin_x =~ ^[0-9]+$ && $origin_y =~ ^[0-9]+$ ]] ||
  e2e_fail "desktop pixel (5001, 801) reached the client at ($first_x, $first_y), not at a half logical pixel"
expect_event() {
  grep -qxF "$1" <<<"$events" || e2e_fail "the client saw no '$1' (see $E2E_OUT/events.log)"
}
# Local point of layout point ($1, $2), as the client logs a motion (%f).
local_point() {
  awk -v x="$1" -v y="$2" -v ox="$origin_x" -v oy="$origin_y" 'BEGIN { printf "x: %f, y: %f", x - ox, y - oy }'
}
for button in 272 273; do  # left, right
  expect_event "button: $button, state: pressed, x: $((2500 - origin_x)), y: $((400 - origin_y))"
  expect_event "button: $button, state: released, x: $((2500 - origin_x)), y: $((400 - origin_y))"
done
# The drag, from layout point (2100, 150) to (2250, 350): a press at its
# start, motion while pressed, the release at its end.
expect_event "motion $(local_point 2100 150)"
expect_event "motion $(local_point 2250 350)"
expect_event "button: 272, state: pressed, x: $((2100 - origin_x)), y: $((150 - origin_y))"
expect_event "button: 272, state: released, x: $((2250 - origin_x)), y: $((350 - origin_y))"
moves=$(awk -v start="button: 272, state: pressed, x: $((2100 - origin_x)), y: $((150 - origin_y))" '
          $0 == start { pressed = 1; next } pressed && /^motion/ { n++ } pressed && /state: released/ { print n + 0; exit }' <<<"$events")
[ "${moves:-0}" -ge 3 ] || e2e_fail "the drag moved ${moves:-0} times between press and release"
expect_event "axis discrete axis: 0 value: 1"
expect_event "axis discrete axis: 0 value: -2"
for symbol in 97 65307; do  # a, Escape
  grep -q "^key key: [0-9]*, unicode: $symbol, state: pressed" <<<"$events" ||
    e2e_fail "the client got no key $symbol from wtype (see $E2E_OUT/events.log)"
done
echo "session: ok"
