#!/usr/bin/env bash
# --windowed skips the question; --help and a bad option answer on the terminal.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

help=$("$bindir/blastwick" --help)
for option in --data --fps --windowed --no-sound; do
  grep -q -- "$option" <<<"$help" || fail "--help does not list $option"
done
set +e
"$bindir/blastwick" --frobnicate 2>"$OUT/bad"
rc=$?
set -e
[[ $rc -ne 0 ]] || fail "a bad option exits 0"
grep -q "unknown option" "$OUT/bad" && grep -q "Usage" "$OUT/bad" || fail "no clear message for a bad option"

start "$bindir/blastwick_d" --windowed
win=$(wait_titled "$TITLE") || fail "no game window"
if xwininfo -root -tree | grep -q '"??????"'; then fail "the question was asked"; fi
[[ "$(client_size "$win")" == "1024 768" ]] || fail "client size is $(client_size "$win")"
wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
escape_ends_with_0 "$win"
echo "ok"
