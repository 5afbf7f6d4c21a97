#!/usr/bin/env bash
# Installs a build into an empty prefix, validates it and uses it from there: install.sh BUILD_DIRECTORY
build_directory=$(realpath "$1")
source "$(dirname "$0")/../scripts/common.sh"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_directory" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.xml
test -s "$prefix/share/icons/hicolor/scalable/apps/app.domivo.Domivo.svg"
if grep -rlF "$ROOT/" "$prefix"; then
    echo "These installed files name the source tree." >&2
    exit 1
fi
tests/smoke.sh "$prefix/bin"
