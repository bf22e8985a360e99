#!/usr/bin/env bash
# A new player reads the menu: left alone for 40 s the game still runs and the pointer stays
# where it was put; NEW GAME then starts play, and Escape ends with 0.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

RUN_LIMIT=150 start "$bindir/blastwick" --windowed
win=$(wait_titled "$TITLE") || fail "no game window"
xdotool mousemove --window "$win" 700 120
sleep 0.3
pointer=$(xdotool getmouselocation | cut -d' ' -f1,2)
sleep 40
[[ ! -f "$OUT/rc" ]] || fail "the menu ended by itself with $(cat "$OUT/rc"); stderr: $(cat "$OUT/stderr")"
[[ "$(xdotool getmouselocation | cut -d' ' -f1,2)" == "$pointer" ]] || fail "the pointer was moved"
# The window's area of the screen: capturing the root stays safe if the window goes away.
geometry=$(xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /^  Width:/{w=$2} /^  Height:/{h=$2} END{printf "%dx%d+%d+%d", w, h, x, y}')
shot() { import -window root "$OUT/root.png" && convert "$OUT/root.png" -crop "$geometry" +repage "$1"; }
shot "$OUT/menu.png"
corner=$(convert "$OUT/menu.png" -crop 150x40+0+0 -format "%[fx:int(1000*mean)]" info:)
(( corner < 20 )) || fail "the menu is no longer up (corner $corner)"

# A point inside the NEW GAME outline, held for a few frames.
xdotool mousemove --window "$win" 250 310
sleep 0.3
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1
sleep 1.5
shot "$OUT/play.png"
corner=$(convert "$OUT/play.png" -crop 150x40+0+0 -format "%[fx:int(1000*mean)]" info:)
(( corner > 400 )) || fail "no play after NEW GAME (corner $corner)"
[[ ! -f "$OUT/rc" ]] || fail "the game ended after NEW GAME with $(cat "$OUT/rc")"

xdotool windowfocus --sync "$win" keydown Escape
rc=$(wait_exit)
xdotool keyup Escape || true
[[ "$rc" == "0" ]] || fail "exit code $rc; stderr: $(cat "$OUT/stderr")"
echo "ok"
