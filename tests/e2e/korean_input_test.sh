#!/usr/bin/env bash
# Types Korean into the real window through a real input method, ibus with
# its Hangul engine, and checks the saved bytes. Where the input method
# cannot be started on this machine it says so and skips; once it runs,
# every wrong byte fails.
# Usage: tests/e2e/korean_input_test.sh path/to/tollivar
set -euo pipefail
# shellcheck source=helpers.sh
. "$(dirname "$0")/helpers.sh"

skip() {
  echo "skipped: Korean input through ibus: $*"
  exit 0
}

for tool in ibus-daemon ibus gsettings qtpaths6; do
  command -v "$tool" >/dev/null || skip "no $tool (scripts/setup installs it)"
done
plugins=$(qtpaths6 --plugin-dir 2>/dev/null) || skip "qtpaths6 cannot tell where Qt's plugins are"
[ -e "$plugins/platforminputcontexts/libibusplatforminputcontextplugin.so" ] ||
  skip "Qt has no ibus input context plugin in $plugins"
# The Hangul engine keeps its settings in an ibus config service; the one in
# memory keeps the test away from any stored configuration.
memconf=$(sed -n 's:.*<exec>\(.*\)</exec>.*:\1:p' /usr/share/ibus/component/memconf.xml 2>/dev/null || true)
[ -n "$memconf" ] || skip "no in-memory ibus config component"

# Everything the input method writes or reads lives in the test's folder.
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export GSETTINGS_BACKEND=keyfile
unset IBUS_ADDRESS GTK_IM_MODULE XMODIFIERS
# The engine starts each input context in Hangul mode, not Latin.
gsettings set org.freedesktop.ibus.engine.hangul initial-input-mode hangul 2>/dev/null ||
  skip "the Hangul engine's settings are not installed"

ibus-daemon --panel disable --emoji-extension disable --config "$memconf" >"$tmp/ibus.log" 2>&1 &
ibus_pid=$!
stop_pids+=("$ibus_pid")
ibus_answers() { ibus list-engine >/dev/null 2>&1; }
for _ in $(seq 300); do
  ibus_answers && break
  if ! kill -0 "$ibus_pid" 2>/dev/null; then
    said=$(tail -n 1 "$tmp/ibus.log")
    skip "ibus-daemon ended at start${said:+: $said}"
  fi
  sleep 0.1
done
ibus_answers || skip "ibus-daemon did not answer"
ibus list-engine | grep -qw hangul || skip "ibus has no hangul engine"
ibus engine hangul >/dev/null 2>&1 || skip "ibus could not start its hangul engine"
[ "$(ibus engine 2>/dev/null)" = hangul ] || skip "ibus did not switch to its hangul engine"
export QT_IM_MODULE=ibus

# Korean item names for completion, which is on by default.
utf16 'item_begin\tweapon\t1\t[강철검]\titem_end\r\nitem_begin\tarmor\t2\t[강철방패]\titem_end\r\nitem_begin\tetc\t3\t[강화석]\titem_end\r\n' >"$tmp/ItemData.txt"

# In the two-set layout r k s are ㄱ ㅏ ㄴ, so r k s k is 가나. Each row:
#   what it shows | script before | keys, with t: for typed text | script saved
# The caret starts at the end of the script; Ctrl+S comes after the keys, so
# a row that ends inside a syllable also saves while composing.
cases=(
  "r k s k gives 가나, the last syllable saved while composing||t:rksk|가나"
  "Backspace inside a syllable takes its last jamo||t:rks BackSpace|가"
  "Backspace empties the composition, then deletes before it|ab|t:rks BackSpace BackSpace BackSpace BackSpace t:sk|a나"
  "Enter inside a composition on an indented line commits it and indents the new line, where } goes back under {|x {\r\n\t|t:rk Return t:} t:sk|x {\r\n\t가\r\n}나"
  "Home inside a composition commits it and jumps past the indentation|\tab|t:rk Home t:sk|\t나ab가"
  "@ r k d c j f with the popup open on @강 still composes 철|f(|t:@rkdcjf|f(@강철"
  "Tab after a composition takes the first name of the popup|f(|t:@rkdcjf Tab|f(@강철검"
  "Down and Enter after a composition take the second name|f(|t:@rkdcjf Down Return|f(@강철방패"
  "Enter after a whole name makes a new line|f(|t:@rkdcjfrja Return|f(@강철검\r\n"
)

# The names load beside the window: Ctrl+Space after a bare @ lists them
# all once they are in, in a window of its own. The @ goes again after, by
# BackSpace: the Hangul engine takes Escape to switch to Latin.
popup_shown() { [ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -gt 1 ]; }
names_loaded() {
  xdotool type '@'
  for _ in $(seq 300); do
    xdotool key ctrl+space
    popup_shown && break
    sleep 0.1
  done
  popup_shown || fail "no names to complete after 30 s"
  xdotool key BackSpace
}

saved_as() {
  for _ in $(seq 300); do
    has_bytes "$1" "$2" && return 0
    sleep 0.1
  done
  fail "$3: saved [$(shown "$1")] instead of [$(shown "$2")]"
}

for row in "${cases[@]}"; do
  IFS='|' read -r what before keys after <<<"$row"
  echo "-- $what"
  utf16 "$before" >"$tmp/korean.txt"
  utf16 "$after" >"$tmp/korean.expected"
  start "$tmp/profile.ini" "$tmp/korean.txt"
  xdotool key ctrl+End
  if [[ $keys == *@* ]]; then names_loaded; fi
  for key in $keys; do
    case $key in
      t:*) xdotool type --delay 30 "${key#t:}" ;;
      *) xdotool key "$key" ;;
    esac
  done
  xdotool key ctrl+s
  saved_as "$tmp/korean.txt" "$tmp/korean.expected" "$what"
  quit
  echo "ok: $what"
done
