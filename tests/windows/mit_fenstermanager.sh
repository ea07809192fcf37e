#!/usr/bin/env bash
# Runs a command on the current X display under a window manager (openbox,
# or the one named by `--wm openbox|metacity` before the command): starts it,
# waits until it manages the display, runs the command and ends the window
# manager again. The command's exit code is the script's.
# openbox reads the tests' own configuration beside this script, metacity
# its built-in defaults (a settings store in memory), never the machine's or
# the user's, so every machine frames and places alike.
# KVL_TESTFENSTERMANAGER names the display the script set up: tests that
# drive the mouse and the keyboard run only there, never on a desktop.
set -u
config="$(cd "$(dirname "$0")" && pwd)/openbox-rc.xml"
fm=openbox
if [ "${1:-}" = "--wm" ]; then
    # The build hands the window manager over as the path it found.
    fm="$(basename -- "${2:-}")"
    shift 2
fi
case "$fm" in
    openbox) starte() { exec openbox --sm-disable --config-file "$config"; } ;;
    metacity) starte() { GSETTINGS_BACKEND=memory exec metacity --sm-disable; } ;;
    *)
        echo "unknown window manager: $fm" >&2
        exit 1
        ;;
esac
if [ -z "${DISPLAY:-}" ]; then
    echo "no X display to run $fm on" >&2
    exit 1
fi
# Everything before the command, on a machine whose cores are all busy with
# other tests, must be done by then.
frist=$((SECONDS + 60))
wm=
protokoll="$(mktemp)"
trap 'if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi; rm -f "$protokoll"' EXIT

# The display xvfb-run hands over may not answer yet: a client started then
# (the window manager among them) fails to open it and ends at once.
until xprop -root >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$frist" ]; then
        echo "display $DISPLAY did not answer" >&2
        exit 1
    fi
    sleep 0.1
done
# A display that has a window manager already is someone's desktop.
if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "display $DISPLAY has a window manager already: not a test display" >&2
    exit 1
fi

# A window manager announces itself on the root window. Only a running
# one counts: the announcement of one that ended stays behind it.
verwaltet() {
    kill -0 "$wm" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
versuche=0
while :; do
    versuche=$((versuche + 1))
    starte >"$protokoll" 2>&1 &
    wm=$!
    while kill -0 "$wm" 2>/dev/null && ! verwaltet && [ "$SECONDS" -lt "$frist" ]; do
        sleep 0.1
    done
    if verwaltet; then
        break
    fi
    # A window manager that ended before it took the display is started again
    # while there is time; one still trying at the deadline is given up.
    if kill -0 "$wm" 2>/dev/null || [ "$SECONDS" -ge "$frist" ]; then
        echo "$fm did not take the display ($versuche attempts):" >&2
        cat "$protokoll" >&2
        exit 1
    fi
    wait "$wm" 2>/dev/null
    wm=
    sleep 0.2
done
KVL_TESTFENSTERMANAGER="$DISPLAY" "$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
wm=
exit $rc
