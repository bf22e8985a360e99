# Helpers for end-to-end runs of the real programs under Xvfb.
# Sourced by each scenario, which runs inside `xvfb-run` with DISPLAY set.

export SDL_VIDEODRIVER=x11
export SDL_NO_SIGNAL_HANDLERS=1
TITLE="LEVEL EDITOR by Korvanek"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts a program in the background; its pid goes to $PID, its exit code later to $OUT/rc
# (errexit is off in there, or a failing exit code would never be written). It is stopped after
# $RUN_LIMIT seconds (60 unless the scenario needs longer).
start() {
  ( set +e; timeout -k 2 "${RUN_LIMIT:-60}" "$@" >"$OUT/stdout" 2>"$OUT/stderr"; echo $? >"$OUT/rc" ) &
  PID=$!
}

# Waits (up to 30 s: startup loads the whole pack, slowly on a busy machine) until a top-level
# window whose title contains $1 exists; prints its id.
wait_titled() {
  local title=$1 id=""
  for _ in $(seq 1 300); do
    id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\":" 'index($0, t) {print $1; exit}')
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits for the program started with `start` to end; prints its exit code.
wait_exit() {
  for _ in $(seq 1 300); do
    [[ -f "$OUT/rc" ]] && { cat "$OUT/rc"; return 0; }
    sleep 0.1
  done
  echo timeout
}

# Client width and height of a window, "W H".
client_size() {
  xwininfo -id "$1" | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w, h}'
}
