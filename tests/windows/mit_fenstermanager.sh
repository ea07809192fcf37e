#!/usr/bin/env bash
# Runs a command on the current X display under the openbox window manager:
# starts it, waits until it manages the display, runs the command and ends
# the window manager again. The command's exit code is the script's.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# A window manager announces itself on the root window; on a machine whose
# cores are all busy with other tests that can take a while.
for _ in $(seq 1 600); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        break
    fi
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "openbox did not take the display" >&2
    kill "$wm" 2>/dev/null
    exit 1
fi
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
