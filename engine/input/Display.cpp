/*
 * Holds two process-wide display settings; any rate of zero or below is stored as -1, so 0 and -30
 * read back alike.
 */
#include "engine/input/Display.h"

namespace engine {
namespace {
int g_targetFps = 60;
bool g_vsync = false;
}  // namespace

int Display::targetFrameRate() { return g_targetFps; }
void Display::SetTargetFrameRate(int fps) { g_targetFps = fps <= 0 ? -1 : fps; }
bool Display::vsync() { return g_vsync; }
void Display::SetVsync(bool on) { g_vsync = on; }

}  // namespace engine
