#!/bin/sh
# Builds <builddir>/demo/DEMO.DBF from the sample archives, then opens it in the editor.
set -eu
build=${1:-build}
cd "$(dirname "$0")/.."
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

mkdir -p "$build/demo"
catalog="$build/demo/DEMO.DBF"
# An earlier demo catalog is overwritten: the answer Y comes through standard input.
printf 'Y' | "$build/makezot" -r "$catalog" samples

# The catalog's settings file names the samples folder as its source directory.
settings="$build/demo/DEMO.ini"
printf '[General]\r\nSrcDir=%s/samples/\r\n' "$PWD" > "$settings"

exec "$build/editzot" "$catalog"
