#!/usr/bin/env bash
# What the application costs while it is only being looked at: it runs under Xvfb with a window
# manager and a tray host, in a throw-away home, is brought to each state below, and the share of
# one core its process uses over a quiet stretch (utime + stime from /proc) is printed per state
# beside its target. A benchmark, not a test: the figures depend on the machine's load.
#   TESSORA_APP    the application (default: build/tessora, built when missing)
#   IDLE_SECONDS   length of each measurement (default 10)
#   IDLE_SHOTS     a folder: a screenshot of each state is written there, to check what was measured
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${IDLE_SECONDS:-10}"
settle=3

# --- tools ---------------------------------------------------------------------------------------
# shellcheck source=bench/bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
require_tools Xvfb:xvfb openbox:openbox trayer:trayer xdotool:xdotool import:imagemagick bc:bc
app="${TESSORA_APP:-$repo/build/tessora}"
if [ ! -x "$app" ]; then
  echo "Building tessora…"
  cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$repo/build" --target tessora -j"$(nproc)" >/dev/null
  app="$repo/build/tessora"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/tessora-idle-XXXXXX")"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- display: Xvfb, a window manager and a tray host on a free display number ---------------------
screen_w=1600 screen_h=1000
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
trayer --edge bottom --align right --widthtype request --height 28 --SetDockType true >/dev/null 2>&1 & pids+=($!)
sleep 1

# --- the application -----------------------------------------------------------------------------
app_pid=""
# start_app HOME_NAME ONBOARDED: starts the application in a fresh home and waits for its window.
start_app() {
  local home="$work/$1"
  mkdir -p "$home/.config/Tessora" "$home/.local/share" "$home/.cache" "$home/run"
  chmod 700 "$home/run"
  [ "$2" = yes ] && printf '[General]\ndidOnboard=true\n' >"$home/.config/Tessora/Tessora.conf"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb \
    "$app" >"$work/$1.log" 2>&1 & app_pid=$!
  pids+=("$app_pid")
  window=$(xdotool search --sync --onlyvisible --pid "$app_pid" --name 'Tessora' | head -n 1)
  xdotool windowmove --sync "$window" 0 0
  park_pointer
}
stop_app() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }
# The pointer rests outside the window and the tray, as when the user looks without touching.
park_pointer() { xdotool mousemove "$((screen_w - 60))" "$((screen_h / 3))"; }
# click X Y: one click in the window (laid out at its default size at the screen's corner).
click() { xdotool mousemove "$1" "$2" click 1; park_pointer; }

# ticks PID: the processor time the process used so far, in clock ticks (user + system).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)

# measure LABEL TARGET: settles, then prints the share of one core used over `seconds`.
measure() {
  sleep "$settle"
  local before after share mark
  before=$(ticks "$app_pid")
  sleep "$seconds"
  after=$(ticks "$app_pid")
  share=$(echo "($after - $before) * 100 / $hz / $seconds" | bc -l)
  mark=$([ "$(echo "$share <= $2" | bc -l)" -eq 1 ] && echo ok || echo OVER)
  printf '  %-52s %6.1f %%   (target <= %s %%: %s)\n' "$1" "$share" "$2" "$mark"
  if [ -n "${IDLE_SHOTS:-}" ]; then
    mkdir -p "$IDLE_SHOTS"
    import -window root "$IDLE_SHOTS/$(echo "$1" | tr -c 'a-z0-9\n' '-').png"
  fi
}

# Rows of the sidebar and the tray icon, for the default window size.
performance_row=(120 473)
cleanup_row=(120 177)

echo "Share of one core used over ${seconds} s with nobody touching the window (Xvfb, software drawing)"

start_app fresh no
measure "smart scan under the welcome sheet (first run)" 3
stop_app

start_app onboarded yes
measure "smart-scan start screen (the orb breathing)" 3
click "${performance_row[@]}"
measure "performance page" 3
click "${cleanup_row[@]}"
measure "junk-cleaner page, panel closed" 1
tray=$(xdotool search --sync --onlyvisible --class trayer | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$tray")"
click "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"
measure "tray panel open over the junk-cleaner page" 2
stop_app
