#!/usr/bin/env bash
# The window's close request (WM_DELETE_WINDOW) ends the program with 0.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start "$bindir/blastwick"
box=$(wait_titled "??????") || fail "no full-screen question; stderr: $(cat "$OUT/stderr")"
xdotool windowfocus --sync "$box" key Escape
win=$(wait_titled "$TITLE") || fail "no game window"
wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
"$bindir/tests/blastwick_xclose" "$win" || fail "could not send the close request"
rc=$(wait_exit)
[[ "$rc" == "0" ]] || fail "exit code $rc; stderr: $(cat "$OUT/stderr")"
echo "ok"
