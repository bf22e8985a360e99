#!/usr/bin/env bash
# blastwick_d starts without the main menu: the sky of play shows at once, no title.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start "$bindir/blastwick_d" --windowed
win=$(wait_titled "$TITLE") || fail "no game window"
wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
wait_shot "$win" "$OUT/start.png" is_play ||
  fail "no sky: the menu state is up (corner $(mean "$OUT/start.png" 150x40+0+0))"
escape_ends_with_0 "$win"
echo "ok"
