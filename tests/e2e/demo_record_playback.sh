#!/usr/bin/env bash
# Demos on the real game: a game recorded from the menu through NEW GAME into play, with a bomb
# dropped by the hint crates, plays back to the same end state; a recording killed by SIGTERM
# still plays, up to its last whole frame, and --timedemo times it.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start "$bindir/blastwick" --windowed --record "$OUT/game.dem" --dump-state "$OUT/live.txt"
win=$(wait_titled "$TITLE") || fail "no game window"
wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
# NEW GAME, then a turn towards the crates, a few steps, the bomb, and away; each key is held
# for as long as the move needs.
click_new_game "$win"
xdotool windowfocus --sync "$win"
xdotool keydown Left; sleep 0.4; xdotool keyup Left
xdotool keydown Up; sleep 1.2; xdotool keyup Up
xdotool key space
xdotool keydown Right; sleep 0.8; xdotool keyup Right
xdotool keydown Up; sleep 0.8; xdotool keyup Up
sleep 0.5
xdotool keydown Escape
rc=$(wait_exit)
xdotool keyup Escape || true
[[ "$rc" == "0" ]] || fail "recording exit code $rc: $(cat "$OUT/stderr")"
grep -q '^bombs 4$' "$OUT/live.txt" || fail "no bomb in the recorded game: $(cat "$OUT/live.txt")"

rm -f "$OUT/rc"
start "$bindir/blastwick" --playdemo "$OUT/game.dem" --dump-state "$OUT/back.txt"
rc=$(wait_exit)
[[ "$rc" == "0" ]] || fail "playback exit code $rc: $(cat "$OUT/stderr")"
cmp "$OUT/live.txt" "$OUT/back.txt" || fail "played back to another state: $(diff "$OUT/live.txt" "$OUT/back.txt")"

# Killed while it records, once it has drawn frames: the demo keeps its whole frames.
start "$bindir/blastwick" --windowed --record "$OUT/cut.dem"
wait_ready || fail "no first frame of the cut recording; stderr: $(cat "$OUT/stderr")"
sleep 2  # the recording runs a while before it is killed
pkill -TERM -f -- "--record $OUT/cut.dem"
rc=$(wait_exit)
[[ "$rc" == "143" ]] || fail "the killed recording ended with $rc"
set +e
"$bindir/blastwick" --timedemo "$OUT/cut.dem" >"$OUT/times" 2>"$OUT/cut.err"
timed=$?
set -e
[[ "$timed" == "0" ]] || fail "timedemo of the cut demo exited $timed: $(cat "$OUT/cut.err")"
grep -q "cut short after frame" "$OUT/cut.err" || fail "no word of the cut: $(cat "$OUT/cut.err")"
frames=$(awk '$1 == "frames" {print $2}' "$OUT/times")
(( frames > 10 )) || fail "timedemo played $frames frames: $(cat "$OUT/times")"
for key in startup_ms median_ms p95_ms p99_ms; do
  grep -Eq "^$key [0-9]+\.[0-9]+$" "$OUT/times" || fail "no $key line: $(cat "$OUT/times")"
done
echo "ok"
