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
