# Steps of the scenarios on GNOME: a headless gnome-shell of the scenario's
# own (mutter with two 1920 x 1080 virtual monitors side by side) and the
# desktop portal with its GNOME backend, activated on the session's bus as
# in a real session; the screenshot permission written into the permission
# store beforehand, so no dialog appears. gnome-shell wants a system bus
# and logind: the scenario re-runs itself in a private mount namespace,
# where tmpfs hides /run/systemd and a system bus of its own runs. A small
# extension of the tests' own switches the shell's unsafe mode on, so that
# org.gnome.Shell.Eval gives the pointer and keys (Clutter's virtual input
# devices) and lists the program's windows. Sourced after
# wayland_e2e_lib.sh: e2e_move, e2e_drag, e2e_click and e2e_keys reach the
# shell the same way as on sway.
if [ -z "${E2E_GNOME_NAMESPACE:-}" ]; then
  command -v gnome-shell >/dev/null || { echo "SKIP: no gnome-shell"; exit 77; }
  [ -x /usr/libexec/xdg-desktop-portal-gnome ] || { echo "SKIP: no xdg-desktop-portal-gnome"; exit 77; }
  unshare -m --propagation private true 2>/dev/null ||
    { echo "SKIP: no private mount namespace here (unshare -m is not permitted)"; exit 77; }
  export E2E_GNOME_NAMESPACE=1
  exec unshare -m --propagation private -- bash "$0" "$@"
fi

GNOME_EXTENSION=framlet-tests@framlet

# Runs JavaScript $1 in the shell; prints its result.
gnome_eval() {
  local reply
  reply=$(e2e_as_user timeout 20 gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
          --method org.gnome.Shell.Eval "$1" 2>&1) || { echo "$reply" >&2; return 1; }
  [[ $reply == "(true, "* ]] || { echo "$reply" >&2; return 1; }
  reply=${reply#(true, \'}
  reply=${reply%\')}
  # A string comes as JSON text.
  if [[ $reply == \"* ]]; then jq -r . <<<"$reply"; else echo "$reply"; fi
}

gnome_begin() {
  local i
  mount -t tmpfs tmpfs /run/systemd 2>/dev/null || true
  mkdir -p /run/dbus
  mount -t tmpfs tmpfs /run/dbus || e2e_fail "cannot hide /run/dbus in the namespace"
  E2E_PIDS+=("$(dbus-daemon --system --fork --print-pid)") || e2e_fail "no system bus"
  e2e_prepare_session
  local extension=$XDG_DATA_HOME/gnome-shell/extensions/$GNOME_EXTENSION
  mkdir -p "$extension"
  printf '{"uuid": "%s", "name": "framlet tests", "description": "Unsafe mode for the tests", "shell-version": ["43"]}\n' \
    "$GNOME_EXTENSION" >"$extension/metadata.json"
  # Each window's first frame is logged too, for scripts/measure-desktops.
  cat >"$extension/extension.js" <<'EXTENSION'
function init() {
  return {
    enable() {
      global.context.unsafe_mode = true;
      global.display.connect('window-created', (display, window) => {
        const actor = window.get_compositor_private();
        if (actor) actor.connect('first-frame', () => log(`framlet-first-frame ${window.get_pid()} ${Date.now()}`));
      });
    },
    disable() {},
  };
}
EXTENSION
  e2e_background desktop-1080p.png 1920x1080 "$E2E_OUT/background-1.ppm"
  e2e_background photo-1080p.png 1920x1080 "$E2E_OUT/background-2.ppm"
  $CONVERT "$E2E_OUT/background-1.ppm" "$E2E_OUT/background-2.ppm" +append "$HOME/background.png"
  chown -R $E2E_USER:$E2E_USER "$HOME"
  local setting
  for setting in "org.gnome.shell enabled-extensions ['$GNOME_EXTENSION']" \
                 "org.gnome.shell welcome-dialog-last-shown-version '999'" \
                 "org.gnome.desktop.session idle-delay 0" \
                 "org.gnome.desktop.screensaver lock-enabled false" \
                 "org.gnome.desktop.background picture-uri 'file://$HOME/background.png'" \
                 "org.gnome.desktop.background picture-options 'spanned'"; do
    # shellcheck disable=SC2086
    e2e_as_user gsettings set ${setting% *} "${setting##* }" || e2e_fail "gsettings set $setting failed"
  done
  e2e_as_user env XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland \
    gnome-shell --headless --wayland --no-x11 --wayland-display wayland-gnome \
    --virtual-monitor 1920x1080 --virtual-monitor 1920x1080 >"$E2E_OUT/gnome-shell.log" 2>&1 &
  E2E_PIDS+=($!)
  export WAYLAND_DISPLAY=wayland-gnome
  for i in $(seq 1 300); do
    [ "$(gnome_eval 'global.context.unsafe_mode' 2>/dev/null)" = true ] && break
    sleep 0.1
  done
  [ "$(gnome_eval 'global.context.unsafe_mode' 2>/dev/null)" = true ] ||
    e2e_fail "gnome-shell did not come up with the tests' extension (see $E2E_OUT/gnome-shell.log)"
  # What a real session's login does: the portal's backend finds the display.
  e2e_as_user dbus-update-activation-environment WAYLAND_DISPLAY=wayland-gnome XDG_CURRENT_DESKTOP=GNOME
  e2e_as_user gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
    --object-path /org/freedesktop/impl/portal/PermissionStore \
    --method org.freedesktop.impl.portal.PermissionStore.SetPermission screenshot true screenshot '' "['yes']" \
    >/dev/null || e2e_fail "the screenshot permission could not be stored"
  # A headless shell shows the overview once its start-up is over: it is
  # left after that, and seen gone twice in a row.
  local hidden=0
  for i in $(seq 1 200); do
    if [ "$(gnome_eval 'Main.layoutManager._startingUp')" = false ]; then
      gnome_eval 'Main.overview.hide(); "ok"' >/dev/null
      if [ "$(gnome_eval 'Main.overview.visible || Main.overview.animationInProgress')" = false ]; then
        hidden=$((hidden + 1))
        [ $hidden -ge 2 ] && break
      else
        hidden=0
      fi
    fi
    sleep 0.1
  done
  [ $hidden -ge 2 ] || e2e_fail "the shell's overview does not go"
  gnome_eval 'const C = imports.gi.Clutter; const seat = C.get_default_backend().get_default_seat();
    global.framletPointer = seat.create_virtual_device(C.InputDeviceType.POINTER_DEVICE);
    global.framletKeys = seat.create_virtual_device(C.InputDeviceType.KEYBOARD_DEVICE); "ok"' >/dev/null ||
    e2e_fail "no virtual input devices in the shell"
  gnome_outputs >"$E2E_OUT/outputs.txt"
  e2e_move 1919 1079
  sleep 1
}

# The monitors as e2e_outputs writes them (scale 1).
gnome_outputs() {
  local layout
  layout=$(gnome_eval 'let s = ""; for (let i = 0; i < global.display.get_n_monitors(); ++i) {
      const g = global.display.get_monitor_geometry(i); s += `Meta-${i} ${g.x} ${g.y} 1 ${g.width} ${g.height} ${g.x} ${g.y};`; } s')
  echo "${layout//;/$'\n'}" | sed '/^$/d'
  echo "${layout//;/$'\n'}" | awk 'NF { w = $2 + $5 > w ? $2 + $5 : w; h = $3 + $6 > h ? $3 + $6 : h }
    END { print "desktop " w " " h }'
}

# The shell's virtual devices in place of sway's pointer: the same commands.
gnome_time() { echo 'imports.gi.GLib.get_monotonic_time()'; }
gnome_button() {
  gnome_eval "global.framletPointer.notify_button($(gnome_time), $1, imports.gi.Clutter.ButtonState.$2); 'ok'" >/dev/null
}
e2e_pointer() {
  local words=("$@") at=0 command x y i steps=8
  while [ $at -lt ${#words[@]} ]; do
    command=${words[$at]}
    at=$((at + 1))
    case $command in
      move)
        gnome_eval "global.framletPointer.notify_absolute_motion($(gnome_time), ${words[$at]}, ${words[$((at + 1))]}); 'ok'" \
          >/dev/null || e2e_fail "the shell did not move the pointer"
        at=$((at + 2)) ;;
      click|down|up)
        local button=1
        case ${words[$at]:-} in right) button=3; at=$((at + 1)) ;; middle) button=2; at=$((at + 1)) ;; left) at=$((at + 1)) ;; esac
        [ "$command" = up ] || gnome_button $button PRESSED
        [ "$command" = down ] || gnome_button $button RELEASED ;;
      drag)
        local x1=${words[$at]} y1=${words[$((at + 1))]} x2=${words[$((at + 2))]} y2=${words[$((at + 3))]}
        at=$((at + 4))
        e2e_pointer move "$x1" "$y1" down
        for i in $(seq 1 $steps); do
          e2e_pointer move "$(awk -v a="$x1" -v b="$x2" -v i=$i -v n=$steps 'BEGIN { print a + (b - a) * i / n }')" \
            "$(awk -v a="$y1" -v b="$y2" -v i=$i -v n=$steps 'BEGIN { print a + (b - a) * i / n }')"
        done
        sleep 0.05
        e2e_pointer up ;;
      sleep) sleep "$(awk -v ms="${words[$at]}" 'BEGIN { print ms / 1000 }')"; at=$((at + 1)) ;;
      *) e2e_fail "no pointer command $command on GNOME" ;;
    esac
  done
}

# Keys by their xkb names (Escape, Return, Down, ...).
e2e_keys() {
  local key
  for key in "$@"; do
    gnome_eval "const C = imports.gi.Clutter; const k = C.KEY_$key;
      global.framletKeys.notify_keyval($(gnome_time), k, C.KeyState.PRESSED);
      global.framletKeys.notify_keyval($(gnome_time), k, C.KeyState.RELEASED); 'ok'" >/dev/null ||
      e2e_fail "the shell did not take the key $key"
    sleep 0.06
  done
}

# The number of full-screen windows of the program's processes.
gnome_frozen_windows() {
  local pids
  pids=$(e2e_session_processes "$FRAMLET" | tr '\n' ',')
  gnome_eval "const pids = [${pids%,}]; global.get_window_actors().map(a => a.meta_window)
    .filter(w => pids.includes(w.get_pid()) && w.is_fullscreen()).length"
}

# Both outputs covered by the program's full-screen windows within $1 s.
gnome_wait_for_frozen_windows() {
  local deadline=$((SECONDS + $1))
  until [ "$(gnome_frozen_windows 2>/dev/null)" = 2 ]; do
    [ -n "$(e2e_session_processes "$FRAMLET")" ] || e2e_fail "framlet is not running (see $E2E_OUT/framlet.log)"
    [ $SECONDS -lt $deadline ] || e2e_fail "framlet shows $(gnome_frozen_windows) full-screen windows, not 2"
    sleep 0.2
  done
}

# A screenshot of the whole desktop by the shell's own screenshot service
# (what the portal's GNOME backend asks for; open to any caller in unsafe
# mode) without the cursor, into $1.
gnome_shell_screenshot() {
  local file=$E2E_OUT/shell-screenshot.png reply
  rm -f "$file"
  reply=$(e2e_as_user timeout 20 gdbus call --session --dest org.gnome.Shell.Screenshot \
          --object-path /org/gnome/Shell/Screenshot --method org.gnome.Shell.Screenshot.Screenshot \
          false false "$file" 2>&1) || e2e_fail "the shell took no screenshot: $reply"
  [[ $reply == "(true,"* ]] && [ -f "$file" ] || e2e_fail "the shell took no screenshot: $reply"
  $CONVERT "$file" -depth 8 "$1"
}
