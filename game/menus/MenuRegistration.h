#pragma once
// Registers the menu's and the first launch's screens and components for templates and bindings.

namespace game {

void RegisterMenuComponents();

}  // namespace game
