/*
 * Connects the engine to SDL through frame hooks. At the start of a frame SDL events are fed to
 * Input and then the interface processes them; rendering draws and swaps the window; at the end
 * Input moves on and the frame rate is limited. Everything the hooks need sits in one file-wide
 * record, so one platform exists at a time. Init clears that record through Shutdown before
 * filling it, and calls Shutdown again if the window cannot be made. Headless runs install just
 * the interface and Input hooks and never start SDL.
 */
#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Display.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine::Platform {
namespace {

// Null handles mean "not opened", which lets Shutdown release a half-finished start. The engine is
// borrowed, not owned.
struct State {
  Engine* engine = nullptr;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  SDL_GameController* pad = nullptr;
  SDL_Sensor* accel = nullptr;
  // Ids returned by the engine's Add calls, kept so that Shutdown can remove the hooks.
  std::vector<int> hooks;
  std::string screenshot;
  std::string quitFailure;  // why the screenshot at quit was not written
  RunMode mode = RunMode::Headless;
  // Set as soon as SDL video has started, so SDL_Quit still runs when the window or context fails
  // later.
  bool sdlVideo = false;
  // Seconds on the steady clock. The initial 0 puts the first deadline in the past, so the first
  // frame is normally not delayed.
  double lastFrameEnd = 0;
};
State g;

// Names listed here are fixed by the game; other keys take SDL's name in lower case, so "Left
// Shift" becomes "left shift".
std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_AC_BACK:
      return "back";
    case SDLK_RETURN:
      return "return";
    case SDLK_SPACE:
      return "space";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_BACKQUOTE:
      return "`";
    default:
      break;
  }
  std::string name = SDL_GetKeyName(key);
  // SDL's names are UTF-8, and std::tolower is undefined for negative char values, hence the cast
  // to unsigned char.
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// SDL's window coordinates start at the top and count points; the game's screen coordinates start
// at the bottom and count pixels of the drawable (they differ on high-density displays).
glm::vec2 ToScreen(int x, int y) {
  int ww = 0, wh = 0;
  if (g.window) SDL_GetWindowSize(g.window, &ww, &wh);
  // With a 1280x720 window and a 2560x1440 screen both scales are 2, so (100, 50) becomes (200,
  // 1340). Without a window, or at zero size, the scale is 1.
  float sx = ww > 0 ? static_cast<float>(Screen::width()) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(Screen::height()) / wh : 1.0f;
  return {x * sx, Screen::height() - y * sy};
}

// The first controller opened stays in use; others are ignored while it is held. This also makes
// it harmless to see the same device twice, from the startup scan and from its "added" event.
void OpenPad(int index) {
  if (g.pad || !SDL_IsGameController(index)) return;
  g.pad = SDL_GameControllerOpen(index);
}

void PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats sent while a key is held are dropped, so one press gives a single down.
        if (!e.key.repeat) Input::FeedKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
        Input::FeedMouseButton(e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : 2,
                               e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::FeedMouseMove(ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window from the top left: y = 0.25 on a 720 pixel
        // high screen becomes 540 from the bottom.
        glm::vec2 p{e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
        // Finger ids start at 1 so that 0 stays the mouse.
        int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
        auto action = e.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                      : e.type == SDL_FINGERUP ? Input::PointerAction::Up
                                               : Input::PointerAction::Move;
        Input::FeedPointer(id, p, action);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // In this event `which` is a device index, as OpenPad needs, not an instance id.
        OpenPad(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        Input::FeedGamepadButton(
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
            e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // Scales the signed 16-bit value to roughly -1..1; 16384 gives about 0.5.
        Input::FeedGamepadAxis(
            SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)),
            e.caxis.value / 32767.0f);
        break;
      case SDL_SENSORUPDATE:
        if (g.accel && SDL_SensorGetInstanceID(g.accel) == e.sensor.which) {
          // SDL reports m/s^2 with the device's axes; the game wants g, flat = (0, 0, -1).
          const float* d = e.sensor.data;
          Input::FeedAcceleration(glm::vec3(-d[0], -d[1], -d[2]) / SDL_STANDARD_GRAVITY);
        }
        break;
      case SDL_WINDOWEVENT:
        // SIZE_CHANGED also arrives for resizes made by the program, unlike RESIZED. The drawable
        // size is read because Screen counts pixels, not window points.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GL_GetDrawableSize(g.window, &w, &h);
          Screen::SetSize(w, h);
        }
        break;
      default:
        break;
    }
  }
}

// Sleeps until 1/fps after the previous frame's end. At 50 fps a frame that took 12 ms sleeps for
// 8 ms. With vsync on, the buffer swap already does the waiting.
void LimitFrameRate() {
  if (g.mode != RunMode::Windowed || Display::vsync()) return;
  int fps = Display::targetFrameRate();
  if (fps <= 0) return;
  using clock = std::chrono::steady_clock;
  double now = std::chrono::duration<double>(clock::now().time_since_epoch()).count();
  double target = g.lastFrameEnd + 1.0 / fps;
  if (now < target) {
    std::this_thread::sleep_for(std::chrono::duration<double>(target - now));
    // Counting from the deadline rather than the real wake-up keeps oversleeping from adding up. A
    // late frame keeps its own time instead, so later frames do not rush to catch up.
    now = target;
  }
  g.lastFrameEnd = now;
}

// May return false with some parts already made; the caller must then run Shutdown to release
// them.
bool MakeWindow(const Options& o) {
  // SDL chooses its driver when video starts, so this has to come first. The 1 overrides a value
  // already in the environment.
  if (o.mode == RunMode::Offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Platform: SDL video could not start: ") + SDL_GetError());
    return false;
  }
  g.sdlVideo = true;
  // With no display SDL falls back to a driver that shows nothing: a window nobody sees would run
  // for ever, so windowed mode stops instead.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (o.mode == RunMode::Windowed && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
    Log::Error("Platform: no display (SDL video driver \"" + driver + "\" shows no window)");
    return false;
  }
  // These attributes must be set before the window is created, because its pixel format depends on
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (o.mode == RunMode::Windowed)
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  else
    flags |= SDL_WINDOW_HIDDEN;
  g.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                              o.height, flags);
  if (!g.window) {
    Log::Error(std::string("Platform: no window: ") + SDL_GetError());
    return false;
  }
  // A window may be resized to any shape (phone-like both ways up, tablet-like); the interface lays
  // itself out again from the new size every frame. Too small a window leaves no room for it.
  if (o.mode == RunMode::Windowed) SDL_SetWindowMinimumSize(g.window, 320, 240);
  g.gl = SDL_GL_CreateContext(g.window);
  if (!g.gl) {
    Log::Error(std::string("Platform: no OpenGL 3.3 core context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(g.window, g.gl);
  // The swap interval belongs to the current context, so it is set after MakeCurrent. The driver
  // may refuse it; reading it back lets LimitFrameRate take over when vsync is not really on.
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  Display::SetVsync(o.vsync && SDL_GL_GetSwapInterval() == 1);
  int w = o.width, h = o.height;
  if (o.mode == RunMode::Windowed) SDL_GL_GetDrawableSize(g.window, &w, &h);
  Screen::SetSize(w, h);
  Log::Info(std::string("Platform: ") + RunModeName(o.mode) + " " + std::to_string(w) + "x" +
            std::to_string(h) + ", video driver " + SDL_GetCurrentVideoDriver() + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  if (!RenderSystem::InitGL(w, h)) return false;
  RenderSystem::SetKeepFrames(!o.screenshotPath.empty());

  SDL_DisplayMode dm;
  // If the desktop mode is unknown or empty, the drawable's size stands in for the monitor's.
  if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.w > 0 && dm.h > 0)
    Screen::SetCurrentResolution({dm.w, dm.h});
  else
    Screen::SetCurrentResolution({w, h});
  if (o.mode == RunMode::Windowed) {
    // Screen gets the new size at once, without waiting for the resize event. False means the
    // window is gone or SDL refused the switch.
    Screen::fullScreenHandler = [](bool full) {
      if (!g.window || SDL_SetWindowFullscreen(g.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
      int dw = 0, dh = 0;
      SDL_GL_GetDrawableSize(g.window, &dw, &dh);
      Screen::SetSize(dw, dh);
      return true;
    };
  } else {
    // Offscreen: no monitor; the render size is the display.
    Screen::SetCurrentResolution({w, h});
    Screen::fullScreenHandler = [](bool) { return false; };
  }
  return true;
}

// Controllers and sensors are optional: if either subsystem fails to start, Init still succeeds.
void OpenDevices() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
  }
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
        g.accel = SDL_SensorOpen(i);
        // Announced only when the sensor really opened. The search ends at the first accelerometer
        // either way.
        if (g.accel) Input::SetAccelerometerAvailable(true);
        break;
      }
    }
  }
}

}  // namespace

bool Init(Engine& engine, const Options& o) {
  Shutdown();
  g.engine = &engine;
  g.mode = o.mode;
  g.screenshot = o.screenshotPath;
  // Gives headless runs a screen size too; MakeWindow later replaces it with the real one.
  Screen::SetSize(o.width, o.height);
  if (o.mode == RunMode::Headless) {
    if (!o.screenshotPath.empty())
      Log::Warning("Platform: headless runs draw nothing; no screenshot is written");
    // Input fed by bots and tests reaches the interface at the start of the next frame.
    g.hooks.push_back(engine.AddBeginFrame([] { EventSystem::Process(); }));
    g.hooks.push_back(engine.AddEndFrame([] { Input::NextFrame(); }));
    return true;
  }
  if (!MakeWindow(o)) {
    Shutdown();
    return false;
  }
  OpenDevices();
  // Polling comes first so that the interface sees this frame's input without a frame of delay.
  g.hooks.push_back(engine.AddBeginFrame([] {
    PollEvents();
    EventSystem::Process();
  }));
  g.hooks.push_back(engine.AddRender([] {
    RenderSystem::RenderFrame(Screen::width(), Screen::height());
    SDL_GL_SwapWindow(g.window);
    RenderSystem::EndFrame();
  }));
  g.hooks.push_back(engine.AddEndFrame([] {
    Input::NextFrame();
    LimitFrameRate();
  }));
  // Runs at quit and needs the GL context, so Shutdown must come later.
  g.hooks.push_back(engine.AddQuitListener([] {
    if (g.screenshot.empty()) return;
    // Cleared so that an old error from some earlier call is not reported as the reason.
    errno = 0;
    if (!RenderSystem::WriteScreenshot(g.screenshot))
      g.quitFailure = "The screenshot could not be written to " + g.screenshot +
                      (errno ? std::string(": ") + std::strerror(errno) : std::string());
  }));
  return true;
}

void Shutdown() {
  // The stored pointer is only compared until it proves to be the current engine; an engine that
  // is already gone is not touched.
  if (g.engine && Engine::Current() == g.engine)
    for (int id : g.hooks) g.engine->RemoveHook(id);
  g.hooks.clear();
  Screen::fullScreenHandler = nullptr;
  Screen::SetRenderScale(1.0f);
  // Renderer resources go while the context still exists; then devices, context and window are
  // closed, and SDL itself last.
  RenderSystem::ShutdownGL();
  RenderSystem::SetKeepFrames(false);
  if (g.pad) SDL_GameControllerClose(g.pad);
  if (g.accel) SDL_SensorClose(g.accel);
  if (g.gl) SDL_GL_DeleteContext(g.gl);
  if (g.window) SDL_DestroyWindow(g.window);
  if (g.sdlVideo) SDL_Quit();
  // Forgets the handles, so a second call finds nothing to close.
  g = State{};
}

std::string QuitFailure() { return g.quitFailure; }

// Offscreen mode's hidden window counts as well.
bool HasWindow() { return g.window != nullptr && g.gl != nullptr; }

}  // namespace engine::Platform
