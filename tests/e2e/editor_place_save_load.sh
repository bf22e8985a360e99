#!/usr/bin/env bash
# The editor from the keyboard alone on blastwick_d: a box, a spike and a gold piece placed and
# moved, saved with F2 through the typed path line, the world changed, the file loaded with F1 and
# saved again: both files hold the same level, and it has what was placed.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

# The path line takes small letters and digits: the files go to the program's working folder.
start_editor_typing "$bindir"

keys Insert                      # box mode: a box beside the player
keys F5 Insert KP_Right KP_Right  # a spike, moved from the origin to x 2
keys F6 Insert KP_Down KP_Down KP_Down  # a gold piece, moved to z 3
save_as o n e
[[ -f one.las ]] || fail "F2 wrote no file; stderr: $(cat "$OUT/stderr")"

keys F4 KP_Right Insert  # the world changes: a second box
keys F1
answer UYARI Return      # load over the unsaved box: Yes
keys o n e period l a s Return
sleep 0.5
save_as t w o
[[ -f two.las ]] || fail "second save missing"


escape_ends_with_0 "$win"

listing=$("$bindir/blastwick-inspect" --records one.las)
grep -q '^boxes: 1$' <<<"$listing" || fail "boxes in one.las: $listing"
grep -q '^spikes: 1$' <<<"$listing" || fail "spikes in one.las: $listing"
grep -q '^golds: 1$' <<<"$listing" || fail "gold in one.las: $listing"
grep -q '^  \[0\] cellX=2 cellLevel=0 cellZ=0$' <<<"$listing" || fail "spike not at x 2: $listing"
grep -q '^  \[0\] position=(0 0 120) cellX=0 cellLevel=0 cellZ=3$' <<<"$listing" ||
  fail "gold not at z 3: $listing"
cmp one.las two.las || fail "the loaded level saved differently: $("$bindir/blastwick-inspect" two.las)"
echo "ok"
