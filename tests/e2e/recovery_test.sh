#!/usr/bin/env bash
# Types into the real window, kills the program with SIGKILL, starts it again
# at once, while the killed process is still a zombie, and takes the offered
# recovery copy, which must give the typed text back byte for byte.
# Usage: tests/e2e/recovery_test.sh path/to/tollivar
set -euo pipefail
# shellcheck source=helpers.sh
. "$(dirname "$0")/helpers.sh"

export XDG_STATE_HOME="$tmp/state"
copies="$XDG_STATE_HOME/tollivar/recovery"

echo "-- typing, then kill -9 before any save; the killed process stays a zombie"
utf16 'class ferry {\r\n}' >"$tmp/s.txt"
cp "$tmp/s.txt" "$tmp/s.before"
# Its parent never reaps it, so that it is still a zombie, with its process
# id taken, when the next start looks at its copy.
( "$bin" --profile "$tmp/profile.ini" "$tmp/s.txt" & echo $! >"$tmp/app.pid"; exec sleep 600 ) &
stop_pids+=("$!")
wait_for "the program to start" test -s "$tmp/app.pid"
app=$(cat "$tmp/app.pid")
wid=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app" --name ' - Tollivar$' | head -n 1)
[ -n "$wid" ] || fail "no window appeared"
xdotool windowfocus --sync "$wid"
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
killed=$app
kill -9 "$killed"
app=
zombie() { [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" = Z ]; }
wait_for "the killed program to become a zombie" zombie "$killed"
has_bytes "$tmp/s.txt" "$tmp/s.before" || fail "the file changed before any save"
[ "$(stat -c %a "$copies")" = 700 ] || fail "the recovery folder is $(stat -c %a "$copies"), not 700"
for f in "$copies"/*; do
  [ "$(stat -c %a "$f")" = 600 ] || fail "$(basename "$f") is $(stat -c %a "$f"), not 600"
done

echo "-- a start at once offers the copy; Enter takes the default, Yes"
"$bin" --profile "$tmp/profile.ini" "$tmp/s.txt" &
app=$!
# The box may be mapped again while it settles: found and focused anew
# until focusing it works.
focus_question() {
  local question
  question=$(xdotool search --onlyvisible --pid "$app" --name '^Tollivar$' 2>/dev/null | tail -n 1)
  [ -n "$question" ] && xdotool windowfocus --sync "$question" 2>/dev/null
}
wait_for "the restore question" focus_question
zombie "$killed" || fail "the killed program was reaped before the question: the test proves nothing"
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
