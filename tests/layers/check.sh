#!/usr/bin/env bash
# Fails if an include leads to a higher layer, or if folders include each other in a circle: check.sh SOURCE_DIRECTORY
set -euo pipefail
cd "$1"

# Top to bottom. A name is a folder with all below it, or a file at the top level without its extension.
LAYERS='main Domivo providers
mediators controllers
views
customComponents renderers
flows
models events
Constants TextConstants PendingPhotos Settings BuildSettings utils
platform'

grep -rEo --include='*.h' --include='*.cpp' '^#include "[^"]+\.h' | LAYERS=$LAYERS awk -F ':#include "' '
    function unit(path) {
        if (!sub(/\/[^\/]*$/, "", path))
            sub(/\.[a-z]+$/, "", path)
        return path
    }
    function complain(text) {
        print text > "/dev/stderr"
        failed = 1
    }
    function depth(path, name) {
        name = path
        sub(/[\/.].*/, "", name)
        if (!(name in depths))
            complain(path " is in no layer")
        return depths[name]
    }
    BEGIN {
        for (layer = split(ENVIRON["LAYERS"], layers, "\n"); layer > 0; --layer)
            for (i = split(layers[layer], names, " "); i > 0; --i)
                depths[names[i]] = layer
    }
    depth($2) < depth($1) { complain($1 " includes " $2 " from a higher layer") }
    { print unit($1), unit($2) }
    END { exit failed }
' | LC_ALL=C tsort >/dev/null
