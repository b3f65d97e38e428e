#!/usr/bin/env bash
# ShowCursor=1 paints the real pointer image into the frozen desktop at the
# pointer: the grabbed region is the desktop with the pointer's image (as
# the X server's XFixes gives it) composed over it at the pointer less its
# hot spot; with ShowCursor=0 the region is the desktop alone.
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
$CONVERT "$E2E_OUT/desktop.png" -crop 200x160+500+220 +repage "$E2E_OUT/expected-plain.png"
$CONVERT "$E2E_OUT/expected-plain.png" "$E2E_OUT/pointer.pam" -geometry +$((100 - hot_x))+$((80 - hot_y)) \
  -compose over -composite -alpha off "$E2E_OUT/expected-with-pointer.png"

for show in 0 1; do
  rm -rf "$pictures"
  e2e_write_settings "PictureFilePath=$pictures/"$'\n'"ShowCursor=$show"$'\nSavePngFile=1\nSaveBmpFile=0\nSaveGifFile=0\nSaveJpgFile=0\nCopyToClipboard=0\nTerminateAfterCopy=1'
  timeout 10 xdotool mousemove 600 300
  sleep 0.2
  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
  e2e_screenshot "$E2E_OUT/frozen-$show.png"
  e2e_drag 500 220 699 379
  e2e_wait_for_framlet_exit 60
  [ -f "$pictures/0001.png" ] || e2e_fail "no 0001.png with ShowCursor=$show"
  cp "$pictures/0001.png" "$E2E_OUT/grab-$show.png"
done
difference=$(e2e_pixel_difference "$E2E_OUT/expected-plain.png" "$E2E_OUT/grab-0.png")
[ "$difference" = 0 ] || e2e_fail "with ShowCursor=0 the region differs from the desktop in $difference pixels"
# Alpha blending may round a channel by one either way.
difference=$(timeout 60 compare -fuzz 1% -metric AE "$E2E_OUT/expected-with-pointer.png" "$E2E_OUT/grab-1.png" null: 2>&1 || true)
[ "$difference" = 0 ] || e2e_fail "with ShowCursor=1 the region differs from the desktop with the pointer in $difference pixels"
painted=$(e2e_pixel_difference "$E2E_OUT/expected-plain.png" "$E2E_OUT/grab-1.png")
[ "$painted" -gt 20 ] || e2e_fail "with ShowCursor=1 only $painted pixels show a pointer"
echo "cursor overlay: ok ($painted pixels of the pointer)"
