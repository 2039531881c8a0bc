#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments while it saves, many times over one data
# folder, and checks after every kill that every stored record is readable (`dreadlane save show`
# exits 0) and that the save version never goes back.
#   bash tools/kill-test.sh [PROGRAM] [KILLS]   (default build/release/dreadlane, 300 kills)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/dreadlane}"
kills="${2:-300}"  # runs; most of them are killed
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
last=0
killed=0
for ((i = 1; i <= kills; i++)); do
  # Each run loads and saves at start (the first launch's records), then saves every autosave record
  # at quit; it is killed at a random moment of its first 45 ms (a whole run takes about 50), or finishes now and then.
  "$program" --headless --frames $((RANDOM % 300 + 1)) --data-dir "$data" --log-level off &
  pid=$!
  sleep "0.0$(printf "%02d" $((RANDOM % 45)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true
  shown=$("$program" save show --data-dir "$data" 2>&1) && status=0 || status=$?
  # Killed before anything was saved: there is no store yet (or, killed while the database file was
  # being made, an empty one, which the next start keeps aside as damaged).
  if [ "$status" -ne 0 ] && [ "$last" -eq 0 ] &&
    printf '%s\n' "$shown" | grep -qE "there is no store|the file is empty"; then
    continue
  fi
  if [ "$status" -ne 0 ]; then
    echo "kill-test: after run $i the saves do not read back:" >&2
    echo "$shown" >&2
    exit 1
  fi
  version=$(printf '%s\n' "$shown" | python3 -c 'import json,sys; print(json.load(sys.stdin).get("VersionPrefs",{}).get("Version",0))')
  if [ "$version" -lt "$last" ]; then
    echo "kill-test: after run $i the version went back from $last to $version" >&2
    exit 1
  fi
  last=$version
done
echo "kill-test: $kills runs, $killed killed while running, every record readable, version $last never went back"
