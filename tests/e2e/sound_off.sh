#!/usr/bin/env bash
# Without sound the game plays silently, with a sound driver that cannot open and with
# --no-sound: stderr and the first frames say why, the menu shows, NEW GAME starts play, a bomb
# can be dropped, and Escape ends with 0.
set -euo pipefail
bindir=$1
if [[ -z "${DISPLAY:-}" ]]; then exec bash "$(dirname "$0")/lib/with-xvfb" bash "$0" "$@"; fi
source "$(dirname "$0")/lib/common.bash"

# OpenAL Soft's wave writer cannot open without a file to write.
: >"$OUT/alsoft.conf"

# The notice: bright text at the left of a black band near the bottom.
has_notice() { (( $(mean "$1" 600x30+10+678 .r) > 40 && $(mean "$1" 100x30+910+678) == 0 )); }

run_silently() {
  local why=$1
  shift
  start "$@"
  win=$(wait_titled "$TITLE") || fail "no game window; stderr: $(cat "$OUT/stderr")"
  wait_ready || fail "no first frame; stderr: $(cat "$OUT/stderr")"
  # The notice lasts five seconds from the first frame: look for it first.
  LIMIT=6 wait_shot "$win" "$OUT/notice.png" has_notice || fail "no notice in the window"
  grep -qF "sound is off: $why" "$OUT/stderr" || fail "stderr does not say why: $(cat "$OUT/stderr")"
  wait_shot "$win" "$OUT/menu.png" is_menu || fail "no menu"
  click_new_game "$win"
  # The bomb's lighter and fuse sounds, played into nothing.
  xdotool windowfocus --sync "$win" key space
  escape_ends_with_0 "$win"
}

run_silently "no sound device could be opened" \
  env ALSOFT_DRIVERS=wave ALSOFT_CONF="$OUT/alsoft.conf" "$bindir/blastwick" --windowed
run_silently "--no-sound was given" "$bindir/blastwick" --windowed --no-sound
echo "ok"
