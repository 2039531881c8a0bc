// The top panel's balances running to the real ones and ending exactly, and the bottom panel's
// button configuration.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/screens/BalanceTween.h"
#include "game/menus/BottomPanelGist.h"
#include "game/menus/TopPanelGist.h"
#include "game/missions/TransactionManager.h"
#include "tests/game/menus/MenuSupport.h"

namespace menutest {
namespace {

using game::BalanceTween;

// Each run lasts one second. The loop covers 59/60 s, and the last step of 1/30 s takes the total
// to 61/60 s, so rounding in the summed float steps cannot leave the run just short of its end.
TEST(BalanceTween, RunsTowardsTheTargetAndEndsOnTheExactValue) {
  struct Case {
    std::int64_t from, to;
  };
  // 2^53 + 1 and its neighbours are not representable as doubles; the extremes test the arithmetic.
  const std::int64_t odd = (std::int64_t{1} << 53) + 1;
  // From INT64_MIN to INT64_MAX the distance is 2^64 - 1, which does not fit a signed 64-bit
  // value. The pair 7 and 7 covers a run with no distance, where RunTo must return false.
  for (const Case& c : {Case{0, 500}, Case{1200, 37}, Case{0, odd}, Case{odd, odd + 2},
                        Case{INT64_MIN, INT64_MAX}, Case{INT64_MAX, 0}, Case{7, 7}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    BalanceTween t(1.0f);
    t.Set(c.from);
    EXPECT_EQ(t.RunTo(c.to), c.from != c.to);
    std::int64_t last = c.from;
    for (int frame = 0; frame < 59; ++frame) {
      const std::int64_t v = t.Step(1.0f / 60.0f);
      // The shown value may stand still for a frame, but it must not turn back or pass the target,
      // whichever way it runs.
      if (c.to >= c.from) {
        EXPECT_GE(v, last);
        EXPECT_LE(v, c.to);
      } else {
        EXPECT_LE(v, last);
        EXPECT_GE(v, c.to);
      }
      last = v;
    }
    t.Step(1.0f / 30.0f);
    EXPECT_EQ(t.Shown(), c.to);
    EXPECT_FALSE(t.Running());
  }
}

struct PanelsTest : MenuFixture {};

TEST_F(PanelsTest, TheTopPanelsCoinsAndGemsRunForOneSecondAndEndExactly) {
  game::TransactionManager::SetCoins(1000);
  game::TransactionManager::SetGems(5);
  StartMenu(game::EToScreen::Mission);
  auto* top = Menu().Gist<game::TopPanelGist>();
  ASSERT_NE(top, nullptr);
  // Activating shows the stored balances at once, with no run from zero.
  top->Activate();
  EXPECT_EQ(top->_money.Get(), 1000);
  EXPECT_EQ(top->_gems.Get(), 5);
  const std::int64_t big = (std::int64_t{1} << 53) + 1;
  game::TransactionManager::SetCoins(big);
  game::TransactionManager::SetGems(12);
  // Half of the one-second run at 60 frames a second, so the coins must be strictly between the
  // two balances.
  world->Frames(30);
  EXPECT_GT(top->_money.Get(), 1000);
  EXPECT_LT(top->_money.Get(), big);
  game::TransactionManager::ShiftCoins(2);  // a change on the way runs on to the new balance
  // The shift starts a new full second from the value shown. 89 frames after the first change the
  // coins are still short; three more make 62 frames since the shift, past the 60 needed.
  world->Frames(59);
  EXPECT_LT(top->_money.Get(), big + 2);
  world->Frames(3);
  EXPECT_EQ(top->_money.Get(), big + 2);
  EXPECT_EQ(top->_gems.Get(), 12);
}

TEST_F(PanelsTest, TheBottomPanelShowsConfiguredButtonsUpperCasedAndHidesTheRest) {
  StartMenu(game::EToScreen::Mission);
  auto* bottom = Menu().Gist<game::BottomPanelGist>();
  ASSERT_NE(bottom, nullptr);
  std::vector<std::string> pressed;
  // The accented and Cyrillic captions need upper-casing by character, as changing only ASCII
  // letters would leave them partly or wholly in lower case.
  bottom->Clear()
      .Left("main menu", [&] { pressed.push_back("L"); })
      .Middle("año", [&] { pressed.push_back("M"); })
      .Right("миссии", [&] { pressed.push_back("R"); });
  EXPECT_EQ(bottom->_btnLText.Get(), "MAIN MENU");
  EXPECT_EQ(bottom->_btnMText.Get(), "AÑO");
  EXPECT_EQ(bottom->_btnRText.Get(), "МИССИИ");
  EXPECT_TRUE(bottom->_buttonLEnabled.Get() && bottom->_buttonMEnabled.Get() &&
              bottom->_buttonREnabled.Get());
  bottom->Middle(std::nullopt, [&] { pressed.push_back("other"); });  // no text: hidden, action kept
  EXPECT_FALSE(bottom->_buttonMEnabled.Get());
  bottom->HandlerL();
  bottom->HandlerM();
  bottom->HandlerR();
  // "M" in place of "other" proves that the call without text left the earlier action in place.
  EXPECT_EQ(pressed, (std::vector<std::string>{"L", "M", "R"}));
  bottom->Clear();
  EXPECT_FALSE(bottom->_buttonLEnabled.Get() || bottom->_buttonMEnabled.Get() ||
               bottom->_buttonREnabled.Get());
  bottom->HandlerL();
  EXPECT_EQ(pressed.size(), 3u) << "cleared actions do nothing";
  bottom->LeftAsBack();
  EXPECT_EQ(bottom->_btnLText.Get(), "BACK");
  bottom->HandlerL();
  // No frame is run after the press, so going back must change the active screen at once.
  EXPECT_EQ(ActiveState(), "WelcomeScreenGist");
}

}  // namespace
}  // namespace menutest
