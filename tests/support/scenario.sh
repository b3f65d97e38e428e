# The frame of every end-to-end scenario, shared by both libraries: the
# processes it starts (E2E_PIDS) end on every exit, and a signal ends it as a
# failure that names the signal. A library may define e2e_cleanup_more, run
# once the processes are told to end and before they are awaited.

E2E_PIDS=()

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  if declare -F e2e_cleanup_more >/dev/null; then e2e_cleanup_more; fi
  for pid in "${E2E_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap e2e_cleanup EXIT
for e2e_signal in HUP INT TERM USR1 USR2 PIPE ALRM; do
  trap "echo 'FAIL: signal $e2e_signal' >&2; exit 1" $e2e_signal
done

# Number of pixels in which two images differ.
e2e_pixel_difference() {
  timeout 60 compare -metric AE "$1" "$2" null: 2>&1 || true
}
