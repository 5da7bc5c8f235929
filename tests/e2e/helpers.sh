# shellcheck shell=bash
# Shared by the real-window tests, sourced by each with the program's path
# as its first argument. A test drives the real program in its own virtual
# X server with real key and mouse events, the way a person does, and checks
# the bytes it saves.

bin=$(realpath "${1:?usage: $0 path/to/tollivar}")

# Never the user's display: run again inside a private X server, sized like
# a small laptop screen. Each test gets a server of its own, so nothing from
# an earlier test (a clipboard owner, a focus) carries over.
if [ -z "${TOLLIVAR_E2E_XVFB:-}" ]; then
  exec env TOLLIVAR_E2E_XVFB=1 xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$bin"
fi
export QT_QPA_PLATFORM=xcb
# No input method unless a test asks for one.
unset WAYLAND_DISPLAY QT_IM_MODULE XMODIFIERS

tmp=$(mktemp -d)
app=
stop_pids=() # helpers the test started, ended by their ids when it exits
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  local pid
  for pid in "${stop_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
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
gone() { ! kill -0 "$app" 2>/dev/null; }

# The text a saved file holds, with its tabs and line breaks spelled out,
# for failure messages.
shown() { tail -c +3 "$1" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | sed -z 's/\t/\\t/g; s/\r/\\r/g; s/\n/\\n/g'; }

# Clicks a mouse button at a screen point. Moving with --sync to where the
# pointer already is waits for a motion that never comes.
click_at() {
  # shellcheck disable=SC2034 # all that eval sets, kept local
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  [ "$X $Y" = "$1 $2" ] || xdotool mousemove --sync "$1" "$2"
  xdotool click "$3"
}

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

# A session bus of the test's own: the program asks for one, and without it
# would reach the user's, or have one started for the display that outlives
# the test.
if command -v dbus-daemon >/dev/null; then
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no private session bus"
  export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
  stop_pids+=("${bus##*$'\n'}")
else
  unset DBUS_SESSION_BUS_ADDRESS
fi

# Reference data for the profile: one entry in each list.
mkdir "$tmp/html"
utf16 'npc_begin\tguard\t7\t[harbour_guard]\tlevel=3\tnpc_end\r\n' >"$tmp/NPCData.txt"
utf16 'item_begin\tweapon\t57\t[long_sword]\titem_end\r\n' >"$tmp/ItemData.txt"
utf16 '<html>tide tables</html>' >"$tmp/html/pier.htm"
printf '[OPTION]\nItemData=%s\nNPCData=%s\nHtmlFile=%s\n' \
  "$tmp/ItemData.txt" "$tmp/NPCData.txt" "$tmp/html/" >"$tmp/profile.ini"
