#!/usr/bin/env bash
# Opens a script three positions short of the text limit from the command
# line, goes to its end with Ctrl+End once it is all in, types there and
# saves: three letters go in, the fourth would pass the limit.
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
quit
has_bytes "$tmp/big.txt" "$tmp/big.expected" || fail "the saved bytes changed on exit"
echo "ok: a script at the limit opened, typed at its end after Ctrl+End up to the limit and saved byte for byte"
