#!/usr/bin/env bash
# Property editing from the keyboard on blastwick_d: a box made explodable, given a power-up and a
# mover with S, W, D and A, saved with F2, loaded with F1: the box is there with its blast, its
# power-up and its mover, and it moves.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start_editor_typing "$bindir"
SAVE_PAUSE=0.3

keys Insert
keys s s s s s s s d          # line 7, Patlayabilir: on, with its blast
keys s s d d d d d d a        # line 9, the power-up: kind 5 (+30 Hak)
keys w w w w w w w w w w w w w w  # W fourteen times wraps past line 0 to line 11
keys d d                      # Hareket Mesafe 2: a mover
save_as o n e
keys F1 o n e period l a s Return
sleep 1
save_as t w o
sleep 1
save_as t h r e e

escape_ends_with_0 "$win"
for f in one two three; do [[ -f $f.las ]] || fail "no $f.las; stderr: $(cat "$OUT/stderr")"; done

listing=$("$bindir/blastwick-inspect" --records two.las)
box=$(grep -A1 '^boxes: 1$' <<<"$listing" | tail -1) || fail "boxes in two.las: $listing"
grep -q ' Patlayabilir=1 ' <<<"$box" || fail "not explodable: $box"
grep -q ' powerUpKind=5 hasPowerUp=1 ' <<<"$box" || fail "no power-up in the box: $box"
grep -A1 '^powerUps: 1$' <<<"$listing" | grep -q 'powerUpKind=5 .* ownerBox=0$' ||
  fail "power-up table: $listing"
grep -A1 '^boxBlasts: 1$' <<<"$listing" | grep -q 'ownerIndex=0$' || fail "blast table: $listing"
grep -A1 '^boxMovers: 1$' <<<"$listing" | grep -q 'box=0 distance=2 ' || fail "mover table: $listing"

# The loaded box slides: its position differs from one save to the next.
x_of() { "$bindir/blastwick-inspect" --records "$1" | grep -A1 '^boxes: 1$' | tail -1 | grep -o ' x=[^ ]*'; }
[[ "$(x_of two.las)" != "$(x_of three.las)" ]] || fail "the box did not move: $(x_of two.las)"
echo "ok"
