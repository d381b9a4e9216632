#!/bin/sh
# Renames data members to the convention that .clang-tidy checks (public members CamelCase,
# private and protected ones camelBack with a trailing underscore) in every source, test and
# benchmark file, then formats the files it changed. Uses, declarations and designated
# initializers follow the declaration; comments and strings are left to the reader.
#
# usage: tools/fix-member-names.sh [BUILD_DIR]      (default build/, configured if needed)
# Needs clang-tidy-14 (run-clang-tidy-14, clang-apply-replacements-14), clang-format and
# python3-yaml.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
git -C "$root" diff --quiet || { echo "fix-member-names: commit or stash your changes first" >&2; exit 2; }
cmake -S "$root" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
work=$(mktemp -d /tmp/fix-member-names.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The build's compile database, plus the files no CMake target compiles (fuzz targets, the
# editor benchmark's driver), so that their uses of the members are renamed too.
python3 - "$root" "$build/compile_commands.json" "$work/compile_commands.json" <<'PY'
import json, os, sys
root, source, target = sys.argv[1:]
entries = json.load(open(source))
known = {os.path.realpath(e["file"]) for e in entries}
for folder in ("platform", "text", "table", "archive", "builder", "editor", "tests", "bench"):
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            path = os.path.realpath(os.path.join(directory, name))
            if name.endswith(".cpp") and path not in known:
                entries.append({"directory": root, "file": path,
                                "command": f"c++ -std=c++20 -I{root} -c {path}"})
json.dump(entries, open(target, "w"), indent=1)
PY

run-clang-tidy-14 -p "$work" -j "$(nproc)" -quiet -fix -export-fixes "$work/fixes.yaml" \
    -checks='-*,readability-identifier-naming' \
    -header-filter='/(platform|text|table|archive|builder|editor|tests|bench)/' \
    > "$work/tidy.log" 2>&1 || true
grep -E 'error: .*(cannot|conflict)|fatal error' "$work/tidy.log" | sort -u || true
# What was renamed: one line per member declaration, old and new name, and the total.
python3 - "$work/fixes.yaml" <<'PY'
import os, re, sys
import yaml
path = sys.argv[1]
found = None
if os.path.exists(path) and os.path.getsize(path):
    found = yaml.load(open(path), Loader=yaml.BaseLoader)
members, edits = {}, set()
for diagnostic in (found or {}).get("Diagnostics", []):
    message = diagnostic["DiagnosticMessage"]
    name = re.search(r"member '([^']*)'", message["Message"])
    replacements = message.get("Replacements", [])
    for r in replacements:
        edits.add((r["FilePath"], r["Offset"], r["Length"], r["ReplacementText"]))
    if name and replacements:
        where = (message["FilePath"], message["FileOffset"])
        members[where] = (name.group(1), replacements[0]["ReplacementText"])
for old, new in sorted(set(members.values())):
    print(f"  {old} -> {new}")
print(f"{len(members)} member declarations renamed ({len(set(members.values()))} distinct "
      f"names), {len(edits)} edits")
PY
changed=$(git -C "$root" diff --name-only)
[ -z "$changed" ] || (cd "$root" && echo "$changed" | xargs clang-format -i)
echo "renamed in $(echo "$changed" | grep -c . || true) files"
