#pragma once
// Registers the list view, the plain item holder and the loading bars for templates.
namespace core {
void RegisterListViewComponents();
}  // namespace core
