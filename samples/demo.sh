#!/bin/sh
# Builds <builddir>/demo/DEMO.DBF from the sample archives, then opens it in the editor, or,
# while there is no editor yet, prints its records.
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

if [ -x "$build/editzot" ]; then
    exec "$build/editzot" "$catalog"
fi

echo
echo "Records of $catalog:"
if [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import dbfread' 2>/dev/null; then
    /usr/bin/python3 - "$catalog" <<'PY'
import sys
import dbfread

table = dbfread.DBF(sys.argv[1], char_decode_errors="replace")
print("%-8s  %10s  %10s  %4s" % ("FILE", "PACKED_LNG", "REAL_LNG", "SPEC"))
for record in table:
    print("%-8s  %10s  %10s  %4s" % (record["FILE"], record["PACKED_LNG"], record["REAL_LNG"],
                                     record["SPEC"]))
print("%d records" % len(table))
PY
elif command -v dbfdump >/dev/null 2>&1; then
    dbfdump "$catalog"
else
    echo "(install python3-dbfread or shapelib to see the records)"
fi
