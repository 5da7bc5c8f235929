#!/usr/bin/env bash
# Drives the real program in its own virtual X server with real key and
# mouse events, the way a person does, and checks the bytes it saves.
# Usage: tests/e2e/real_window_test.sh path/to/tollivar
set -euo pipefail

bin=$(realpath "${1:?usage: $0 path/to/tollivar}")

# Never the user's display: run again inside a private X server, sized like
# a small laptop screen.
if [ -z "${TOLLIVAR_E2E_XVFB:-}" ]; then
  exec env TOLLIVAR_E2E_XVFB=1 xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$bin"
fi
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

tmp=$(mktemp -d)
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Text (printf escapes allowed) as the editor's files hold it: the mark FF FE,
# then UTF-16LE.
utf16() {
  printf '\xff\xfe'
  printf '%b' "$1" | iconv -f UTF-8 -t UTF-16LE
}

# Waits for a condition with a generous deadline, so a hung program fails
# the test instead of stalling it.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  fail "gave up waiting for $what"
}

has_bytes() { cmp -s "$1" "$2"; }
holds() { iconv -f UTF-16 -t UTF-8 "$1" 2>/dev/null | grep -qF -- "$2"; }
marks_saved() { [ "$(iconv -f UTF-16 -t UTF-8 "$1" 2>/dev/null | tr -cd '#' | wc -c)" -eq "$2" ]; }
gone() { ! kill -0 "$app" 2>/dev/null; }

# Starts the program on a profile and a script, and gives its window the
# keyboard (there is no window manager to do that).
start() {
  "$bin" --profile "$1" "$2" &
  app=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app" --name ' - Tollivar$' | head -n 1)
  [ -n "$wid" ] || fail "no window appeared"
  xdotool windowfocus --sync "$wid"
}

# File > Exit, through the menu's keys, then wait for the program to end.
quit() {
  xdotool key alt+f
  xdotool key x
  wait_for "the program to exit" gone
  wait "$app" || fail "the program exited with status $?"
  app=
}

mkdir "$tmp/html"
utf16 '' >"$tmp/NPCData.txt"
utf16 'item_begin\tweapon\t57\t[long_sword]\titem_end\r\n' >"$tmp/ItemData.txt"
printf '[OPTION]\nItemData=%s\nNPCData=%s\nHtmlFile=%s\n' \
  "$tmp/ItemData.txt" "$tmp/NPCData.txt" "$tmp/html/" >"$tmp/profile.ini"

echo "-- typing a script and saving it with Ctrl+S"
utf16 '' >"$tmp/typed.txt"
start "$tmp/profile.ini" "$tmp/typed.txt"
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"
xdotool type --delay 30 'class ferry {'
xdotool key Return
xdotool type --delay 30 'x = 1;'
xdotool key Return
xdotool type --delay 30 '}'
xdotool key ctrl+s
# Enter after "{" starts the line one tab in; "}" goes back under "class".
utf16 'class ferry {\r\n\tx = 1;\r\n}' >"$tmp/typed.expected"
wait_for "the typed script on disk" has_bytes "$tmp/typed.txt" "$tmp/typed.expected"
quit
has_bytes "$tmp/typed.txt" "$tmp/typed.expected" || fail "the saved bytes changed on exit"
echo "ok: window icon; typed into the editor without a click; FF FE, UTF-16LE, CR LF and the tab after {"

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
