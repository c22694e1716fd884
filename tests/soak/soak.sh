#!/usr/bin/env bash
# Crash-safety soak: the monkey plays the game headless and is killed with SIGKILL at random
# moments; after every kill the preference file must parse and hold what the game last saved.
# Progress carries over from kill to kill, as on a phone that keeps killing the game.
#
#   soak.sh STARDUEL PREFS_CHECK KILLS
set -u
game=$1
check=$2
kills=${3:-30}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

failures=0
for ((i = 1; i <= kills; i++)); do
    "$game" monkey --frames 100000000 --seed "$i" --prefs "$dir/prefs.json" --save-log "$dir/saves.log" \
        >/dev/null 2>&1 &
    pid=$!
    # Past the start-up (about 0.4 s in the sanitizer build), so most kills land in play.
    ms=$((RANDOM % 1000 + 200))
    printf -v pause "%d.%03d" $((ms / 1000)) $((ms % 1000))
    sleep "$pause"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if ! "$check" "$dir/prefs.json" "$dir/saves.log"; then
        failures=$((failures + 1))
        echo "soak: kill $i after ${pause}s left a bad preference file" >&2
    fi
done
saves=$(grep -c '^end$' "$dir/saves.log" 2>/dev/null || echo 0)
echo "soak: $kills kills, $saves finished saves, $failures bad preference files"
[ "$failures" -eq 0 ]
