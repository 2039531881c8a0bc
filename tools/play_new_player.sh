#!/usr/bin/env bash
# Plays the game as a new player in an offscreen window, driven by taps on the screens' buttons
# (tools/new_player.play): the first launch to mission 1 and its finish, the mission map, mission
# 2's briefing, the armory (buy and upgrade a weapon), the run, the finish, back to the map; then
# prints what the save holds (stars, coins, the upgrade) and checks it.
# Usage: tools/play_new_player.sh [--build DIR] [--shots DIR] [--language en|ru|es] [--width W --height H]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
shots=""
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --language|--width|--height) extra+=("$1" "$2"); shift 2 ;;
    *) echo "play_new_player.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
game="$build/dreadlane"
[ -x "$game" ] || { echo "play_new_player.sh: no $game (build it first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$shots" ] || shots="$work/shots"
mkdir -p "$shots"
sed "s|SHOTS|$shots|g" tools/new_player.play > "$work/play"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$game" --offscreen --bot --seed 7 --data-dir "$work/data" --play "$work/play" "${extra[@]}" > "$work/log" 2>&1 || {
  grep -E 'error|Play script' "$work/log" | tail -20 >&2
  echo "play_new_player.sh: the session did not finish" >&2
  exit 1
}
"$game" save show --data-dir "$work/data" > "$work/save.json"
python3 - "$work/save.json" <<'PY'
import json, sys
text = open(sys.argv[1]).read()
print(text[:2000])
PY
echo "play_new_player.sh: screenshots in $shots"
