#!/usr/bin/env bash
# Delete, undo and redo from the keyboard on blastwick_d: three boxes placed, one deleted, the
# delete undone and redone, saved with F2: the file holds two boxes and loads back to the same
# bytes. Then an unsaved edit: a held Escape asks first, No keeps the program running with the
# world as it was, and once saved Escape ends it at once.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

start_editor_typing "$bindir"
boxes_in() { "$bindir/blastwick-inspect" "$1" | grep -o '^boxes: [0-9]*'; }

keys Insert KP_Right KP_Right Insert KP_Right Insert  # box mode: three boxes side by side
keys Delete
grep -q 'Kutu 2 silindi' "$OUT/stderr" || fail "no line for the delete: $(cat "$OUT/stderr")"
keys Prior Next                                        # undo, redo
save_as t w o
[[ "$(boxes_in two.las)" == "boxes: 2" ]] || fail "two.las: $(boxes_in two.las)"
keys F1 t w o period l a s Return
sleep 0.5
save_as b a c k
cmp two.las back.las || fail "two.las loaded back differently"

keys Insert  # an unsaved edit
xdotool windowfocus --sync "$win" keydown Escape
answer UYARI Escape  # No
xdotool keyup Escape
grep -q '^UYARI: Kaydedilmemiş değişiklikler var. Kaydetmeden çıkılsın mı ?$' "$OUT/stderr" ||
  fail "the question is not on stderr: $(cat "$OUT/stderr")"
sleep 1
[[ ! -f "$OUT/rc" ]] || fail "the program ended after No: rc $(cat "$OUT/rc")"
save_as t h r e e  # still running, with the world it had
[[ "$(boxes_in three.las)" == "boxes: 3" ]] || fail "three.las: $(boxes_in three.las)"

escape_ends_with_0 "$win"  # saved: no question
[[ ! -d "$OUT/state/blastwick" ]] || fail "a recovery map without unsaved edits"
echo "ok"
