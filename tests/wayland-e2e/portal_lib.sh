# Steps of the scenarios that capture through the desktop portal: the
# stand-in portal (framlet-test-portal, E2E_PORTAL_TOOL) on the session's
# bus, answering as told, and the checks of a refused start. Sourced after
# wayland_e2e_lib.sh.
E2E_PORTAL_TOOL=${E2E_PORTAL_TOOL:-framlet-test-portal}

# Starts the stand-in portal as the user with arguments $@ (see
# framlet-test-portal); its requests are logged to $E2E_OUT/portal.log.
# Sets E2E_PORTAL_PID.
e2e_start_portal() {
  local ready=$E2E_OUT/portal.ready i
  rm -f "$ready" "$E2E_OUT/portal.log"
  e2e_as_user "$E2E_PORTAL_TOOL" --log "$E2E_OUT/portal.log" "$@" >"$ready" 2>>"$E2E_OUT/portal.stderr" &
  E2E_PORTAL_PID=$!
  E2E_PIDS+=("$E2E_PORTAL_PID")
  for i in $(seq 1 100); do
    grep -qx ready "$ready" 2>/dev/null && return 0
    sleep 0.05
  done
  e2e_fail "the stand-in portal did not start (see $E2E_OUT/portal.stderr)"
}

# Ends the stand-in portal (the process itself: $E2E_PORTAL_PID is the
# shell that started it) and waits until it has gone.
e2e_stop_portal() {
  local pids i
  pids=$(e2e_session_processes "$E2E_PORTAL_TOOL")
  [ -z "$pids" ] || kill $pids 2>/dev/null || true
  wait "$E2E_PORTAL_PID" 2>/dev/null || true
  for i in $(seq 1 50); do
    [ -z "$(e2e_session_processes "$E2E_PORTAL_TOOL")" ] && return 0
    sleep 0.1
  done
  e2e_fail "the stand-in portal did not end"
}

# Starts the program (e2e_start_framlet) with no earlier run's standard
# error left to mistake for its own.
e2e_start_framlet_afresh() {
  rm -f "$E2E_OUT/framlet.stderr"
  e2e_start_framlet "$@"
}

# What the screen, the compositor's windows and each of the program's
# threads show, into $E2E_OUT/stuck-*, for a program that does not end.
e2e_record_stuck_program() {
  local pid task
  (e2e_screenshot "$E2E_OUT/stuck-screen.png") 2>/dev/null || true  # no e2e_fail from here
  e2e_as_user swaymsg -t get_tree >"$E2E_OUT/stuck-windows.json" 2>&1 || true
  for pid in $(e2e_session_processes "$FRAMLET"); do
    for task in /proc/"$pid"/task/*; do
      echo "$task $(cat "$task/comm" 2>/dev/null) $(awk '{print $3}' "$task/stat" 2>/dev/null)" \
        "$(cat "$task/wchan" 2>/dev/null)"
    done
  done >"$E2E_OUT/stuck-threads.txt" 2>&1
  if command -v gdb >/dev/null; then
    for pid in $(e2e_session_processes "$FRAMLET"); do
      timeout 60 gdb -p "$pid" -batch -ex 'thread apply all bt' >>"$E2E_OUT/stuck-threads.txt" 2>&1 || true
    done
  fi
}

# The program, started with e2e_start_framlet_afresh, refuses: within $2
# seconds its standard error says $1 (a grep pattern); its message box is
# confirmed with Return; it ends with a failure status, has written nothing
# into folder $3 and has started no clipboard keeper.
e2e_expect_refusal() {
  local pattern=$1 seconds=$2 pictures=$3 deadline status=0
  deadline=$((SECONDS + seconds))
  until grep -q . "$E2E_OUT/framlet.stderr" 2>/dev/null || [ -f "$E2E_OUT/framlet.closed" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "framlet said nothing on stderr for $seconds s"
    sleep 0.1
  done
  sleep 0.5
  grep -q -- "$pattern" "$E2E_OUT/framlet.stderr" ||
    e2e_fail "stderr does not say '$pattern': $(cat "$E2E_OUT/framlet.stderr")"
  # Return again every few seconds: on a loaded machine the message box may
  # take the keyboard only after the first key, and stderr speaks before Qt
  # has started (on two busy cores that took over 15 s once).
  deadline=$((SECONDS + 45))
  local pressed=0
  until [ -f "$E2E_OUT/framlet.closed" ]; do
    if [ $SECONDS -ge $deadline ]; then
      e2e_record_stuck_program
      e2e_fail "framlet still runs 45 s after Return on its refusal (see $E2E_OUT/stuck-*)"
    fi
    if [ $SECONDS -ge $pressed ]; then
      # The box focused first: a loaded sway may map it without the keyboard.
      # Where Return has not reached it, the box is closed as its close
      # button would (sway asks the window to close), which ends it alike.
      local pid
      for pid in $(e2e_session_processes "$FRAMLET"); do
        e2e_as_user swaymsg "[pid=$pid] focus" >/dev/null 2>&1 || true
        [ "$pressed" -eq 0 ] || e2e_as_user swaymsg "[pid=$pid] kill" >/dev/null 2>&1 || true
      done
      [ "$pressed" -ne 0 ] || e2e_keys Return
      pressed=$((SECONDS + 3))
    fi
    sleep 0.1
  done
  wait "$FRAMLET_PID" || status=$?
  [ "$status" != 0 ] || e2e_fail "framlet ended with success after '$pattern'"
  [ -z "$(find "$pictures" -mindepth 1 2>/dev/null)" ] ||
    e2e_fail "the picture folder is not empty: $(ls -A "$pictures")"
  [ -z "$(e2e_session_processes framlet-wayland-clipboard-keeper)" ] || e2e_fail "a clipboard keeper was started"
  echo "refused ($status): $(head -n 1 "$E2E_OUT/framlet.stderr")"
}
