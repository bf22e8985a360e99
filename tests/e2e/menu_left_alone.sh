#!/usr/bin/env bash
# A new player reads the menu: left alone for 40 s the game still runs and the pointer stays
# where it was put; NEW GAME then starts play, and Escape ends with 0.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

# Ten frames a second: the scenario is about the clock, not the frame count (the scripted
# FirstMinutes test plays the minute frame by frame), and 40 s of drawing at 60 would take
# half a minute of the test machine's processor.
RUN_LIMIT=150 start "$bindir/blastwick" --windowed --fps 10
win=$(wait_titled "$TITLE") || fail "no game window"
wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
xdotool mousemove --sync --window "$win" 700 120
pointer=$(xdotool getmouselocation | cut -d' ' -f1,2)
sleep 40  # the time a new player spends reading the menu: what this scenario is about
[[ ! -f "$OUT/rc" ]] || fail "the menu ended by itself with $(cat "$OUT/rc"); stderr: $(cat "$OUT/stderr")"
[[ "$(xdotool getmouselocation | cut -d' ' -f1,2)" == "$pointer" ]] || fail "the pointer was moved"
shot "$win" "$OUT/menu.png"
corner=$(mean "$OUT/menu.png" 150x40+0+0)
(( corner < 20 )) || fail "the menu is no longer up (corner $corner)"

click_new_game "$win"
[[ ! -f "$OUT/rc" ]] || fail "the game ended after NEW GAME with $(cat "$OUT/rc")"

escape_ends_with_0 "$win"
echo "ok"
