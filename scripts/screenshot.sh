#!/usr/bin/env bash
# Starts KVL2001 under a virtual X server, waits until its windows are up,
# photographs the screen and ends the program again.
# usage: screenshot.sh <path to KVL2001> <output.png> [seconds to wait]
set -euo pipefail
program=$1
out=$2
wait_s=${3:-6}
mkdir -p "$(dirname "$out")"
export KVL_SHOT_OUT=$out KVL_SHOT_PROGRAM=$program KVL_SHOT_WAIT=$wait_s
# The inner script runs inside the virtual display: start, wait, shoot, stop.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    unset QT_QPA_PLATFORM
    "$KVL_SHOT_PROGRAM" & pid=$!
    sleep "$KVL_SHOT_WAIT"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "KVL2001 ended during start-up"; wait "$pid"; exit 1
    fi
    import -window root "$KVL_SHOT_OUT"
    kill "$pid"; wait "$pid" 2>/dev/null || true
'
test -s "$out"
echo "screenshot: $out"
