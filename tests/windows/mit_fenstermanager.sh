#!/usr/bin/env bash
# Runs a command on the current X display under a window manager (openbox,
# or the one named by `--wm openbox|metacity|xfwm4|icewm` before the command):
# starts it, waits until it manages the display, runs the command and ends
# the window manager again. The command's exit code is the script's. With
# `--wm none` the command runs on the display as the wrapper prepares it,
# without a window manager: the tests whose case exists there too.
# openbox reads the tests' own configuration beside this script (with
# `--animate-iconify` after the window manager: openbox's default animated
# minimise, which the configuration turns off), metacity its built-in
# defaults (a settings store in memory), xfwm4 its defaults from a settings
# folder of the run's own, icewm the preferences the script writes into a
# folder of the run's own (no task bar, which would take a strip of the
# screen; a maximised window without borders, which icewm would put beyond
# the screen's edges while it reports them as frame), never the machine's or
# the user's, so every machine frames and places alike. Each gives at least two workspaces (openbox by that
# configuration, metacity, xfwm4 and icewm four by their defaults).
# KVL_TESTFENSTERMANAGER names the display the script set up: tests that
# drive the mouse and the keyboard run only there, never on a desktop.
# Killed (a test's time-out sends SIGTERM, or SIGKILL to the whole process
# tree), it leaves nothing: what it starts ends with it, and its folder goes.
set -u
# Ended from outside, it still ends what it started (the EXIT trap below).
trap 'exit 143' TERM INT HUP
hier="$(cd "$(dirname "$0")" && pwd)"
config="$hier/openbox-rc.xml"
fm=openbox
if [ "${1:-}" = "--wm" ]; then
    # The build hands the window manager over as the path it found.
    fm="$(basename -- "${2:-}")"
    shift 2
fi
animiert=no
if [ "${1:-}" = "--animate-iconify" ]; then
    animiert=yes
    shift
fi
# A process's start (clock ticks since boot), or nothing once it has ended
# (gone, or a zombie, which writes nothing any more): a process ID taken
# again by another process comes with another start.
startzeit() {
    local stat rest
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    # The name in brackets may hold spaces: the fields count from after it.
    rest="${stat##*) }"
    set -- $rest
    [ "$1" != Z ] && echo "${20}"
}
# The run's own folder is removed, however the script ends, by a watcher
# outside its process tree (a time-out kills the whole tree at once): it
# waits for the end of a pipe only this script holds, then removes the
# folder. The watcher knows the name before the folder exists. It first
# waits for the session bus's services to end: xfwm4's settings service, no
# child of the script, writes its settings into the folder as it ends with
# the bus. It waits 30 seconds by the clock at most, however slowly
# a busy machine runs it, and for each service only while the process of its
# ID is the one started when the service was.
eigenes="${TMPDIR:-/tmp}/mit_fenstermanager.$$.$RANDOM$RANDOM"
exec {waechter}> >(exec setsid -f bash -c "$(declare -f startzeit)"'
    cat >/dev/null
    frist=$((SECONDS + 30))
    while read -r p start; do
        while [ "$(startzeit "$p")" = "$start" ] && [ "$SECONDS" -lt "$frist" ]; do
            sleep 0.2
        done
    done 2>/dev/null <"$1/busdienste"
    rm -rf -- "$1"' waechter "$eigenes" >/dev/null 2>&1)
mkdir -m 700 "$eigenes" || exit 1
# What the script starts to run beside it gets a parent-death signal: it
# ends when the script does, also at a SIGKILL of the script alone.
mit_dem_skript=(setpriv --pdeathsig TERM --)
# Every window manager and the command get a session bus of the run's own
# and no accessibility bridge: without one, GTK (metacity) and Qt find no
# bus and autolaunch one of the machine's (dbus-launch, with an
# accessibility bus beside it) that outlives the run. xfwm4 reads its
# settings through xfconf, a service of that bus, so that the machine's
# settings and the user's session stay out of it. Everything the bus
# started ends with it (xfconfd, no child of the bus, also ends by itself
# once the bus is gone).
bus=
busadresse=
# The services the bus started are no children of it: the bus names their
# processes (each connection's process ID).
bus_prozesse() {
    local name
    for name in $(dbus-send --bus="$busadresse" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames 2>/dev/null | grep -o '":[0-9.]*"' | tr -d '"'); do
        dbus-send --bus="$busadresse" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '/uint32/ { print $2 }'
    done
}
beende_bus() {
    if [ -n "$bus" ]; then
        local p
        for p in $(bus_prozesse); do
            [ "$p" != "$$" ] && kill "$p" 2>/dev/null
        done
        kill "$bus" 2>/dev/null
        bus=
    fi
}
case "$fm" in
    openbox)
        if [ "$animiert" = yes ]; then
            sed 's|<animateIconify>no</animateIconify>|<animateIconify>yes</animateIconify>|' "$config" >"$eigenes/openbox-rc.xml"
            config="$eigenes/openbox-rc.xml"
        fi
        starte() { exec "${mit_dem_skript[@]}" openbox --sm-disable --config-file "$config"; }
        ;;
    none) ;;
    metacity) starte() { GSETTINGS_BACKEND=memory exec "${mit_dem_skript[@]}" metacity --sm-disable; } ;;
    xfwm4)
        starte() {
            export XDG_CONFIG_HOME="$eigenes/config" XDG_CACHE_HOME="$eigenes/cache"
            exec "${mit_dem_skript[@]}" xfwm4 --replace --compositor=off
        }
        ;;
    icewm)
        # Its folder of preferences is the run's own: neither the machine's
        # nor the user's settings, themes or key bindings come in.
        mkdir -p "$eigenes/icewm"
        cat >"$eigenes/icewm/preferences" <<'EINSTELLUNGEN'
ShowTaskBar=0
HideBordersMaximized=1
ClickToFocus=1
FocusOnMap=1
FocusOnMapTransient=1
FocusOnMapTransientActive=1
QuickSwitch=1
QuickSwitchToAllWorkspaces=0
WorkspaceNames=" 1 ", " 2 ", " 3 ", " 4 "
EINSTELLUNGEN
        starte() {
            export ICEWM_PRIVCFG="$eigenes/icewm" XDG_CONFIG_HOME="$eigenes/icewm"
            exec "${mit_dem_skript[@]}" icewm --config="$eigenes/icewm/preferences"
        }
        ;;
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
kommando=
protokoll="$eigenes/protokoll"
# The folder is the watcher's to remove: it still needs the list of the
# bus's services in it to wait for them, which write into it as they end.
# A test may have held the window manager (SIGSTOP) when it ended: a held
# process leaves a TERM pending, and the wait would last to the time-out.
trap 'for p in $kommando $wm; do kill -CONT "$p" 2>/dev/null; kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; beende_bus' EXIT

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
# The bus sees the run's own settings folder and no accessibility bus.
# It stays the script's child (no --fork), which its parent-death signal
# needs; it prints its address once it listens. Its socket lies in the
# run's folder, which goes with the run. What it says (that it may
# not raise its file limit, where the machine forbids it) goes to a file of
# the run's own, shown where it fails.
mkdir -p "$eigenes/config" "$eigenes/cache"
exec {busausgabe}< <(XDG_CONFIG_HOME="$eigenes/config" XDG_CACHE_HOME="$eigenes/cache" NO_AT_BRIDGE=1 \
    exec "${mit_dem_skript[@]}" dbus-daemon --session --nofork --nopidfile --print-address=1 \
    --address="unix:path=$eigenes/bus" \
    2>"$eigenes/bus-protokoll" {waechter}>&-)
bus=$!
if ! read -r busadresse <&"$busausgabe" || [ -z "$busadresse" ]; then
    echo "no session bus for the run:" >&2
    cat "$eigenes/bus-protokoll" >&2
    exit 1
fi
export DBUS_SESSION_BUS_ADDRESS="$busadresse" NO_AT_BRIDGE=1
versuche=0
while [ "$fm" != none ]; do
    versuche=$((versuche + 1))
    starte >"$protokoll" 2>&1 {waechter}>&- &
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
# The bus's services with their starts, for the watcher.
if [ -n "$bus" ]; then
    for p in "$bus" $(bus_prozesse); do
        start="$(startzeit "$p")"
        [ -n "$start" ] && echo "$p $start"
    done >"$eigenes/busdienste" 2>/dev/null
fi
# With KVL_MODAL_TRACE_DIR set, the command's modal watch writes its trace
# to a file of the run's own there (the folder made if missing), headed by
# the command: a failure seen once in many runs under load can be read
# afterwards. The name is never one an earlier entry wrote: process IDs
# come round again in a long run.
if [ -n "${KVL_MODAL_TRACE_DIR:-}" ]; then
    mkdir -p -- "$KVL_MODAL_TRACE_DIR" || exit 1
    KVL_MODAL_TRACE="$(mktemp --suffix=.trace -- "$KVL_MODAL_TRACE_DIR/$fm-$animiert-XXXXXXXX")" || exit 1
    export KVL_MODAL_TRACE
    printf '# %s\n' "$*" >"$KVL_MODAL_TRACE"
fi
# Run beside the script, which waits for it: a signal to the script is
# handled at once, not after the command's end.
# KVL_FENSTERMANAGER_PID names the window manager's process: a test may
# hold it a moment, as a busy machine does.
KVL_TESTFENSTERMANAGER="$DISPLAY" KVL_FENSTERMANAGER_PID="$wm" "${mit_dem_skript[@]}" "$@" {waechter}>&- &
kommando=$!
wait "$kommando"
rc=$?
kommando=
exit $rc
