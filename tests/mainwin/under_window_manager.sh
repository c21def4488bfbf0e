#!/bin/sh
# Runs a test program on an X display of its own under the openbox window manager:
#   under_window_manager.sh <test program> [its arguments]
# The test is told the manager's process (TARVIK_WINDOW_MANAGER_PID), so that it can hold
# the manager back. Ends with 77 (skipped) where Xvfb or openbox is not installed.
command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1 || exit 77
work=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
wm=""
finish() {
    [ -n "$wm" ] && kill -CONT "$wm" 2>/dev/null && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
openbox >"$work/openbox.log" 2>&1 &
wm=$!
sleep 1
TARVIK_WINDOW_MANAGER_PID=$wm QT_QPA_PLATFORM=xcb "$@"
