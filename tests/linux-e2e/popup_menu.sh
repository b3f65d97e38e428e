#!/usr/bin/env bash
# The popup menu: a right click on the frozen desktop opens it; "Sprache
# Deutsch" chosen by the keys turns it German (the next menu looks otherwise
# and is wider: its captions are longer), "Save picture as PNG file" switched
# on makes the following drag write 0001.png of the region and nothing else
# (with TerminateAfterCopy the program then ends), and the settings file at
# the end holds the changed values, which the next start shows. The menu's
# window is of the popup menu type; Esc and a click outside close it. The folder
# browser (titled "Bilddatei-Verzeichnis auswählen", the picture folder
# pre-selected) keeps the folder when it is cancelled or confirmed at once;
# at the next start another folder chosen in it is stored and the next grab
# goes there. The picture-folder hint panel stands beside the menu while the
# folder item is highlighted.
# Usage: popup_menu.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1920x1080x24
pictures=$HOME/grabs
elsewhere=$HOME/grabs-elsewhere
mkdir -p "$pictures" "$elsewhere"
# The magnifier, hidden at first, stands right of the menus opened at
# (1000, 300) once it is shown.
e2e_write_settings $'Language=0\n'"PictureFilePath=$pictures/"$'\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nSavePngFile=0\nCopyToClipboard=0\nTerminateAfterCopy=1' \
  $'Left=1200\nTop=380'
$CONVERT -size 1920x1080 -seed 4 plasma:fractal -blur 0x4 "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 1500 900
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"

# Opens the menu with a right click at (1000, 300), screenshots it into $1
# (unless empty) and sets MENU_WIDTH to its window's width. The window is of
# the popup menu type.
open_menu() {
  local type
  e2e_open_menu 1000 300
  type=$(xprop -id "$E2E_MENU" _NET_WM_WINDOW_TYPE)
  [ "$type" = "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_POPUP_MENU" ] ||
    e2e_fail "the popup menu's window type is not the popup menu's: $type"
  [ -z "${1:-}" ] || e2e_screenshot "$1"
  MENU_WIDTH=$(xwininfo -id "$E2E_MENU" | awk '/Width:/ {print $2}')
}

# The picture-folder hint panel (the info colour) while the folder item is
# highlighted, with the menu opened at ($1, 300): 4 pixels right of the
# menu's window ($2 = right) or left of it ($2 = left), level with the
# highlighted item, on the screen and clear of the magnifier where it is
# shown.
check_hint_panel() {
  local shot=$E2E_OUT/menu-hint-panel-$2.png menu_x menu_y menu_w menu_h panel=1x1 item gap deadline
  local panel_w panel_h panel_x panel_y item_y item_h magnifier menu_geometry
  e2e_open_menu "$1" 300
  read -r menu_x menu_y menu_w menu_h <<<"$(e2e_window_geometry "$E2E_MENU")"
  menu_geometry=${menu_w}x${menu_h}+${menu_x}+${menu_y}
  # The menu's window alone: a whole screenshot takes seconds.
  timeout 30 import -window "$E2E_MENU" "$E2E_OUT/menu-unhighlighted.png"
  timeout 20 xdotool key --delay 60 Down Down Down Down Down Down Down  # the picture folder
  deadline=$((SECONDS + 10))
  while :; do
    sleep 0.3
    e2e_screenshot "$shot"
    panel=$($CONVERT "$shot" -fill black +opaque '#FFFFE1' -trim info: | awk '{print $3, $4}')
    [ "${panel%% *}" = 1x1 ] || break
    [ $SECONDS -lt $deadline ] || e2e_fail "no hint panel beside the menu (see $shot)"
  done
  read -r panel_w panel_h panel_x panel_y <<<"$(sed 's/[x+]/ /g; s/^\([0-9]* [0-9]*\) [0-9]* [0-9]* /\1 /' <<<"$panel")"
  # The highlighted item: the rows of the menu that highlighting changed.
  item=$($CONVERT "$E2E_OUT/menu-unhighlighted.png" \( "$shot" -crop "$menu_geometry" +repage \) \
           -compose difference -composite -colorspace gray -threshold 0 -trim info: | awk '{print $3, $4}')
  read -r _ item_h _ item_y <<<"$(sed 's/[x+]/ /g; s/^\([0-9]* [0-9]*\) [0-9]* [0-9]* /\1 /' <<<"$item")"
  item_y=$((menu_y + item_y))
  if [ "$2" = left ]; then
    gap=$((menu_x - panel_x - panel_w))
  else
    gap=$((panel_x - menu_x - menu_w))
  fi
  [ "$gap" = 4 ] || e2e_fail "the hint panel stands $gap pixels $2 of the menu, not 4 (see $shot)"
  [ "$panel_x" -ge 0 ] && [ $((panel_x + panel_w)) -le 1920 ] ||
    e2e_fail "the hint panel runs off the screen (see $shot)"
  [ $((panel_y + panel_h / 2)) -ge "$item_y" ] && [ $((panel_y + panel_h / 2)) -lt $((item_y + item_h)) ] ||
    e2e_fail "the hint panel (rows $panel_y to $((panel_y + panel_h))) is not level with the picture-folder item (rows $item_y to $((item_y + item_h))) (see $shot)"
  magnifier=$(xdotool search --onlyvisible --name '^ Framlet \(5x\)$' 2>/dev/null | head -n 1 || true)
  [ -n "$magnifier" ] || [ "$2" = right ] || e2e_fail "no magnifier right of the menu"
  if [ -n "$magnifier" ]; then
    local x y w h left right top bottom
    read -r x y w h <<<"$(e2e_window_geometry "$magnifier")"
    read -r left right top bottom <<<"$(xprop -id "$magnifier" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    if [ "$panel_x" -lt $((x + w + right)) ] && [ $((x - left)) -lt $((panel_x + panel_w)) ] &&
       [ "$panel_y" -lt $((y + h + bottom)) ] && [ $((y - top)) -lt $((panel_y + panel_h)) ]; then
      e2e_fail "the hint panel stands under the magnifier (see $shot)"
    fi
  fi
  timeout 10 xdotool key Escape
  e2e_wait_for_menu_closed "Esc did not close the popup menu"
}

# Opens the folder browser from the menu and waits up to 20 seconds for its
# window, captioned with the browser's title in both languages.
open_folder_browser() {
  open_menu
  e2e_choose_menu_item 7  # "Bilddatei-Verzeichnis"
  BROWSER=$(e2e_wait_for_window '^Bilddatei-Verzeichnis auswählen$' 20) ||
    e2e_fail "no folder browser titled 'Bilddatei-Verzeichnis auswählen'"
  # Keys typed before it has the focus would go to the frozen desktop.
  local deadline=$((SECONDS + 10))
  until [ "$(xdotool getactivewindow 2>/dev/null)" = "$BROWSER" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the folder browser did not get the keyboard focus"
    sleep 0.2
  done
  sleep 0.5
}
# Waits up to $2 seconds for the folder browser to close; fails with $1
# unless $1 is empty (then returns non-zero).
wait_for_browser_closed() {
  local deadline=$((SECONDS + ${2:-10}))
  while xwininfo -id "$BROWSER" 2>/dev/null | grep -q IsViewable; do
    if [ $SECONDS -ge $deadline ]; then
      [ -n "$1" ] || return 1
      e2e_fail "$1"
    fi
    sleep 0.2
  done
  sleep 0.3
}
# Cancels the folder browser with Esc: the first one may only close the
# list of completions under a typed path.
cancel_folder_browser() {
  local attempt
  for attempt in 1 2; do
    timeout 10 xdotool key Escape
    wait_for_browser_closed "" 3 && return 0
  done
  e2e_fail "Esc did not close the folder browser"
}

e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_wait_for_screen "$E2E_OUT/desktop.png" 30 "$E2E_OUT/frozen.png" ||
  e2e_fail "the frozen desktop is not the desktop"

open_menu "$E2E_OUT/menu-english.png"
english_width=$MENU_WIDTH
e2e_choose_menu_item 6  # "Sprache Deutsch"
open_menu "$E2E_OUT/menu-german.png"
german_width=$MENU_WIDTH
[ "$german_width" -gt "$english_width" ] ||
  e2e_fail "the German menu ($german_width px) is not wider than the English one ($english_width px)"
difference=$(e2e_pixel_difference "$E2E_OUT/menu-english.png" "$E2E_OUT/menu-german.png")
[ "$difference" -gt 0 ] || e2e_fail "the menu looks the same in German as in English"
e2e_choose_menu_item 11  # save as PNG
# The folder browser, cancelled after another folder was typed in, then
# confirmed at once with the folder it pre-selected: the folder stays.
open_folder_browser
e2e_screenshot "$E2E_OUT/folder-browser.png"  # the picture folder selected among its siblings
timeout 20 xdotool type --delay 20 "$elsewhere"
cancel_folder_browser
open_folder_browser
timeout 10 xdotool key Return
wait_for_browser_closed "Return did not close the folder browser"

e2e_drag 131 77 472 301
e2e_wait_for_framlet_exit 60

[ -f "$pictures/0001.png" ] || e2e_fail "no 0001.png in the picture folder"
others=$(find "$pictures" -type f ! -name 0001.png)
[ -z "$others" ] || e2e_fail "targets not switched on were written: $others"
$CONVERT "$E2E_OUT/desktop.png" -crop 342x225+131+77 +repage "$E2E_OUT/expected.png"
difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.png")
[ "$difference" = 0 ] || e2e_fail "0001.png differs from the region in $difference pixels"
cp "$pictures/0001.png" "$E2E_OUT/"

general_settings() { tr -d '\r' <"$E2E_SETTINGS" | sed -n '/^\[General\]/,/^\[/p'; }
general=$(general_settings)
for line in Language=1 SavePngFile=1 SaveBmpFile=0 SaveGifFile=0 SaveJpgFile=0 CopyToClipboard=0 \
            TerminateAfterCopy=1 "PictureFilePath=$pictures/"; do
  grep -qxF "$line" <<<"$general" || e2e_fail "the settings file lacks $line: $general"
done

# The next start speaks German: its menu is as wide as the German one.
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear at the second start"
e2e_wait_for_screen "$E2E_OUT/desktop.png" 30 "$E2E_OUT/frozen-second-start.png" ||
  e2e_fail "the frozen desktop of the second start is not the desktop"
open_menu "$E2E_OUT/menu-second-start.png"
[ "$MENU_WIDTH" = "$german_width" ] ||
  e2e_fail "the menu of the second start is $MENU_WIDTH px wide, the German one $german_width px"
timeout 10 xdotool key Escape
e2e_wait_for_menu_closed "Esc did not close the popup menu"
# A click outside closes it too (a click that moves nothing grabs nothing).
open_menu "$E2E_OUT/menu-before-outside-click.png"
timeout 10 xdotool mousemove 200 900 click 1
e2e_wait_for_menu_closed "a click outside did not close the popup menu"

# The hint panel stands right of the menu, and left of it where the
# magnifier stands on the right.
check_hint_panel 400 right
open_menu
e2e_choose_menu_item 1  # "Lupe zeigen"
e2e_wait_for_window '^ Framlet \(5x\)$' 20 >/dev/null || e2e_fail "the menu did not show the magnifier"
check_hint_panel 1000 left
# Another folder chosen: stored with its final slash, and the next grab
# (which ends the program) writes there.
open_folder_browser
timeout 20 xdotool type --delay 20 "$elsewhere"
timeout 10 xdotool key Return
wait_for_browser_closed "Return did not close the folder browser"
e2e_drag 131 77 472 301
e2e_wait_for_framlet_exit 60
[ -f "$elsewhere/0001.png" ] || e2e_fail "the grab after choosing $elsewhere did not write there"
[ ! -e "$pictures/0002.png" ] || e2e_fail "the grab after choosing $elsewhere went to the old folder"
difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$elsewhere/0001.png")
[ "$difference" = 0 ] || e2e_fail "the region written into $elsewhere differs in $difference pixels"
grep -qxF "PictureFilePath=$elsewhere/" <<<"$(general_settings)" ||
  e2e_fail "the settings do not hold the chosen folder: $(general_settings | grep PictureFilePath)"
echo "popup menu: ok"
