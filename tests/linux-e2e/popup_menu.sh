#!/usr/bin/env bash
# The popup menu: a right click on the frozen desktop opens it; "Sprache
# Deutsch" chosen by the keys turns it German (the next menu looks otherwise
# and is wider: its captions are longer), "Save picture as PNG file" switched
# on makes the following drag write 0001.png of the region and nothing else
# (with TerminateAfterCopy the program then ends), and the settings file at
# the end holds the changed values, which the next start shows. The menu's
# window is of the popup menu type; Esc and a click outside close it.
# Usage: popup_menu.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1920x1080x24
pictures=$HOME/grabs
e2e_write_settings $'Language=0\n'"PictureFilePath=$pictures/"$'\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=0\nCopyToClipboard=0\nTerminateAfterCopy=1'
$CONVERT -size 1920x1080 -seed 4 plasma:fractal -blur 0x4 "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 1500 900
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"

# Prints the id of the program's visible popup menu window, the one whose
# top is where the menus are opened; waits up to $1 seconds.
menu_window() {
  local deadline=$((SECONDS + $1)) id
  while :; do
    for id in $(xdotool search --onlyvisible --classname '^framlet$' 2>/dev/null); do
      if [ "$(xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left Y/ {print $4}')" = 300 ]; then
        echo "$id"
        return 0
      fi
    done
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
# Opens the menu with a right click at (1000, 300), screenshots it into $1
# and prints its window's width. The window is of the popup menu type.
open_menu() {
  local id type
  timeout 10 xdotool mousemove 1000 300 click 3
  id=$(menu_window 10) || e2e_fail "the popup menu did not open"
  type=$(xprop -id "$id" _NET_WM_WINDOW_TYPE)
  [ "$type" = "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_POPUP_MENU" ] ||
    e2e_fail "the popup menu's window type is not the popup menu's: $type"
  sleep 0.5  # painted
  e2e_screenshot "$1"
  xwininfo -id "$id" | awk '/Width:/ {print $2}'
}
# Waits up to 10 seconds for the menu to close; fails with $1 otherwise.
wait_for_menu_closed() {
  local deadline=$((SECONDS + 10))
  while menu_window 0 >/dev/null; do
    [ $SECONDS -lt $deadline ] || e2e_fail "$1"
    sleep 0.2
  done
  sleep 0.3
}
# Chooses the menu's item number $1 by the keys and waits until the menu has
# closed.
choose_item() {
  local keys=()
  for _ in $(seq 1 "$1"); do keys+=(Down); done
  timeout 20 xdotool key --delay 60 "${keys[@]}" Return
  wait_for_menu_closed "the popup menu stayed open after item $1 was chosen"
}

e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_wait_for_screen "$E2E_OUT/desktop.png" 30 "$E2E_OUT/frozen.png" ||
  e2e_fail "the frozen desktop is not the desktop"

english_width=$(open_menu "$E2E_OUT/menu-english.png")
choose_item 6  # "Sprache Deutsch"
german_width=$(open_menu "$E2E_OUT/menu-german.png")
[ "$german_width" -gt "$english_width" ] ||
  e2e_fail "the German menu ($german_width px) is not wider than the English one ($english_width px)"
difference=$(e2e_pixel_difference "$E2E_OUT/menu-english.png" "$E2E_OUT/menu-german.png")
[ "$difference" -gt 0 ] || e2e_fail "the menu looks the same in German as in English"
choose_item 11  # save as PNG

e2e_drag 131 77 472 301
e2e_wait_for_framlet_exit 60

[ -f "$pictures/0001.png" ] || e2e_fail "no 0001.png in the picture folder"
others=$(find "$pictures" -type f ! -name 0001.png)
[ -z "$others" ] || e2e_fail "targets not switched on were written: $others"
$CONVERT "$E2E_OUT/desktop.png" -crop 342x225+131+77 +repage "$E2E_OUT/expected.png"
difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.png")
[ "$difference" = 0 ] || e2e_fail "0001.png differs from the region in $difference pixels"
cp "$pictures/0001.png" "$E2E_OUT/"

general=$(tr -d '\r' <"$E2E_SETTINGS" | sed -n '/^\[General\]/,/^\[/p')
for line in Language=1 SavePngFile=1 SaveBmpFile=0 SaveGifFile=0 SaveJpgFile=0 CopyToClipboard=0 \
            TerminateAfterCopy=1 "PictureFilePath=$pictures/"; do
  grep -qxF "$line" <<<"$general" || e2e_fail "the settings file lacks $line: $general"
done

# The next start speaks German: its menu is as wide as the German one.
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear at the second start"
e2e_wait_for_screen "$E2E_OUT/desktop.png" 30 "$E2E_OUT/frozen-second-start.png" ||
  e2e_fail "the frozen desktop of the second start is not the desktop"
second_width=$(open_menu "$E2E_OUT/menu-second-start.png")
[ "$second_width" = "$german_width" ] ||
  e2e_fail "the menu of the second start is $second_width px wide, the German one $german_width px"
timeout 10 xdotool key Escape
wait_for_menu_closed "Esc did not close the popup menu"
# A click outside closes it too.
open_menu "$E2E_OUT/menu-before-outside-click.png" >/dev/null
timeout 10 xdotool mousemove 200 900 click 1
wait_for_menu_closed "a click outside did not close the popup menu"
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
echo "popup menu: ok"
