#!/usr/bin/env bash
# Help where no browser can be started is not silently lost: one message
# box in the program's language names the help page, which exists, so the
# user can open it; then the program goes on, and no second box follows.
# - the first run of an English profile without any xdg-open on PATH: the
#   box comes as the help would, the frozen desktop shows, and FirstRun=0
#   is still written;
# - F1 in German with an xdg-open that finds no way to show the page
#   (exit 3, as xdg-open does without a browser).
# Usage: help_unavailable.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1920x1080x24
e2e_set_root xc:black
settings=$(e2e_settings_file)

# The one message box the program shows: its caption is $1, its text the
# line $2 and the path of the help page in language $3 (as built from the
# help's sources). It is confirmed, and none follows.
expect_one_box() {
  local caption=$1 line=$2 language=$3 box text page
  box=$(e2e_wait_for_message_box "$caption" 30) || e2e_fail "no message box captioned '$caption'"
  e2e_screenshot "$E2E_OUT/box-$language.png"
  text=$(e2e_message_box_text "$box")
  [ "$(sed -n 1p <<<"$text")" = "$line" ] || e2e_fail "the message box says:"$'\n'"$text"
  page=$(sed -n 2p <<<"$text")
  [[ "$page" == /*/help/$language/index.html ]] || e2e_fail "the message box names $page, not the $language start page"
  cmp -s "$page" "$(e2e_expected_help_page "$language")" ||
    e2e_fail "$page is not the help's $language start page"
  e2e_confirm_message_box "$box"
  sleep 2
  ! e2e_wait_for_message_box "$caption" 0 >/dev/null || e2e_fail "a second message box came"
}

# --- the first run, without any xdg-open -------------------------------------
rm -rf "$(dirname "$settings")"
# The program alone gets a PATH that leads nowhere.
printf '#!/bin/sh\nPATH=%s exec "%s" "$@"\n' "$E2E_OUT/no-programs" "$FRAMLET" >"$E2E_OUT/framlet-without-path"
chmod +x "$E2E_OUT/framlet-without-path"
FRAMLET=$E2E_OUT/framlet-without-path e2e_start_framlet
# The help is opened as the frozen desktop is first shown: the box may come
# before it.
expect_one_box ' Error' 'The help could not be shown in a web browser. Open its page in one yourself:' en
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
deadline=$((SECONDS + 20))
until [ -f "$settings" ] && tr -d '\r' <"$settings" | grep -qx 'FirstRun=0'; do
  [ $SECONDS -lt $deadline ] || e2e_fail "no settings file with FirstRun=0 after the message"
  sleep 0.3
done
timeout 10 xdotool mousemove 1700 900 click 1
sleep 0.3
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30

# --- F1 in German, with an xdg-open that finds no browser -------------------------
mkdir -p "$E2E_OUT/bin"
printf '#!/bin/sh\necho "xdg-open: no method available for opening '\''$1'\''" >&2\nexit 3\n' >"$E2E_OUT/bin/xdg-open"
chmod +x "$E2E_OUT/bin/xdg-open"
e2e_write_settings 'Language=1'
PATH=$E2E_OUT/bin:$PATH e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear at the second start"
sleep 0.5
timeout 10 xdotool mousemove 1700 900 click 1
sleep 0.3
timeout 10 xdotool key F1
expect_one_box ' Fehler' 'Die Hilfe konnte nicht im Webbrowser angezeigt werden. Öffnen Sie ihre Seite selbst in einem:' de
timeout 10 xdotool mousemove 1700 900 click 1
sleep 0.3
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
echo "help unavailable: ok"
