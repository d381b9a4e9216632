#!/bin/sh
# Builds the archive fixtures that real tools write, into the directory given (created when
# missing). Needs Info-ZIP zip, Debian's arj, python3 and loadlin (its DOS program serves as
# a self-extractor stub); nothing else, no network. Checked against zipinfo and `lsar -l`.
#
#   three.zip       entries a, b, c of 100, 0 and 5000 bytes
#   empty.zip       an archive of no entries (only the end-of-central-directory record)
#   descriptor.zip  one entry written to a pipe: sizes in a data descriptor after the data
#   zip64.zip       the entries of three.zip with ZIP64 local headers (-fz)
#   plain.arj       the entries of three.zip, DOS headers (-2d)
#   GAME.ARJ, GAME.A01, GAME.A02  a volume set (-v50K) of 120,000 random bytes; GAME.TXT beside
#   pipe.zip        a, b, c written to a pipe: every entry's sizes after its data
#   encrypted.zip   a, b, c with -P: sizes in the local headers, a data descriptor after each
#   stream.zip      a, b, c by Python's zipfile into a stream it cannot seek, with a comment
#   split.z01, split.zip  a split set (-s 64k) of game.dat, a, b, c: 125,100 bytes
#   level2.exe      the load image of loadlin.exe followed by fixtures/level2.lzh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$1
mkdir -p "$out"
cd "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

head -c 100 /dev/urandom > "$work/a"
: > "$work/b"
head -c 5000 /dev/zero > "$work/c"
head -c 120000 /dev/urandom > "$work/game.dat"

rm -f three.zip empty.zip descriptor.zip zip64.zip plain.arj GAME.* pipe.zip encrypted.zip \
    stream.zip split.z* level2.exe
(cd "$work" && zip -q -X "$out/three.zip" a b c)
(cd "$work" && zip -q -X "$out/zip64.zip" -fz a b c)
(cd "$work" && zip -q -X "$out/empty.zip" a && zip -q -d "$out/empty.zip" a)
printf 'hello world hello world\n' | zip -q -fz- - - | cat > descriptor.zip
(cd "$work" && arj a -2d -y "$out/plain.arj" a b c > /dev/null)
(cd "$work" && arj a -2d -y -v50K "$out/GAME.ARJ" game.dat > /dev/null)
printf 'A game.\r\n' > GAME.TXT
(cd "$work" && zip -q - a b c | cat > "$out/pipe.zip")
(cd "$work" && zip -q -X -P secret "$out/encrypted.zip" a b c)
(cd "$work" && python3 -c '
import sys, zipfile
with zipfile.ZipFile(sys.stdout.buffer, "w", zipfile.ZIP_DEFLATED) as archive:
    for name in ("a", "b", "c"):
        archive.write(name)
    archive.comment = b"written to a stream " * 50
' | cat > "$out/stream.zip")
(cd "$work" && zip -q -X -s 64k "$out/split.zip" game.dat a b c)
# The DOS program's load image ends where its header says: (pages - 1) * 512 + last page.
gzip -dc /usr/lib/loadlin/loadlin.exe.gz > "$work/loadlin.exe"
image=$(od -An -tu2 -j2 -N4 "$work/loadlin.exe" | awk '{ print ($1 == 0) ? $2 * 512 : ($2 - 1) * 512 + $1 }')
head -c "$image" "$work/loadlin.exe" | cat - "$here/fixtures/level2.lzh" > level2.exe
