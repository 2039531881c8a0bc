/*
 * Drives the engine through the platform layer, headless with input fed by hand and offscreen with
 * real OpenGL frames, and checks what comes out. The tests that need a scene register a builder
 * for it, make an Engine whose config names it, call Platform::Init, step frames and finish with
 * Platform::Shutdown. Pixels are read back either from the PNG, which exists only after Shutdown,
 * or from the renderer, which is asked before Shutdown. Input and screen size are reached through
 * static calls, so their state is shared by the whole process.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

namespace {

// An offscreen run of `frames` frames of `scene` in a 320x200 window.
engine::EngineConfig OffscreenConfig(const char* scene, int frames) {
  engine::EngineConfig cfg;
  cfg.mode = engine::RunMode::Offscreen;
  cfg.firstScene = scene;
  cfg.maxFrames = frames;
  return cfg;
}
// The run mode is given twice, here for the platform and in OffscreenConfig for the engine, and
// the offscreen tests pass both.
engine::Platform::Options OffscreenOptions(std::string screenshotPath = {}) {
  engine::Platform::Options o;
  o.mode = engine::RunMode::Offscreen;
  o.width = 320;
  o.height = 200;
  o.screenshotPath = std::move(screenshotPath);
  return o;
}

TEST(Platform, HeadlessMakesNoWindowButKeepsTheScreenSize) {
  engine::Engine e({});
  engine::Platform::Options o;
  o.width = 640;
  o.height = 480;
  ASSERT_TRUE(engine::Platform::Init(e, o));
  EXPECT_FALSE(engine::Platform::HasWindow());
  EXPECT_EQ(engine::Screen::width(), 640);
  EXPECT_EQ(engine::Screen::height(), 480);
  engine::Platform::Shutdown();
}

// Renders a few frames with SDL's offscreen driver and checks the PNG written at quit.
TEST(Platform, OffscreenWritesTheLastFrameAtQuit) {
  // One file per process: test runs may overlap.
  auto path =
      std::filesystem::temp_directory_path() / ("dl_platform_shot_" + std::to_string(::getpid()) + ".png");
  // A leftover from an earlier process with the same id would let the test pass without a new file
  // being written.
  std::filesystem::remove(path);
  engine::SceneManager::RegisterBuilder("PlatformTestScene", [](engine::Scene& s) {
    s.clearColor = {1.0f, 0.0f, 0.0f, 1.0f};
  });
  engine::Engine e(OffscreenConfig("PlatformTestScene", 3));
  if (!engine::Platform::Init(e, OffscreenOptions(path.string()))) GTEST_SKIP() << "no offscreen OpenGL here";
  e.Run();
  engine::Platform::Shutdown();
  int w = 0, h = 0, n = 0;
  // The last argument asks stb for four channels whatever the file holds, so a pixel is four bytes
  // and px[0] and px[1] are red and green of the first one.
  unsigned char* px = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  EXPECT_GT(px[0], 240);
  EXPECT_LT(px[1], 10);
  stbi_image_free(px);
  std::filesystem::remove(path);
}

}  // namespace

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFactory.h"

namespace {

// Headless frames: input fed between frames reaches the interface at the start of the next frame,
// and "down" flags last exactly that frame.
TEST(Platform, HeadlessFramesDeliverFedInput) {
  engine::RegisterUiComponents();
  engine::Input::Reset();
  int clicks = 0;
  engine::SceneManager::RegisterBuilder("PlatformInput", [&](engine::Scene& s) {
    auto* canvas = engine::Ui::CreateCanvas("C", 0, &s);
    engine::Ui::CreateButton(canvas->transform(), "B", "B", {0.5f, 0.5f}, {0, 0}, {200, 100},
                             [&] { ++clicks; });
  });
  engine::EngineConfig cfg;
  cfg.firstScene = "PlatformInput";
  engine::Engine e(cfg);
  engine::Platform::Options o;
  o.width = 1280;
  o.height = 720;
  ASSERT_TRUE(engine::Platform::Init(e, o));
  // This frame runs before any input is fed, so the button exists when the pointer goes down.
  e.Frame();
  engine::Input::FeedKey("space", true);
  // The point is half of 1280x720, which is where the anchor (0.5, 0.5) puts the button.
  engine::Input::FeedPointer(1, {640, 360}, engine::Input::PointerAction::Down);
  e.Frame();
  EXPECT_FALSE(engine::Input::GetKeyDown("space"));  // the frame that saw it has ended
  EXPECT_TRUE(engine::Input::GetKey("space"));
  // Press and release are fed in separate frames, and the click is counted once the release has
  // been handled.
  engine::Input::FeedPointer(1, {640, 360}, engine::Input::PointerAction::Up);
  e.Frame();
  EXPECT_EQ(clicks, 1);
  engine::Platform::Shutdown();
  // The space key is still held here, and without the reset it would stay down for later tests.
  engine::Input::Reset();
}

}  // namespace

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/ui/Image.h"

namespace {

// GPU copies of shared meshes and the font atlas are made again under a second context.
TEST(Platform, ASecondContextDrawsSharedMeshesAndImagesAgain) {
  engine::RegisterUiComponents();
  engine::SceneManager::RegisterBuilder("TwoContexts", [](engine::Scene& s) {
    s.clearColor = {0, 0, 0, 1};
    auto* cam = engine::GameObject::Create("Cam", &s);
    cam->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 0, 1};
    cam->transform().SetPosition({0, 0, -3});
    auto* box = engine::GameObject::Create("Box", &s);
    auto unlit = std::make_shared<engine::Material>(glm::vec4(0, 1, 0, 1));
    // The scene has no light, so the box must show its own green.
    unlit->lit = false;
    engine::MeshBuilders::AddPart(*box, "Part", "Box", {2, 2, 2}, {0, 0, 0}, unlit);
    auto* canvas = engine::Ui::CreateCanvas("C", 0, &s);
    auto* r = engine::Ui::CreateRect(canvas->transform(), "Corner", {0, 0}, {0, 0}, {40, 40});
    // With this pivot the rectangle grows right and up from the screen corner instead of lying
    // partly outside it.
    r->pivot = {0, 0};
    engine::Ui::AddImage(*r, {1, 0, 0, 1});
  });
  // Each run has its own engine and context, while cached meshes outlive the first.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    engine::Engine e(OffscreenConfig("TwoContexts", 2));
    if (!engine::Platform::Init(e, OffscreenOptions())) GTEST_SKIP() << "no offscreen OpenGL here";
    engine::RenderSystem::SetKeepFrames(true);
    e.Run();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::RenderSystem::ReadLastFrame(px, w, h));
    engine::Platform::Shutdown();
    // Four bytes a pixel, rows from the top: in a 320x200 frame (5, 195) starts at (195 * 320 + 5)
    // * 4 = 249620.
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
    EXPECT_GT(at(w / 2, h / 2)[1], 200) << "the box in the middle";
    EXPECT_GT(at(5, h - 5)[0], 200) << "the image in the bottom-left corner";
  }
}

}  // namespace
