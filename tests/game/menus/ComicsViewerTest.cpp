// The comics viewer: stepping through sub-pages and pages both ways, the back control, captions,
// the panels each step shows, and a finish that runs once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/lang/LangConvertFunc.h"
#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "game/books/Books.h"
#include "game/lang/LangBookLoader.h"
#include "game/menus/ComicsPageSubgist.h"
#include "game/menus/ComicsViewerGist.h"
#include "tests/game/menus/MenuSupport.h"

namespace menutest {
namespace {

using game::ComicsViewerGist;

// A page of `steps` steps: step k shows "Panel1".."Panelk" and the balloon "BalloonK".
void RegisterPage(const std::string& path, int steps) {
  nlohmann::json subpages = nlohmann::json::array();
  nlohmann::json children = nlohmann::json::array();
  for (int k = 1; k <= steps; ++k) {
    nlohmann::json shown = nlohmann::json::array();
    for (int i = 1; i <= k; ++i) shown.push_back("Panel" + std::to_string(i));
    shown.push_back("Balloon" + std::to_string(k));
    subpages.push_back({{"LangKey", path + "S" + std::to_string(k)}, {"EnableGo", shown}});
    children.push_back({{"name", "Panel" + std::to_string(k)}});
    children.push_back({{"name", "Balloon" + std::to_string(k)}});
  }
  engine::Templates::RegisterTemplate(
      path, {{"name", "Page"},
             {"components", {{{"type", "ComicsPageSubgist"}, {"_subpages", subpages}}}},
             {"children", children}});
}

struct ComicsTest : MenuFixture {
  ComicsViewerGist* viewer = nullptr;
  int finished = 0;
  void SetUp() override {
    MenuFixture::SetUp();
    RegisterPage("Test/Comic/A", 3);
    RegisterPage("Test/Comic/B", 2);
    RegisterPage("Test/Comic/One", 1);
    StartMenu(game::EToScreen::Mission);
    viewer = Menu().Gist<ComicsViewerGist>();
    ASSERT_NE(viewer, nullptr);
  }
  void Show(std::vector<std::string> pages, bool destroy = false) {
    viewer->ShowComics(
        std::move(pages), [this] { ++finished; }, destroy);
  }
  // (page, sub-page, back available, caption)
  std::tuple<int, int, bool, std::string> At() const {
    return {viewer->PageCounter(), viewer->Page()->Subpage(), viewer->_prevAvailable.Get(),
            viewer->_comicText.Get().value_or("")};
  }
  std::vector<std::string> Visible() const {
    std::vector<std::string> out;
    for (auto* c : viewer->Page()->transform().children())
      if (c->gameObject().activeSelf()) out.push_back(c->gameObject().name());
    return out;
  }
};

TEST_F(ComicsTest, StepsForwardAndBackThroughSubpagesAndPages) {
  Show({"Test/Comic/A", "Test/Comic/B"});
  EXPECT_TRUE(viewer->IsActivated());
  using At_ = std::tuple<int, int, bool, std::string>;
  EXPECT_EQ(At(), (At_{0, 0, false, "Test/Comic/AS1"}));
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Panel1", "Balloon1"}));
  viewer->HandleNext();
  EXPECT_EQ(At(), (At_{0, 1, true, "Test/Comic/AS2"}));
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Panel1", "Panel2", "Balloon2"}))
      << "Balloon1 is not listed again";
  viewer->HandlePrev();
  EXPECT_EQ(At(), (At_{0, 0, false, "Test/Comic/AS1"}));
  viewer->HandlePrev();  // at the very first step nothing changes
  EXPECT_EQ(At(), (At_{0, 0, false, "Test/Comic/AS1"}));
  viewer->HandleNext();
  viewer->HandleNext();
  viewer->HandleNext();  // past the last step of page 1: page 2 from its first step
  EXPECT_EQ(At(), (At_{1, 0, true, "Test/Comic/BS1"}));
  viewer->HandlePrev();  // back from page 2's first step: page 1 at its last step
  EXPECT_EQ(At(), (At_{0, 2, true, "Test/Comic/AS3"}));
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Panel1", "Panel2", "Panel3", "Balloon3"}));
  world->Frames(1);  // the replaced page copies are gone; one copy lives
  EXPECT_EQ(viewer->Page()->transform().parent()->childCount(), 1);
  viewer->HandleNext();
  viewer->HandleNext();
  EXPECT_EQ(finished, 0);
  viewer->HandleNext();  // the end
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(viewer->Finished());
  EXPECT_TRUE(viewer->IsActivated()) << "kept on screen without destroyOnFinish";
  viewer->HandleNext();
  viewer->HandlePrev();
  viewer->HandleClose();
  EXPECT_EQ(finished, 1) << "input after the finish is ignored";
  EXPECT_EQ(At(), (At_{1, 1, true, "Test/Comic/BS2"}));
}

TEST_F(ComicsTest, AOnePageOneStepComicClosesOnTheFirstForwardPress) {
  Show({"Test/Comic/One"});
  EXPECT_FALSE(viewer->_prevAvailable.Get());
  viewer->HandleNext();
  EXPECT_EQ(finished, 1);
}

TEST_F(ComicsTest, TheCloseControlMidwayRunsTheFinishOnce) {
  Show({"Test/Comic/A", "Test/Comic/B"});
  viewer->HandleNext();
  viewer->HandleClose();
  viewer->HandleClose();
  EXPECT_EQ(finished, 1);
  Show({"Test/Comic/One"});  // a new comic takes input again
  viewer->HandleNext();
  EXPECT_EQ(finished, 2);
}

TEST_F(ComicsTest, DestroyedAtItsFinishTheViewerIsForgottenAndMadeAnewNextTime) {
  Show({"Test/Comic/A", "Test/Comic/One"}, true);
  viewer->HandleNext();
  viewer->HandleNext();
  viewer->HandleNext();
  viewer->HandleNext();  // closes from inside the page change: no refresh after the destruction
  EXPECT_EQ(finished, 1);
  world->Frames(1);
  EXPECT_EQ(core::BaseGist::GetInstancedGist("ComicsViewerGist"), nullptr);
  world->Frames(70);  // the delayed release of the pages runs without the viewer
  auto* again = Menu().Gist<ComicsViewerGist>();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsActivated());
}

TEST_F(ComicsTest, EveryMissionComicPageOfTheGameHasStepsWhoseCaptionsAndPanelsExist) {
  core::LangConverter::LocalizeFunc() = nullptr;
  game::LangBookLoader::Install();  // the shipped texts
  int pages = 0;
  for (int mission = 1; mission <= 100; ++mission) {
    const auto& holder = game::Books::Mission()[mission];
    for (const std::string& path : holder.ComicPages) {
      SCOPED_TRACE(path);
      ++pages;
      engine::LogCapture log;
      Show({path});
      auto* page = viewer->Page();
      ASSERT_NE(page, nullptr);
      ASSERT_GE(page->Count(), 1);
      for (int s = 0; s < page->Count(); ++s) {
        EXPECT_EQ(page->_subpages[static_cast<size_t>(s)].LangKey.rfind(
                      "Mission" + std::to_string(mission) + "ComicP", 0),
                  0u);
        EXPECT_NE(viewer->_comicText.Get(), page->_subpages[static_cast<size_t>(s)].LangKey)
            << "a caption text";
        viewer->HandleNext();
      }
      EXPECT_TRUE(viewer->Finished());
      for (auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
    }
  }
  EXPECT_GT(pages, 0);
  core::LangConvertFunc::SetBook(nullptr);
}

}  // namespace
}  // namespace menutest
