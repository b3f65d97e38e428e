# Shared by scripts/lib/help-pictures-windows.sh and -linux.sh: the
# desktop the pictures show, the windows a step brought up and the crop of
# a screenshot to them, written as PNG by the project's own encoder. Uses
# the end-to-end library's E2E_OUT, CONVERT, E2E_WINDOW_CLASS and
# e2e_screenshot; needs PICTURES_DEST (the folder of the pictures),
# FRAMLET_ENCODE and SCREEN (WIDTHxHEIGHT).

# Context kept around what a picture explains, in pixels.
PICTURES_MARGIN=12

# The desktop's wallpaper and a picture to point at, a landscape of smooth
# shapes with edges for the magnifier, both as files in $E2E_OUT; calm
# areas, so the pictures stay small.
pictures_make_scene() {
  $CONVERT -size "$SCREEN" gradient:'#4d7fb3-#1c3a5c' "$E2E_OUT/wallpaper.png"
  $CONVERT -size 360x240 gradient:'#8ec9f5-#e4f2fc' \
    -fill '#ffd23f' -draw 'circle 290,58 290,86' \
    -fill '#5aa83f' -draw 'ellipse 80,262 210,96 0,360' \
    -fill '#3f8a37' -draw 'ellipse 300,270 190,84 0,360' \
    -fill '#6b4a2b' -draw 'rectangle 176,118 186,196' \
    -fill '#2f7034' -draw 'circle 181,104 181,70' "$E2E_OUT/photo.png"
}

# The visible windows of the program, one id a line.
pictures_program_windows() {
  xdotool search --onlyvisible --classname "$E2E_WINDOW_CLASS" 2>/dev/null | sort || true
}

# "LEFT TOP RIGHT BOTTOM" of window $1 on the screen with the frame a window
# manager drew around it (right and bottom exclusive).
pictures_window_box() {
  local x y w h left=0 right=0 top=0 bottom=0 extents
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                                              /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  [ -z "$extents" ] || read -r left right top bottom <<<"$extents"
  echo "$((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))"
}

# The box around the program's visible windows that are not among the ids
# of $1 (one a line); empty when there is none.
pictures_new_windows_box() {
  local before=$1 id
  for id in $(pictures_program_windows); do
    grep -qx "$id" <<<"$before" || pictures_window_box "$id"
  done | pictures_union
}

# The smallest box holding every "LEFT TOP RIGHT BOTTOM" line of stdin.
pictures_union() {
  awk 'NF == 4 { if (!n++ || $1 < l) l = $1; if (n == 1 || $2 < t) t = $2
                 if (n == 1 || $3 > r) r = $3; if (n == 1 || $4 > b) b = $4 }
       END { if (n) print l, t, r, b }'
}

# The box of the pixels of colour $2 in screenshot $1; empty when none.
pictures_colour_box() {
  local geometry
  geometry=$($CONVERT "$1" -fill black +opaque "$2" -trim info: | awk '{print $3, $4}')
  [ "${geometry%% *}" != 1x1 ] || return 0
  sed 's/[x+]/ /g' <<<"$geometry" | awk '{print $5, $6, $5 + $1, $6 + $2}'
}

# Writes $PICTURES_DEST/$1.png: screenshot $2 cropped to the union of the
# boxes given on stdin, with the margin, inside the screen.
pictures_crop() {
  local name=$1 shot=$2 box width height left top right bottom
  box=$(pictures_union)
  [ -n "$box" ] || e2e_fail "nothing to show in the picture $name"
  width=${SCREEN%x*} height=${SCREEN#*x}
  read -r left top right bottom <<<"$box"
  left=$((left - PICTURES_MARGIN < 0 ? 0 : left - PICTURES_MARGIN))
  top=$((top - PICTURES_MARGIN < 0 ? 0 : top - PICTURES_MARGIN))
  right=$((right + PICTURES_MARGIN > width ? width : right + PICTURES_MARGIN))
  bottom=$((bottom + PICTURES_MARGIN > height ? height : bottom + PICTURES_MARGIN))
  pictures_encode "$shot" "$PICTURES_DEST/$name.png" "$((right - left))x$((bottom - top))+$left+$top"
}

# Writes picture $1 as PNG file $2 by the project's encoder, cropped to
# geometry $3 when given.
pictures_encode() {
  local crop=()
  [ -z "${3:-}" ] || crop=(-crop "$3" +repage)
  mkdir -p "$(dirname "$2")"
  $CONVERT "$1" "${crop[@]}" -depth 8 "$E2E_OUT/picture.ppm"
  "$FRAMLET_ENCODE" png "$E2E_OUT/picture.ppm" "$2" || e2e_fail "framlet-encode could not write $2"
  echo "  $2 ($(identify -format '%wx%h' "$2"))"
}

# Takes a screenshot into $1 once two in a row agree (what a step drew has
# settled), at most 5 s.
pictures_settled_screenshot() {
  local shot=$1 previous=$E2E_OUT/previous.png deadline=$((SECONDS + 5))
  sleep 0.3
  e2e_screenshot "$previous"
  while :; do
    sleep 0.3
    e2e_screenshot "$shot"
    [ "$(e2e_pixel_difference "$previous" "$shot")" != 0 ] || return 0
    [ $SECONDS -lt $deadline ] || return 0
    cp "$shot" "$previous"
  done
}
