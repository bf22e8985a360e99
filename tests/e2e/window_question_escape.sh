#!/usr/bin/env bash
# Answer the full-screen question with No, check the window and its size, take a screenshot,
# then hold Escape: the program ends with 0.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start "$bindir/blastwick"
box=$(wait_titled "??????") || fail "no full-screen question"
xdotool windowfocus --sync "$box" key Escape   # Escape answers No
win=$(wait_titled "$TITLE") || fail "no game window"
sleep 0.5
[[ "$(client_size "$win")" == "1024 768" ]] || fail "client size is $(client_size "$win")"
import -window root "$OUT/shot.png" || fail "no screenshot"
[[ -s "$OUT/shot.png" ]] || fail "empty screenshot"
xdotool windowfocus --sync "$win" keydown Escape
rc=$(wait_exit)
xdotool keyup Escape || true
[[ "$rc" == "0" ]] || fail "exit code $rc; stderr: $(cat "$OUT/stderr")"
echo "ok"
