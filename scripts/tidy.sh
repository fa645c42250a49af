#!/usr/bin/env bash
# usage: scripts/tidy.sh [BUILD] [REGEX...]
# Runs clang-tidy, as .clang-tidy configures it, over our own sources (not tests or benches), two files at a time.
# BUILD, by default build/debug, must have been configured; REGEX, matched against the path, narrows the files.
# Slow: it is run by hand before a hand-over, not by test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/debug}" && pwd)
shift || true
out=$build/tidy
mkdir -p "$out"

# gcc's precompiled header is of no use to clang, and without it each file is read with its own includes.
python3 - "$build/compile_commands.json" "$out/compile_commands.json" "$root" <<'EOF'
import json, re, sys
source, target, root = sys.argv[1:]
ours = re.compile(re.escape(root) + r'/(engine|services|lib|framework|game|app|tools)/')
strip = re.compile(r'\s+-include\s+\S*cmake_pch\.hxx|\s+-Winvalid-pch|\s+-fpch-preprocess')
kept = []
for entry in json.load(open(source)):
    if ours.match(entry['file']):
        entry['command'] = strip.sub('', entry['command'])
        kept.append(entry)
json.dump(kept, open(target, 'w'), indent=1)
EOF

cd "$root"
run-clang-tidy -quiet -j 2 -p "$out" "${@:-.}"
