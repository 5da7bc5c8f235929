#!/usr/bin/env bash
# Pastes with nothing on the clipboard into every text box of the real
# window, with Ctrl+V, Shift+Insert and a middle-click, and checks that the
# program lives on and the script is untouched.
# Usage: tests/e2e/empty_clipboard_test.sh path/to/tollivar
set -euo pipefail
# shellcheck source=helpers.sh
. "$(dirname "$0")/helpers.sh"

script='class ferry {\r\n\tx = 1;\r\n}'
utf16 "$script" >"$tmp/script.expected"

# Nobody holds the selection: any owner answers a request for its targets.
unowned() { ! xclip -o -selection "$1" -t TARGETS >/dev/null 2>&1; }
clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
clipboard_ends_with() {
  local got
  got=$(xclip -o -selection clipboard 2>/dev/null) || return 1
  [[ $got == *"$1"*Z ]]
}
dialog() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }

# Waits until a condition holds or the program has died, and fails in the
# second case with how it died.
alive_until() {
  local what=$1
  shift
  wait_for "$what" either "$@"
  if gone; then
    local status=0
    wait "$app" || status=$?
    app=
    [ "$status" -gt 128 ] && fail "the program died of signal $((status - 128)) ($what)"
    fail "the program ended with status $status ($what)"
  fi
}
either() { gone || "$@"; }

# Each text box: how the keyboard reaches it, where a pointer finds it, how
# the keyboard leaves it for a place that takes no typing, and what text of
# its own it shows before the mark typed at its end (see paste_nothing). F6
# lands on the filter line and F6 again on the shown list with its first row
# chosen, so the detail box after it shows that row and tells the tab; from
# the list, Shift+Tab twice reaches the tabs, over the filter line.
#   name | keys to reach it | where (point_of) | keys to leave it | text it shows
boxes=(
  "script editor||editor||"
  "detail box, Item tab|F6 F6 Tab|detail|F6|[long_sword]"
  "detail box, NPC tab|F6 F6 shift+Tab shift+Tab Right Tab Tab Tab|detail|F6|[harbour_guard]"
  "detail box, HTML tab|F6 F6 shift+Tab shift+Tab Right Right Tab Tab Tab|detail|F6|<html>tide tables</html>"
  "Find what of Find|ctrl+f Find|dialog 20|alt+c|"
  "Find what of Replace|ctrl+h Replace|dialog 20|alt+c|"
  "Replace with of Replace|ctrl+h Replace alt+p|dialog 49|alt+c|"
)

# Where a box is. The editor takes the left 600 pixels and the detail box the
# right half of the reference pane, all of the window's height but the bars.
# The dialogs' fields, found by trying, sit 20 and 49 pixels from their
# tops; a miss leaves the keys on the Match case box, and the check of the
# field's text then fails.
point_of() {
  local where=$1 d
  case $where in
    editor)
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      echo "$((X + 300)) $((Y + HEIGHT / 2))" ;;
    detail)
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      echo "$((X + 600 + (WIDTH - 600) * 3 / 4)) $((Y + HEIGHT / 2))" ;;
    dialog*)
      d=$(dialog "$dialog_name")
      eval "$(xdotool getwindowgeometry --shell "$d")"
      echo "$((X + WIDTH * 2 / 5)) $((Y + ${where#dialog }))" ;;
  esac
}

# One paste into one box, in a program of its own, so that a death tells
# which paste it was and nothing the last program put on the clipboard is
# left: its selections go with it.
paste_nothing() {
  local name reach where leave shows way=$2 key
  IFS='|' read -r name reach where leave shows _ <<<"$1"
  trap '[ -z "$app" ] || kill "$app" 2>/dev/null' EXIT
  utf16 "$script" >"$tmp/script.txt"
  start "$tmp/profile.ini" "$tmp/script.txt"
  dialog_name=
  for key in $reach; do
    case $key in
      Find | Replace)
        dialog_name=$key
        wait_for "the $key dialog" dialog "$key" >/dev/null
        xdotool windowfocus --sync "$(dialog "$key")" ;;
      *) xdotool key "$key" ;;
    esac
  done
  unowned clipboard || fail "something holds the clipboard before pasting into the $name"
  unowned primary || fail "something holds the selection before pasting into the $name"
  case $way in
    middle-click)
      # Elsewhere first, so that only the click can bring the keys back.
      [ -z "$leave" ] || xdotool key "$leave"
      # shellcheck disable=SC2046
      click_at $(point_of "$where") 2 ;;
    *) xdotool key "$way" ;;
  esac
  if [ "$where" != editor ]; then
    # A mark typed at the end of the box and all the box holds copied tell
    # that the box had the keys and that the paste put nothing in it.
    xdotool key ctrl+End
    xdotool type Z
    xdotool key ctrl+a ctrl+c
    if [ -n "$shows" ]; then
      alive_until "the $name to give its text after $way" clipboard_ends_with "$shows"
    else
      alive_until "the $name to give its text after $way" clipboard_holds Z
    fi
  fi
  [ -z "$dialog_name" ] || xdotool key Escape
  xdotool windowfocus --sync "$wid"
  # Gone from the disk, so that only a save brings it back (a file changed
  # under the program would be reloaded instead).
  rm -f "$tmp/script.txt"
  xdotool key ctrl+s
  alive_until "the script saved after $way in the $name" has_bytes "$tmp/script.txt" "$tmp/script.expected"
  quit
}

failures=()
for box in "${boxes[@]}"; do
  for way in ctrl+v shift+Insert middle-click; do
    echo "-- $way with an empty clipboard into the ${box%%|*}"
    # In the background so that errexit holds inside: a tested subshell
    # would run with it off.
    paste_nothing "$box" "$way" &
    wait $! || failures+=("$way into the ${box%%|*}")
  done
done
if [ ${#failures[@]} -gt 0 ]; then
  printf 'FAIL: pasting nothing: %s\n' "${failures[@]}" >&2
  exit 1
fi
echo "ok: Ctrl+V, Shift+Insert and a middle-click with an empty clipboard change nothing in any text box"
