# Sound steps shared by both end-to-end libraries: a PulseAudio server of the
# scenario's own with one recording sink, and the tones read from what it
# recorded. They use scenario.sh's e2e_fail and E2E_PIDS and the library's
# E2E_OUT; the server's socket is in XDG_RUNTIME_DIR (made in E2E_OUT where
# the library has none).

# Starts a PulseAudio server of the scenario's own whose one sink records
# nothing but can be listened to (a null sink, "recorded", 48 kHz mono,
# without rewinds, so its monitor hears every stream from its first sample)
# and points PULSE_SERVER at it.
e2e_start_sound_server() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$E2E_OUT/runtime
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  fi
  local socket=$XDG_RUNTIME_DIR/pulse-native i
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-null-sink sink_name=recorded rate=48000 channels=1 norewinds=1" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$socket" >"$E2E_OUT/pulseaudio.log" 2>&1 &
  E2E_PIDS+=($!)
  for i in $(seq 1 100); do
    [ -S "$socket" ] && break
    sleep 0.05
  done
  [ -S "$socket" ] || e2e_fail "pulseaudio did not start (see $E2E_OUT/pulseaudio.log)"
  export PULSE_SERVER=unix:$socket
}

# Records what the sink plays into $1 (raw 16-bit mono at 48 kHz) until
# e2e_stop_recording; sets E2E_RECORDER.
e2e_start_recording() {
  parec -d recorded.monitor --format=s16le --rate=48000 --channels=1 --latency-msec=10 >"$1" &
  E2E_RECORDER=$!
  E2E_PIDS+=("$E2E_RECORDER")
  sleep 0.5
}

e2e_stop_recording() {
  sleep 0.5
  kill "$E2E_RECORDER" 2>/dev/null || true
  wait "$E2E_RECORDER" 2>/dev/null || true
}

# The tones of a recording $1, one line each: its length in milliseconds and
# its pitch in hertz (rising zero crossings over its length). Sound closer
# than 20 ms to the one before belongs to the same tone.
e2e_tones() {
  od -An -v -w2 -td2 "$1" | awk '
    function flush() { if (count) printf "%.1f %.0f\n", (last - first) / 48, (rises > 1 ? (rises - 1) * 48000 / (lastRise - firstRise) : 0) }
    { v = $1 + 0; n++
      if (v > 800 || v < -800) {
        if (!count || n - last > 960) { flush(); count = 1; first = n; rises = 0 }
        last = n }
      if (count && n - last <= 960 && prev < 0 && v >= 0) { if (!rises) firstRise = n; lastRise = n; rises++ }
      prev = v }
    END { flush() }'
}

# Checks the tones of recording $1 (named $2 in failures) against the
# "HERTZ MILLISECONDS" words that follow, in order: each within 10 ms of its
# length and, from 50 ms on, within 2 % of its pitch (a click is too short
# to have a measurable one). The tones are kept in $1.tones.
e2e_expect_tones() {
  local recording=$1 name=$2
  shift 2
  local expected=("$@") count i=0 length pitch want_pitch want_length
  e2e_tones "$recording" >"$recording.tones"
  count=$(wc -l <"$recording.tones")
  [ "$count" = ${#expected[@]} ] ||
    e2e_fail "$name: heard $count tones, not ${#expected[@]}: $(tr '\n' ';' <"$recording.tones")"
  while read -r length pitch; do
    read -r want_pitch want_length <<<"${expected[$i]}"
    awk -v l="$length" -v w="$want_length" 'BEGIN { exit !(l >= w - 10 && l <= w + 10) }' ||
      e2e_fail "$name: tone $((i + 1)) lasts $length ms, not $want_length"
    if [ "$want_length" -ge 50 ]; then
      awk -v p="$pitch" -v w="$want_pitch" 'BEGIN { exit !(p >= w * 0.98 && p <= w * 1.02) }' ||
        e2e_fail "$name: tone $((i + 1)) has $pitch Hz, not $want_pitch"
    fi
    i=$((i + 1))
  done <"$recording.tones"
  echo "$name: ok ($(tr '\n' ';' <"$recording.tones"))"
}
