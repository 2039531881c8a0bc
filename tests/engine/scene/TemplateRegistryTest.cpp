// In-memory templates (Templates::RegisterTemplate) and the names objects get from templates
// (Templates::NameOf), which the object pools match by.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace {

using nlohmann::json;

// No frame is run: a constructed engine is enough to register templates and to instantiate them.
TEST(TemplateRegistry, RegisteredTemplatesInstantiateAndSurviveClearCache) {
  engine::Engine eng(engine::EngineConfig{});
  engine::Templates::RegisterTemplate("Test/Registry/Crate",
                                      json{{"name", "Crate"}, {"position", {1, 2, 3}}});
  EXPECT_TRUE(engine::Templates::Exists("Test/Registry/Crate"));
  // ClearCache must leave registered templates in place, or the Instantiate below would find
  // nothing.
  engine::Templates::ClearCache();
  engine::GameObject* go = engine::Templates::Instantiate("Test/Registry/Crate");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Crate");
  EXPECT_EQ(go->transform().position(), glm::vec3(1, 2, 3));

  // Registering again replaces the description.
  engine::Templates::RegisterTemplate("Test/Registry/Crate", json{{"name", "BigCrate"}});
  EXPECT_EQ(engine::Templates::Instantiate("Test/Registry/Crate")->name(), "BigCrate");
}

// The two must agree because pools look objects up by the name that NameOf predicts without
// building anything.
TEST(TemplateRegistry, NameOfMatchesTheNameInstantiateGives) {
  engine::Engine eng(engine::EngineConfig{});
  engine::Templates::RegisterTemplate("Test/Registry/Named", json{{"name", "Zombie"}});
  engine::Templates::RegisterTemplate("Test/Registry/Unnamed", json{{"tag", "x"}});
  // Three sources of a name are tried in order: the template's own "name", then the one its nested
  // template declares, then the last part of its own path. NestedUnnamed therefore becomes
  // "NestedUnnamed" and not "Unnamed", since a name taken from a path is not inherited.
  engine::Templates::RegisterTemplate("Test/Registry/Nested", json{{"template", "Test/Registry/Named"}});
  engine::Templates::RegisterTemplate("Test/Registry/NestedRenamed",
                                      json{{"template", "Test/Registry/Named"}, {"name", "Boss"}});
  engine::Templates::RegisterTemplate("Test/Registry/NestedUnnamed",
                                      json{{"template", "Test/Registry/Unnamed"}});
  struct Case {
    const char* path;
    const char* name;
  };
  for (const Case& c : {Case{"Test/Registry/Named", "Zombie"}, Case{"Test/Registry/Unnamed", "Unnamed"},
                        Case{"Test/Registry/Nested", "Zombie"}, Case{"Test/Registry/NestedRenamed", "Boss"},
                        Case{"Test/Registry/NestedUnnamed", "NestedUnnamed"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(engine::Templates::NameOf(c.path), c.name);
    EXPECT_EQ(engine::Templates::Instantiate(c.path)->name(), c.name);
  }
  // Nothing is registered under this path, yet NameOf still answers with its last part.
  EXPECT_EQ(engine::Templates::NameOf("Test/Registry/Missing"), "Missing");
}

}  // namespace

namespace {

// Counts OnEnable calls, so a test can tell a component that was never enabled from one that was
// enabled and switched off again.
struct Flag : engine::Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

TEST(TemplateRegistry, AComponentSwitchedOffInTheTemplateStaysOffUntilEnabled) {
  engine::SceneManager::RegisterBuilder("TemplateFlags", [](engine::Scene&) {});
  engine::EngineConfig cfg;
  cfg.firstScene = "TemplateFlags";
  engine::Engine eng(cfg);
  // The first frame builds the scene. The object is then created active, so "enabled": false is
  // the only thing holding OnEnable back.
  eng.Frame();
  engine::Templates::RegisterComponent<Flag>("TestFlag");
  auto* go = engine::Templates::InstantiateJson(
      json::parse(R"({"components": [{"type": "TestFlag", "enabled": false}]})"), nullptr, "Test/Flags");
  ASSERT_NE(go, nullptr);
  Flag* f = go->GetComponent<Flag>();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->enabled());
  EXPECT_EQ(f->enables, 0);
  // OnEnable runs inside this call; no frame is stepped before the count is read.
  f->SetEnabled(true);
  EXPECT_EQ(f->enables, 1);
}

TEST(TemplateRegistry, ABadObjectValueIsReportedWithTheFileAndTheObjectIsBuiltWithTheDefault) {
  engine::SceneManager::RegisterBuilder("TemplateBad", [](engine::Scene&) {});
  engine::EngineConfig cfg;
  cfg.firstScene = "TemplateBad";
  engine::Engine eng(cfg);
  eng.Frame();
  engine::LogCapture log;
  engine::GameObject* go = nullptr;
  // go is declared outside because it is assigned inside the macro's own block and used after it.
  EXPECT_NO_THROW(
      go = engine::Templates::InstantiateJson(
          json::parse(R"({"name": "Bad", "position": [1, "two", 3], "children": [{"name": "Kid"}]})"),
          nullptr, "Test/Bad"));
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(log.Contains("Test/Bad: object 'Bad': 'position' must be [x, y, z]", engine::LogLevel::Error));
  // One bad element rejects the whole list: the result is (0, 0, 0), not (1, 0, 3).
  EXPECT_EQ(go->transform().localPosition(), glm::vec3(0));
  // Children are still built after the error in their parent's position.
  EXPECT_NE(go->transform().Find("Kid"), nullptr);
}

}  // namespace
