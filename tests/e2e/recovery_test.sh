#!/usr/bin/env bash
# Types into the real window, kills the program with SIGKILL, starts it again
# and takes the offered recovery copy, which must give the typed text back
# byte for byte.
# Usage: tests/e2e/recovery_test.sh path/to/tollivar
set -euo pipefail
# shellcheck source=helpers.sh
. "$(dirname "$0")/helpers.sh"

export XDG_STATE_HOME="$tmp/state"
copies="$XDG_STATE_HOME/tollivar/recovery"

echo "-- typing, then kill -9 before any save"
utf16 'class ferry {\r\n}' >"$tmp/s.txt"
cp "$tmp/s.txt" "$tmp/s.before"
start "$tmp/profile.ini" "$tmp/s.txt"
xdotool key ctrl+End
xdotool key Return
xdotool type --delay 30 'unsaved line'
utf16 'class ferry {\r\n}\r\nunsaved line' >"$tmp/s.expected"
copy_written() {
  local f
  for f in "$copies"/*-edits.txt; do [ -f "$f" ] && has_bytes "$f" "$tmp/s.expected" && return 0; done
  return 1
}
wait_for "the recovery copy" copy_written
kill -9 "$app"
wait "$app" 2>/dev/null || true
app=
has_bytes "$tmp/s.txt" "$tmp/s.before" || fail "the file changed before any save"

echo "-- a new start offers the copy; Enter takes the default, Yes"
"$bin" --profile "$tmp/profile.ini" "$tmp/s.txt" &
app=$!
question=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app" --name '^Tollivar$' | head -n 1)
[ -n "$question" ] || fail "no restore question appeared"
xdotool windowfocus --sync "$question"
xdotool key Return
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app" --name ' - Tollivar$' | head -n 1)
[ -n "$wid" ] || fail "no window appeared after the question"
has_bytes "$tmp/s.txt" "$tmp/s.before" || fail "restoring changed the file before Save"
xdotool windowfocus --sync "$wid"
xdotool key ctrl+s
wait_for "the restored text saved" has_bytes "$tmp/s.txt" "$tmp/s.expected"
quit
ls "$copies"/*.txt >/dev/null 2>&1 && fail "a recovery copy outlived the save: $(ls "$copies")"
echo "ok: the killed run's text came back byte for byte, the file untouched until Save, no copy left"
