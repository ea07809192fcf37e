#!/usr/bin/env bash
# Runs a command on the current X display under the openbox window manager:
# starts it, waits until it manages the display, runs the command and ends
# the window manager again. The command's exit code is the script's.
# openbox reads the tests' own configuration beside this script, never the
# machine's or the user's, so every machine frames and places alike.
# KVL_TESTFENSTERMANAGER names the display the script set up: tests that
# drive the mouse and the keyboard run only there, never on a desktop.
set -u
config="$(cd "$(dirname "$0")" && pwd)/openbox-rc.xml"
if [ -z "${DISPLAY:-}" ]; then
    echo "no X display to run openbox on" >&2
    exit 1
fi
# A display that has a window manager already is someone's desktop.
if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "display $DISPLAY has a window manager already: not a test display" >&2
    exit 1
fi
openbox --sm-disable --config-file "$config" >/dev/null 2>&1 &
wm=$!
# A window manager announces itself on the root window; on a machine whose
# cores are all busy with other tests that can take a while.
for _ in $(seq 1 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        break
    fi
    if ! kill -0 "$wm" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "openbox did not take the display" >&2
    kill "$wm" 2>/dev/null
    exit 1
fi
KVL_TESTFENSTERMANAGER="$DISPLAY" "$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
