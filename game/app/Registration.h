#pragma once
// Start-up registration of everything templates and scenes name (component types, builders,
// developer scenes), and the command-line tools for people.
#include <string>
#include <vector>

namespace game {

// Registers every component type, template builder and code-built scene of the engine, the core
// library and the game. Call once, before the engine loads its first scene.
void RegisterAll();

// `dreadlane save ...`: returns the process exit code.
int RunTool(const std::vector<std::string>& args);

}  // namespace game
