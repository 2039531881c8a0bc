#!/usr/bin/env bash
# Plays the game as a new player in an offscreen window, by taps on the screens' buttons (fed pointer
# events), over two days: day 1 (tools/new_player_day1.play) the first launch, mission 1's comic,
# mission 1 and its finish, the mission map; day 2 (tools/new_player_day2.play) the daily entry
# reward, the map, mission 2's briefing, the armory (buy the revolver and upgrade it), mission 2, its
# finish and back to the map. The bot plays the runs. Afterwards a fresh start reads the save back
# and the script checks the stars of mission 1, the coins and the revolver's upgrade.
# Usage: tools/play_new_player.sh [--build DIR] [--shots DIR] [--language en|ru|es] [--width W --height H]
# Exit status 0 when the session went through and the save holds what it should.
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
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
day() {  # day N DATE
  sed "s|SHOTS|$shots|g" "tools/new_player_day$1.play" > "$work/day$1.play"
  if ! "$game" --offscreen --bot --seed 7 --date "$2" --data-dir "$work/data" --play "$work/day$1.play" \
      "${extra[@]}" > "$work/day$1.log" 2>&1; then
    grep -E 'error|Play script' "$work/day$1.log" | tail -20 >&2
    echo "play_new_player.sh: day $1 did not go through" >&2
    exit 1
  fi
  grep -E 'Play script report' "$work/day$1.log" || true
}
day 1 2027-03-01T10:00:00+00:00
day 2 2027-03-02T10:00:00+00:00
# The save as a fresh start of the game reads it.
printf 'wait 2\nreport\nquit\n' > "$work/report.play"
"$game" --headless --data-dir "$work/data" --play "$work/report.play" > "$work/report.log" 2>&1
python3 - "$work/report.log" <<'PY'
import json, sys
line = next(l for l in open(sys.argv[1]) if l.startswith("Play script report: "))
save = json.loads(line.split(": ", 1)[1])
print("save after the session:", json.dumps(save))
problems = []
if save["won"] < 1 or save["stars"]["1"] < 1:
    problems.append("mission 1 has no star")
if "Revolver" not in save.get("bought", []):
    problems.append("the revolver was not bought")
if save.get("upgrades", {}).get("Revolver", 0) < 1:
    problems.append("the revolver was not upgraded")
if save["coins"] <= 0:
    problems.append("no coins left")
if problems:
    sys.exit("play_new_player.sh: " + "; ".join(problems))
print("play_new_player.sh: the save holds the stars, the coins and the upgrade")
PY
echo "play_new_player.sh: screenshots in $shots"
