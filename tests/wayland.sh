#!/usr/bin/env bash
# Starts the real executable natively on a headless Wayland compositor, as on a Linux phone: wayland.sh BIN_DIRECTORY
bin=$(realpath "$1")
source "$(dirname "$0")/../scripts/common.sh"

home=$(mktemp -d)
finish() {
    local status=$?
    stop_jobs
    ((status == 0)) || cat "$home/weston.log" "$home/app.log" 2>/dev/null
    rm -rf "$home"
}
trap finish EXIT
unset "${!DOMIVO_@}" DISPLAY WAYLAND_DISPLAY
chmod 0700 "$home"
export XDG_DATA_HOME=$home XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home XDG_RUNTIME_DIR=$home

weston --backend=headless-backend.so --socket=wayland-domivo --idle-time=0 --width=480 --height=800 \
    >"$home/weston.log" 2>&1 &
compositor=$!
has_socket() { [[ -S $home/wayland-domivo ]] || ! kill -0 "$compositor" 2>/dev/null; }
wait_until 30 has_socket
kill -0 "$compositor"

start_portal "$bin" "$home/portal.log" --port 0 --listings 50
# No X server exists here, so a fallback to XWayland or xcb would fail rather than pass.
WAYLAND_DISPLAY=wayland-domivo QT_QPA_PLATFORM=wayland DOMIVO_SITE_ADDRESS=$PORTAL_ADDRESS DOMIVO_SCREEN=480x800 \
    QT_LOGGING_RULES=domivo.debug=true "$bin/domivo" >"$home/app.log" 2>&1 &
app=$!

has_opened() { grep -qs "\"$1\"" "$home/app.domivo.Domivo/analytics.log"; }
has_opened_or_ended() { has_opened "$1" || ! kill -0 "$app" 2>/dev/null; }

echo "The first launch reaches the tutorial on Wayland"
wait_until 60 has_opened_or_ended AboutPage
has_opened AboutPage
grep -q libQt6WaylandClient "/proc/$app/maps"
wait_until 30 grep -qF "] Connected!" "$home/app.log"
kill -0 "$app"
! has_opened Error
