#!/usr/bin/env bash
# Kills the real program with SIGKILL at random moments while it saves, many times over one data
# folder, and checks after every kill that every stored record is readable (`dreadlane save show`
# exits 0) and that the save version never goes back.
#   bash tools/kill-test.sh [PROGRAM] [KILLS]   (default build/release/dreadlane, 300 kills)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/dreadlane}"
kills="${2:-300}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
last=0
killed=0
for ((i = 1; i <= kills; i++)); do
  # Each run saves at start (first launch), on every scene switch and at quit; it is killed at a
  # random moment in its first 200 ms, or lets itself finish now and then.
  "$program" --headless --frames $((RANDOM % 400 + 1)) --data-dir "$data" --log-level off &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 200)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true
  if ! shown=$("$program" save show --data-dir "$data" 2>&1); then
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
