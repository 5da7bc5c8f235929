#!/usr/bin/env bash
# Double-clicks an item row of the reference pane in the real window and
# checks that its name lands at the caret of the saved script.
# Usage: tests/e2e/reference_pick_test.sh path/to/tollivar
set -euo pipefail
# shellcheck source=helpers.sh
. "$(dirname "$0")/helpers.sh"

marks_saved() { [ "$(iconv -f UTF-16 -t UTF-8 "$1" 2>/dev/null | tr -cd '#' | wc -c)" -eq "$2" ]; }

echo "-- double-clicking the first item row"
utf16 '' >"$tmp/picked.txt"
start "$tmp/profile.ini" "$tmp/picked.txt"
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The item list starts 10 pixels into the right pane, which begins just
# after the 600-pixel editor; x stays within the "Item" tab above it so that
# a miss never switches lists. Its first row sits under the menu bar, the
# toolbar, the tab strip and the list's header, whose heights depend on the
# fonts. So try heights from the top down. After each double-click a "#"
# typed at the end of the script and a save tell that the click has been
# handled, hit or miss.
list_x=$((X + 625))
tries=0
for y in $(seq 60 6 240); do
  tries=$((tries + 1))
  xdotool mousemove --sync "$list_x" $((Y + y)) click --repeat 2 --delay 80 1
  xdotool mousemove --sync $((X + 300)) $((Y + HEIGHT - 80)) click 1
  xdotool type '#'
  xdotool key ctrl+s
  wait_for "save number $tries" marks_saved "$tmp/picked.txt" "$tries"
  holds "$tmp/picked.txt" '@long_sword' && break
done
quit
# One "#" for each miss, then the name where the caret was, then the last "#".
misses=$(printf "%$((tries - 1))s" '' | tr ' ' '#')
utf16 "$misses@long_sword#" >"$tmp/picked.expected"
has_bytes "$tmp/picked.txt" "$tmp/picked.expected" || fail "no @long_sword at the caret in the saved script"
echo "ok: @long_sword inserted at the caret and saved (row found at try $tries)"
