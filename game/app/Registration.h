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

// `dreadlane check [--assets DIR]`: loads every scene, template, book, animation and mixer under
// DIR/Resources (default: the shipped assets), reports every error (file, component, field) and
// answers 1 when there was one, 0 when the data is clean, 2 for bad arguments.
int RunCheck(const std::vector<std::string>& args);

}  // namespace game
