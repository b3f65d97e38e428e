#!/usr/bin/env bash
# DelayTime=2 with sound on: nothing of the program is visible for about two
# seconds, then the frozen desktop appears, taken after the delay (a window
# that changed during the delay shows as it was at its end). The sound
# server of the scenario's own hears the two ticks (1000 Hz, 100 ms) and the
# frozen desktop's beep (1200 Hz, 200 ms): beeps are played as waves, as
# Wine's Beep is silent.
# Usage: delay.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 1920x1080x24
e2e_start_sound_server
e2e_write_settings $'DelayTime=2\nSoundOn=1'
e2e_set_root xc:black
$CONVERT -size 401x301 -seed 3 plasma:fractal "$E2E_OUT/before.png"
$CONVERT -size 401x301 -seed 4 plasma:fractal "$E2E_OUT/during.png"
e2e_show_image "$E2E_OUT/before.png" 300 200 framlet-before
before_pid=$E2E_LAST_PID

now_ms() { date +%s%3N; }
visible_windows() { xdotool search --onlyvisible --classname 'framlet.exe' 2>/dev/null | wc -l; }

e2e_start_recording "$E2E_OUT/sounds.raw"
start=$(now_ms)
e2e_start_framlet
# During the delay the picture changes; nothing of the program shows.
sleep 0.5
[ "$(visible_windows)" = 0 ] || e2e_fail "a window of the program is visible during the delay"
kill "$before_pid"
e2e_show_image "$E2E_OUT/during.png" 300 200 framlet-during
during_pid=$E2E_LAST_PID
e2e_screenshot "$E2E_OUT/desktop.png"
elapsed=$(( $(now_ms) - start ))
[ "$elapsed" -lt 1700 ] || e2e_fail "the scenario was too slow to change the picture during the delay ($elapsed ms)"
while [ "$(visible_windows)" = 0 ]; do
  [ $(( $(now_ms) - start )) -lt 20000 ] || e2e_fail "the frozen desktop did not appear"
  sleep 0.05
done
shown=$(( $(now_ms) - start ))
echo "first window after $shown ms"
main=$(e2e_wait_for_main_window 5) || e2e_fail "the first window shown is not the frozen desktop"
[ "$shown" -ge 1800 ] || e2e_fail "the frozen desktop appeared after $shown ms, before the delay of 2 s"
[ "$shown" -le 6000 ] || e2e_fail "the frozen desktop appeared only after $shown ms"
kill "$during_pid"
e2e_wait_for_screen "$E2E_OUT/desktop.png" 20 "$E2E_OUT/frozen.png" ||
  e2e_fail "the frozen desktop is not the desktop at the end of the delay"

timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
e2e_stop_recording
e2e_expect_tones "$E2E_OUT/sounds.raw" sounds "1000 100" "1000 100" "1200 200"
echo "delay: ok"
