#!/usr/bin/env bash
# Ctrl+C in the magnifier (keys work without a click) puts its 264 x 264
# view on the clipboard: the enlarged pixels around the pointer at 5x, no
# crosshair, and it still pastes three seconds after the program ended.
# Usage: magnifier_copy.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

e2e_begin 1280x720x24
e2e_write_settings $'TerminateAfterCopy=0' $'Visible=1\nMagnification=5\nShowCrossHair=1\nLeft=900\nTop=300'
$CONVERT -size 1280x720 -seed 4 plasma:fractal "$E2E_OUT/pattern.png"
e2e_set_root "$E2E_OUT/pattern.png"
timeout 10 xdotool mousemove 400 300
sleep 0.3
e2e_screenshot "$E2E_OUT/desktop.png"
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
e2e_wait_for_window '^ Framlet \(5x\)$' 30 >/dev/null || e2e_fail "no magnifier captioned ' Framlet (5x)'"
sleep 0.5
timeout 10 xdotool key ctrl+c
sleep 1
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
sleep 3
e2e_paste image/png "$E2E_OUT/view.png" || e2e_fail "no image/png on the clipboard after the program ended"
[ "$(identify -format '%wx%h' "$E2E_OUT/view.png")" = 264x264 ] ||
  e2e_fail "the copied view is $(identify -format '%wx%h' "$E2E_OUT/view.png"), not 264x264"
# At 5x the view holds 53 x 53 desktop pixels, the pointer's pixel in the
# middle: (400, 300) enlarged to the block at (130, 130). Scaled back, the
# blocks are the desktop's pixels.
$CONVERT "$E2E_OUT/desktop.png" -crop 52x52+374+274 +repage "$E2E_OUT/expected-source.png"
$CONVERT "$E2E_OUT/view.png" -crop 260x260+0+0 +repage -sample 52x52 "$E2E_OUT/view-sampled.png"
difference=$(e2e_pixel_difference "$E2E_OUT/expected-source.png" "$E2E_OUT/view-sampled.png")
[ "$difference" = 0 ] || e2e_fail "the copied view differs from the desktop's pixels in $difference of 52 x 52 blocks"
echo "magnifier copy: ok"
