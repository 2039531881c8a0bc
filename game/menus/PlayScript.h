#pragma once
// A scripted player for the whole game, as a person would play it: taps buttons by name through fed
// pointer events (down in one frame, up in the next, at the button's centre on screen), waits for
// scenes, buttons or log lines, presses keys and takes screenshots. Used by tools/play_new_player.sh
// and `dreadlane --play FILE`. One step per line, '#' starts a comment:
//   wait N                      frames
//   wait-scene NAME [FRAMES]    until the scene NAME is active (default limit 3600 frames)
//   wait-log TEXT... [FRAMES]   until a log line contains TEXT (the limit is a last number word)
//   wait-button NAME [FRAMES]  until the button NAME is shown and can be tapped
//   ready                       prints "Play script: ready" (for timing a start from outside)
//   measure N                   prints the mean wall time of the next N frames
//   report                      prints the save's progress as one JSON line: missions won, stars,
//                               coins, gems, bought weapons, upgrade levels, the two slots
//   click NAME [FRAMES]         taps the shown, interactable button NAME ("Ancestor/Name" narrows
//                               it to a button below an object named Ancestor) once it appears
//   tap X Y                     taps a point given as fractions of the screen (0..1, from bottom-left)
//   drag X0 Y0 X1 Y1 FRAMES     drags a finger from one point to the other over FRAMES frames
//   key NAME                    presses and releases a key ("escape" is the back key)
//   shot PATH                   writes the last frame as a PNG
//   quit                        ends the game through its quit path (status 0)
// A step whose limit runs out fails the script: the reason goes to the log and the game quits with
// status 3.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game::PlayScript {

struct Step {
  std::string op;
  std::vector<std::string> args;
  int line = 0;
};

// The progress the save holds now, as one line of JSON.
std::string SaveReport();
// Reads and checks the script; the problem (file and line) when it cannot be used, else empty.
std::string Load(const std::string& path, std::vector<Step>& steps);
// Plays `steps`, one step (or a tap's release) per frame at most; install after the platform.
void Install(engine::Engine& engine, std::vector<Step> steps);

}  // namespace game::PlayScript
