#!/usr/bin/env bash
# The real game from its menu: the title shows over the attract scene, a click on NEW GAME
# starts play on the generated level, holding the forward key moves the view, Escape ends with 0.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start "$bindir/blastwick" --windowed
win=$(wait_titled "$TITLE") || fail "no game window"
wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
wait_shot "$win" "$OUT/menu.png" is_menu ||
  fail "not the menu's layout (title $(mean "$OUT/menu.png" 700x80+160+45 .b), corner $(mean "$OUT/menu.png" 150x40+0+0))"

click_new_game "$win"

walked() {
  local changed
  changed=$(compare -metric AE -fuzz 10% "$OUT/play.png" "$1" null: 2>&1 || true)
  (( ${changed%%.*} > 5000 ))
}
xdotool windowfocus --sync "$win" keydown Up
wait_shot "$win" "$OUT/walked.png" walked || fail "walking does not change the view"
xdotool keyup Up

escape_ends_with_0 "$win"
echo "ok"
