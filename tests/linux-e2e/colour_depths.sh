#!/usr/bin/env bash
# The X server at depth 30 (10 bits a channel) and at depth 8 (an indexed
# PseudoColor visual): a root pattern of two colours, each given in 8 bits a
# channel, is shown by the frozen desktop and lands in the PNG file and on
# the clipboard pixel for pixel (depths 15, 16 and 24 are the backend
# test's, tests/linux XcbDepthsTest, as are these two).
# Usage: colour_depths.sh FRAMLET FRAMLET_ENCODE OUTPUT_FOLDER
FRAMLET=$1
E2E_OUT=$3
source "$(dirname "$0")/linux_e2e_lib.sh"

# Waits up to 30 seconds for a screenshot (kept as $1) that shows the
# pattern. At depth 30 the server holds 10 bits a channel, which the
# screenshot rounds its own way, and the frozen desktop shows the 8 the
# snapshot keeps: colours are compared within a few steps of 8 bits (a
# wrong conversion is far off).
e2e_wait_for_pattern() {
  local deadline=$((SECONDS + 30)) difference
  while :; do
    e2e_screenshot "$1"
    difference=$(timeout 60 compare -fuzz 1% -metric AE "$E2E_OUT/expected-desktop.png" "$1" \
      null: 2>&1 || true)
    [ "$difference" = 0 ] && return 0
    [ $SECONDS -lt $deadline ] || break
    sleep 0.3
  done
  echo "$1 differs from the pattern in $difference pixels" >&2
  return 1
}

root_out=$E2E_OUT
rm -rf "$root_out"
for depth in 30 8; do
  E2E_OUT=$root_out/depth-$depth
  e2e_begin 1280x720x$depth
  pictures=$HOME/grabs
  e2e_write_settings "PictureFilePath=$pictures/"$'\nSavePngFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'
  # A 16 x 16 bitmap, left to right and top to bottom unlike itself (a flip
  # or a swap of the colours shows), tiled over the root from its corner.
  {
    echo '#define pattern_width 16'
    echo '#define pattern_height 16'
    echo 'static unsigned char pattern_bits[] = {'
    for y in $(seq 0 15); do
      if [ "$y" -lt 5 ]; then printf ' 0xff, 0x01,'; else printf ' 0x0f, 0x00,'; fi
    done
    echo '};'
  } >"$E2E_OUT/pattern.xbm"
  timeout 10 xsetroot -bitmap "$E2E_OUT/pattern.xbm" -fg '#336699' -bg '#ee7711' ||
    e2e_fail "xsetroot could not set the root at depth $depth"
  $CONVERT "$E2E_OUT/pattern.xbm" -fill '#336699' -opaque black -fill '#ee7711' -opaque white \
    "$E2E_OUT/tile.png"
  $CONVERT -size 1280x720 tile:"$E2E_OUT/tile.png" -depth 8 "$E2E_OUT/expected-desktop.png"
  timeout 10 xdotool mousemove 1270 710
  e2e_wait_for_pattern "$E2E_OUT/desktop.png" || e2e_fail "the root pattern is not on the screen at depth $depth"

  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear at depth $depth"
  e2e_wait_for_pattern "$E2E_OUT/frozen.png" ||
    e2e_fail "the frozen desktop's colours are not the desktop's at depth $depth"
  e2e_drag 101 33 420 250
  e2e_wait_for_framlet_exit 60
  $CONVERT "$E2E_OUT/expected-desktop.png" -crop 320x218+101+33 +repage "$E2E_OUT/expected.png"
  [ -f "$pictures/0001.png" ] || e2e_fail "no 0001.png at depth $depth"
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.png")
  [ "$difference" = 0 ] || e2e_fail "0001.png differs from the region in $difference pixels at depth $depth"
  e2e_paste image/png "$E2E_OUT/pasted.png" || e2e_fail "no image/png on the clipboard at depth $depth"
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$E2E_OUT/pasted.png")
  [ "$difference" = 0 ] || e2e_fail "the pasted picture differs from the region in $difference pixels at depth $depth"
  e2e_cleanup
  E2E_PIDS=()
  echo "depth $depth: frozen desktop, file and clipboard exact"
done
echo "colour depths: ok"
