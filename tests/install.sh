#!/usr/bin/env bash
# Installs a build into an empty prefix, validates it and uses it from there: install.sh BUILD_DIRECTORY
build_directory=$(realpath "$1")
source "$(dirname "$0")/../scripts/common.sh"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_directory" --prefix "$prefix" >/dev/null

desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate "$prefix"/share/metainfo/*.xml
test -s "$prefix/share/icons/hicolor/scalable/apps/app.domivo.Domivo.svg"
if grep -rlF "$ROOT/" "$prefix"; then
    echo "These installed files name the source tree." >&2
    exit 1
fi

# Installed as into ~/.local, whose share folder is also the data home: the user's data keeps a folder of its own.
installed_mode=$(stat -c %a "$prefix/share/domivo")
SMOKE_DATA_HOME="$prefix/share" tests/smoke.sh "$prefix/bin"
data="$prefix/share/app.domivo.Domivo"
if [[ ! -s $data/analytics.log || $(stat -c %a "$data") != 700 ]]; then
    echo "The user's data is not in a private folder of its own." >&2
    exit 1
fi
if [[ -n $(find "$prefix/share/domivo" -maxdepth 1 -type f) || $(stat -c %a "$prefix/share/domivo") != "$installed_mode" ]]; then
    echo "The application wrote into its installed files." >&2
    exit 1
fi
