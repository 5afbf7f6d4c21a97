#!/usr/bin/env bash
# Uses the real executable from outside, on a real X display: smoke.sh BIN_DIRECTORY
bin=$(realpath "$1")
source "$(dirname "$0")/../scripts/common.sh"
[[ ${2:-} == on-display ]] || { with_display "$ROOT/tests/smoke.sh" "$bin" on-display; exit; }

home=$(mktemp -d)
finish() {
    local status=$?
    stop_jobs
    ((status == 0)) || cat "$home/app.log"
    rm -rf "$home"
}
trap finish EXIT
unset "${!DOMIVO_@}" WAYLAND_DISPLAY
# SMOKE_DATA_HOME may name the data home, such as the share folder of an install into ~/.local.
export XDG_DATA_HOME=${SMOKE_DATA_HOME:-$home} XDG_CONFIG_HOME=$home XDG_CACHE_HOME=$home XDG_RUNTIME_DIR=$home

start_portal "$bin" "$home/portal.log" --port 0 --listings 50
# Under the sanitizer, the application ends here with its whole stack of libraries, whose process-wide objects (the GL
# driver's, D-Bus's) are not freed at exit; the tests that run in process look for leaks of ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
DOMIVO_SITE_ADDRESS=$PORTAL_ADDRESS DOMIVO_SCREEN=480x800 QT_QPA_PLATFORM=xcb QT_LOGGING_RULES=domivo.debug=true \
    "$bin/domivo" >"$home/app.log" 2>&1 &
app=$!

has_opened() { grep -qs "\"$1\"" "$XDG_DATA_HOME/app.domivo.Domivo/analytics.log"; }
has_logged() { (($(grep -cF "$2" "$home/app.log") >= $1)); }

echo "The first launch shows the tutorial, and a click on its cross leads home"
wait_until 60 has_opened AboutPage
window=$(xdotool search --sync --onlyvisible --name '^Domivo$')
xdotool mousemove --window "$window" 448 112 click 1
wait_until 30 has_opened HomePage

echo "The connection watch follows the portal"
kill "$PORTAL_PID"
wait "$PORTAL_PID"
wait_until 30 has_logged 1 "] Not connected!"
start_portal "$bin" "$home/portal.log" --port "${PORTAL_ADDRESS##*:}" --listings 50
wait_until 30 has_logged 2 "] Connected!"

kill -0 "$app"
! has_opened Error

echo "A request to end, as a session makes when it logs out, ends it as closing its window does"
kill -TERM "$app"
wait "$app"
has_logged 1 "Signal 15: ending as if the window were closed."
