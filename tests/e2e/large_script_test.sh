#!/usr/bin/env bash
# Opens a script three positions short of the text limit from the command
# line, goes to its end with Ctrl+End once it is all in, types there and
# saves: three letters go in, the fourth would pass the limit. Then replaces
# a word on every line and, while that goes in, closes the window as a
# window manager does: the save question, No, and the file stays as saved.
# Usage: tests/e2e/large_script_test.sh path/to/tollivar
set -euo pipefail
# shellcheck source=helpers.sh
. "$(dirname "$0")/helpers.sh"

echo "-- a script at the text limit: its end reached, typed at up to the limit and saved"
# 349,525 lines of 30 positions (CR LF counts once) and a last line of 7:
# 10,485,757 positions.
{
  printf '\xff\xfe'
  awk 'BEGIN { for (i = 0; i < 349525; i++) printf "class guard_warrior : citizen\r\n"; printf "tail_ln" }' |
    iconv -f UTF-8 -t UTF-16LE
} >"$tmp/big.txt"
{ cat "$tmp/big.txt"; printf 'end' | iconv -f UTF-8 -t UTF-16LE; } >"$tmp/big.expected"

# The last line of the text as Copy gives it: empty while the text is still
# coming in (each part ends with a line break), "tail_ln" once it is all in.
last_line_in() {
  xdotool key ctrl+End shift+Home ctrl+c
  [ "$(xclip -o -selection clipboard 2>/dev/null)" = tail_ln ]
}

began=$(date +%s.%N)
start "$tmp/profile.ini" "$tmp/big.txt"
shown_at=$(date +%s.%N)
wait_for "the whole text to be in" last_line_in
whole_at=$(date +%s.%N)
awk -v b="$began" -v s="$shown_at" -v w="$whole_at" 'BEGIN {
  printf "time to the window with the first screen: %.2f s; until the whole text was in: %.2f s\n", s - b, w - b }'

xdotool key ctrl+End
xdotool type --delay 30 'endX'
xdotool key ctrl+s
wait_for "the typed end on disk" has_bytes "$tmp/big.txt" "$tmp/big.expected"
echo "ok: a script at the limit opened, typed at its end after Ctrl+End up to the limit and saved byte for byte"

echo "-- a Replace All of every line, and the window closed by the window manager meanwhile"
cc -o "$tmp/wm_close" "$(dirname "$0")/wm_close.c" -lX11 || fail "cannot build the close helper"
# The program's window named like $1, if one is shown.
box() {
  local id
  id=$(xdotool search --all --onlyvisible --pid "$app" --name "$1" | head -n 1)
  [ -n "$id" ] && echo "$id"
}
xdotool key ctrl+Home ctrl+h
wait_for "the Replace dialog" box '^Replace$' >/dev/null
xdotool windowfocus --sync "$(box '^Replace$')"
xdotool type 'warrior'
xdotool key Tab
xdotool type 'w'
xdotool key alt+a
# The first part of the changes marks the title; the rest follow by parts.
title_marked() { xdotool getwindowname "$wid" | grep -qF 'big.txt* - Tollivar'; }
wait_for "the Replace All to begin" title_marked
"$tmp/wm_close" "$wid"
wait_for "the save question" box '^Tollivar$' >/dev/null
xdotool windowfocus --sync "$(box '^Tollivar$')"
xdotool key n
wait_for "the program to exit" gone
wait "$app" || fail "the program exited with status $?"
app=
has_bytes "$tmp/big.txt" "$tmp/big.expected" || fail "the file changed though No was answered"
echo "ok: the close was asked about and, after No, ended the program with the file as saved"
