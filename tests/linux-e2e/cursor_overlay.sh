#!/usr/bin/env bash
# The painted pointer: ShowCursor=1 paints the real pointer image into the
# frozen desktop at the pointer (as the X server's XFixes gives it, less
# its hot spot), and the grabbed region holds it; with ShowCursor=0 the
# frozen desktop and the region are the desktop alone. The menu item
# "Capture mouse cursor" switches it: the frozen desktop loses or gains the
# pointer at once, and the setting written at the end makes the next start
# freeze the desktop without or with it.
# Usage: cursor_overlay.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"
[ -x "${E2E_POINTER_IMAGE:-}" ] || e2e_fail "no pointer-image tool (E2E_POINTER_IMAGE)"

e2e_begin 1280x720x24
pictures=$HOME/grabs
$CONVERT -size 1280x720 -seed 8 plasma:fractal -blur 0x2 "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 600 300
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"
read -r hot_x hot_y <<<"$("$E2E_POINTER_IMAGE" "$E2E_OUT/pointer.pam")" || e2e_fail "no pointer image"
# The region: 200 x 160 pixels, the pointer at its (100, 80).
region=200x160+500+220
$CONVERT "$E2E_OUT/desktop.png" -crop $region +repage "$E2E_OUT/expected-0.png"
$CONVERT "$E2E_OUT/expected-0.png" "$E2E_OUT/pointer.pam" -geometry +$((100 - hot_x))+$((80 - hot_y)) \
  -compose over -composite -alpha off "$E2E_OUT/expected-1.png"

# Number of pixels in which picture $2 differs from the region with the
# pointer ($1 = 1) or without it ($1 = 0). Alpha blending may round a
# channel by one either way; the desktop alone is exact.
differs_from_region() {
  timeout 60 compare -fuzz $(($1 == 1 ? 1 : 0))% -metric AE "$E2E_OUT/expected-$1.png" "$2" null: 2>&1 || true
}
# Waits up to 20 seconds for the frozen desktop to show the region with the
# pointer ($1 = 1) or without it ($1 = 0); fails with $2.
expect_screen() {
  local deadline=$((SECONDS + 20)) shot=$E2E_OUT/screen-$3.png difference
  while :; do
    e2e_screenshot "$shot"
    $CONVERT "$shot" -crop $region +repage "$E2E_OUT/screen-region.png"
    difference=$(differs_from_region "$1" "$E2E_OUT/screen-region.png")
    [ "$difference" = 0 ] && return 0
    [ $SECONDS -lt $deadline ] || e2e_fail "$2: $difference pixels differ (see $shot)"
    sleep 0.3
  done
}
general_settings() { tr -d '\r' <"$E2E_SETTINGS" | sed -n '/^\[General\]/,/^\[/p'; }

# The first start takes ShowCursor=1 from the settings file; the menu
# switches it off. The second start takes ShowCursor=0 from what the first
# wrote, and the menu switches it on.
e2e_write_settings "PictureFilePath=$pictures/"$'\nShowCursor=1\nSavePngFile=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nCopyToClipboard=0\nTerminateAfterCopy=0'
for show in 1 0; do
  rm -rf "$pictures"
  timeout 10 xdotool mousemove 600 300
  sleep 0.2
  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
  if [ $show = 1 ]; then
    # The pointer has rested since the start: the frozen desktop's crosshair
    # shows all the same, the picture a move gives, not the desktop's pointer.
    "$E2E_POINTER_IMAGE" "$E2E_OUT/pointer-resting.pam" >/dev/null || e2e_fail "no pointer image"
    timeout 10 xdotool mousemove 601 300 mousemove 600 300
    sleep 0.3
    "$E2E_POINTER_IMAGE" "$E2E_OUT/pointer-moved.pam" >/dev/null || e2e_fail "no pointer image"
    ! cmp -s "$E2E_OUT/pointer.pam" "$E2E_OUT/pointer-moved.pam" || e2e_fail "no crosshair over the frozen desktop"
    cmp -s "$E2E_OUT/pointer-resting.pam" "$E2E_OUT/pointer-moved.pam" ||
      e2e_fail "the resting pointer is not the frozen desktop's crosshair until it moves"
  fi
  expect_screen $show "with ShowCursor=$show the frozen desktop is not the desktop as expected" frozen-$show
  e2e_drag 500 220 699 379
  e2e_wait_for_file "$pictures/0001.png" 30 || e2e_fail "no 0001.png with ShowCursor=$show"
  cp "$pictures/0001.png" "$E2E_OUT/grab-$show.png"
  difference=$(differs_from_region $show "$E2E_OUT/grab-$show.png")
  [ "$difference" = 0 ] || e2e_fail "with ShowCursor=$show the region differs from the expected one in $difference pixels"
  e2e_open_menu 1000 200
  e2e_choose_menu_item 13  # "Capture mouse cursor"
  expect_screen $((1 - show)) "the menu item did not switch the painted pointer to $((1 - show))" switched-$show
  timeout 10 xdotool key Escape
  e2e_wait_for_framlet_exit 30
  grep -qxF "ShowCursor=$((1 - show))" <<<"$(general_settings)" ||
    e2e_fail "after the menu item the settings hold $(general_settings | grep ShowCursor)"
done
painted=$(e2e_pixel_difference "$E2E_OUT/expected-0.png" "$E2E_OUT/grab-1.png")
[ "$painted" -gt 20 ] || e2e_fail "with ShowCursor=1 only $painted pixels show a pointer"
echo "cursor overlay: ok ($painted pixels of the pointer)"
