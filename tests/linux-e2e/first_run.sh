#!/usr/bin/env bash
# The first run of a fresh profile: the frozen desktop appears, the help's
# English start page beside the program is handed to xdg-open (a recording
# one on PATH) as its one argument, and the settings file holds FirstRun=0
# at once and after the end.
# Usage: first_run.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1920x1080x24
source_page=$(e2e_expected_help_page en)
mkdir -p "$E2E_OUT/bin"
cat >"$E2E_OUT/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$E2E_OUT/xdg-open.part" && mv "$E2E_OUT/xdg-open.part" "$E2E_OUT/xdg-open.args"
SCRIPT
chmod +x "$E2E_OUT/bin/xdg-open"
export PATH=$E2E_OUT/bin:$PATH
settings=$(e2e_settings_file)
rm -rf "$(dirname "$settings")"
e2e_set_root xc:black

e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
deadline=$((SECONDS + 20))
until [ -f "$E2E_OUT/xdg-open.args" ]; do
  [ $SECONDS -lt $deadline ] || e2e_fail "xdg-open was not started"
  sleep 0.2
done
# One argument: the absolute path of the English start page, as built from
# the help's sources.
[ "$(head -n 1 "$E2E_OUT/xdg-open.args")" = 1 ] || e2e_fail "xdg-open got: $(cat "$E2E_OUT/xdg-open.args")"
page=$(sed -n 2p "$E2E_OUT/xdg-open.args")
[[ "$page" == /*/help/en/index.html ]] || e2e_fail "xdg-open got $page, not the English start page"
cmp -s "$page" "$source_page" || e2e_fail "$page is not the help's English start page"
deadline=$((SECONDS + 20))
until [ -f "$settings" ] && tr -d '\r' <"$settings" | grep -qx 'FirstRun=0'; do
  [ $SECONDS -lt $deadline ] || e2e_fail "no settings file with FirstRun=0 at $settings"
  sleep 0.3
done
e2e_screenshot "$E2E_OUT/first-run.png"
timeout 10 xdotool mousemove 1700 900 click 1
sleep 0.3
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
tr -d '\r' <"$settings" | grep -qx 'FirstRun=0' || e2e_fail "FirstRun=0 was lost at the end"
echo "first run: ok"
