#!/usr/bin/env bash
# The first run of a fresh profile: the frozen desktop appears, the help
# viewer is started with English.CHM from the program's folder, and the
# settings file exists afterwards with FirstRun=0.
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
# The help viewer's window takes the foreground when it appears; only then
# does the user come back to the frozen desktop.
timeout 30 bash -c 'until xdotool search --onlyvisible --classname hh.exe >/dev/null 2>&1; do sleep 0.2; done' ||
  e2e_fail "the help viewer's window did not appear"
sleep 1
e2e_screenshot "$E2E_OUT/first-run.png"
deadline=$((SECONDS + 20))
until [ -f "$settings" ] && tr -d '\r' <"$settings" | grep -qx 'FirstRun=0'; do
  [ $SECONDS -lt $deadline ] || e2e_fail "no settings file with FirstRun=0 at $settings"
  sleep 0.3
done

# The help window is in front: a click on the frozen desktop beside it (no
# drag, so nothing is delivered) brings the program back, then Esc ends it.
timeout 10 xdotool mousemove 1700 900 click 1
sleep 0.5
timeout 10 xdotool windowfocus --sync "$window" || true
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
tr -d '\r' <"$settings" | grep -qx 'FirstRun=0' || e2e_fail "FirstRun=0 was lost at the end"
echo "first run: ok"
