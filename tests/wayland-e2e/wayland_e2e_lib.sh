# Shared helpers of the Wayland scenarios: a headless sway of the scenario's
# own with two outputs side by side, each with its own background, a D-Bus
# session bus, and the user's folders under the scenario's output folder;
# `framlet` started and awaited, the pointer moved by a virtual pointer,
# keys typed by wtype, screenshots by grim, the clipboard read by wl-paste;
# Weston in a window of sway's for a compositor without wlroots' protocols.
# sway refuses to run as root: the compositor, the program and every Wayland
# client run as the unprivileged user $E2E_USER. Every wait is bounded.
# Needs: FRAMLET (the program), E2E_OUT (output folder), E2E_POINTER_TOOL
# (framlet-test-pointer), E2E_FIXTURES (the desktop and photo pictures);
# optional FRAMLET_ENCODE (framlet-encode, for the expected files).
#
# Coordinates are the virtual desktop's pixels, as the program sees them:
# with S the largest output scale, an output stands at its logical position
# times S and is as large as its mode; the rest of the desktop is black.

set -euo pipefail

CONVERT=/usr/bin/convert  # ImageMagick; `convert` alone may be another tool
E2E_USER=65534
E2E_POINTER_TOOL=${E2E_POINTER_TOOL:-framlet-test-pointer}
E2E_FIXTURES=${E2E_FIXTURES:-${FRAMLET_FIXTURES_DIR:-$(dirname "${BASH_SOURCE[0]}")/../../../shared/fixtures}}
source "$(dirname "${BASH_SOURCE[0]}")/../support/scenario.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/settings_section.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/program_files.sh"

# Runs a command as the scenario's user with the session's environment only
# (no DISPLAY: nothing may fall back to X11).
e2e_as_user() {
  local environment=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$HOME" LANG="$LANG"
    XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME" XDG_CACHE_HOME="$XDG_CACHE_HOME"
    XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" PULSE_SERVER="$PULSE_SERVER")
  [ -z "${WAYLAND_DISPLAY:-}" ] || environment+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  [ -z "${SWAYSOCK:-}" ] || environment+=(SWAYSOCK="$SWAYSOCK")
  [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || environment+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
  local name
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS FRAMLET_CAPTURE; do
    [ -z "${!name:-}" ] || environment+=("$name=${!name}")
  done
  setpriv --reuid=$E2E_USER --regid=$E2E_USER --clear-groups env -i "${environment[@]}" "$@"
}

# The processes of program $1 (a path, or a bare program name; every
# process when empty) that the user runs in this scenario's session, known
# by its runtime folder. By the executable, not the command line: the
# clipboard keeper's path starts with the program's.
e2e_session_processes() {
  local wanted=${1:-} entry pid exe
  [[ $wanted == */* ]] && wanted=$(readlink -f "$wanted")
  for pid in $(ps -u $E2E_USER -o pid=); do
    entry=/proc/$pid
    exe=$(readlink "$entry/exe" 2>/dev/null) || continue
    if [[ $wanted == */* ]]; then
      [ "$exe" = "$wanted" ] || continue
    elif [ -n "$wanted" ]; then
      [ "${exe##*/}" = "$wanted" ] || continue
    fi
    { tr '\0' '\n' <"$entry/environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && echo "$pid"
  done
  return 0
}

# Whatever the session started and left (the bus, swaybg, the clipboard
# keeper, wl-copy's server) ends with the scenario.
e2e_cleanup_more() {
  [ -n "${XDG_RUNTIME_DIR:-}" ] || return 0
  local pids i
  pids=$(e2e_session_processes)
  if [ -n "$pids" ]; then
    kill $pids 2>/dev/null || true
    for i in $(seq 1 30); do
      pids=$(e2e_session_processes)
      [ -n "$pids" ] || break
      sleep 0.1
    done
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
  fi
  [[ $XDG_RUNTIME_DIR != /tmp/framlet-wayland-e2e.* ]] || rm -rf "$XDG_RUNTIME_DIR"
}

# A scenario's start: an empty output folder with the user's folders of its
# own, a D-Bus session bus, and sway with outputs HEADLESS-1 and HEADLESS-2
# side by side, of modes $1 and $2 (WxH, or WxH@SCALE; default 1920x1080),
# showing their backgrounds (the desktop picture on the first, the photo on
# the second). Writes the outputs' table (see e2e_outputs) and starts the
# pointer.
e2e_begin() {
  e2e_prepare_session
  e2e_start_sway "${1:-1920x1080}" "${2:-1920x1080}"
  e2e_start_pointer
  e2e_show_backgrounds
}

# The folders, the checks that the user may use them, and the bus.
e2e_prepare_session() {
  command -v setpriv >/dev/null || { echo "SKIP: no setpriv to run the compositor unprivileged"; exit 77; }
  rm -rf "$E2E_OUT"
  mkdir -p "$E2E_OUT"
  export HOME=$E2E_OUT/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  # The runtime folder holds the sockets, whose paths may not be longer than
  # 107 bytes: a short one of its own rather than one in a deep build tree.
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/framlet-wayland-e2e.XXXXXX)
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$HOME/Pictures"
  ln -s "$XDG_RUNTIME_DIR" "$E2E_OUT/runtime"
  chown -R $E2E_USER:$E2E_USER "$E2E_OUT" "$XDG_RUNTIME_DIR"
  export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/no-sound-server LANG=${E2E_LANG:-C.UTF-8}
  unset LC_ALL LC_MESSAGES DISPLAY WAYLAND_DISPLAY SWAYSOCK DBUS_SESSION_BUS_ADDRESS
  e2e_as_user test -w "$E2E_OUT" ||
    e2e_fail "user $E2E_USER cannot write $E2E_OUT (a folder above it is closed to others)"
  [ -z "${FRAMLET:-}" ] || e2e_as_user test -x "$FRAMLET" || e2e_fail "user $E2E_USER cannot run $FRAMLET"
  local bus=$XDG_RUNTIME_DIR/bus pid
  pid=$(e2e_as_user dbus-daemon --session --address="unix:path=$bus" --fork --print-pid 2>"$E2E_OUT/dbus.log") ||
    e2e_fail "the session bus did not start (see $E2E_OUT/dbus.log)"
  E2E_PIDS+=("$pid")
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$bus
}

# A picture of $2 (WxH) from fixture $1, cut from its middle after scaling
# to cover the size, readable by the user.
e2e_background() {
  local fixture=$E2E_FIXTURES/$1 size=$2 file=$3
  [ -f "$fixture" ] || e2e_fail "no test picture $fixture (E2E_FIXTURES)"
  $CONVERT "$fixture" -resize "$size^" -gravity center -extent "$size" +repage -depth 8 "$file"
  chmod 644 "$file"
}

e2e_start_sway() {
  local modes=("$1" "$2") index name mode scale config=$E2E_OUT/sway.config x=0 i
  {
    echo 'xwayland disable'
    # Screenshots are compared with pictures taken before: the cursor shows
    # only while the pointer moves.
    echo 'seat seat0 hide_cursor 300'
  } >"$config"
  for index in 0 1; do
    name=HEADLESS-$((index + 1))
    mode=${modes[$index]%@*}
    scale=1
    [[ ${modes[$index]} != *@* ]] || scale=${modes[$index]#*@}
    e2e_background "$([ $index = 0 ] && echo desktop-1080p.png || echo photo-1080p.png)" "$mode" \
      "$E2E_OUT/background-$name.ppm"
    echo "output $name mode $mode position $x 0 scale $scale bg $E2E_OUT/background-$name.ppm fill" >>"$config"
    x=$((x + ${mode%x*} / scale))
  done
  chmod 644 "$config"
  export SWAYSOCK=$XDG_RUNTIME_DIR/sway-ipc.sock
  e2e_as_user env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=2 \
    sway -c "$config" >"$E2E_OUT/sway.log" 2>&1 &
  E2E_COMPOSITOR=$!
  E2E_PIDS+=("$E2E_COMPOSITOR")
  e2e_wait_for_wayland_socket "sway (see $E2E_OUT/sway.log)"
  for i in $(seq 1 100); do
    e2e_as_user swaymsg -t get_outputs >"$E2E_OUT/outputs.json" 2>/dev/null &&
      [ "$(jq '[.[] | select(.active)] | length' "$E2E_OUT/outputs.json")" = 2 ] && break
    sleep 0.1
  done
  [ "$(jq -r '[.[] | select(.active) | "\(.name) \(.current_mode.width)x\(.current_mode.height)@\(.scale)"] | join(" ")' \
        "$E2E_OUT/outputs.json")" = "HEADLESS-1 ${modes[0]%@*}@$(e2e_scale_of "${modes[0]}") HEADLESS-2 ${modes[1]%@*}@$(e2e_scale_of "${modes[1]}")" ] ||
    e2e_fail "sway has other outputs than asked: $(jq -c '[.[] | {name, current_mode, scale, rect}]' "$E2E_OUT/outputs.json")"
  e2e_outputs >"$E2E_OUT/outputs.txt"
}

# Whether sway still runs, for the messages of failed steps.
e2e_compositor_state() {
  if kill -0 "${E2E_COMPOSITOR:-0}" 2>/dev/null; then
    echo "sway runs; its socket: $(ls -l "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" 2>&1)"
  else
    echo "sway has ended: see $E2E_OUT/sway.log"
  fi
}

e2e_scale_of() {
  [[ $1 == *@* ]] && echo "${1#*@}" || echo 1
}

# Waits for the compositor just started to open its socket in the runtime
# folder and exports WAYLAND_DISPLAY; $1 names it and its log.
e2e_wait_for_wayland_socket() {
  local i socket
  for i in $(seq 1 100); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
    [ -n "$socket" ] && break
    sleep 0.05
  done
  [ -n "$socket" ] || e2e_fail "$1 did not start"
  export WAYLAND_DISPLAY=$socket
}

# Weston in a window of sway's (its Wayland backend), a compositor without
# wlroots' protocols whose window still takes sway's pointer and keys; its
# socket is $XDG_RUNTIME_DIR/wayland-weston. Weston's seat takes a keyboard
# only if sway's seat has one when it starts: a wtype that waits holds one.
e2e_start_nested_weston() {
  local i
  e2e_as_user wtype -s 600000 -k F24 &
  E2E_PIDS+=($!)
  for i in $(seq 1 50); do
    [ "$(e2e_as_user swaymsg -t get_seats | jq '.[0].capabilities')" = 3 ] && break
    sleep 0.1
  done
  e2e_as_user weston --backend=wayland-backend.so --use-pixman --width=1600 --height=900 \
    --socket=wayland-weston --no-config --idle-time=0 >"$E2E_OUT/weston.log" 2>&1 &
  E2E_PIDS+=($!)
  for i in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-weston" ] && [ -n "$(e2e_session_processes weston-desktop-shell)" ] && break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/wayland-weston" ] || e2e_fail "weston did not start (see $E2E_OUT/weston.log)"
  sleep 0.5  # its desktop drawn
}

# One line per output: name, logical x, y, scale, mode width, height, and
# its place on the virtual desktop (x, y); then the desktop's size on a line
# "desktop W H".
e2e_outputs() {
  jq -r '[.[] | select(.active)] as $outputs
    | ([$outputs[].scale] | max | floor) as $s
    | ($outputs[] | "\(.name) \(.rect.x) \(.rect.y) \(.scale) \(.current_mode.width) \(.current_mode.height) \(.rect.x * $s) \(.rect.y * $s)"),
      "desktop \([$outputs[] | .rect.x * $s + .current_mode.width] | max) \([$outputs[] | .rect.y * $s + .current_mode.height] | max)"' \
    "$E2E_OUT/outputs.json"
}

# The virtual desktop's size, WxH.
e2e_desktop_size() {
  awk '$1 == "desktop" {print $2 "x" $3}' "$E2E_OUT/outputs.txt"
}

# The point of the output layout (logical, as the pointer moves) at desktop
# pixel ($1, $2); a pixel of a scaled output is a fraction of a logical one.
e2e_layout_point() {
  awk -v x="$1" -v y="$2" '$1 != "desktop" && x >= $7 && x < $7 + $5 && y >= $8 && y < $8 + $6 {
      printf "%.6f %.6f\n", $2 + (x - $7) / $4, $3 + (y - $8) / $4; found = 1; exit }
    END { exit !found }' "$E2E_OUT/outputs.txt" || e2e_fail "($1, $2) is on no output"
}

# The pointer: one device for the whole scenario, as a mouse stays plugged
# in, driven through its stdin.
e2e_start_pointer() {
  coproc E2E_POINTER_IO { e2e_as_user "$E2E_POINTER_TOOL" 2>>"$E2E_OUT/pointer.log"; }
  E2E_PIDS+=("$E2E_POINTER_IO_PID")
  e2e_pointer sleep 0
}

# Sends one line of commands to the pointer (see framlet-test-pointer) and
# waits for its answer.
e2e_pointer() {
  local reply=
  echo "$*" >&"${E2E_POINTER_IO[1]}"
  read -r -t 30 reply <&"${E2E_POINTER_IO[0]}" || true
  [ "$reply" = ok ] || e2e_fail "the pointer did not take '$*' (see $E2E_OUT/pointer.log; $(e2e_compositor_state))"
}

# Moves the pointer to desktop pixel ($1, $2).
e2e_move() {
  e2e_pointer move $(e2e_layout_point "$1" "$2")
}

# Clicks button $3 (left, right, middle; default left) at desktop pixel ($1, $2).
e2e_click() {
  e2e_pointer move $(e2e_layout_point "$1" "$2") click "${3:-left}"
}

# Drags with the left button from desktop pixel ($1, $2) to ($3, $4), both
# inside the region, through several points between.
e2e_drag() {
  e2e_pointer drag $(e2e_layout_point "$1" "$2") $(e2e_layout_point "$3" "$4")
}

# Turns the wheel at desktop pixel ($1, $2) by $3 notches (> 0 down).
e2e_wheel() {
  e2e_pointer move $(e2e_layout_point "$1" "$2") wheel "$3"
}

# Presses the keys named (xkb names: Escape, Down, Return, plus, 7), one
# after the other. The pause first lets the client take the new keyboard
# (wtype's own device) before the first key.
e2e_keys() {
  local arguments=(-s 300) key
  for key in "$@"; do arguments+=(-k "$key" -s 60); done
  e2e_as_user timeout 30 wtype "${arguments[@]}" || e2e_fail "wtype could not type $* ($(e2e_compositor_state))"
}

# Screenshot of output $2 into $1 (PPM, PNG, ... by its extension; a PNG
# at zlib's fastest level, which at convert's own took most of the time).
e2e_output_screenshot() {
  e2e_as_user timeout 30 grim -t ppm -o "$2" - >"$1.ppm" 2>"$E2E_OUT/grim.log" ||
    e2e_fail "grim could not read $2: $(cat "$E2E_OUT/grim.log") ($(e2e_compositor_state))"
  if [[ $1 != *.ppm ]]; then
    $CONVERT "$1.ppm" -define png:compression-level=1 "$1"
    rm -f "$1.ppm"
  else
    mv "$1.ppm" "$1"
  fi
}

# Screenshot of the virtual desktop into $1: each output's pixels at its
# place, black between.
e2e_screenshot() {
  local file=$1 parts=() name shot
  while read -r -u 3 name _ _ _ _ _ x y; do
    [ "$name" != desktop ] || continue
    shot=$E2E_OUT/.screenshot-$name.ppm
    e2e_output_screenshot "$shot" "$name"
    parts+=("$shot" -geometry "+$x+$y" -composite)
  done 3<"$E2E_OUT/outputs.txt"
  $CONVERT -size "$(e2e_desktop_size)" xc:black "${parts[@]}" -depth 8 \
    -define png:compression-level=1 "$file"
}

# Takes screenshots until one equals $1 (up to $2 seconds); the last one is
# kept as $3.
e2e_wait_for_screen() {
  local expected=$1 seconds=$2 shot=$3 deadline difference
  deadline=$((SECONDS + seconds))
  while :; do
    e2e_screenshot "$shot"
    difference=$(e2e_pixel_difference "$expected" "$shot")
    [ "$difference" = 0 ] && return 0
    [ $SECONDS -lt $deadline ] || break
    sleep 0.3
  done
  echo "screen differs from $expected in $difference pixels (see $shot)" >&2
  return 1
}

# Normalised root mean square difference of two pictures (0 = equal).
e2e_picture_distance() {
  { timeout 60 compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'
}

# An output shows its background only once the pointer has been over it:
# the pointer visits each one's middle until its screenshot is its picture
# (up to a few stray pixels: the cursor, the scaling of the fill). Then it
# rests at desktop pixel ($1, $2) (default: output 1's bottom right corner)
# and the cursor has gone.
e2e_show_backgrounds() {
  local name x y width height shot distance deadline retry
  while read -r -u 3 name _ _ _ width height x y; do
    [ "$name" != desktop ] || continue
    shot=$E2E_OUT/.background-$name.ppm
    retry=$((SECONDS + 6))
    deadline=$((SECONDS + 20))
    while :; do
      e2e_move $((x + width / 2)) $((y + height / 2))
      e2e_output_screenshot "$shot" "$name"
      distance=$(e2e_picture_distance "$E2E_OUT/background-$name.ppm" "$shot")
      awk -v d="$distance" 'BEGIN { exit !(d != "" && d < 0.02) }' && break
      [ $SECONDS -lt $deadline ] ||
        e2e_fail "$name does not show its background (distance $distance, see $shot; swaybg: $(e2e_session_processes swaybg))"
      # Now and then the first swaybg never draws: setting the background
      # again starts another.
      if [ $SECONDS -ge $retry ]; then
        echo "$name: background set again (distance $distance; swaybg: $(e2e_session_processes swaybg))" \
          >>"$E2E_OUT/background-retries.log"
        e2e_as_user swaymsg output "$name" bg "$E2E_OUT/background-$name.ppm" fill >/dev/null
        retry=$deadline
      fi
      sleep 0.2
    done
  done 3<"$E2E_OUT/outputs.txt"
  e2e_rest_pointer "${1:-1919}" "${2:-1079}"
}

# Moves the pointer to desktop pixel ($1, $2) and waits until the cursor
# has gone (sway hides it once the pointer rests): two screenshots of its
# output in a row agree.
e2e_rest_pointer() {
  local name shot=$E2E_OUT/.rest.ppm deadline=$((SECONDS + 10))
  name=$(awk -v x="$1" -v y="$2" '$1 != "desktop" && x >= $7 && x < $7 + $5 && y >= $8 && y < $8 + $6 {print $1; exit}' \
         "$E2E_OUT/outputs.txt")
  e2e_move "$1" "$2"
  e2e_output_screenshot "$shot.previous" "$name"
  while :; do
    sleep 0.4
    e2e_output_screenshot "$shot" "$name"
    [ "$(e2e_pixel_difference "$shot.previous" "$shot")" = 0 ] && return 0
    [ $SECONDS -lt $deadline ] || e2e_fail "the cursor did not go on $name (see $shot)"
    mv "$shot" "$shot.previous"
  done
}

# Starts the program as the user with its output on a pipe that a command
# substitution would read, as a shell script calling it would; sets
# FRAMLET_PID. The pipe's reader records when the pipe closed
# ($E2E_OUT/framlet.closed). Standard error alone also goes to
# $E2E_OUT/framlet.stderr.
e2e_start_framlet() {
  rm -f "$E2E_OUT/framlet.closed"
  # The settings and folders the scenario put into the home are the user's.
  chown -R $E2E_USER:$E2E_USER "$HOME"
  { { e2e_as_user timeout 120 "$FRAMLET" "$@" 2> >(tee "$E2E_OUT/framlet.stderr" >&2); } 2>&1 |
      { cat >"$E2E_OUT/framlet.log"; date +%s.%N >"$E2E_OUT/framlet.closed"; }; } &
  FRAMLET_PID=$!
  E2E_PIDS+=("$FRAMLET_PID")
}

# Waits up to $1 seconds for a full-screen window of the program on every
# output, as sway's tree shows them.
e2e_wait_for_frozen_windows() {
  local seconds=$1 deadline outputs wanted pids
  wanted=$(awk '$1 != "desktop" {print $1}' "$E2E_OUT/outputs.txt" | sort | tr '\n' ' ')
  deadline=$((SECONDS + seconds))
  while :; do
    pids=$(e2e_session_processes "$FRAMLET" | tr '\n' ' ')
    [ -n "$pids" ] || e2e_fail "framlet is not running (see $E2E_OUT/framlet.log)"
    e2e_as_user swaymsg -t get_tree >"$E2E_OUT/tree.json" 2>/dev/null || true
    outputs=$(jq -r --arg pids "$pids" '($pids | split(" ") | map(select(. != "") | tonumber)) as $p
        | .nodes[] | select(.type == "output") | .name as $output
        | [.. | objects | select(.pid? != null and (.pid as $x | $p | index($x)) and .fullscreen_mode == 1)]
        | select(length > 0) | $output' "$E2E_OUT/tree.json" 2>/dev/null | sort | tr '\n' ' ')
    [ "$outputs" = "$wanted" ] && return 0
    [ $SECONDS -lt $deadline ] ||
      e2e_fail "the frozen desktop covers outputs '$outputs', not '$wanted' (see $E2E_OUT/tree.json)"
    sleep 0.2
  done
}

# Waits up to $1 seconds for the frozen desktop: the program's windows on
# every output, then the screen equal to picture $2 (the desktop before the
# start) pixel for pixel; the last screenshot is kept as $3.
e2e_wait_for_frozen_desktop() {
  e2e_wait_for_frozen_windows "$1"
  e2e_wait_for_screen "$2" 20 "$3" || e2e_fail "the frozen desktop is not the desktop"
}

# The bounding box (WxH+X+Y) of the pixels in which pictures $1 and $2
# differ; empty when they are equal. A black border first, so that the
# corner ImageMagick takes for the background is never a difference.
e2e_difference_box() {
  $CONVERT "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 \
    -bordercolor black -border 1 -format '%@' info: 2>/dev/null |
    awk -F'[x+]' '$1 > 0 {print $1 "x" $2 "+" $3 - 1 "+" $4 - 1}'
}

# The clipboard's content in MIME type $1 into file $2.
e2e_paste() {
  e2e_as_user timeout 20 wl-paste --no-newline -t "$1" >"$2"
}

# The clipboard's image/png and image/bmp, pasted into $E2E_OUT/clipboard.*,
# are the picture $1 pixel for pixel.
e2e_expect_clipboard_picture() {
  local type file difference
  for type in image/png image/bmp; do
    file=$E2E_OUT/clipboard.${type#image/}
    e2e_paste "$type" "$file" || e2e_fail "no $type on the clipboard"
    difference=$(e2e_pixel_difference "$1" "$file")
    [ "$difference" = 0 ] || e2e_fail "the pasted $type differs from the region in $difference pixels"
  done
}

# Another program (wl-copy, left in the background to serve its text until
# the cleanup ends it) takes the clipboard: the keeper ends within 5 s.
e2e_expect_keeper_ends_on_takeover() {
  local i
  printf 'taken' | e2e_as_user timeout 10 wl-copy || e2e_fail "wl-copy could not take the clipboard"
  for i in $(seq 1 50); do
    [ -z "$(e2e_session_processes framlet-wayland-clipboard-keeper)" ] && break
    sleep 0.1
  done
  [ -z "$(e2e_session_processes framlet-wayland-clipboard-keeper)" ] ||
    e2e_fail "the clipboard keeper still runs 5 s after another program took the clipboard"
}
