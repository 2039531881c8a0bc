// Screens: lazy creation through the declared tree, activation order, history and addons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/gist/BaseGist.h"
#include "core/gist/GistTree.h"
#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

// Shared by the logging hooks, which belong to gists and have no link to the fixture. SetUp points
// it at the fixture's vector and TearDown clears it, so it is non-null just while that vector
// exists.
std::vector<std::string>* gJournal = nullptr;
// Drops the entry when no journal is set, so a hook that runs outside a test body has nothing to
// write to and does no harm.
void Note(const std::string& s) {
  if (gJournal) gJournal->push_back(s);
}

// Sits between a test gist and either StateGist or AddonGist and replaces the three activation
// hooks with journal entries such as "TPanel:First". All gists write to one journal, so a test can
// compare the order of calls across different gists and not just within one.
template <class Base>
class Logged : public Base {
 protected:
  void HandleActivate() override { Note(this->GistType() + ":Activate"); }
  void HandleFirstTimeActivate() override { Note(this->GistType() + ":First"); }
  void HandleDeactivate() override { Note(this->GistType() + ":Deactivate"); }
};

class TRoot : public Logged<core::StateGist> {
 public:
  static void Describe(engine::meta::Members<TRoot>&) {}
};
class TOverlay : public Logged<core::AddonGist> {
 public:
  static void Describe(engine::meta::Members<TOverlay>&) {}
};
class TPanel : public Logged<core::AddonGist> {
 public:
  static void Describe(engine::meta::Members<TPanel>&) {}
};
class TStateA : public Logged<core::StateGist> {
 public:
  static void Describe(engine::meta::Members<TStateA>&) {}

 protected:
  // The order of this list matters: the switching test expects the panel before the overlay both
  // when the state is shown and when it is left, and both of them before the state's own hook.
  AddonSequence GetShowAddons() override { return {AddonOf<TPanel>(), AddonOf<TOverlay>()}; }
};
class TStateB : public Logged<core::StateGist> {
 public:
  static void Describe(engine::meta::Members<TStateB>&) {}
};
class TStateC : public Logged<core::StateGist> {
 public:
  static void Describe(engine::meta::Members<TStateC>&) {}
};
class TDeep : public Logged<core::StateGist> {
 public:
  static void Describe(engine::meta::Members<TDeep>&) {}
};
class TOther : public Logged<core::StateGist> {
 public:
  static void Describe(engine::meta::Members<TOther>&) {}
};

void RegisterTypes() {
  // SetUp runs before each test, while the gist types and templates are registered once for the
  // whole process. The flag turns the later calls into no-ops.
  static bool done = false;
  if (done) return;
  done = true;
  core::RegisterGist<TRoot>("TRoot");
  core::RegisterGist<TOverlay>("TOverlay");
  core::RegisterGist<TPanel>("TPanel");
  core::RegisterGist<TStateA>("TStateA");
  core::RegisterGist<TStateB>("TStateB");
  core::RegisterGist<TStateC>("TStateC");
  core::RegisterGist<TDeep>("TDeep");
  core::RegisterGist<TOther>("TOther");
  // TRoot is left out because SetUp adds it to a scene object directly instead of creating it from
  // a template. Each template carries one component, whose type is the template's own name, and
  // one child called "Root".
  for (const char* t : {"TOverlay", "TPanel", "TStateA", "TStateB", "TStateC", "TDeep", "TOther"})
    engine::Templates::RegisterTemplate(std::string("Test/Gists/") + t,
                                        nlohmann::json{
                                            {"name", t},
                                            {"components", {{{"type", t}}}},
                                            {"children", {{{"name", "Root"}}}},
                                        });
  // A template that exists but has no components, so an instance of it carries no gist. The path
  // of "TPlain" leads here.
  engine::Templates::RegisterTemplate("Test/Gists/NoGist", nlohmann::json{{"name", "Plain"}});
}

struct GistFixture : ::testing::Test {
  std::vector<std::string> journal;
  std::unique_ptr<enginetest::HeadlessWorld> world;
  // Plain pointer to a component that belongs to the world's scene, so it is usable from the scene
  // callback in SetUp until TearDown resets the world.
  TRoot* root = nullptr;

  // The order of the steps counts: types and templates are registered first, the tree is made
  // current before the scene callback adds TRoot, and the scope is selected last, when the root
  // already exists.
  void SetUp() override {
    RegisterTypes();
    gJournal = &journal;
    std::map<std::string, std::string> paths;
    for (const char* t : {"TOverlay", "TPanel", "TStateA", "TStateB", "TStateC", "TDeep", "TOther"})
      paths[t] = std::string("Test/Gists/") + t;
    // Two declared gists that fail in different ways: the path of TMissing names a template that
    // was not registered, while TPlain has a template without a gist component.
    paths["TMissing"] = "Test/Gists/NoSuchTemplate";
    paths["TPlain"] = "Test/Gists/NoGist";
    std::map<std::string, core::GistBranch> scopes;
    // TDeep hangs below TStateB and the other entries directly below TRoot. TOther appears just in
    // the "Other" scope, which lets a test ask for a gist that is registered and has a template
    // but is not declared in the current scope.
    scopes.emplace(
        "Test", core::State("TRoot", {core::State("TStateA"), core::State("TStateB", {core::State("TDeep")}),
                                      core::State("TStateC"), core::Addon("TPanel"), core::Addon("TOverlay"),
                                      core::State("TMissing"), core::State("TPlain")}));
    scopes.emplace("Other", core::State("TRoot", {core::State("TOther")}));
    core::GistTree::SetCurrent(std::make_shared<core::GistTree>(paths, scopes));
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene& scene) {
      auto* go = engine::GameObject::Create("SceneGist", &scene);
      root = go->AddComponent<TRoot>();
    });
    core::GistTree::Current()->SetGameState("Test");
  }
  // The world goes first, while the tree and the journal are still in place, so hooks that run
  // during its destruction still find both. Clearing the pointer before the fixture's vector dies
  // keeps it from dangling into the next test.
  void TearDown() override {
    world.reset();
    core::GistTree::SetCurrent(nullptr);
    gJournal = nullptr;
  }
};

// The first request creates the gist and the second returns the same pointer. Creation links and
// initialises it but leaves its UI root inactive, which the "[hide]" suffix of the name reflects.
// The child count of one rules out a duplicate that was created and then ignored.
TEST_F(GistFixture, AskingTwiceGivesOneHiddenInstanceUnderItsParent) {
  auto* a = root->Gist<TStateA>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(root->Gist<TStateA>(), a);
  EXPECT_EQ(a->transform().parent(), &root->transform());
  EXPECT_TRUE(a->IsInited());
  EXPECT_TRUE(a->UILinked());
  EXPECT_FALSE(a->UIRoot()->activeSelf());
  EXPECT_EQ(a->GetName(), "TStateA[hide]");
  EXPECT_EQ(root->transform().children().size(), 1u);
}

// Asking the root for TDeep has to produce TStateB on the way, since the tree declares TDeep below
// it. GetInstancedGist looks up existing instances, so finding TStateB shows that the request
// created it. Neither gist becomes visible: being created as an ancestor is not the same as being
// activated.
TEST_F(GistFixture, DeepGistCreatesItsMissingAncestorsFirst) {
  auto* deep = root->Gist<TDeep>();
  ASSERT_NE(deep, nullptr);
  auto* b = core::BaseGist::GetInstancedGist("TStateB");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(deep->Parent(), b);
  EXPECT_EQ(b->Parent(), root);
  EXPECT_FALSE(b->UIRoot()->activeSelf());
  EXPECT_FALSE(deep->UIRoot()->activeSelf());
}

// Showing a state runs its addons in list order and then the state itself, with First directly
// after the first Activate of each gist. Leaving runs the Deactivate hooks in the same order,
// addons before state, and all of them come before the new state's Activate.
TEST_F(GistFixture, SwitchingStatesDeactivatesTheOldBeforeActivatingTheNew) {
  root->SwitchSubState<TStateA>();
  EXPECT_EQ(journal, (std::vector<std::string>{"TPanel:Activate", "TPanel:First", "TOverlay:Activate",
                                               "TOverlay:First", "TStateA:Activate", "TStateA:First"}));
  journal.clear();
  root->SwitchSubState<TStateB>();
  EXPECT_EQ(journal, (std::vector<std::string>{"TPanel:Deactivate", "TOverlay:Deactivate",
                                               "TStateA:Deactivate", "TStateB:Activate", "TStateB:First"}));
  EXPECT_EQ(root->ActiveSubState(), root->Gist<TStateB>());
  EXPECT_FALSE(root->Gist<TStateA>()->IsActivated());
  EXPECT_TRUE(root->Gist<TStateB>()->UIRoot()->activeSelf());
  journal.clear();
  root->SwitchSubState<TStateB>();  // already active: nothing at all
  EXPECT_TRUE(journal.empty());
  // The repeated switch to TStateB added no entry, so the history is A, B.
  EXPECT_EQ(root->SubStatesHistory().size(), 2u);
}

// Unlike a switch to the state that is already active, showing a shown addon runs Activate again,
// and hiding a hidden one runs Deactivate again. Hooks of addons must therefore tolerate repeats;
// First still runs once.
TEST_F(GistFixture, AddonsRunTheirHooksAgainWhenShownOrHiddenAgain) {
  root->ActivateAddon<TOverlay>();
  root->ActivateAddon<TOverlay>();
  root->DeactivateAddon<TOverlay>();
  root->DeactivateAddon<TOverlay>();
  EXPECT_EQ(journal, (std::vector<std::string>{"TOverlay:Activate", "TOverlay:First", "TOverlay:Activate",
                                               "TOverlay:Deactivate", "TOverlay:Deactivate"}));
  // A gist with no addons shows and hides nothing besides itself.
  journal.clear();
  root->SwitchSubState<TStateC>();
  root->SwitchSubState<TStateB>();
  EXPECT_EQ(journal, (std::vector<std::string>{"TStateC:Activate", "TStateC:First", "TStateC:Deactivate",
                                               "TStateB:Activate", "TStateB:First"}));
}

// A step back cuts entries off the end of the history and activates the one that is then last,
// without adding an entry. From A B C, one step leaves A B. From A B C A, two steps leave A B
// again. A step count beyond the history changes neither the state nor the list.
TEST_F(GistFixture, BackStateStepsThroughTheHistory) {
  root->SwitchSubState<TStateA>();
  root->SwitchSubState<TStateB>();
  root->SwitchSubState<TStateC>();
  root->BackState(5);  // further than the history: nothing
  EXPECT_EQ(root->ActiveSubState(), root->Gist<TStateC>());
  root->BackState(1);
  EXPECT_EQ(root->ActiveSubState(), root->Gist<TStateB>());
  ASSERT_EQ(root->SubStatesHistory().size(), 2u);
  root->SwitchSubState<TStateC>();
  root->SwitchSubState<TStateA>();  // A B C A
  root->BackState(2);
  EXPECT_EQ(root->ActiveSubState(), root->Gist<TStateB>());
  EXPECT_EQ(root->SubStatesHistory().size(), 2u);
}

TEST_F(GistFixture, HistoryKeepsTheLatest200Entries) {
  auto* a = root->Gist<TStateA>();
  auto* b = root->Gist<TStateB>();
  root->SwitchSubState<TStateC>();  // the oldest entry, dropped below
  // Alternating the two states is necessary because switching to the active state adds no entry.
  // With C that makes 201 entries for 200 places, so C falls out and the front is A, chosen at i =
  // 0. The cast gives both branches of the conditional a common type, as TStateA and TStateB are
  // unrelated classes.
  for (int i = 0; i < 200; ++i) root->SwitchSubState(i % 2 ? static_cast<core::StateGist*>(b) : a);
  ASSERT_EQ(root->SubStatesHistory().size(), 200u);
  EXPECT_EQ(root->SubStatesHistory().front().Get(), a);
  // 199 steps back from the last of 200 entries, index 199, lands on index 0, the furthest that
  // the history reaches.
  root->BackState(199);
  EXPECT_EQ(root->ActiveSubState(), a);  // never C
}

TEST_F(GistFixture, UndeclaredOrUnattachedGistsLogAndChangeNothing) {
  root->SwitchSubState<TStateA>();
  std::vector<std::string> errors;
  // Keeps messages of level Error alone, so that other log output can't shift the positions
  // checked below.
  const int sink = engine::Log::AddListener([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  // The refused switch leaves TStateA active and adds nothing to the history, so a wrong type
  // costs a log entry and not the current screen.
  root->SwitchSubState<TOther>();  // declared in another scope only
  EXPECT_EQ(root->ActiveSubState(), root->Gist<TStateA>());
  EXPECT_EQ(root->SubStatesHistory().size(), 1u);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "Not registred TOther in state Test, parent TRoot");
  errors.clear();
  EXPECT_EQ(root->Gist("TPlain"), nullptr);
  EXPECT_EQ(root->Gist("TMissing"), nullptr);
  // Both requests return null and log the same message with their own path. Checking the first and
  // last entry with a minimum count leaves room for further errors logged between them.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(errors.front(), "Not attached gist. Path: Test/Gists/NoGist");
  EXPECT_EQ(errors.back(), "Not attached gist. Path: Test/Gists/NoSuchTemplate");
  engine::Log::RemoveListener(sink);
}

// Once TStateA is destroyed, the lookup by name and ActiveSubState both give null. The next switch
// then behaves as if no state had been active: neither TStateA nor the addons shown with it get a
// Deactivate entry.
TEST_F(GistFixture, DestroyedGistsAreNeverReturnedOrCalled) {
  auto* a = root->Gist<TStateA>();
  root->SwitchSubState(a);
  engine::Destroy(&a->gameObject());
  world->Frames(1);
  EXPECT_EQ(core::BaseGist::GetInstancedGist("TStateA"), nullptr);
  EXPECT_EQ(root->ActiveSubState(), nullptr);
  journal.clear();
  root->SwitchSubState<TStateB>();  // the destroyed A is not deactivated
  EXPECT_EQ(journal, (std::vector<std::string>{"TStateB:Activate", "TStateB:First"}));
  // A new scene selection starts a new list with only the root.
  core::GistTree::Current()->SetGameState("Other");
  // TStateB was not destroyed here, yet the lookup no longer finds it after the scope changed. The
  // root is still found under its name.
  EXPECT_EQ(core::BaseGist::GetInstancedGist("TStateB"), nullptr);
  EXPECT_EQ(core::BaseGist::GetInstancedGist("TRoot"), root);
}

}  // namespace
