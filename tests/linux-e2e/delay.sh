#!/usr/bin/env bash
# DelayTime=3: nothing of the program shows during the countdown (no window,
# the screen unchanged), and the frozen desktop appears about three seconds
# after the start.
# Usage: delay.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1280x720x24
e2e_write_settings $'DelayTime=3\nTerminateAfterCopy=0'
$CONVERT -size 1280x720 -seed 2 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 1270 710
e2e_screenshot "$E2E_OUT/desktop.png"
started=$(date +%s.%N)
e2e_start_framlet
while awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { exit !(n - s < 2.3) }'; do
  [ -z "$(xdotool search --onlyvisible --classname '^framlet$' 2>/dev/null)" ] ||
    e2e_fail "a window of the program shows during the countdown"
  sleep 0.2
done
e2e_screenshot "$E2E_OUT/during-countdown.png"
difference=$(e2e_pixel_difference "$E2E_OUT/desktop.png" "$E2E_OUT/during-countdown.png")
[ "$difference" = 0 ] || e2e_fail "the screen changed during the countdown in $difference pixels"
e2e_wait_for_main_window 30 >/dev/null || e2e_fail "the frozen desktop did not appear after the countdown"
shown=$(awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }')
awk -v t="$shown" 'BEGIN { exit !(t >= 2.8) }' || e2e_fail "the frozen desktop showed after $shown s, before the countdown ended"
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
echo "delay: ok (frozen desktop after $shown s)"
