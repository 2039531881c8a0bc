#pragma once

namespace game {

// Registers the mission map's components for templates and bindings (once, at start-up).
void RegisterMapComponents();

}  // namespace game
