#!/usr/bin/env bash
# Starts the program in a real window, then a second start with another
# script on the same profile: that one must end at once with status 0 and
# its script open in a second window of the first process.
# Usage: tests/e2e/second_start_test.sh path/to/tollivar
# With TOLLIVAR_E2E_PICTURE=file.png it also takes a picture of the screen.
set -euo pipefail
# shellcheck source=helpers.sh
. "$(dirname "$0")/helpers.sh"

# The program's socket goes in a runtime folder of the test's own.
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_STATE_HOME="$tmp/state"

echo "-- the first start, then a second with another script"
utf16 'class ferry {\r\n}' >"$tmp/ferry.txt"
utf16 'class harbour_guard {\r\n\thandler talk {\r\n\t}\r\n}' >"$tmp/guard.txt"
start "$tmp/profile.ini" "$tmp/ferry.txt"
[ "$(xdotool getwindowname "$wid")" = "ferry.txt - Tollivar" ] || fail "the first window shows $(xdotool getwindowname "$wid")"
(cd "$tmp" && timeout 60 "$bin" --profile "$tmp/profile.ini" guard.txt) || fail "the second start ended with status $?"
guard_window() { xdotool search --onlyvisible --pid "$app" --name '^guard.txt - Tollivar$' >/dev/null; }
wait_for "the handed script in a window of the first process" guard_window
[ "$(xdotool getwindowname "$wid")" = "ferry.txt - Tollivar" ] || fail "the first window shows $(xdotool getwindowname "$wid")"
[ "$(xdotool search --onlyvisible --name ' - Tollivar$' | wc -l)" -eq 2 ] || fail "not two windows"
wid=$(xdotool search --onlyvisible --pid "$app" --name '^guard.txt - Tollivar$' | head -n 1)
if [ -n "${TOLLIVAR_E2E_PICTURE:-}" ]; then
  import -window root "$TOLLIVAR_E2E_PICTURE"
fi

echo "-- typed into and saved, it is the handed file that changes"
# The new window has the keyboard as it opens: typed at once.
xdotool key ctrl+End
xdotool type --delay 30 '// kept'
xdotool key ctrl+s
utf16 'class harbour_guard {\r\n\thandler talk {\r\n\t}\r\n}// kept' >"$tmp/guard.expected"
wait_for "the save" has_bytes "$tmp/guard.txt" "$tmp/guard.expected"
quit
[ -z "$(ls -A "$XDG_RUNTIME_DIR/tollivar")" ] || fail "left in the runtime folder: $(ls -A "$XDG_RUNTIME_DIR/tollivar")"
echo "ok: the second start handed guard.txt to a window of the running process and ended"
