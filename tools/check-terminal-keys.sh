#!/bin/bash
# Checks the README's "Keys by terminal" rows in a real terminal: runs the test driver
# (tests/e2e/driver.cpp) in TERMINAL under Xvfb, types every key with `xdotool key`, and
# compares the key line the driver shows with the key the decoder should give. A
# screenshot of the screen is kept for every key (OUT/NN-key.png) to read the line from.
#
# usage: tools/check-terminal-keys.sh TERMINAL [BUILD_DIR] [OUT_DIR]
#   TERMINAL  xterm | xfce4-terminal | kitty
# xfce4-terminal runs with its own keys (F1, F10, F11, Alt+menu letters) turned off unless
# KEEP_SHORTCUTS=1; kitty runs with its default settings plus KITTY_OPTION when set.
# Needs Xvfb, xdotool, imagemagick (import) and the terminal. Not part of `make test`.
set -u
terminal=${1:?usage: $0 xterm|xfce4-terminal|kitty [BUILD_DIR] [OUT_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
out=${3:-$(mktemp -d "/tmp/check-keys-$terminal.XXXXXX")}
driver=$build/tests/zot_terminal_driver
[ -x "$driver" ] || { echo "no $driver: build the tests first (make)" >&2; exit 2; }
for tool in Xvfb xdotool import "$terminal"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
mkdir -p "$out"
log=$out/keys.log
: >"$log"

# The keys, in xdotool's names, with the line the driver shows for them (character, scan,
# Ctrl flag), grouped by the README's rows.
keys=(
  "# Cursor block, plain and with Ctrl / Alt"
  "Up E0 48 0" "Down E0 50 0" "Left E0 4B 0" "Right E0 4D 0" "Home E0 47 0" "End E0 4F 0"
  "Prior E0 49 0" "Next E0 51 0" "Insert E0 52 0" "Delete E0 53 0"
  "ctrl+Up E0 8D 1" "ctrl+Down E0 91 1" "ctrl+Left E0 73 1" "ctrl+Right E0 74 1"
  "ctrl+Home E0 77 1" "ctrl+End E0 75 1" "ctrl+Prior E0 84 1" "ctrl+Next E0 76 1"
  "ctrl+Insert E0 92 1" "ctrl+Delete E0 93 1"
  "alt+Up 00 98 0" "alt+Down 00 A0 0" "alt+Left 00 9B 0" "alt+Right 00 9D 0"
  "alt+Home 00 97 0" "alt+End 00 9F 0" "alt+Prior 00 99 0" "alt+Next 00 A1 0"
  "alt+Insert 00 A2 0" "alt+Delete 00 A3 0"
  "# F1 to F12"
  "F1 00 3B 0" "F2 00 3C 0" "F3 00 3D 0" "F4 00 3E 0" "F5 00 3F 0" "F6 00 40 0"
  "F7 00 41 0" "F8 00 42 0" "F9 00 43 0" "F10 00 44 0" "F11 00 85 0" "F12 00 86 0"
  "# Shift / Ctrl / Alt + F1 to F12"
  "shift+F1 00 54 0" "shift+F2 00 55 0" "shift+F3 00 56 0" "shift+F4 00 57 0"
  "shift+F5 00 58 0" "shift+F6 00 59 0" "shift+F7 00 5A 0" "shift+F8 00 5B 0"
  "shift+F9 00 5C 0" "shift+F10 00 5D 0" "shift+F11 00 87 0" "shift+F12 00 88 0"
  "ctrl+F1 00 5E 1" "ctrl+F2 00 5F 1" "ctrl+F3 00 60 1" "ctrl+F4 00 61 1"
  "ctrl+F5 00 62 1" "ctrl+F6 00 63 1" "ctrl+F7 00 64 1" "ctrl+F8 00 65 1"
  "ctrl+F9 00 66 1" "ctrl+F10 00 67 1" "ctrl+F11 00 89 1" "ctrl+F12 00 8A 1"
  "alt+F1 00 68 0" "alt+F2 00 69 0" "alt+F3 00 6A 0" "alt+F4 00 6B 0"
  "alt+F5 00 6C 0" "alt+F6 00 6D 0" "alt+F7 00 6E 0" "alt+F8 00 6F 0"
  "alt+F9 00 70 0" "alt+F10 00 71 0" "alt+F11 00 8B 0" "alt+F12 00 8C 0"
  "# Alt + letter, Alt + digit"
  "alt+x 00 2D 0" "alt+a 00 1E 0" "alt+1 00 78 0" "alt+0 00 81 0"
  "# Alt+Enter, Alt+Backspace, Alt+Esc"
  "alt+Return 00 1C 0" "alt+BackSpace 00 0E 0" "alt+Escape 00 01 0"
  "# Tab and Ctrl+I apart"
  "Tab 09 0F 0" "ctrl+i 09 17 1"
  "# Enter and Ctrl+M apart"
  "Return 0D 1C 0" "ctrl+m 0D 32 1"
  "# Backspace and Ctrl+H apart"
  "BackSpace 08 0E 0" "ctrl+h 08 23 1"
  "# Ctrl+Tab"
  "ctrl+Tab 00 94 1"
  "# Lone Esc (after 25 ms)"
  "Escape 1B 01 0"
)
marker="Key char 20 scan 39 ctrl 0"  # space, typed after every key to end its lines

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
}
trap cleanup EXIT

display=
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 2; }
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export ZOT_DRIVER_KEY_LOG=$log
case $terminal in
  xterm)
    xterm -geometry 100x30 -fa Monospace -fs 11 -e "$driver" >"$out/terminal.log" 2>&1 &
    class=xterm ;;
  xfce4-terminal)
    # A private configuration with the terminal's own keys off: F1 (help), F10 (menu), the
    # menu mnemonics (Alt+letter), F11 (full screen) and Alt+digit (go to tab); unless
    # KEEP_SHORTCUTS=1 checks the terminal as installed.
    export XDG_CONFIG_HOME=$out/config
    config=$XDG_CONFIG_HOME/xfce4/terminal
    mkdir -p "$config"
    if [ "${KEEP_SHORTCUTS:-0}" != 1 ]; then
      printf '[Configuration]\nShortcutsNoHelpkey=TRUE\nShortcutsNoMenukey=TRUE\n%s\n' \
        'ShortcutsNoMnemonics=TRUE' >"$config/terminalrc"
      for action in fullscreen goto-tab-{1..10}; do
        echo "(gtk_accel_path \"<Actions>/terminal-window/$action\" \"\")"
      done >"$config/accels.scm"
    fi
    dbus-run-session -- xfce4-terminal --disable-server --geometry=100x30 -x "$driver" \
      >"$out/terminal.log" 2>&1 &
    class=xfce4-terminal ;;
  kitty)
    # KITTY_OPTION, one more -o setting: 'map ctrl+tab no_op' gives Ctrl+Tab to the program.
    LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o initial_window_width=100c \
      -o initial_window_height=30c -o remember_window_size=no \
      ${KITTY_OPTION:+-o "$KITTY_OPTION"} "$driver" \
      >"$out/terminal.log" 2>&1 &
    class=kitty ;;
  *) echo "unknown terminal: $terminal" >&2; exit 2 ;;
esac
pids+=($!)

window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | tail -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the $terminal window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

lines() { wc -l <"$log"; }
# Waits up to $2 tenths of a second for the log to pass $1 lines.
wait_lines() {
  for _ in $(seq "$2"); do [ "$(lines)" -gt "$1" ] && return 0; sleep 0.1; done
  return 1
}

# The driver is up once a typed space comes back.
ready=
for _ in $(seq 100); do
  xdotool key --clearmodifiers space
  if wait_lines 0 3; then ready=1; break; fi
done
[ -n "$ready" ] || { echo "the driver did not answer in $terminal" >&2; exit 1; }

count=0
differences=0
printf '%-16s %-26s %s\n' key expected got
for entry in "${keys[@]}"; do
  if [[ $entry == \#* ]]; then echo "$entry"; continue; fi
  read -r name char scan ctrl <<<"$entry"
  expected="Key char $char scan $scan ctrl $ctrl"
  before=$(lines)
  xdotool key --clearmodifiers "$name"
  kept=
  wait_lines "$before" 10 || kept=1  # a key the terminal keeps gives no line
  count=$((count + 1))
  sleep 0.3  # the line is logged before the driver's next flush draws it
  import -window root "$out/$(printf %02d "$count")-$name.png" 2>/dev/null
  if [ -n "$kept" ]; then
    # Close whatever the terminal opened for the key (a menu, a dialog).
    xdotool key Escape
    sleep 0.5
  fi
  xdotool key --clearmodifiers space
  got=
  for _ in $(seq 30); do
    got=$(tail -n +"$((before + 1))" "$log")
    [[ $got == *"$marker" ]] && break
    sleep 0.1
  done
  got=${got%"$marker"}
  [ -z "$kept" ] || got=  # what came after the key was the Escape
  got=$(printf '%s' "$got" | sed '/^$/d' | paste -sd '|' -)
  [ -n "$got" ] || got="(nothing)"
  if [ "$got" = "$expected" ]; then
    printf '%-16s %-26s %s\n' "$name" "$expected" "same"
  else
    differences=$((differences + 1))
    printf '%-16s %-26s %s   <- DIFFERENT\n' "$name" "$expected" "$got"
  fi
done
echo "$differences of $count keys differ; screenshots and logs in $out"
# kitty logs a [PARSE ERROR] for modifyOtherKeys; the driver must not send it there.
if grep -q "modifyOtherKeys" "$out/terminal.log" 2>/dev/null; then
  echo "the terminal logged:"; grep "modifyOtherKeys" "$out/terminal.log"
else
  echo "the terminal logged nothing about modifyOtherKeys"
fi
