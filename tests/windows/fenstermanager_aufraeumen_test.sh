#!/usr/bin/env bash
# mit_fenstermanager.sh killed while its command runs, as a test's time-out
# kills it (SIGKILL, or SIGTERM first, to the script alone; or ctest's way:
# the script stopped, then everything below it killed with SIGKILL from the
# leaves up, then the script): afterwards no process it started is
# left, wherever it was reparented to (the window manager, the command,
# the run's session bus and xfwm4's settings service the bus started, and
# nothing a program autolaunched for want of a bus), and no
# file or folder of its own. The same once its command crashed while it held
# the window manager (SIGSTOP, as a test holds it): the wrapper ends by
# itself, with the command's exit code.
# Usage, on an X display without a window manager (xvfb-run -a):
#   fenstermanager_aufraeumen_test.sh <mit_fenstermanager.sh> [--wm <wm>] [...]
set -u
wrapper="$1"
shift
fm=openbox
if [ "${1:-}" = "--wm" ]; then
    fm="$(basename -- "${2:-}")"
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "runs on a virtual X server (xvfb-run -a)" >&2
    exit 1
fi
arbeit="$(mktemp -d)"
fehler=0

# The processes whose environment carries the run's mark: the wrapper hands
# its environment to all it starts, the bus to the services it starts. One
# grep reads them all: a process started per process on the machine took
# minutes on a machine whose cores were all busy.
markiert() {
    local f p
    for f in $(grep -lzx -- "KVL_AUFRAEUMTEST=$1" /proc/[0-9]*/environ 2>/dev/null); do
        p="${f#/proc/}"
        ps -o pid=,ppid=,args= -p "${p%/environ}" 2>/dev/null
    done
}
# Whatever a failed run left is ended here, not left on the machine.
abraeumen() {
    local pid
    for pid in $(markiert "$1" | awk '{ print $1 }'); do
        kill -KILL "$pid" 2>/dev/null
    done
}
# ctest's kill at a time-out.
baum_toeten() {
    local kind
    kill -STOP "$1" 2>/dev/null
    for kind in $(ps -o pid= --ppid "$1"); do
        baum_toeten "$kind"
    done
    kill -KILL "$1" 2>/dev/null
}
laeufe=()
trap 'for l in "${laeufe[@]}"; do abraeumen "$l"; done; rm -rf "$arbeit"' EXIT

for signal in KILL TERM TREE HELD; do
    lauf="$$-$signal"
    laeufe+=("$lauf")
    tmp="$arbeit/tmp-$signal"
    bereit="$arbeit/bereit-$signal"
    mkdir "$tmp"
    # TMPDIR gathers every file and folder the run makes for itself.
    KVL_AUFRAEUMTEST="$lauf" TMPDIR="$tmp" "$wrapper" "$@" \
        sh -c 'echo "$KVL_TESTFENSTERMANAGER" >"$1"
            [ "$2" = HELD ] && kill -STOP "$KVL_FENSTERMANAGER_PID"
            exec sleep 600' sh "$bereit" "$signal" &
    pid=$!
    # The command runs once the window manager manages the display.
    frist=$((SECONDS + 120))
    until [ -s "$bereit" ] || ! kill -0 "$pid" 2>/dev/null || [ "$SECONDS" -ge "$frist" ]; do
        sleep 0.1
    done
    if [ ! -s "$bereit" ]; then
        echo "FAIL ($signal): the wrapper did not run its command under $fm"
        fehler=1
        continue
    fi
    vorher="$(markiert "$lauf")"
    echo "running under $fm before the kill ($signal):"
    echo "$vorher"
    erwartet=("$fm" "sleep 600" dbus-daemon)
    if [ "$fm" = xfwm4 ]; then
        erwartet+=(xfconfd)
    fi
    for name in "${erwartet[@]}"; do
        if ! grep -q -- "$name" <<<"$vorher"; then
            echo "FAIL ($signal): no $name running before the kill: the case does not cover it"
            fehler=1
        fi
    done

    if [ "$signal" = TREE ]; then
        baum_toeten "$pid"
    elif [ "$signal" = HELD ]; then
        # The command crashes; the window manager is still held.
        kill -SEGV $(markiert "$lauf" | awk '$3 == "sleep" && $4 == "600" { print $1 }')
    else
        kill -"$signal" "$pid"
    fi
    # What ends after the kill ends at once; a deadline only for a busy machine.
    frist=$((SECONDS + 60))
    while :; do
        rest="$(markiert "$lauf")"
        dateien="$(ls -A "$tmp")"
        if [ -z "$rest" ] && [ -z "$dateien" ]; then
            echo "ok ($signal): nothing left"
            if [ "$signal" = HELD ]; then
                wait "$pid"
                rc=$?
                if [ "$rc" -ne 139 ]; then
                    echo "FAIL ($signal): the wrapper ended with $rc, not the crashed command's 139"
                    fehler=1
                fi
            fi
            break
        fi
        if [ "$SECONDS" -ge "$frist" ]; then
            echo "FAIL ($signal): 60 s after the wrapper was killed"
            [ -n "$rest" ] && echo "processes left:" && echo "$rest"
            [ -n "$dateien" ] && echo "left in its TMPDIR:" && echo "$dateien"
            fehler=1
            break
        fi
        sleep 0.1
    done
    abraeumen "$lauf"
done
exit $fehler
