/*
 * Connects builder names used in templates to the functions that build the game's figures and
 * street blocks. Each registration pairs an argument struct, whose Describe names the template
 * fields, with a small lambda that hands the filled struct to a build function. The dissolve
 * components are registered by the same call, so start-up needs only one.
 */
#include "game/art/ArtBuilders.h"

#include <cstdint>

#include "engine/meta/Members.h"
#include "engine/scene/DescribedFields.h"
#include "game/art/Dissolver.h"
#include "game/art/FigureParts.h"
#include "game/art/StreetBlock.h"
#include "game/art/ZombieFigure.h"

namespace game {
namespace {

// The "StreetBlock" builder's arguments.
struct StreetBlockArgs {
  // The header documents these initial values as the builder's defaults, so change both together.
  float length = 38.0f;
  float width = 10.0f;
  std::uint32_t seed = 1;
  static void Describe(engine::meta::Members<StreetBlockArgs>& m) {
    m.Field("length", &StreetBlockArgs::length);
    m.Field("width", &StreetBlockArgs::width);
    m.Field("seed", &StreetBlockArgs::seed);
  }
};

// The "ZombieFigure" builder's arguments.
struct ZombieArgs {
  ZombieKind kind = ZombieKind::Walker;
  std::uint32_t seed = 0;
  static void Describe(engine::meta::Members<ZombieArgs>& m) {
    m.Field("kind", &ZombieArgs::kind);
    m.Field("seed", &ZombieArgs::seed);
  }
};
// HeroFigure has nothing to configure, but its registration still takes an argument type with a
// Describe.
struct NoArgs {
  static void Describe(engine::meta::Members<NoArgs>&) {}
};

}  // namespace

void RegisterArtBuilders() {
  // Kind and seed are turned into a FigureLook first; BuildFigure itself knows neither.
  engine::RegisterDescribedBuilder<ZombieArgs>(
      "ZombieFigure",
      [](engine::GameObject& go, const ZombieArgs& a) { BuildFigure(go, ZombieLook(a.kind, a.seed)); });
  engine::RegisterDescribedBuilder<NoArgs>(
      "HeroFigure", [](engine::GameObject& go, const NoArgs&) { BuildFigure(go, HeroLook()); });
  engine::RegisterDescribedBuilder<engine::MeshBuilders::FigureStyle>(
      "Zombie",
      [](engine::GameObject& go, const engine::MeshBuilders::FigureStyle& st) { BuildZombie(go, st); },
      ZombieStyle());
  engine::RegisterDescribedBuilder<StreetBlockArgs>("StreetBlock",
                                                    [](engine::GameObject& go, const StreetBlockArgs& a) {
                                                      BuildStreetBlock(go, a.length, a.width, a.seed);
                                                    });
  RegisterDissolvers();
}

}  // namespace game
