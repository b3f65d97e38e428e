# Steps of the scenarios on KWin: a virtual kwin_wayland of the scenario's
# own with two 1920 x 1080 outputs side by side (Virtual-0, Virtual-1), each
# showing a background through swaybg (KWin has wlroots' layer shell),
# pointer and keys through KWin's fake input (framlet-test-fake-input,
# E2E_FAKE_INPUT_TOOL), the program's windows listed by a KWin script.
# Sourced after wayland_e2e_lib.sh, whose session folders, bus, program
# start and checks it shares: e2e_move, e2e_drag, e2e_click and e2e_keys
# reach KWin the same way.
#
# /usr/bin/kwin_wayland carries the file capability cap_sys_resource, which
# a container may refuse to exec: a copy of it without the capability runs.
E2E_FAKE_INPUT_TOOL=${E2E_FAKE_INPUT_TOOL:-framlet-test-fake-input}

# $1: "entry" (the package's desktop entry installed for the user, its Exec
# the program under test: KWin grants ScreenShot2 as to an installed
# framlet), "granted" (KWin serves ScreenShot2 to every program) or
# "not-granted".
kwin_begin() {
  local grant=$1 i
  command -v kwin_wayland >/dev/null || { echo "SKIP: no kwin_wayland"; exit 77; }
  command -v "$E2E_FAKE_INPUT_TOOL" >/dev/null ||
    { echo "SKIP: no $E2E_FAKE_INPUT_TOOL (plasma-wayland-protocols was missing at the build)"; exit 77; }
  e2e_prepare_session
  # No screen locker: its greeter would cover the outputs after a while.
  printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
  if [ "$grant" = entry ]; then
    local entry
    entry=$(ls "$(dirname "${BASH_SOURCE[0]}")"/../../packaging/linux/*.desktop | head -n 1)
    grep -q '^X-KDE-DBUS-Restricted-Interfaces=.*org\.kde\.KWin\.ScreenShot2' "$entry" ||
      e2e_fail "the package's desktop entry $entry does not ask KWin for ScreenShot2"
    mkdir -p "$XDG_DATA_HOME/applications"
    sed "s|^Exec=.*|Exec=$(readlink -f "$FRAMLET")|" "$entry" >"$XDG_DATA_HOME/applications/${entry##*/}"
  fi
  chown -R $E2E_USER:$E2E_USER "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  cp /usr/bin/kwin_wayland "$E2E_OUT/kwin_wayland"
  local permissions=(KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
  [ "$grant" = granted ] && permissions+=(KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1)
  e2e_as_user env "${permissions[@]}" "$E2E_OUT/kwin_wayland" --virtual --width 1920 --height 1080 \
    --output-count 2 --socket wayland-kwin --no-lockscreen --no-global-shortcuts --no-kactivities \
    >"$E2E_OUT/kwin.log" 2>&1 &
  E2E_PIDS+=($!)
  for i in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-kwin" ] && break
    grep -q 'Operation not permitted' "$E2E_OUT/kwin.log" 2>/dev/null &&
      { echo "SKIP: kwin_wayland cannot run here: $(head -n 3 "$E2E_OUT/kwin.log")"; exit 77; }
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/wayland-kwin" ] || e2e_fail "KWin did not start (see $E2E_OUT/kwin.log)"
  export WAYLAND_DISPLAY=wayland-kwin
  for i in $(seq 1 100); do
    e2e_as_user gdbus introspect --session --dest org.kde.KWin --object-path /Scripting >/dev/null 2>&1 && break
    sleep 0.1
  done
  {
    echo "Virtual-0 0 0 1 1920 1080 0 0"
    echo "Virtual-1 1920 0 1 1920 1080 1920 0"
    echo "desktop 3840 1080"
  } >"$E2E_OUT/outputs.txt"
  coproc E2E_POINTER_IO { e2e_as_user "$E2E_FAKE_INPUT_TOOL" 2>>"$E2E_OUT/pointer.log"; }
  E2E_PIDS+=("$E2E_POINTER_IO_PID")
  e2e_pointer sleep 0
  kwin_show_backgrounds
}

# The desktop picture on Virtual-0, the photo on Virtual-1; the desktop
# they make is $E2E_OUT/desktop.png (what every capture must give).
kwin_show_backgrounds() {
  e2e_background desktop-1080p.png 1920x1080 "$E2E_OUT/background-Virtual-0.ppm"
  e2e_background photo-1080p.png 1920x1080 "$E2E_OUT/background-Virtual-1.ppm"
  local name
  for name in Virtual-0 Virtual-1; do
    e2e_as_user swaybg -o "$name" -i "$E2E_OUT/background-$name.ppm" -m fill >>"$E2E_OUT/swaybg.log" 2>&1 &
    E2E_PIDS+=($!)
  done
  $CONVERT -size 3840x1080 xc:black "$E2E_OUT/background-Virtual-0.ppm" -geometry +0+0 -composite \
    "$E2E_OUT/background-Virtual-1.ppm" -geometry +1920+0 -composite -depth 8 "$E2E_OUT/desktop.png"
  local i
  for i in $(seq 1 50); do
    [ "$(e2e_session_processes swaybg | wc -l)" = 2 ] && break
    sleep 0.1
  done
  sleep 1  # layer surfaces are no windows KWin lists: time to draw them
  # The pointer rests at a corner: KWin draws its cursor only into the screen.
  e2e_move 1919 1079
}

# Keys through the fake input: named as for e2e_keys (Escape, Return, ...).
e2e_keys() {
  e2e_pointer key "$@"
}

# The windows KWin manages, one line each: resource class, pid, full
# screen (true/false), x, y, width, height; read by a script of its own.
KWIN_SCRIPT_RUNS=0
kwin_windows() {
  local name script marker
  KWIN_SCRIPT_RUNS=$((KWIN_SCRIPT_RUNS + 1))
  marker="framlet-window-$KWIN_SCRIPT_RUNS"
  name="framlet-list-$KWIN_SCRIPT_RUNS"
  script=$E2E_OUT/$name.js
  cat >"$script" <<SCRIPT
const clients = workspace.clientList();
for (let i = 0; i < clients.length; ++i) {
  const c = clients[i];
  print("$marker " + c.resourceClass + " " + c.pid + " " + c.fullScreen + " " + c.x + " " + c.y +
        " " + c.width + " " + c.height);
}
print("$marker-end");
SCRIPT
  chmod 644 "$script"
  e2e_as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.loadScript "$script" "$name" >/dev/null
  e2e_as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.start >/dev/null
  local i
  for i in $(seq 1 50); do
    grep -q "js: $marker-end" "$E2E_OUT/kwin.log" && break
    sleep 0.05
  done
  e2e_as_user gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.unloadScript "$name" >/dev/null 2>&1 || true
  sed -n "s/^js: $marker \(.*\)$/\1/p" "$E2E_OUT/kwin.log"
}

# Waits up to $4 seconds for $2 full-screen windows (fullscreen $3: 1 or 0
# for any) of the processes of program $1.
kwin_wait_for_windows() {
  local program=$1 count=$2 fullscreen=$3 seconds=$4 deadline pids found
  deadline=$((SECONDS + seconds))
  while :; do
    pids=" $(e2e_session_processes "$program" | tr '\n' ' ') "
    found=$(kwin_windows | awk -v pids="$pids" -v fs="$fullscreen" \
      'index(pids, " " $2 " ") && (fs == 0 || $3 == "true") {n++} END {print n + 0}')
    [ "$found" -ge "$count" ] && return 0
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}

# The program's full-screen window on both outputs within $1 seconds.
kwin_wait_for_frozen_windows() {
  kwin_wait_for_windows "$FRAMLET" 2 1 "$1" ||
    e2e_fail "framlet shows no full-screen window on both outputs: $(kwin_windows | tr '\n' ';')"
}
