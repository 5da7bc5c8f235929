#!/usr/bin/env bash
# Types a script into the real window and saves it with Ctrl+S.
# Usage: tests/e2e/typing_test.sh path/to/tollivar
set -euo pipefail
# shellcheck source=helpers.sh
. "$(dirname "$0")/helpers.sh"

echo "-- typing a script and saving it with Ctrl+S"
utf16 '' >"$tmp/typed.txt"
start "$tmp/profile.ini" "$tmp/typed.txt"
# The icon may reach the X server a moment after the window is mapped.
has_icon() { xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; }
wait_for "the window icon" has_icon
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
