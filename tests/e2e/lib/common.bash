# Helpers for end-to-end runs of the real programs under Xvfb.
# Sourced by each scenario, which runs under lib/with-xvfb with DISPLAY set. Every wait is for a
# condition, with a generous limit for a busy machine; none is a fixed pause.

export SDL_VIDEODRIVER=x11
export SDL_NO_SIGNAL_HANDLERS=1
# The programs print "ready" on stdout once their first frame after startup is drawn.
export BLASTWICK_REPORT_READY=1
TITLE="LEVEL EDITOR by Korvanek"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
# Recovery maps of unsaved edits go under the run's own folder, never the user's.
export XDG_STATE_HOME="$OUT/state"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts a program in the background; its pid goes to $PID, its exit code later to $OUT/rc
# (errexit is off in there, or a failing exit code would never be written). It is stopped after
# $RUN_LIMIT seconds (120 unless the scenario needs longer). The last run's output goes first:
# its "ready" line must not count for this run, nor vanish under a check by the new run's start.
start() {
  rm -f "$OUT/rc" "$OUT/stdout" "$OUT/stderr"
  ( set +e; timeout -k 2 "${RUN_LIMIT:-120}" "$@" >"$OUT/stdout" 2>"$OUT/stderr"; echo $? >"$OUT/rc" ) &
  PID=$!
}

# Runs "$@" every tenth of a second until it succeeds (0) or $LIMIT seconds (default 60) pass.
poll() {
  local deadline=$(( SECONDS + ${LIMIT:-60} ))
  until "$@"; do
    (( SECONDS < deadline )) || return 1
    sleep 0.1
  done
}

# Prints the id of a top-level window whose title contains $1; fails when there is none.
find_titled() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" 'index($0, t) {print $1; exit}')
  [[ -n "$id" ]] && echo "$id"
}

# Waits until a window titled $1 exists (startup loads the whole pack); prints its id. Gives up
# at once when the program started with `start` has ended; either way a failure says what the
# program printed and which windows there were.
wait_titled() {
  titled_or_gone() { find_titled "$1" >/dev/null || [[ -f "$OUT/rc" ]]; }
  if poll titled_or_gone "$1" && find_titled "$1"; then return 0; fi
  {
    echo "no window titled '$1'; program exit code: $(cat "$OUT/rc" 2>/dev/null || echo running)"
    echo "its stderr: $(tail -n 20 "$OUT/stderr" 2>/dev/null)"
    echo "titled windows:"
    xwininfo -root -tree 2>&1 | grep '"' | head -n 10
  } >&2
  return 1
}

# Waits until the program has drawn its first frame; fails at once if it ended instead.
wait_ready() {
  ready_or_gone() { grep -qx ready "$OUT/stdout" 2>/dev/null || [[ -f "$OUT/rc" ]]; }
  poll ready_or_gone && grep -qx ready "$OUT/stdout"
}

# Waits for the program started with `start` to end; prints its exit code.
wait_exit() {
  if poll test -f "$OUT/rc"; then cat "$OUT/rc"; else echo timeout; fi
}

# Client width and height of a window, "W H".
client_size() {
  xwininfo -id "$1" | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w, h}'
}

# Screenshot of window $1 into file $2. Capturing the window itself can hang the X server when
# the window goes away meanwhile, so the root window is captured and cut to the window's area.
shot() {
  local geometry
  geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
    /^  Width:/{w=$2} /^  Height:/{h=$2} END{printf "%dx%d+%d+%d", w, h, x, y}')
  timeout 20 import -window root -crop "$geometry" +repage "$2"
}

# Mean brightness (0..1000) of one channel ("" for all) of a region WxH+X+Y of picture $1.
mean() { convert "$1" -crop "$2" -format "%[fx:int(1000*mean${3:-})]" info:; }

# Screenshots window $1 into $2 until the command "$3..." succeeds on it; for a picture that a
# later frame brings.
wait_shot() {
  local win=$1 file=$2
  shift 2
  shot_passes() { shot "$win" "$file" && "$@" "$file"; }
  LIMIT=${LIMIT:-30} poll shot_passes "$@"
}

# The main menu: the title's blue letters fill the band at the top, and above the horizon the
# menu has no sky, so the top-left corner stays black.
is_menu() { (( $(mean "$1" 700x80+160+45 .b) > 150 && $(mean "$1" 150x40+0+0) < 20 )); }

# Play: the sky fills the top-left corner (the HUD's lines cross it, so it is not all sky).
is_play() { (( $(mean "$1" 150x40+0+0) > 250 )); }

# Holds the mouse button on a point inside the NEW GAME outline of window $1 until play shows
# (the last shot stays in $OUT/play.png), then lets go.
click_new_game() {
  xdotool mousemove --window "$1" 250 310 mousedown 1
  wait_shot "$1" "$OUT/play.png" is_play ||
    fail "no play after NEW GAME (corner $(mean "$OUT/play.png" 150x40+0+0))"
  xdotool mouseup 1
}

# Holds Escape on window $1 until the program started with `start` ends, then lets go; fails
# unless it ended with 0.
escape_ends_with_0() {
  xdotool windowfocus --sync "$1" keydown Escape
  local rc
  rc=$(wait_exit)
  xdotool keyup Escape || true
  [[ "$rc" == "0" ]] || fail "exit code $rc; stderr: $(cat "$OUT/stderr")"
}

# blastwick_d from build folder $1, windowed, working in the fresh folder $OUT/work where the
# typed path line saves and loads; with no chooser on the PATH, F1 and F2 open that line. Waits
# for its first frame; its window id goes to $win.
start_editor_typing() {
  mkdir "$OUT/work" "$OUT/nobin"
  cd "$OUT/work"
  start env PATH="$OUT/nobin" "$1/blastwick_d" --windowed
  win=$(wait_titled "$TITLE") || fail "no game window"
  wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
}

# Keys typed into the editor's window $win, then a pause for the frames that take them.
keys() { xdotool windowfocus --sync "$win" key --delay 60 "$@"; sleep 0.3; }

# F2, the typed name ("o n e" for one.las) and Enter, then $SAVE_PAUSE seconds (0.5) for the save.
save_as() { keys F2; keys "$@" period l a s Return; sleep "${SAVE_PAUSE:-0.5}"; }

# Answers the question box titled $1 with key $2 (Return is Yes, Escape is No). The box takes
# keys only once it has drawn itself: the key goes again until the box is gone.
answer() {
  local box
  box=$(wait_titled "$1") || fail "no question titled $1; stderr: $(cat "$OUT/stderr")"
  for _ in $(seq 1 20); do
    find_titled "$1" >/dev/null || return 0
    xdotool windowfocus --sync "$box" key "$2" 2>/dev/null || true
    sleep 0.5
  done
  fail "the question titled $1 did not go"
}
