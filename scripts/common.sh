# Shared by the scripts; sourced, not run.

set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

say() { printf '\n== %s\n' "$*"; }

install_packages() {
    local wanted missing=() package as_root=()
    wanted=$(sed 's/#.*//' packaging/debian-packages.txt | xargs)

    if ! grep -qsx 'ID=debian' /etc/os-release; then
        echo "This is not Debian, so nothing is installed for you. You need the equivalents of: $wanted" >&2
        return
    fi
    for package in $wanted; do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | head -n 1) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    say "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    say "Building ($preset)"
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# wait_until SECONDS COMMAND...
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || { echo "Gave up waiting for: $*" >&2; return 1; }
        sleep 0.05
    done
}

# start_portal BIN_DIRECTORY LOG [OPTION...] sets PORTAL_PID and PORTAL_ADDRESS.
start_portal() {
    local bin=$1 log=$2
    shift 2
    : >"$log"
    "$bin/domivo-portal" "$@" >>"$log" 2>&1 &
    PORTAL_PID=$!
    portal_has_spoken() { grep -q '^Listening on' "$log" || ! kill -0 "$PORTAL_PID" 2>/dev/null; }
    wait_until 60 portal_has_spoken
    PORTAL_ADDRESS=$(sed -n 's/^Listening on //p' "$log")
    [[ -n $PORTAL_ADDRESS ]] || { cat "$log" >&2; return 1; }
}

# is_own_portal PORT DATA_FILE: whether a local portal listens on that port and keeps its data in that file, as it says
# at its root. Some other program, or a portal with other data, such as another user's, is not ours to use.
is_own_portal() {
    local port=$1 data=$2 said
    exec 3<>"/dev/tcp/127.0.0.1/$port" || return 1
    printf 'GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
    said=$(timeout 5 cat <&3 || true)
    exec 3>&-
    grep -qF '"name":"domivo-portal"' <<<"$said" && grep -qF "\"data\":\"$data\"" <<<"$said"
}

# Stops whatever the script has left running in the background.
stop_jobs() {
    local pids
    pids=$(jobs -p)
    [[ -z $pids ]] || kill $pids 2>/dev/null || true
    wait
}

# Runs a command, or an exported function, on a session bus of its own with an unlocked keyring that keeps its files
# under XDG_DATA_HOME. Both end with the command. The keyring, which goes on in the background, says nothing on the
# caller's output, so that it cannot hold the output of whoever waits for the command open.
with_keyring() {
    dbus-run-session -- bash -c \
        'printf domivo | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 && "$@"' \
        with_keyring "$@"
}

with_display() { xvfb-run --auto-servernum --server-args='-screen 0 1600x1400x24' "$@"; }
