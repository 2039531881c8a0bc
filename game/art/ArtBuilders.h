#pragma once
// Template builders of the game's own content: "Zombie" (a figure with the arms stretched forward;
// "height", "skin", "shirt", "trousers" as the engine's "Figure") and "StreetBlock" ("length",
// default 38, "width", default 10, "seed", default 1), "ZombieFigure" ("kind": "Walker", "Runner",
// "Fatty"; "seed" varies the clothes) and "HeroFigure".

namespace game {

// Registers the builders above with engine::Templates. Call once at start-up (RegisterAll does).
void RegisterArtBuilders();

}  // namespace game
