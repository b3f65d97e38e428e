# Screenshot checks of a program shown at a high screen density, shared by
# both end-to-end libraries: a menu picture drawn for the density (not a
# 16-pixel one enlarged into blocks) and the picture-folder hint panel grown
# and level with its item. They use scenario.sh's e2e_fail and the
# library's CONVERT.

# The box "WIDTH HEIGHT LEFT TOP" of the pixels of colour $2 in image $1;
# "0 0 0 0" where there are none.
e2e_colour_box() {
  local trimmed
  trimmed=$($CONVERT "$1" -fill black +opaque "$2" -fill white -opaque "$2" -trim info: 2>/dev/null |
            awk '{print $3, $4}')
  if [ "$($CONVERT "$1" -fill black +opaque "$2" -format '%[fx:maxima.r]' info:)" = 0 ]; then
    echo "0 0 0 0"
    return
  fi
  sed 's/^\([0-9]*\)x\([0-9]*\) [0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/' <<<"$trimmed"
}

# True when the part of image $1 at $2 (WIDTHxHEIGHT+LEFT+TOP) has, for each
# of the four ways of cutting it into 2 x 2 blocks, a block of more than
# one colour: a picture enlarged pixel by pixel has none for one of them.
e2e_finer_than_two_pixel_blocks() {
  $CONVERT "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[,: ]+' '
    NR > 1 { colour[$1, $2] = $0; sub(/^[^#]*/, "", colour[$1, $2]); sub(/ .*/, "", colour[$1, $2])
             if ($1 > w) w = $1; if ($2 > h) h = $2 }
    END {
      for (py = 0; py < 2; py++) for (px = 0; px < 2; px++) {
        found = 0
        for (y = py; y + 1 <= h && !found; y += 2) for (x = px; x + 1 <= w && !found; x += 2) {
          c = colour[x, y]
          if (colour[x + 1, y] != c || colour[x, y + 1] != c || colour[x + 1, y + 1] != c) found = 1
        }
        if (!found) exit 1
      }
    }'
}

# In screenshot $1 of the popup menu with its picture-folder item
# highlighted: the folder's picture (its light yellow, #FFDC50) at least $2
# pixels wide and drawn for that size, and the hint panel (the info colour
# #FFFFE1) at least $3 pixels high, its middle level with the picture's.
e2e_expect_dense_menu() {
  local shot=$1 width=$2 height=$3 fw fh fx fy pw ph px py
  read -r fw fh fx fy < <(e2e_colour_box "$shot" '#FFDC50')
  [ "$fw" -ge "$width" ] || e2e_fail "the folder's picture is $fw pixels wide, not $width or more (see $shot)"
  e2e_finer_than_two_pixel_blocks "$shot" "$((fw + 4))x$((fh + 4))+$((fx - 2))+$((fy - 2))" ||
    e2e_fail "the folder's picture is enlarged in blocks of 2 x 2 pixels (see $shot)"
  read -r pw ph px py < <(e2e_colour_box "$shot" '#FFFFE1')
  [ "$ph" -ge "$height" ] || e2e_fail "the hint panel is $ph pixels high, not $height or more (see $shot)"
  local offset=$(((2 * py + ph) / 2 - (2 * fy + fh) / 2))
  [ "${offset#-}" -le 4 ] || e2e_fail "the hint panel stands $offset pixels off its item's middle (see $shot)"
}

# The run both faces' high_density scenarios make once the density is set:
# a desktop on which any scaling shows, the frozen desktop the desktop pixel
# for pixel, the magnifier 264 pixels wide with its labels on two rows, the
# popup menu's pictures drawn for the density and its hint panel level with
# the folder item (menu.png), and a grab hint of 30 pixels or more
# (grab-hint.png). Uses the library's e2e_* functions and E2E_WINDOW_CLASS.
e2e_check_high_density_run() {
  local magnifier difference width height hint deadline id w h
  # A gradient with a checkerboard of single pixels: any scaling shows.
  $CONVERT -size 1920x1080 -define gradient:direction=east gradient:'#204080-#f0c040' \
    \( -size 1920x1080 pattern:gray50 -fill '#c0c0c0' -opaque white \) -compose multiply -composite \
    -depth 8 "$E2E_OUT/desktop.png"
  e2e_set_root "$E2E_OUT/desktop.png"
  e2e_screenshot "$E2E_OUT/desktop.png"

  e2e_start_framlet
  e2e_wait_for_main_window 60 >/dev/null || e2e_fail "the frozen desktop did not appear"
  magnifier=$(e2e_wait_for_window '^ Framlet \(5x\)$' 30) || e2e_fail "no magnifier"
  sleep 1
  # Left of the magnifier, the frozen desktop shows the desktop unscaled.
  $CONVERT "$E2E_OUT/desktop.png" -crop 1000x700+0+0 +repage "$E2E_OUT/desktop-part.png"
  e2e_screenshot "$E2E_OUT/frozen.png"
  $CONVERT "$E2E_OUT/frozen.png" -crop 1000x700+0+0 +repage "$E2E_OUT/frozen-part.png"
  difference=$(e2e_pixel_difference "$E2E_OUT/desktop-part.png" "$E2E_OUT/frozen-part.png")
  [ "$difference" = 0 ] || e2e_fail "the frozen desktop differs from the desktop in $difference pixels"

  read -r width height < <(xwininfo -id "$magnifier" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
  [ "$width" = 264 ] || e2e_fail "the magnifier is $width pixels wide, not the view's 264"
  [ "$height" -ge 320 ] || e2e_fail "the magnifier is $height pixels high: its labels did not grow onto two rows"

  timeout 10 xdotool mousemove 500 300 click 3
  sleep 1
  timeout 20 xdotool key --delay 60 Down Down Down Down Down Down Down  # "Picture file path"
  sleep 1
  e2e_screenshot "$E2E_OUT/menu.png"
  e2e_expect_dense_menu "$E2E_OUT/menu.png" 24 34
  timeout 10 xdotool key Escape
  sleep 0.5

  # The hint after a grab, at the mouse: twice its 96-dpi height or so.
  timeout 10 xdotool mousemove 600 600 mousedown 1 mousemove 700 650 mousemove 800 700
  timeout 10 xdotool mouseup 1
  deadline=$((SECONDS + 5))
  hint=
  until [ -n "$hint" ]; do
    for id in $(xdotool search --onlyvisible --classname "$E2E_WINDOW_CLASS" 2>/dev/null); do
      read -r w h < <(xwininfo -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
      [ "$h" -lt 120 ] && [ "$w" -gt 100 ] && hint=$h
    done
    [ -n "$hint" ] || [ $SECONDS -lt $deadline ] || e2e_fail "no hint after the grab"
    [ -n "$hint" ] || sleep 0.1
  done
  e2e_screenshot "$E2E_OUT/grab-hint.png"
  [ "$hint" -ge 30 ] || e2e_fail "the grab hint is $hint pixels high, not 30 or more"

  timeout 10 xdotool key Escape
  e2e_wait_for_framlet_exit 30
}
