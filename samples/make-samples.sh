#!/bin/sh
# Rebuilds the sample archives of this folder with Info-ZIP zip and arj (Debian packages
# zip and arj). The contents are small generated text files with fixed dates, so a rerun
# gives archives of the same sizes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lines N TEXT: N numbered lines of TEXT.
lines() {
    i=1
    while [ "$i" -le "$1" ]; do
        echo "$i $2"
        i=$((i + 1))
    done
}

mkdir -p "$work/chess" "$work/editor" "$work/fonts" "$work/empty"
lines 400 "Opening book line e2-e4 e7-e5 g1-f3 b8-c6" >"$work/chess/BOOK.TXT"
lines 60 "Chess for DOS: move with the cursor keys, Enter to drop a piece" >"$work/chess/README.TXT"
lines 900 "Editor help: F1 help, F2 save, F3 open, F10 quit" >"$work/editor/HELP.TXT"
lines 20 "Editor settings" >"$work/editor/EDITOR.INI"
lines 300 "Font sample ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789" \
    >"$work/fonts/FONTS.TXT"
: >"$work/empty/EMPTY.TXT"
find "$work" -type f -exec touch -t 199603150930 {} +

rm -f "$here/CHESS.ZIP" "$here/EDITOR.ARJ" "$here/more/FONTS.ZIP" "$here/more/empty.zip"
mkdir -p "$here/more"
(cd "$work/chess" && zip -q -X "$here/CHESS.ZIP" BOOK.TXT README.TXT)
(cd "$work/editor" && arj a -2d -y -i "$here/EDITOR.ARJ" HELP.TXT EDITOR.INI >/dev/null)
(cd "$work/fonts" && zip -q -X "$here/more/FONTS.ZIP" FONTS.TXT)
(cd "$work/empty" && zip -q -X "$here/more/empty.zip" EMPTY.TXT)
# A file with an archive's extension that is no archive.
echo "This is not a ZIP archive." >"$here/more/BROKEN.ZIP"
