#!/bin/sh
# Rebuilds the committed archive fixtures of fixtures/ with tools that the tests do not need
# at run time: jar (a JDK), bsdtar (libarchive-tools), jlha (jlha-utils, needs Java). The
# contents are the entries of three.zip (make_fixtures.sh) with fixed bytes, 5,100 bytes in
# all, so a rerun gives archives of the same sizes. Checked against `lsar -l` and zipinfo:
#
#   jar.zip          jar cfM: deflated, sizes after the data (flag bit 3)       5,100 bytes
#   bsdtar.zip       bsdtar -a -cf: deflated, sizes after the data              5,100 bytes
#   bsdtar-store.zip bsdtar, stored entries, sizes after the data               5,100 bytes
#   level2.lzh       jlha a2: level 2 headers                                   5,100 bytes
set -eu
here=$(cd "$(dirname "$0")" && pwd)/fixtures
mkdir -p "$here"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c 100 /dev/zero | tr '\0' 'a' > "$work/a"
: > "$work/b"
head -c 5000 /dev/zero > "$work/c"
touch -t 199603150930 "$work/a" "$work/b" "$work/c"
rm -f "$here/jar.zip" "$here/bsdtar.zip" "$here/bsdtar-store.zip" "$here/level2.lzh"
(cd "$work" && jar cfM "$here/jar.zip" a b c)
(cd "$work" && bsdtar -a -cf "$here/bsdtar.zip" a b c)
(cd "$work" && bsdtar --format zip --options zip:compression=store -cf "$here/bsdtar-store.zip" a b c)
(cd "$work" && jlha a2q "$here/level2.lzh" a b c > /dev/null 2>&1 || jlha a2 "$here/level2.lzh" a b c > /dev/null)
