#!/usr/bin/env bash
# The first run of a fresh profile: the frozen desktop appears with the
# magnifier above it, the help viewer is started with English.CHM from the
# program's folder, and the settings file exists afterwards with FirstRun=0.
# Usage: first_run.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

[ -f "$(dirname "$FRAMLET_EXE")/English.CHM" ] || e2e_fail "no English.CHM beside Framlet.exe"
e2e_begin 1920x1080x24
settings=$(e2e_settings_file)
rm -rf "$(dirname "$settings")"
e2e_set_root xc:black

e2e_start_framlet
window=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear"
deadline=$((SECONDS + 30))
until pgrep -af 'hh\.exe' | grep -qi 'English\.CHM'; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the help viewer was not started with English.CHM"
  sleep 0.3
done
# On the first run the frozen desktop is an ordinary window, so the help
# can open over it; the magnifier floats above it all the same.
magnifier=$(e2e_wait_for_window '^ Framlet \(5x\)$' 30) || e2e_fail "no magnifier on the first run"
# In the window manager's stacking order, bottom to top.
magnifier_above_frozen_desktop() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | while read -r id; do printf '%d\n' "$id"; done)
  grep -n -x -e "$window" -e "$magnifier" <<<"$order" | cut -d: -f2 | tr '\n' ' ' | grep -qx "$window $magnifier " ||
    e2e_fail "the magnifier is not above the frozen desktop $1 (see $2)"
}
# The help viewer's window takes the foreground when it appears; only then
# does the user come back to the frozen desktop.
timeout 30 bash -c 'until xdotool search --onlyvisible --classname hh.exe >/dev/null 2>&1; do sleep 0.2; done' ||
  e2e_fail "the help viewer's window did not appear"
sleep 1
e2e_screenshot "$E2E_OUT/first-run.png"
magnifier_above_frozen_desktop "when the help has opened" "$E2E_OUT/first-run.png"
deadline=$((SECONDS + 20))
until [ -f "$settings" ] && tr -d '\r' <"$settings" | grep -qx 'FirstRun=0'; do
  [ $SECONDS -lt $deadline ] || e2e_fail "no settings file with FirstRun=0 at $settings"
  sleep 0.3
done

# The help window is in front: a click on the frozen desktop beside it (no
# drag, so nothing is delivered) brings the program back, then Esc ends it.
timeout 10 xdotool mousemove 1700 900 click 1
sleep 0.5
e2e_screenshot "$E2E_OUT/back.png"
magnifier_above_frozen_desktop "after the click on the frozen desktop" "$E2E_OUT/back.png"
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
tr -d '\r' <"$settings" | grep -qx 'FirstRun=0' || e2e_fail "FirstRun=0 was lost at the end"
echo "first run: ok"
