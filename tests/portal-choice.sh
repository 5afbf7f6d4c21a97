#!/usr/bin/env bash
# Checks that scripts/run takes an existing portal only when it is its own: portal-choice.sh BIN_DIRECTORY
bin=$(realpath "$1")
source "$(dirname "$0")/../scripts/common.sh"

home=$(mktemp -d)
trap 'stop_jobs; rm -rf "$home"' EXIT

start_portal "$bin" "$home/other.log" --port 0 --listings 5 --data "$home/other.sqlite"
other=${PORTAL_ADDRESS##*:}
start_portal "$bin" "$home/own.log" --port 0 --listings 5 --data "$home/own.sqlite"
own=${PORTAL_ADDRESS##*:}

failed=0
expect() {
    local wanted=$1 name=$2
    shift 2
    if "$@" 2>/dev/null; then got=yes; else got=no; fi
    [[ $got == "$wanted" ]] || { echo "FAILED: $name: $got"; failed=1; }
}
expect yes "the portal with this data" is_own_portal "$own" "$home/own.sqlite"
expect no "a portal with other data" is_own_portal "$other" "$home/own.sqlite"
expect no "a portal with its data in memory" is_own_portal "$other" ""
# A port where nothing listens.
expect no "nothing" is_own_portal 1 "$home/own.sqlite"
exit $failed
