#!/usr/bin/env bash
# The real game from its menu: the title shows over the attract scene, a click on NEW GAME
# starts play on the generated level, holding the forward key moves the view, Escape ends with 0.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start "$bindir/blastwick" --windowed
win=$(wait_titled "$TITLE") || fail "no game window"
sleep 2
import -window "$win" "$OUT/menu.png"
# The title's blue letters fill the band at the top; above the horizon the menu has no sky,
# so the top-left corner stays black.
title=$(convert "$OUT/menu.png" -crop 700x80+160+45 -format "%[fx:int(1000*mean.b)]" info:)
corner=$(convert "$OUT/menu.png" -crop 150x40+0+0 -format "%[fx:int(1000*mean)]" info:)
(( title > 150 && corner < 20 )) || fail "not the menu's layout (title $title, corner $corner)"

# A point inside the NEW GAME outline, held for a few frames.
xdotool mousemove --window "$win" 250 310
sleep 0.3
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1
sleep 1.5
import -window "$win" "$OUT/play.png"
corner=$(convert "$OUT/play.png" -crop 150x40+0+0 -format "%[fx:int(1000*mean)]" info:)
(( corner > 400 )) || fail "no sky in play (corner $corner)"

xdotool windowfocus --sync "$win" keydown Up
sleep 1.5
xdotool keyup Up
import -window "$win" "$OUT/walked.png"
changed=$(compare -metric AE -fuzz 10% "$OUT/play.png" "$OUT/walked.png" null: 2>&1 || true)
(( ${changed%%.*} > 5000 )) || fail "walking changed only $changed pixels"

xdotool windowfocus --sync "$win" keydown Escape
rc=$(wait_exit)
xdotool keyup Escape || true
[[ "$rc" == "0" ]] || fail "exit code $rc; stderr: $(cat "$OUT/stderr")"
echo "ok"
