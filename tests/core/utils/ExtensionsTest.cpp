/*
 * Checks the small helpers of core. Number, random, shuffle, enum, string, dictionary and callback
 * helpers are tried as plain calls, while the UI and transform helpers run against a live scene.
 * Those scene cases register an empty builder, name it as the first scene and run one frame before
 * they create objects. Random helpers are drawn many times and judged by a property each draw must
 * keep, since no single result can be expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "core/utils/Extensions.h"
#include "engine/base/Log.h"

using namespace core;

namespace {

// Zero is also what a failed Parse returns, so a failure can be told from a parsed "Zero" by the
// log message alone.
enum class EKind { Zero = 0, One = 1, Two = 2 };
DL_ENUM_NAMES(EKind, Zero, One, Two)

TEST(Extensions, NumberOperations) {
  // Both bounds belong to the cycle: in 0..5, 4 steps to 5 and 5 wraps to 0.
  EXPECT_EQ(IntExtensions::CyclicNext(5, 0, 5), 0);
  EXPECT_EQ(IntExtensions::CyclicNext(4, 0, 5), 5);
  EXPECT_EQ(IntExtensions::CyclicPrev(0, 0, 5), 5);
  EXPECT_EQ(IntExtensions::CyclicPrev(3, 0, 5), 2);
  struct Round {
    float in;
    int out;
  };
  // Halves round to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2. These inputs are
  // exact in binary, so they are true ties.
  for (auto [in, out] :
       {Round{0.5f, 0}, Round{1.5f, 2}, Round{2.5f, 2}, Round{-0.5f, 0}, Round{-1.5f, -2}, Round{2.6f, 3}}) {
    EXPECT_EQ(FloatExtensions::ToInt(in), out) << in;
  }
  EXPECT_EQ(FloatExtensions::DivSafe0(3, 0), 0);
  // The two cases bracket the tolerance near 1: a gap of 0.00005 passes and 0.0002 does not.
  EXPECT_TRUE(FloatExtensions::IsEqualTolerance(1.0f, 1.00005f));
  EXPECT_FALSE(FloatExtensions::IsEqualTolerance(1.0f, 1.0002f));
  EXPECT_EQ(FloatExtensions::ToStringInvariant(2.5f), "2.5");
  EXPECT_EQ(FloatExtensions::ToStringInvariant(0.1f), "0.1");
  // Height is ignored (y differs by 200), and x and z are compared one by one with the limit
  // included: a gap of 1 on both axes passes although the distance is about 1.41.
  EXPECT_TRUE(FastNear({0, 100, 0}, {1, -100, -1}, 1));
  EXPECT_FALSE(FastNear({0, 0, 0}, {1.01f, 0, 0}, 1));
  // The offsets are taken from both sides: width 10 - 2 * 1 = 8, height 8 - 2 * 2 = 4.
  EXPECT_EQ(Utils::OffsetToCenter({0, 0, 10, 8}, 1, 2), (Rect{1, 2, 8, 4}));
  EXPECT_EQ(Utils::Scale({1, 2, 3, 4}, 2), (Rect{2, 4, 6, 8}));
}

TEST(Extensions, ChoiseRandomNeverPicksAZeroWeight) {
  std::set<int> seen;
  // The result is an index into the weights. With chances in proportion to them, index 0 comes up
  // about once in four draws, so 2000 draws will practically always show it.
  for (int i = 0; i < 2000; ++i) seen.insert(CommonExtensions::ChoiseRandom({1, 0, 3}));
  EXPECT_EQ(seen, (std::set<int>{0, 2}));
  EXPECT_EQ(CommonExtensions::ChoiseRandom({}), -1);
}

TEST(Extensions, ShufflesNeverLeaveAnElementInPlaceAndShuffleContinuesNeverStartsWithTheOldLast) {
  for (int round = 0; round < 200; ++round) {
    std::vector<int> v{0, 1, 2, 3, 4};
    Utils::Shuffle(v);  // each element is swapped with a lower index: the last always moves
    EXPECT_NE(v[4], 4);
    std::vector<int> w{0, 1, 2, 3};
    Utils::ShuffleContinues(w);
    EXPECT_NE(w[0], 3);
    // Sorting a copy shows that the shuffle lost and doubled nothing.
    std::vector<int> sorted = w;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
  }
  std::vector<int> original{1, 2, 3};
  auto copy = CollectionExtensions::GetShuffleCopy(original);
  EXPECT_EQ(original, (std::vector<int>{1, 2, 3}));
  // The order is random, so just the size of the copy can be checked.
  EXPECT_EQ(copy.size(), 3u);
}

TEST(Extensions, EnumerationsByName) {
  EXPECT_EQ(Enum<EKind>::Parse("Two"), EKind::Two);
  // ToEnum accepts "two" in lower case, whereas Parse below rejects it.
  EXPECT_EQ(StringExtensions::ToEnum<EKind>("two"), EKind::Two);
  engine::LogCapture log;
  EXPECT_EQ(Enum<EKind>::Parse("two"), EKind::Zero) << "case matters unless ignored";
  EXPECT_TRUE(log.Contains("nor parse: two. Returned default", engine::LogLevel::Error));
  EXPECT_EQ(EnumExtension::Next(EKind::Two), EKind::Zero);
  EXPECT_EQ(EnumExtension::Prev(EKind::Zero), EKind::Two);
  EXPECT_EQ(EnumExtension::Next(EKind::Zero), EKind::One);
  std::set<EKind> seen;
  for (uint32_t s = 1; s < 200; ++s) seen.insert(Enum<EKind>::Random(s));
  EXPECT_EQ(seen.size(), 3u);
}

TEST(Extensions, DirectionsInAConeStayWithinTheAngle) {
  for (int i = 0; i < 200; ++i) {
    // The cone opens along +z. For a unit vector z is the cosine of its angle to that axis, so an
    // angle of at most 0.3 rad means z >= cos(0.3), about 0.955.
    glm::vec3 d = Utils::GetRandomDirVectorInCone(0.3f);
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-4);
    EXPECT_GE(d.z, std::cos(0.3f) - 1e-4);
  }
}

}  // namespace

#include "core/utils/UiUtils.h"
#include "engine/input/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

TEST(UiUtils, AlphaAndScreenRectanglesOfACanvasElement) {
  engine::SceneManager::RegisterBuilder("UiUtils", [](engine::Scene&) {});
  engine::EngineConfig cfg;
  cfg.firstScene = "UiUtils";
  engine::Engine eng(cfg);
  eng.Frame();
  engine::Screen::SetSize(800, 600);
  auto* canvasGo = engine::GameObject::Create("Canvas");
  canvasGo->AddComponent<engine::Canvas>();
  auto* go = engine::GameObject::Create("Panel");
  go->transform().SetParent(&canvasGo->transform(), false);
  auto* image = go->AddComponent<engine::Image>();
  image->color = {0.2f, 0.4f, 0.6f, 1.0f};
  Utils::SetAlpha(*image, 0.25f);
  EXPECT_EQ(image->color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));

  auto& rt = engine::RectOf(*go);
  rt.SetAnchor({0, 0}, {10, 20}, {100, 50});  // bottom-left anchored, pivot bottom-left
  // No frame runs between setting the anchor and reading the rectangles, so the layout has to be
  // forced here.
  engine::Canvas::ForceUpdateCanvases();
  Rect r = Utils::GetScreenRect(rt);
  // Expected values are multiplied by the element's world scale, so the check holds whatever scale
  // the canvas applies.
  EXPECT_NEAR(r.x, 10 * rt.worldScale.x, 1e-3);
  EXPECT_NEAR(r.width, 100 * rt.worldScale.x, 1e-3);
  Rect r2 = Utils::GetScreenRect2(rt);
  EXPECT_NEAR(r2.width, rt.worldRect.z, 1e-3);
  // Without this, two zero widths would pass the comparison above.
  EXPECT_GT(r2.width, 0);
}

}  // namespace

#include <nlohmann/json.hpp>

#include "engine/scene/Templates.h"

namespace {

TEST(Extensions, SceneOperations) {
  engine::SceneManager::RegisterBuilder("Extensions", [](engine::Scene&) {});
  engine::EngineConfig cfg;
  cfg.firstScene = "Extensions";
  engine::Engine eng(cfg);
  eng.Frame();
  auto* root = engine::GameObject::Create("Root");
  auto* mid = engine::GameObject::Create("Mid");
  auto* leaf = engine::GameObject::Create("Leaf");
  mid->transform().SetParent(&root->transform());
  leaf->transform().SetParent(&mid->transform());
  mid->SetActive(false);
  EXPECT_EQ(FindChildWithName(*root, "Root"), root);
  EXPECT_EQ(FindChildWithName(*root, "Leaf"), leaf) << "inactive descendants are searched too";
  EXPECT_EQ(FindChildWithName(*root, "None"), nullptr);

  // World setters under a moved, turned and scaled parent; local setters and readers.
  root->transform().SetPosition({10, 0, 0});
  root->transform().SetLocalEulerAngles({0, 90, 0});
  root->transform().SetLocalScale(glm::vec3(2));
  auto& t = mid->transform();
  // X sets a world coordinate: the result is 3 although the parent sits at x = 10, is turned by 90
  // degrees and doubles lengths.
  PositionExtensions::X(t, 3);
  PositionExtensions::ShiftZ(t, 1.5f);
  EXPECT_NEAR(t.position().x, 3, 1e-4);
  EXPECT_NEAR(t.position().z, 1.5f, 1e-4);
  PositionExtensions::LocY(t, 4);
  EXPECT_NEAR(PositionExtensions::LocY(t), 4, 1e-6);
  // Local y 4 times the parent's scale 2 is 8; the parent's turn about Y leaves heights alone.
  EXPECT_NEAR(t.position().y, 8, 1e-4) << "a local coordinate is scaled by the parent";

  engine::Templates::RegisterTemplate("Test/Extensions/Spark", nlohmann::json{{"name", "Spark"}});
  auto* copy = CreateSimularly("Test/Extensions/Spark", *root, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &root->transform());
  EXPECT_NEAR(glm::distance(copy->transform().position(), root->transform().position()), 0, 1e-4);
  EXPECT_NEAR(glm::dot(copy->transform().forward(), root->transform().forward()), 1, 1e-4);
  // With false the copy takes the position of the leaf but gets no parent.
  auto* loose = CreateSimularly("Test/Extensions/Spark", *leaf, false);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(loose->transform().position(), leaf->transform().position()), 0, 1e-4);
  EXPECT_EQ(CreateSimularly("Test/Extensions/NoSuch", *root, false), nullptr);
}

TEST(Extensions, TextsMapsAndCallbacks) {
  // Nine significant digits are enough to restore a float exactly, hence 0.100000001 for 0.1f.
  EXPECT_EQ(ToLongString({0.1f, -2, 3.25f}), "0.100000001:-2:3.25");
  std::map<std::string, int> m;
  // The call returns a reference into the map, so += 1 turns the stored 5 into 6.
  DictionaryExtensions::GetValueOrCreate(m, std::string("a"), 5) += 1;
  EXPECT_EQ(DictionaryExtensions::GetValueOrCreate(m, std::string("a"), 9), 6) << "an existing entry is kept";
  std::function<void(int)> none;
  int got = 0;
  std::function<void(int)> some = [&](int v) { got = v; };
  // Calling an empty std::function directly would throw std::bad_function_call.
  ActionExtensions::SafeCall(none, 3);
  ActionExtensions::SafeCall(some, 4);
  EXPECT_EQ(got, 4);
  EXPECT_TRUE(StringExtensions::HasInfo(std::string_view("x")));
  EXPECT_FALSE(StringExtensions::HasInfo(std::optional<std::string>{}));
}

}  // namespace
