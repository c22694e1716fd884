#!/usr/bin/env bash
# Saves a headless screenshot of every screen of the game, each from a fresh player's first start.
# Usage: scripts/screenshots.sh STARDUEL OUTDIR [WIDTHxHEIGHT...]   (default size 540x960)
# With one size the files are OUTDIR/<screen>.png, with several OUTDIR/<screen>-<size>.png.
# The README's pictures: scripts/screenshots.sh build/rel/src/starduel docs/screenshots
set -euo pipefail
if [[ $# -lt 2 ]]; then
    echo "usage: $0 STARDUEL OUTDIR [WIDTHxHEIGHT...]" >&2
    exit 2
fi
game=$1
out=$2
shift 2
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(540x960)
screens=(menu settings shop currency avatar intro match result ad pause)
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for size in "${sizes[@]}"; do
    for screen in "${screens[@]}"; do
        name=$screen
        [[ ${#sizes[@]} -eq 1 ]] || name=$screen-$size
        # Every shot starts from no preferences, so none depends on the one before.
        rm -rf "${scratch:?}"/*
        if ! "$game" --prefs "$scratch/prefs.json" --screenshot "$out/$name.png" --screen "$screen" \
            --size "$size" --frames 30 >"$scratch/log" 2>&1; then
            cat "$scratch/log" >&2
            exit 1
        fi
        echo "$out/$name.png"
    done
done
