// The mission map: header, fog, lazy cards, the unlock flip, the briefing and the kept scroll, on a
// headless menu with the map's real templates.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "core/lang/TextCase.h"
#include "engine/input/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/Registration.h"
#include "game/armory/AmmunitionSelectGist.h"
#include "game/books/Books.h"
#include "game/data/DayMissionPrefs_v1.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/UserFlagsPrefs_v1.h"
#include "game/map/DailyButton.h"
#include "game/map/MapRules.h"
#include "game/map/MissionBriefDialogGist.h"
#include "game/map/MissionCardContext.h"
#include "game/map/MissionMapGist.h"
#include "game/map/MissionsButtonsSpawner.h"
#include "game/menus/BottomPanelGist.h"
#include "game/missions/MissionTexts.h"
#include "game/missions/MissionsHelper.h"
#include "game/screens/GistTemplateMap.h"
#include "game/screens/MissionStarsSubgist.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/data/PrefsFixture.h"
#include "tests/game/map/MapSceneSupport.h"

namespace {

using game::MapRules::ComputeHeader;
using game::MapRules::FogLeftEdge;

// Checks the header figures from plain counts. Won missions and extra stars add up to the earned
// stars, and three stars per won mission are available: 10 won with 3 extra gives 13 of 30.
// Progress averages the squared share of extra stars with the share of a hundred missions, and the
// tier follows from progress.
TEST(MapRules, HeaderTierStarsAndMissions) {
  struct Case {
    int done, extra;
    double progress;
    int tier, earned, available;
  };
  for (const Case& c : {
           Case{0, 0, 0.0, 1, 0, 0},           // nothing won: progress 0 still shows the first tier
           Case{10, 3, 0.06125, 1, 13, 30},    // the worked example
           Case{20, 20, 0.225, 2, 40, 60},     // r 0.5: (0.25 + 0.2) / 2
           Case{100, 200, 1.0, 8, 300, 300},   // every star of the campaign
           Case{130, 260, 1.15, 8, 390, 390},  // past the hundred missions the tier stays the last
       }) {
    const auto h = ComputeHeader(c.done, c.extra);
    // Two extra stars can be earned per won mission, but the divisor stays at 20 or more. That
    // avoids dividing by zero at 0 won and keeps the first few stars from filling the circle. For
    // 10 won and 3 extra, r is 3 / 20 = 0.15.
    const double d = std::max(2 * c.done, 20);
    const double r = c.extra / d;
    // Progress is checked twice: against the formula recomputed here, and against the number
    // written in the table, so an error in one of them shows up. For 10 and 3: (0.0225 + 0.1) *
    // 0.5 = 0.06125.
    EXPECT_NEAR(h.Progress, (r * r + c.done / 100.0) * 0.5, 1e-12) << c.done;
    EXPECT_NEAR(h.Progress, c.progress, 1e-9) << c.done;
    // The circle is drawn a hundredth further than the progress, and the sum is not capped: 130
    // won missions give 1.16.
    EXPECT_NEAR(h.Fill, h.Progress + 0.01, 1e-6);
    EXPECT_EQ(h.Tier, c.tier) << c.done;
    EXPECT_EQ(h.StarsEarned, c.earned);
    EXPECT_EQ(h.StarsAvailable, c.available);
  }
}

// The overload that takes the record counts the extra stars itself. Perfect runs 2 and 5 and side
// mission 7 are at or below the 10 won missions, so they make 3 and the result equals the 10 and 3
// row of the table above.
TEST(MapRules, HeaderCountsPerfectAndSideStarsOfWonMissions) {
  game::MissionPrefs_v1 rec;
  rec.LastMissionIndexDone = 10;
  rec.PerfectRunMissionsDone = {2, 5, 40};  // 40 is not won: its star does not count
  rec.SideMissionsDone = {7};
  const auto h = ComputeHeader(rec);
  EXPECT_EQ(h.ExtraStars, 3);
  EXPECT_NEAR(h.Progress, 0.06125, 1e-9);
  EXPECT_EQ(h.Tier, 1);
  EXPECT_EQ(h.StarsEarned, 13);
  EXPECT_EQ(h.StarsAvailable, 30);
}

// The fog begins 300 units right of the current mission's spot. Spots are zero-based, so the
// number of won missions is also the index of the current one: with 10 won, spot 10 lies at 200
// and the edge is 500. From 85 won missions on, and for a negative count, there is no edge.
TEST(MapRules, FogStartsRightOfTheCurrentMissionAndGoesAfter84) {
  std::vector<float> xs;
  for (int i = 0; i < 100; ++i) xs.push_back(100.0f + 10.0f * i);
  struct Case {
    int done;
    // An empty value means that no fog is drawn.
    std::optional<float> edge;
  };
  for (const Case& c : {Case{0, 400.0f}, Case{10, 500.0f}, Case{84, 1240.0f}, Case{85, std::nullopt},
                        Case{100, std::nullopt}, Case{250, std::nullopt}, Case{-1, std::nullopt}})
    EXPECT_EQ(FogLeftEdge(xs, c.done), c.edge) << c.done;
  // A map with fewer spots than the missions won skips the fog instead of reading past its spots.
  EXPECT_EQ(FogLeftEdge({100.0f, 200.0f}, 2), std::nullopt);
  // The last spot of a short map still has an edge: 200 + 300 = 500.
  EXPECT_EQ(FogLeftEdge({100.0f, 200.0f}, 1), 500.0f);
}

// A card is wanted while its spot, moved by the scroll, lies between 1400 units left of the view
// and 320 units right of it. Both limits are inclusive: 1600 passes in a view of 1280 and 1601
// does not. Regardless of distance, the spots at index done and done + 1 are wanted as well, so
// with 50 won spot 51 is kept and spot 52 is not.
TEST(MapRules, CardsNearTheViewOrOfTheLastAndCurrentMission) {
  using game::MapRules::WantsCard;
  struct Case {
    int i;
    float spotX, scrollX;
    int done;
    bool wants;
  };
  for (const Case& c :
       {Case{3, 900, 0, 0, true}, Case{9, 1600, 0, 0, true}, Case{9, 1601, 0, 0, false},
        Case{4, 200, -1600, 0, true}, Case{4, 200, -1601, 0, false}, Case{50, 10820, 0, 50, true},
        Case{51, 11030, 0, 50, true}, Case{52, 11240, 0, 50, false}})
    EXPECT_EQ(WantsCard(c.i, c.spotX, c.scrollX, 1280, c.done), c.wants) << c.i << " " << c.scrollX;
  // The scroll that centres a spot is half the view width minus its x, with y negated: 540 - 1000
  // = -460.
  EXPECT_EQ(game::MapRules::ConvertToMapPos({1000, 120}, 1080), glm::vec2(-460, -120));
  // Scroll x runs from view width minus content width up to 0, and y is dropped. A positive x
  // therefore becomes 0.
  EXPECT_EQ(game::MapRules::ClampScroll({500, -30}, 1280, 5000), glm::vec2(0, 0));
  // The far end here is 1280 - 5000 = -3720.
  EXPECT_EQ(game::MapRules::ClampScroll({-9000, 0}, 1280, 5000), glm::vec2(-3720, 0));
}

// A done count belongs to the day stored beside it. When that day is yesterday, or -1 for no day
// yet, the button shows the missions as new with 0 done, even though the record still says 2.
TEST(DailyButton, TodaysMissionsAreNewUntilTheDayIsInited) {
  game::DayMissionPrefs_v1 rec;
  struct Case {
    int lastDay, done, today;
    bool isNew;
    int shownDone;
  };
  for (const Case& c : {Case{-1, 0, 100, true, 0}, Case{99, 2, 100, true, 0}, Case{100, 2, 100, false, 2},
                        Case{100, 3, 100, false, 3}}) {
    rec.LastDayInited = c.lastDay;
    rec.CountOfDone = c.done;
    const auto v = game::DailyButton::ViewFor(rec, c.today);
    EXPECT_EQ(v.IsNew, c.isNew) << c.lastDay;
    EXPECT_EQ(v.Done, c.shownDone) << c.lastDay;
    EXPECT_EQ(v.Total, 3);
  }
}

// A bare root state with no behaviour of its own. Its sub-states come from the scope that Open
// builds, which refers to it by the name registered in SetUp.
class MenuRoot : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<MenuRoot>&) {}
};

// Runs the map in a headless menu. A test first puts its progress into the prefs, usually with
// Won, then calls Open, which builds the tree and the world and enters the map. Close undoes Open,
// so one test can visit the menu several times with different progress, and the prefs carry over
// between the visits.
struct MapTest : game::PrefsFixture {
  std::unique_ptr<enginetest::HeadlessWorld> world;
  // Points into the world and does not own the object, so Close clears it together with the world.
  MenuRoot* root = nullptr;
  core::LangConverter::Func savedLang;

  void SetUp() override {
    PrefsFixture::SetUp();
    game::RegisterAll();
    // A function static lasts for the whole test program, so the root type is registered once
    // while SetUp runs for each test.
    static bool registered = false;
    if (!registered) {
      registered = true;
      core::RegisterGist<MenuRoot>("MenuRoot");
    }
    // The old function is kept before it is replaced, because TearDown puts it back for the tests
    // that follow.
    savedLang = core::LangConverter::LocalizeFunc();
    // Texts come out as their own keys, so the expectations below do not depend on a language
    // book.
    core::LangConverter::LocalizeFunc() = [](const std::string& key) { return key; };
  }
  // The menu with the map; with `armory` also the armory's cover and screen (bare templates).
  void Open(bool armory = false) {
    std::map<std::string, core::GistBranch> scopes;
    std::vector<core::GistBranch> states = {
        core::State("MissionMapGist", {core::Addon("MissionBriefDialogGist")}), core::Addon("MsgGist"),
        core::Addon("EnergyDialogGist"), core::Addon("TopPanelGist"), core::Addon("BottomPanelGist")};
    // This is a copy, so the armory paths added below do not reach the game's own template map.
    auto paths = game::GistTemplateMap::Map();
    if (armory) {
      for (const char* t : {"LoadingWeaponGist", "AmmunitionSelectGist"}) {
        states.push_back(core::State(t));
        paths[t] = std::string("Test/Map/") + t;
        engine::Templates::RegisterTemplate(
            paths[t],
            nlohmann::json{{"name", t}, {"components", {{{"type", t}}}}, {"children", {{{"name", "Root"}}}}});
      }
    }
    scopes.emplace("Menu", core::State("MenuRoot", states));
    // The tree has to be current before the world adds the root and before the game state is set
    // on it.
    core::GistTree::SetCurrent(std::make_shared<core::GistTree>(paths, scopes));
    // The callback stores the root while the world is being built, so it can be used as soon as
    // the world exists.
    world = std::make_unique<enginetest::HeadlessWorld>(
        [this](engine::Scene& scene) { root = maptest::AddScreensOnCanvas<MenuRoot>(scene); });
    core::GistTree::Current()->SetGameState("Menu");
    root->SwitchSubState(Map());
    Frames(2);
  }
  // Returns early without a world, so TearDown may call it after a test has already closed the
  // menu itself. The map is deactivated while its world is still alive, and the tree is released
  // after the objects that belong to it.
  void Close() {
    if (!world) return;
    if (Map()) Map()->Deactivate();
    world.reset();
    root = nullptr;
    core::GistTree::SetCurrent(nullptr);
  }
  // Undoes SetUp in reverse: the menu goes first, then the text function, then the prefs
  // underneath.
  void TearDown() override {
    Close();
    core::LangConverter::LocalizeFunc() = savedLang;
    PrefsFixture::TearDown();
  }
  // Layout is brought up to date before each frame, so the code that runs in the frame reads
  // current sizes and positions.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Canvas::ForceUpdateCanvases();
      world->Frames(1);
    }
  }
  // Prefers the map that already exists; without one it asks the root, which makes it. The
  // operator with the omitted middle is a compiler extension that evaluates its left side once and
  // keeps it when it is not null.
  game::MissionMapGist* Map() {
    return static_cast<game::MissionMapGist*>(core::BaseGist::GetInstancedGist("MissionMapGist"))
               ?: (root ? root->Gist<game::MissionMapGist>() : nullptr);
  }
  // Looks the briefing up without making it, so the result is null until one has been opened.
  // BriefShown relies on that.
  game::MissionBriefDialogGist* Brief() {
    return static_cast<game::MissionBriefDialogGist*>(
        core::BaseGist::GetInstancedGist("MissionBriefDialogGist"));
  }
  bool BriefShown() { return Brief() && Brief()->IsActivated(); }
  game::MissionsButtonsSpawner& Spawner() { return *Map()->Spawner(); }
  // Sets the last mission won and the last one whose card was seen open. With viewed equal to done
  // the next card still has its flip ahead, and with done + 1 the flip is over. Call it before
  // Open, since the map takes up this state when it is entered.
  static void Won(int done, int viewed) {
    game::Prefs::Mission->LastMissionIndexDone = done;
    game::Prefs::Mission->LastMissionViewed = viewed;
    game::Prefs::Save(*game::Prefs::Mission);
  }
};

TEST_F(MapTest, HeaderTextsAndTierOnTheMap) {
  game::Prefs::Mission->PerfectRunMissionsDone = {2, 5};
  game::Prefs::Mission->SideMissionsDone = {7};
  Won(10, 11);
  Open();
  // 10 won missions plus 2 perfect runs and 1 side mission make 13 stars, out of 3 * 10.
  EXPECT_EQ(Map()->StarsScore.Get(), "StarsDone 13/30");
  EXPECT_EQ(Map()->MissionsDone.Get(), "MissionsDone 10/100");
  EXPECT_EQ(Map()->Tier.Get(), "TIER1");
  // The progress of 0.06125 plus the extra hundredth.
  EXPECT_NEAR(Map()->ProgressCircle->fillAmount, 0.07125f, 1e-5);
  // The menu's bottom panel leads to the main menu, the bestiary and the armory.
  auto* panel = dynamic_cast<game::BottomPanelGist*>(core::BaseGist::GetInstancedGist("BottomPanelGist"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsActivated());
  EXPECT_EQ(panel->_btnLText.Get(), "MAINMENU");
  EXPECT_EQ(panel->_btnMText.Get(), "BESTIARIUM");
  EXPECT_EQ(panel->_btnRText.Get(), "WEAPON");
  // The briefing hides the panels while it is open.
  Spawner().CardOf(11)->HandlerShowStartDialog();
  EXPECT_FALSE(panel->IsActivated());
  Brief()->HandleClose();
  EXPECT_TRUE(panel->IsActivated());
}

TEST_F(MapTest, AFinishedCampaignOpensTheMapWithoutFog) {
  struct Case {
    int done;
    bool fog;
  };
  for (const Case& c : {Case{0, true}, Case{84, true}, Case{85, false}, Case{100, false}}) {
    // The next mission counts as viewed, so no flip or scroll runs while the fog is checked.
    Won(c.done, c.done + 1);
    Open();
    ASSERT_NE(Map(), nullptr);
    engine::RectTransform* fog = Map()->_warFog.Get();
    EXPECT_EQ(fog->gameObject().activeSelf(), c.fog) << c.done;
    if (c.fog) {
      // SpotPosition is zero-based, so this is the spot of mission done + 1, the same 300 unit
      // rule as in FogLeftEdge.
      EXPECT_FLOAT_EQ(fog->offsetMin().x, Map()->SpotPosition(c.done).x + 300.0f) << c.done;
    }
    if (c.done == 100) {
      EXPECT_EQ(Map()->Tier.Get(), "TIER4");  // no extra stars: progress 0.5
    }
    Close();
  }
}

TEST_F(MapTest, CardsAppearAsTheyScrollIntoViewAndStay) {
  Won(50, 51);
  Open();
  Map()->SetPosition({0, 0});
  Frames(2);
  const float view = Map()->ViewWidth();
  // Checks one direction only: a spot in range must have a card. Cards outside the range are
  // allowed, because those made earlier stay. The limits repeat those of WantsCard, and CardOf
  // takes a mission number, one more than the spot index.
  auto check = [&](float scroll) {
    for (int i = 0; i < Map()->SpotCount(); ++i) {
      const float x = Map()->SpotPosition(i).x;
      const bool near = scroll + x >= -1400 && scroll + x <= view + 320;
      if (near || i == 50 || i == 51) {
        EXPECT_NE(Spawner().CardOf(i + 1), nullptr) << i << " at " << scroll;
      }
    }
  };
  check(0);
  const int first = Spawner().CardCount();
  EXPECT_LT(first, 20);  // far spots have no card yet
  EXPECT_EQ(Spawner().CardOf(90), nullptr);
  // A move smaller than the rescan distance does nothing.
  Map()->SetPosition({-9, 0});
  Frames(1);
  EXPECT_EQ(Spawner().CardCount(), first);
  // This move is far beyond the rescan distance, so a single frame has to bring the new cards.
  Map()->SetPosition({-6000, 0});
  Frames(1);
  check(-6000);
  check(0);  // the earlier cards are kept
  EXPECT_GT(Spawner().CardCount(), first);
  // The current mission's card and the next one's exist wherever the map is.
  ASSERT_NE(Spawner().CardOf(51), nullptr);
  ASSERT_NE(Spawner().CardOf(52), nullptr);
  EXPECT_TRUE(Spawner().CardOf(51)->IsCurrent.Get());
  EXPECT_TRUE(Spawner().CardOf(51)->Unlocked.Get());
  EXPECT_FALSE(Spawner().CardOf(52)->Unlocked.Get());
  // A won mission's card promises a fifth of its reward.
  EXPECT_TRUE(Spawner().CardOf(6)->Unlocked.Get());
  EXPECT_EQ(Spawner().CardOf(6)->Reward.Get(), game::Books::Mission()[6].Mission.MainTask().Reward / 5);
  EXPECT_EQ(Spawner().CardOf(51)->Reward.Get(), game::Books::Mission()[51].Mission.MainTask().Reward);
  // Mission 3 has a name key, which stays untranslated here, while mission 30 is shown by its
  // number.
  EXPECT_EQ(Spawner().CardOf(3)->Name.Get(), "Tutor3Name");
  ASSERT_NE(Spawner().CardOf(30), nullptr);
  EXPECT_EQ(Spawner().CardOf(30)->Name.Get(), "30");
}

// Mission 1 has no predecessor to scroll from, so it flips in place. Mission 3 starts on mission
// 2, scrolls over, flips and then opens its briefing.
TEST_F(MapTest, TheNextMissionFlipsOpenOnceAndOpensItsBriefing) {
  struct Case {
    int index;
    bool scrolls;
  };
  for (const Case& c : {Case{1, false}, Case{3, true}}) {
    Won(c.index - 1, c.index - 1);
    Open();
    game::MissionCardContext* card = Spawner().CardOf(c.index);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->Unlocked.Get()) << "the card opens with its flip";
    EXPECT_FALSE(BriefShown());
    const float view = Map()->ViewWidth(), width = Map()->_content->sizeDelta.x;
    // Both ends are clamped like the real scroll, since spots near the left edge of the map cannot
    // be centred.
    const glm::vec2 end =
        game::MapRules::ClampScroll(card->ConvertToMapPos(Map()->SpotPosition(c.index - 1)), view, width);
    const glm::vec2 from = game::MapRules::ClampScroll(
        card->ConvertToMapPos(Map()->SpotPosition(c.scrolls ? c.index - 2 : c.index - 1)), view, width);
    // Half a second on the previous mission, then the scroll.
    Frames(20);
    EXPECT_NEAR(Map()->GetPosition().x, from.x, 1.0f);
    bool sawMiddle = false, opened = false;
    // Steps frame by frame until the briefing shows, with 240 frames as the limit so that a flip
    // that does not finish fails the test instead of hanging it.
    for (int f = 0; f < 240 && !opened; ++f) {
      Frames(1);
      const float x = Map()->GetPosition().x;
      // More than one unit away from both ends counts as being on the way, which tells a gradual
      // scroll from a jump.
      if (std::abs(x - from.x) > 1 && std::abs(x - end.x) > 1) sawMiddle = true;
      opened = BriefShown();
    }
    EXPECT_TRUE(opened) << c.index;
    // If clamping brings both ends to the same place there is nothing to scroll, and no middle
    // position is expected.
    EXPECT_EQ(sawMiddle, c.scrolls && from.x != end.x) << c.index;
    EXPECT_TRUE(card->Unlocked.Get());
    EXPECT_EQ(Brief()->Index(), c.index);
    Frames(60);
    EXPECT_EQ(game::Prefs::Mission->LastMissionViewed, c.index);
    EXPECT_FLOAT_EQ(game::Prefs::UserFlags->MapPositionX, Map()->GetPosition().x);
    Brief()->HandleClose();
    Close();
    // Coming back: no second flip, the card is open at once.
    Open();
    card = Spawner().CardOf(c.index);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Unlocked.Get());
    // Leaves plenty of frames in which a delayed second flip or briefing would show.
    Frames(200);
    EXPECT_FALSE(card->UnlockAnimationStarted());
    EXPECT_FALSE(BriefShown());
    Close();
  }
}

// Won(11, 11) would normally leave mission 12 waiting for its flip. With a tutorial due, the card
// is open as soon as the map is, and the mission is stored as viewed without the animation.
TEST_F(MapTest, APendingMenuTutorialStillLeavesTheCurrentCardOpen) {
  game::Prefs::UserFlags->BestiariumTutorialCompleted = false;  // due after mission 11
  Won(11, 11);
  Open();
  game::MissionCardContext* card = Spawner().CardOf(12);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Unlocked.Get());
  EXPECT_FALSE(card->UnlockAnimationStarted());
  EXPECT_EQ(game::Prefs::Mission->LastMissionViewed, 12);
}

TEST_F(MapTest, BriefingShowsTasksStarsRewardsAndEnergy) {
  game::Prefs::Mission->PerfectRunMissionsDone = {7};
  Won(10, 11);
  Open();
  // Cards are made lazily, so the map is first centred on mission 7, spot 6. The card of mission
  // 11 does the conversion because it exists at any scroll.
  Map()->SetPosition(Spawner().CardOf(11)->ConvertToMapPos(Map()->SpotPosition(6)));
  Frames(2);
  struct Case {
    int index;
    bool main, perfect, side;
    int energy;
  };
  // Mission 7 won with a perfect run; 11 is the current one.
  for (const Case& c : {Case{7, true, true, false, 1}, Case{11, false, false, false, 1}}) {
    game::MissionCardContext* card = Spawner().CardOf(c.index);
    ASSERT_NE(card, nullptr) << c.index;
    card->HandlerShowStartDialog();
    ASSERT_TRUE(BriefShown());
    auto* b = Brief();
    const auto& params = game::Books::Mission()[c.index].Mission;
    EXPECT_EQ(b->_missionName.Get(), "MISSION " + std::to_string(c.index));
    EXPECT_EQ(b->_missionDesc.Get(),
              core::TextCase::ToUpper(game::MissionTexts::GetShort(params, true, true)));
    EXPECT_EQ(b->_perfectDesc.Get(), "PERFECTRUN");
    EXPECT_EQ(b->_sideDesc.Get(), core::TextCase::ToUpper(game::MissionTexts::GetShort(params, true, false)));
    EXPECT_EQ(b->_brief.Get(), game::MissionTexts::GetBrief(params));
    // Skipping is offered for the current mission and not for one already won.
    EXPECT_EQ(b->_skipAvailable.Get(), c.index == 11);
    // The rewards depend on the stars already earned, so both the mission and its stars go into
    // the expected value.
    const auto rewards = game::MissionsHelper::GetMissionPotentialRewards(
        c.index, game::Prefs::Mission->GetMissionStars(c.index));
    EXPECT_EQ(b->MissionReward.Get(), rewards.Mission);
    EXPECT_EQ(b->PerfectReward.Get(), rewards.Perfect);
    EXPECT_EQ(b->EnergyCost.Get(), c.energy);
    auto* stars = b->_starsSubgist.Get();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->IsStarShown(0), c.main) << c.index;
    EXPECT_EQ(stars->IsStarShown(1), c.perfect) << c.index;
    EXPECT_EQ(stars->IsStarShown(2), c.side) << c.index;
    EXPECT_EQ(Map()->LastSelectedMission(), c.index);
    b->HandleClose();
    EXPECT_FALSE(BriefShown());
  }
  // A locked card does nothing.
  Map()->SetPosition(Spawner().CardOf(11)->ConvertToMapPos(Map()->SpotPosition(12)));
  Frames(2);
  ASSERT_NE(Spawner().CardOf(13), nullptr);
  Spawner().CardOf(13)->HandlerShowStartDialog();
  EXPECT_FALSE(BriefShown());
}

TEST_F(MapTest, ScrollPositionAndAnOpenBriefingAreKeptBetweenVisits) {
  Won(30, 31);
  Open();
  Map()->SetPosition({-2500, 0});
  Frames(2);
  ASSERT_NE(Spawner().CardOf(15), nullptr);
  Spawner().CardOf(15)->HandlerShowStartDialog();
  ASSERT_TRUE(BriefShown());
  root->DeactivateSubState();  // the menu leaves the map
  EXPECT_FALSE(BriefShown());
  EXPECT_FLOAT_EQ(game::Prefs::UserFlags->MapPositionX, -2500.0f);
  // Moves the map while it is left, so the position checked next has to come from the stored
  // value.
  Map()->SetPosition({0, 0});
  root->SwitchSubState(Map());
  EXPECT_FLOAT_EQ(Map()->GetPosition().x, -2500.0f);
  EXPECT_TRUE(BriefShown());
  EXPECT_EQ(Brief()->Index(), 15);
  Brief()->HandleClose();
  Close();
  // A new menu (after a run) starts where the player left it; a position past the map's end is kept
  // within the map.
  Open();
  EXPECT_FLOAT_EQ(Map()->GetPosition().x, -2500.0f);
  Map()->SetPosition({-1e7f, 0});
  // The map's width is not fixed here, so the clamped position is just bounded on both sides.
  EXPECT_GT(Map()->GetPosition().x, -30000.0f);
  EXPECT_LT(Map()->GetPosition().x, -2500.0f);
}

TEST_F(MapTest, GoLeadsThroughTheArmoryWithTheChosenMission) {
  // The chosen mission 3 differs from the current mission 5, which shows that the armory receives
  // the choice and not the progress.
  Won(4, 5);
  Open(/*armory=*/true);
  Spawner().CardOf(3)->HandlerShowStartDialog();
  ASSERT_TRUE(BriefShown());
  Brief()->HandleStartMission();
  EXPECT_FALSE(BriefShown());
  Frames(2);  // the cover opens the armory a frame later
  auto* armory = dynamic_cast<game::AmmunitionSelectGist*>(root->ActiveSubState());
  ASSERT_NE(armory, nullptr);
  EXPECT_TRUE(armory->BeforeMission.Get());
  EXPECT_EQ(armory->MissionIndex(), 3);
}

TEST_F(MapTest, APhoneHeldUprightGetsASpreadRoadAndAFittedBriefing) {
  Won(12, 13);
  struct Case {
    int w, h;
    bool spread;
  };
  for (const Case& c : {Case{1280, 720, false}, Case{720, 1560, true}, Case{1024, 768, false}}) {
    // The size is set before Open because the map lays itself out against the canvas when it is
    // entered.
    engine::Screen::SetSize(c.w, c.h);
    Open();
    Frames(2);
    const glm::vec2 view = Map()->_viewport->size();
    // The road's highest and lowest spots, against the template's (at 720 units it is as drawn).
    float top = 0, bottom = 0;
    for (int i = 0; i < Map()->SpotCount(); ++i) {
      top = std::max(top, Map()->SpotPosition(i).y);
      bottom = std::min(bottom, Map()->SpotPosition(i).y);
    }
    // The distance between the outermost spots tells the layouts apart: above 400 units the road
    // has been spread over the tall screen.
    EXPECT_EQ(top - bottom > 400, c.spread) << c.w << "x" << c.h << ": " << top - bottom;
    EXPECT_LT(top + 100, view.y / 2) << c.w << "x" << c.h;  // cards stay on the screen
    Spawner().CardOf(13)->HandlerShowStartDialog();
    ASSERT_TRUE(BriefShown());
    Frames(1);
    engine::RectTransform* panel = Brief()->_panel.Get();
    // The briefing is fitted by scaling, so its visible size is sizeDelta times this factor. It
    // drops below 1 just on the narrow screen.
    const float k = panel->transform().localScale().x;
    EXPECT_LE(panel->sizeDelta.x * k, view.x) << c.w << "x" << c.h;
    EXPECT_LE(panel->sizeDelta.y * k, view.y) << c.w << "x" << c.h;
    EXPECT_EQ(k < 1.0f, c.w < 1000) << c.w << "x" << c.h;
    Close();
  }
  // The size is set through a static call and not held by the world, so it is put back for later
  // tests.
  engine::Screen::SetSize(1280, 720);
}

}  // namespace
