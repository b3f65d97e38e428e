#!/usr/bin/env bash
# The popup menu: switch to German, select the BMP target and the cursor
# overlay, open the folder browser (its title shows, the picture folder is
# selected in its tree) and cancel it, then Esc; the settings file holds the
# new values and the old picture folder, and the next start shows the German
# menu (wider than the English one: its captions are longer). While the
# picture-folder item is highlighted, the hint panel stands just right of the
# menu as the system laid it out, or just left of it where the magnifier
# stands on the right.
# Usage: popup_menu.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 1920x1080x24
# Wine's folder browser pre-selects folders on a drive's first level only.
mkdir -p "$WINEPREFIX/drive_c/framlet-menu"
# The magnifier is shown, right of the menus opened at (1000, 600): the right
# press raises it, which must not take the menu's focus away.
e2e_write_settings $'Language=0\nSaveBmpFile=0\nCopyToClipboard=1\nShowCursor=0\nPictureFilePath=C:\\framlet-menu\\' \
  $'Visible=1\nLeft=1150\nTop=600'
e2e_set_root xc:black

# Left edge and width of the popup menu's window, opened with a right click
# at (1000, 600) or at ($1, 600).
open_menu_geometry() {
  timeout 10 xdotool mousemove "${1:-1000}" 600 click 3
  local deadline=$((SECONDS + 10)) id
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xdotool search --onlyvisible --classname 'framlet.exe' 2>/dev/null); do
      if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q 'POPUP_MENU\|DROPDOWN_MENU' ||
         [ "$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')" = 600 ]; then
        xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $4} /Width:/ {w = $2} END {print x, w}'
        return 0
      fi
    done
    sleep 0.2
  done
  e2e_fail "the popup menu did not open"
}
# Width of the popup menu's window.
open_menu() {
  local geometry
  geometry=$(open_menu_geometry) || exit 1
  echo "${geometry#* }"
}
# Chooses the menu's item number $1 (separators are skipped by the keys).
choose_item() {
  local keys=()
  for _ in $(seq 1 "$1"); do keys+=(Down); done
  timeout 20 xdotool key --delay 60 "${keys[@]}" Return
  sleep 0.5
}

e2e_start_framlet
main=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear"
sleep 1
english_width=$(open_menu)
e2e_screenshot "$E2E_OUT/menu-english.png"
timeout 10 xdotool key Escape
sleep 0.5

# The picture-folder hint panel (the info colour) beside the menu, 4 pixels
# from its window: right of it (the menu opened at $1), or left of it where
# the magnifier stands on the right ($2 = left).
check_hint_panel() {
  local geometry menu_left menu_width panel panel_left panel_width gap shot=$E2E_OUT/menu-hint-panel-$1.png
  geometry=$(open_menu_geometry "$1") || exit 1
  read -r menu_left menu_width <<<"$geometry"
  timeout 20 xdotool key --delay 60 Down Down Down Down Down Down Down  # "Picture file path"
  sleep 0.5
  e2e_screenshot "$shot"
  panel=$($CONVERT "$shot" -fill black +opaque '#FFFFE1' -trim info: | awk '{print $3, $4}')
  [ "${panel%% *}" != 1x1 ] || e2e_fail "no hint panel beside the menu (see $shot)"
  panel_width=${panel%%x*}
  panel_left=$(sed 's/.*+\([0-9]*\)+[0-9]*$/\1/' <<<"$panel")
  if [ "$2" = left ]; then
    gap=$((menu_left - panel_left - panel_width))
  else
    gap=$((panel_left - menu_left - menu_width))
  fi
  [ "$gap" -ge 4 ] && [ "$gap" -le 6 ] ||
    e2e_fail "the hint panel stands $gap pixels $2 of the menu, not 4 (see $shot)"
  timeout 10 xdotool key Escape
  sleep 0.5
}
check_hint_panel 400 right
check_hint_panel 1000 left

open_menu >/dev/null
choose_item 6  # "Sprache Deutsch"
open_menu >/dev/null
choose_item 8  # save as BMP
open_menu >/dev/null
e2e_screenshot "$E2E_OUT/menu-german.png"
choose_item 13  # paint the mouse cursor
open_menu >/dev/null
choose_item 7  # the picture folder
deadline=$((SECONDS + 20))
until texts=$(e2e_window_texts) && grep -qxF $'  Static\tBilddatei-Verzeichnis auswählen' <<<"$texts"; do
  [ $SECONDS -lt $deadline ] || e2e_fail "the folder browser did not show its title"
  sleep 0.5
done
# The picture folder is selected in the tree, which is expanded down to it.
deadline=$((SECONDS + 5))
until selection=$(sed -n 's/^  tree-selection\t//p' <<<"$texts" | head -n 1) && [ -n "$selection" ] ||
      [ $SECONDS -ge $deadline ]; do
  sleep 0.5
  texts=$(e2e_window_texts)
done
e2e_screenshot "$E2E_OUT/folder-browser.png"
[[ "$selection" == *'(C:)\framlet-menu' ]] ||
  e2e_fail "the folder browser has '$selection' selected, not C:\framlet-menu (see $E2E_OUT/folder-browser.png)"
timeout 10 xdotool key Escape  # cancel: the folder stays
sleep 1
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30

general=$(tr -d '\r' <"$E2E_SETTINGS" | sed -n '/^\[General\]/,/^\[/p')
for line in Language=1 SaveBmpFile=1 ShowCursor=1 CopyToClipboard=1 'PictureFilePath=C:\framlet-menu\'; do
  grep -qxF "$line" <<<"$general" || e2e_fail "the settings file lacks $line: $general"
done

# The next start speaks German.
e2e_start_framlet
main=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear at the second start"
sleep 1
german_width=$(open_menu)
e2e_screenshot "$E2E_OUT/menu-second-start.png"
[ "$german_width" -gt "$english_width" ] ||
  e2e_fail "the menu of the second start ($german_width px) is not wider than the English one ($english_width px)"
timeout 10 xdotool key Escape
sleep 0.5
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
echo "popup menu: ok"
