#!/usr/bin/env bash
# A dragged region reaches every target: 0001.bmp, .gif, .jpg and .png in the
# picture folder and the clipboard. Read back by real decoders, BMP, PNG and
# the clipboard (its bitmap, and the image/png an X program such as a
# browser pastes) equal the desktop's pixels of that region exactly, JPEG has
# the bytes of cjpeg -quality 90 -dct float -baseline and at least 38 dB
# PSNR, GIF (256 colours) at least 30 dB; all have the region's size. Then,
# with the program going on after a grab, a Ctrl- or Shift-drag delivers
# nothing and the next drag gets the next number.
# Usage: grab_region.sh FRAMLET_EXE OUTPUT_FOLDER
FRAMLET_EXE=$1
E2E_OUT=$2
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 1920x1080x24
pictures=$WINEPREFIX/drive_c/framlet-grabs
rm -rf "$pictures"
e2e_write_settings $'PictureFilePath=C:\\framlet-grabs\\\nSaveBmpFile=1\nSaveGifFile=1\nSaveJpgFile=1\nSavePngFile=1\nCopyToClipboard=1\nTerminateAfterCopy=1'
e2e_set_root xc:black
# Smooth colours, as photos and desktops have, with the black desktop beside.
$CONVERT -size 641x401 -seed 11 plasma:fractal -blur 0x4 "$E2E_OUT/pattern.png"
e2e_show_image "$E2E_OUT/pattern.png" 101 53 framlet-pattern
e2e_screenshot "$E2E_OUT/desktop.png"

e2e_start_framlet
window=$(e2e_wait_for_main_window 60) || e2e_fail "the frozen desktop did not appear"
# From (131, 77) to (472, 301), both corners included: 342 x 225 pixels,
# partly over the picture, partly over the black desktop.
timeout 10 xdotool mousemove 131 77 mousedown 1 mousemove 300 200 mousemove 472 301
sleep 0.3
e2e_screenshot "$E2E_OUT/rubber-band.png"
timeout 10 xdotool mouseup 1
e2e_wait_for_framlet_exit 60
# At once: under Wine the clipboard empties about a second after the program
# that filled it has ended. First as an X program pastes it (browsers take
# the PNG), then as a Windows program does.
timeout 20 xclip -selection clipboard -t image/png -o >"$E2E_OUT/clipboard.png" ||
  e2e_fail "the clipboard offers no image/png"
timeout 60 wine "$E2E_TOOLS_DIR/ClipboardToBmp.exe" 'Z:'"${E2E_OUT//\//\\}"'\clipboard.bmp' ||
  e2e_fail "no bitmap on the clipboard"

$CONVERT "$E2E_OUT/desktop.png" -crop 342x225+131+77 +repage "$E2E_OUT/expected.png"
for extension in bmp gif jpg png; do
  [ -f "$pictures/0001.$extension" ] || e2e_fail "no 0001.$extension in the picture folder"
  size=$(identify -format '%wx%h' "$pictures/0001.$extension[0]")
  [ "$size" = 342x225 ] || e2e_fail "0001.$extension is $size, not 342x225"
done
psnr() { timeout 60 compare -metric PSNR "$1" "$2" null: 2>&1 | sed 's/ .*//' || true; }
for extension in bmp png; do
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$pictures/0001.$extension")
  [ "$difference" = 0 ] || e2e_fail "0001.$extension differs from the region in $difference pixels"
done
$CONVERT "$E2E_OUT/expected.png" -depth 8 "$E2E_OUT/expected.ppm"
cjpeg -quality 90 -dct float -baseline "$E2E_OUT/expected.ppm" >"$E2E_OUT/cjpeg.jpg"
cmp -s "$E2E_OUT/cjpeg.jpg" "$pictures/0001.jpg" || e2e_fail "0001.jpg has other bytes than cjpeg's"
awk -v p="$(psnr "$E2E_OUT/expected.png" "$pictures/0001.jpg")" 'BEGIN { exit !(p == "inf" || p >= 38) }' ||
  e2e_fail "0001.jpg: PSNR $(psnr "$E2E_OUT/expected.png" "$pictures/0001.jpg") dB, below 38"
awk -v p="$(psnr "$E2E_OUT/expected.png" "$pictures/0001.gif")" 'BEGIN { exit !(p == "inf" || p >= 30) }' ||
  e2e_fail "0001.gif: PSNR $(psnr "$E2E_OUT/expected.png" "$pictures/0001.gif") dB, below 30"

for pasted in clipboard.bmp clipboard.png; do
  size=$(identify -format '%wx%h' "$E2E_OUT/$pasted")
  [ "$size" = 342x225 ] || e2e_fail "the clipboard's $pasted is $size, not 342x225"
  difference=$(e2e_pixel_difference "$E2E_OUT/expected.png" "$E2E_OUT/$pasted")
  [ "$difference" = 0 ] || e2e_fail "the clipboard's $pasted differs from the region in $difference pixels"
done
# Mid-drag the screen is the desktop with only the band's frame inverted:
# the first band, from (131, 77) to (300, 200), left no trace inside, and
# the dotted frame of 342 x 225 pixels shows whole (565 dots).
band_part() {  # $1: interior or outside
  if [ "$1" = interior ]; then
    $CONVERT "$2" -crop 340x223+132+78 +repage "$3"
  else
    $CONVERT "$2" +antialias -fill black -stroke black -draw 'rectangle 131,77 472,301' "$3"
  fi
}
for part in interior outside; do
  band_part $part "$E2E_OUT/desktop.png" "$E2E_OUT/desktop-$part.png"
  band_part $part "$E2E_OUT/rubber-band.png" "$E2E_OUT/rubber-band-$part.png"
  difference=$(e2e_pixel_difference "$E2E_OUT/desktop-$part.png" "$E2E_OUT/rubber-band-$part.png")
  [ "$difference" = 0 ] || e2e_fail "mid-drag, the screen differs from the desktop $part the band in $difference pixels"
done
difference=$(e2e_pixel_difference "$E2E_OUT/desktop.png" "$E2E_OUT/rubber-band.png")
[ "$difference" -ge 560 ] || e2e_fail "mid-drag, the band's frame shows in only $difference pixels"

cp "$pictures"/0001.* "$E2E_OUT/"

# A second run that goes on after each grab: a Ctrl-drag and a Shift-drag
# draw no band and deliver nothing (the last region is not written again
# under the next number); the next plain drag is 0002.
rm -rf "$pictures"
e2e_write_settings $'PictureFilePath=C:\\framlet-grabs\\\nSaveBmpFile=1\nCopyToClipboard=0\nTerminateAfterCopy=0'
e2e_start_framlet
e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear at the second start"
wait_for_file() {
  local deadline=$((SECONDS + 30))
  until [ -s "$1" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "no $(basename "$1") in the picture folder"
    sleep 0.2
  done
}
timeout 10 xdotool mousemove 131 77 mousedown 1 mousemove 300 200 mousemove 472 301
timeout 10 xdotool mouseup 1
wait_for_file "$pictures/0001.bmp"
for modifier in ctrl shift; do
  timeout 10 xdotool mousemove 600 400 keydown $modifier mousedown 1 mousemove 650 450 mousemove 700 480
  sleep 0.3
  e2e_screenshot "$E2E_OUT/$modifier-drag.png"
  timeout 10 xdotool mouseup 1 keyup $modifier
  sleep 1
  [ ! -e "$pictures/0002.bmp" ] || e2e_fail "a $modifier-drag delivered $(identify -format '%wx%h' "$pictures/0002.bmp") as 0002.bmp"
done
timeout 10 xdotool mousemove 600 400 mousedown 1 mousemove 650 450 mousemove 700 480
timeout 10 xdotool mouseup 1
wait_for_file "$pictures/0002.bmp"
size=$(identify -format '%wx%h' "$pictures/0002.bmp")
[ "$size" = 101x81 ] || e2e_fail "0002.bmp is $size, not the 101x81 of the plain drag"
[ ! -e "$pictures/0003.bmp" ] || e2e_fail "a 0003.bmp was written"
timeout 10 xdotool key Escape
e2e_wait_for_framlet_exit 30
cp "$pictures/0002.bmp" "$E2E_OUT/second-0002.bmp"
echo "grab region: ok"
