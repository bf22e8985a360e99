#!/usr/bin/env bash
# A data folder without the game's data is refused before any window opens: one message that
# names the folder and what is missing, then exit 1.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

empty="$OUT/empty"
mkdir -p "$empty"
start "$bindir/blastwick" --windowed --data "$empty"
box=$(wait_titled "Error") || fail "no message; stderr: $(cat "$OUT/stderr")"
if xwininfo -root -tree | grep -q "\"$TITLE\""; then fail "the game window opened"; fi
# The box takes keys only once it has drawn itself: answer until it is gone.
for _ in $(seq 1 20); do
  [[ -f "$OUT/rc" ]] && break
  xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
  sleep 0.5
done
rc=$(wait_exit)
[[ "$rc" == "1" ]] || fail "exit code $rc"
[[ "$(wc -l <"$OUT/stderr")" == "1" ]] || fail "not one message: $(cat "$OUT/stderr")"
grep -q "$empty" "$OUT/stderr" && grep -q "textures.txt" "$OUT/stderr" && grep -q "DATA" "$OUT/stderr" \
  || fail "the message does not name the folder and what it lacks: $(cat "$OUT/stderr")"
echo "ok"
