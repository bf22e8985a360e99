#!/usr/bin/env bash
# Answer the full-screen question with No: the question's line is on stderr, the window has a
# 1024 x 768 client and shows the main menu; then hold Escape: the program ends with 0.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start "$bindir/blastwick"
box=$(wait_titled "??????") || fail "no full-screen question; stderr: $(cat "$OUT/stderr")"
grep -qxF "??????: TAM EKRAN MI ?" "$OUT/stderr" || fail "the question is not on stderr"
xdotool windowfocus --sync "$box" key Escape   # Escape answers No
win=$(wait_titled "$TITLE") || fail "no game window"
wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
[[ "$(client_size "$win")" == "1024 768" ]] || fail "client size is $(client_size "$win")"
wait_shot "$win" "$OUT/menu.png" is_menu ||
  fail "not the menu's layout (title $(mean "$OUT/menu.png" 700x80+160+45 .b), corner $(mean "$OUT/menu.png" 150x40+0+0))"
escape_ends_with_0 "$win"
echo "ok"
