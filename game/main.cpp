// The program: the game in a window, offscreen (screenshots without a display) or headless
// (simulation on a virtual clock), plus tools for people (save inspection and transfer).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/input/Screen.h"
#include "engine/meta/Calendar.h"
#include "engine/platform/Platform.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/storage/PrefStore.h"
#include "game/app/A.h"
#include "game/app/BalanceTool.h"
#include "game/app/Global.h"
#include "game/app/Registration.h"
#include "game/app/Startup.h"
#include "game/armory/AmmunitionSelectGist.h"
#include "game/books/Books.h"
#include "game/map/MissionMapGist.h"
#include "game/menus/PlayScript.h"
#include "game/player/Autopilot.h"
#include "game/player/Bot.h"
#include "game/screens/RunReport.h"
#include "game/screens/RunSceneGist.h"

namespace {

// Printed to standard output by --help and to standard error by BadOption. Nothing is parsed from
// it, so an option added to ParseOptions has to be described here by hand.
const char* kUsage =
    "Usage: dreadlane [options]\n"
    "       dreadlane save COMMAND ...  (saves: show, export, import, restore-kept; see dreadlane save "
    "--help)\n"
    "       dreadlane balance [--missions A-B] [--runs K] [--seed S] [--out FILE.csv]  (plays story\n"
    "                      missions with the bot, one headless process per run on all cores; prints\n"
    "                      a table, writes it as CSV, exits 1 when a mission is never won)\n"
    "       dreadlane check [--assets DIR]  (loads every scene, template and book under DIR, default\n"
    "                      the shipped assets; lists every error and exits 1 when there is one)\n"
    "\n"
    "Options:\n"
    "  --headless          no window and no audio device; frames run as fast as possible on a\n"
    "                      virtual clock (game and real time advance by the frame time)\n"
    "  --offscreen         render without a display (for screenshots)\n"
    "  --frames N          quit through the normal quit path after N frames\n"
    "  --frame-time S      virtual frame length in seconds (headless, offscreen; default 1/60)\n"
    "  --data-dir DIR      folder for saves, settings, logs and the cloud stand-in\n"
    "                      (default: $XDG_DATA_HOME/dreadlane or ~/.local/share/dreadlane)\n"
    "  --seed N            seed the shared random generators, for reproducible runs\n"
    "  --date DATE         the calendar's start (ISO 8601, e.g. 2026-03-01T09:00:00+00:00); it then\n"
    "                      advances with the frame clock (headless and offscreen runs do this from\n"
    "                      the wall clock's date without the option)\n"
    "  --log-level LEVEL   debug, info, warning, error or off (default info)\n"
    "  --scene NAME        open a developer scene (for example Gallery) instead of the game\n"
    "  --mission N         start story mission N (Start, Loading, Run); prints a JSON line at the end\n"
    "  --explosive KIND:N  before --mission: choose the explosive KIND (Explo3, Explo9, LightNoiseRK) and "
    "own N\n"
    "  --kit               with --mission N: bring the weapons and armour a player has bought by\n"
    "                      mission N from the rewards of the missions before it (balance runs)\n"
    "  --language LANG     en, ru or es: the interface language of this session (the setting is kept)\n"
    "  --screen NAME       the menu opens on another screen instead of the welcome screen: the\n"
    "                      mission map (map), the current mission's briefing over it (briefing), or an\n"
    "                      armory screen: armory, explosives, equipment, item (an equipment item's\n"
    "                      dialog) or upgrade (the shown weapon's upgrade offer)\n"
    "  --open SCREEN       with --mission, for screenshots: pause, message or meet opens the pause\n"
    "                      screen, a message box or a new enemy's card just after the run starts\n"
    "  --autopilot         the run steers itself (middle of the free street, leaves shelters in time)\n"
    "  --bot               the run is played by the bot (lanes with targets, fire, reloads, weapon\n"
    "                      switches, shelters, grenades), seeing only what a player sees\n"
    "  --quit-at-end       quit once the run has ended (with --mission)\n"
    "  --screenshot FILE   write a PNG of the last frame when quitting\n"
    "  --play FILE         play the game by the script FILE: taps on buttons by name, waits, keys,\n"
    "                      screenshots (see tools/new_player.play; tools/play_new_player.sh)\n"
    "  --width W --height H  window size (default 1280x720; the window can be resized)\n"
    "  --safe-area L,T,R,B  pixels at the left, top, right and bottom edges that a phone's notch or\n"
    "                      rounded corners cover: the interface keeps its controls out of them\n"
    "  --quality LEVEL     the renderer's quality level for a developer scene: low or high, drawn\n"
    "                      at the render scale of the game's Medium or Best level\n"
    "  --help              this text\n";

// The command line after parsing, before anything is applied; main hands the values on in the
// order the start needs. Some defaults lie outside what the parser accepts, so they also mean "not
// given": -1 for frames and quality, 0 for mission.
struct Options {
  engine::RunMode mode = engine::RunMode::Windowed;
  long long frames = -1;
  int quality = -1;  // the renderer's quality level for developer scenes; -1: as configured
  double frameTime = 1.0 / 60.0;
  std::string dataDir;
  // Kept apart from the seed because 0 is a valid seed: --seed 0 must still seed the generators.
  bool seeded = false;
  uint32_t seed = 0;
  std::optional<engine::meta::LocalDateTime> date;
  engine::LogLevel logLevel = engine::LogLevel::Info;
  std::string scene;
  int mission = 0;
  bool autopilot = false;
  std::string explosive;
  bool bot = false;
  bool quitAtEnd = false;
  bool kit = false;
  std::optional<core::ELanguage> language;
  std::string screen;
  std::string screenshot;
  std::string play;
  int width = 1280, height = 720;
  glm::vec4 safeInsets{0.0f};
  std::string open;
};

// Ends the process with status 2. Being noreturn, it lets callers go on as if the check had
// passed, without a return value for the failing branch.
[[noreturn]] void BadOption(const std::string& message) {
  std::fprintf(stderr, "dreadlane: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

// Reads the whole text as one number or ends the program through BadOption. from_chars ignores the
// locale and skips no blanks, so "12" passes while "12x", " 12", "+12" and an empty text are
// refused. A number too large for T sets res.ec and is refused with the same message.
template <class T>
T ParseNumber(std::string_view flag, std::string_view text) {
  T value{};
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size())
    BadOption(std::string(flag) + " needs a number, got '" + std::string(text) + "'");
  return value;
}

// Walks the arguments once from left to right, so a repeated option takes its last value. Single
// values are checked where they are read; the window size is checked after the loop.
Options ParseOptions(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t i = 0;
  // Takes the argument after the flag and moves i onto it, so the loop's own ++i then steps past
  // it. With "--frames 5" at index 0, i becomes 1 here and 2 for the next round. The next argument
  // is taken whatever it looks like, even if it starts with dashes.
  auto value = [&](const std::string& flag) -> std::string {
    if (i + 1 >= args.size()) BadOption(flag + " needs a value");
    return args[++i];
  };
  for (; i < args.size(); ++i) {
    // The reference stays on the flag while value() moves i, so the messages below can still name
    // the flag. The vector is not changed during the loop, which keeps the reference valid.
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      // Leaves at once: options before --help have been checked by now, those after it are not
      // looked at.
      std::exit(0);
    } else if (a == "--headless")
      o.mode = engine::RunMode::Headless;
    else if (a == "--offscreen")
      o.mode = engine::RunMode::Offscreen;
    else if (a == "--frames") {
      o.frames = ParseNumber<long long>(a, value(a));
      if (o.frames < 0) BadOption("--frames must not be negative");
    } else if (a == "--frame-time") {
      o.frameTime = ParseNumber<double>(a, value(a));
      // Written as a negated range because from_chars also reads "nan" as a double. Comparisons
      // with NaN are false, so this form refuses it, while "frameTime <= 0 || frameTime > 1" would
      // let it through.
      if (!(o.frameTime > 0 && o.frameTime <= 1)) BadOption("--frame-time must be in (0, 1] seconds");
    } else if (a == "--data-dir")
      o.dataDir = value(a);
    else if (a == "--seed") {
      // The generators take 32-bit seeds: a larger number is refused rather than cut short.
      const auto seed = ParseNumber<unsigned long long>(a, value(a));
      // 4294967295 is the largest seed accepted. A minus sign has already been refused, since
      // from_chars takes none for an unsigned type.
      if (seed > UINT32_MAX) BadOption("--seed must be between 0 and " + std::to_string(UINT32_MAX));
      o.seed = static_cast<uint32_t>(seed);
      o.seeded = true;
    } else if (a == "--date") {
      std::string text = value(a);
      o.date = engine::meta::LocalDateTime::ParseIso(text);
      if (!o.date) BadOption("--date needs an ISO 8601 date and time, got '" + text + "'");
    } else if (a == "--log-level") {
      std::string level = value(a);
      if (!engine::ParseLogLevel(level, o.logLevel)) BadOption("unknown log level '" + level + "'");
    } else if (a == "--scene")
      o.scene = value(a);
    else if (a == "--mission") {
      o.mission = ParseNumber<int>(a, value(a));
      if (o.mission < 1) BadOption("--mission needs a mission number from 1");
    } else if (a == "--explosive") {
      o.explosive = value(a);
    } else if (a == "--screen") {
      o.screen = value(a);
      // The armory screen names are decided by AmmunitionSelectGist::IsDevScreen; the message
      // repeats them by hand and has to follow a change there.
      if (o.screen != "map" && o.screen != "briefing" && !game::AmmunitionSelectGist::IsDevScreen(o.screen))
        BadOption("--screen needs map, briefing, armory, explosives, equipment, item or upgrade, got '" +
                  o.screen + "'");
    } else if (a == "--language") {
      const std::string lang = value(a);
      if (lang == "en")
        o.language = core::ELanguage::English;
      else if (lang == "ru")
        o.language = core::ELanguage::Russian;
      else if (lang == "es")
        o.language = core::ELanguage::Spanish;
      else
        BadOption("--language needs en, ru or es, got '" + lang + "'");
    } else if (a == "--autopilot")
      o.autopilot = true;
    else if (a == "--bot")
      o.bot = true;
    else if (a == "--kit")
      o.kit = true;
    else if (a == "--quit-at-end")
      o.quitAtEnd = true;
    else if (a == "--screenshot")
      o.screenshot = value(a);
    else if (a == "--play")
      o.play = value(a);
    else if (a == "--width")
      o.width = ParseNumber<int>(a, value(a));
    else if (a == "--height")
      o.height = ParseNumber<int>(a, value(a));
    else if (a == "--open") {
      o.open = value(a);
      if (o.open != "pause" && o.open != "message" && o.open != "meet")
        BadOption("--open needs pause, message or meet, got '" + o.open + "'");
    } else if (a == "--safe-area") {
      const std::string text = value(a);
      std::vector<float> parts;
      size_t start = 0;
      // Runs while start <= size, not <, so that a trailing comma yields one more, empty piece,
      // which ParseNumber refuses. For "0,44,0,34" the pieces start at 0, 2, 5 and 7; the last
      // finds no comma, takes the size 9 as its end, and start becomes 10, which ends the loop.
      while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        parts.push_back(
            static_cast<float>(ParseNumber<int>(a, std::string_view(text).substr(start, comma - start))));
        start = comma + 1;
      }
      // The count is tested first, because parts[0] to parts[3] may be read only when there are
      // four. ParseNumber<int> accepts a minus sign, so negative counts are caught here.
      if (parts.size() != 4 || parts[0] < 0 || parts[1] < 0 || parts[2] < 0 || parts[3] < 0)
        BadOption("--safe-area needs four pixel counts from 0, L,T,R,B, got '" + text + "'");
      o.safeInsets = {parts[0], parts[1], parts[2], parts[3]};
    } else if (a == "--quality") {
      std::string q = value(a);
      if (q != "low" && q != "high") BadOption("--quality must be low or high");
      // Makes 1 for high and 0 for low; main reads the untouched -1 as no --quality option.
      o.quality = q == "high" ? 1 : 0;
    } else
      BadOption("unknown option '" + a + "'");
  }
  // Placed after the loop so that one test covers both sizes in whatever order they were given.
  // Negative sizes, which ParseNumber<int> lets through, end here too.
  if (o.width < 64 || o.height < 64) BadOption("--width and --height must be at least 64");
  return o;
}

// Stops the start with one line on standard error and in the log.
int StartRefused(const std::string& reason) {
  engine::Log::Error(reason);
  // main returns straight after this, so the line is flushed first. The status is 1 for a start
  // that failed; main uses 2 for arguments it cannot carry out.
  engine::Log::Flush();
  return 1;
}

}  // namespace

// Runs one of the tools, or starts the game and stays until it quits. The order matters: options
// are parsed first, the data folder is ready before the log file is opened in it, registration
// comes before the scene name is checked, and the engine exists before the platform is initialised
// with it. After the run come the quit failure, the platform's shutdown, the report line and the
// last flush.
int main(int argc, char** argv) {
  // The save tool parses its own arguments.
  if (argc > 1 && std::string_view(argv[1]) == "save") return game::RunTool({argv + 2, argv + argc});
  // The tool gets the arguments after its own name; with none left the range is empty.
  if (argc > 1 && std::string_view(argv[1]) == "balance") return game::RunBalance({argv + 2, argv + argc});
  if (argc > 1 && std::string_view(argv[1]) == "check") {
    // This branch returns before the registration further down, so the check needs its own call.
    game::RegisterAll();
    return game::RunCheck({argv + 2, argv + argc});
  }
  Options o = ParseOptions(argc, argv);
  engine::Log::SetLevel(o.logLevel);
  if (o.mission > 0) {
    // A mission missing from the mission book: one clear error, nothing saved, no scene loaded.
    if (!game::Books::Mission().Contains(std::to_string(o.mission))) {
      std::fprintf(stderr, "dreadlane: the mission book has no mission %d\n", o.mission);
      return 2;
    }
    game::Startup::RequestedMission = o.mission;
    game::Startup::RequestedKit = o.kit;
    // --kit and --explosive are used only inside this block, so without --mission they have no
    // effect and KIND:N is not checked. The text can be judged only now, since the parser just
    // stored it.
    if (!o.explosive.empty() && !game::Startup::RequestExplosive(o.explosive))
      BadOption("--explosive needs KIND:N with a kind of the explosive book and N from 0, got '" +
                o.explosive + "'");
  }
  // Has to come before EnsureDataDir and the log file, which both work on the chosen folder.
  if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir, false);
  // These start steps report trouble as text: an empty string means success, anything else is the
  // reason given to StartRefused.
  if (std::string problem = engine::Paths::EnsureDataDir(); !problem.empty()) return StartRefused(problem);

  // Opened once the folder is known to exist.
  engine::Log::AddFile((engine::Paths::DataDir() / "log.txt").string());
  if (std::string problem = game::Startup::OpenDataFolder(); !problem.empty()) return StartRefused(problem);
  // Seeded before registration and before the engine is built, so random numbers drawn from there
  // on follow the seed.
  if (o.seeded) {
    engine::Random::InitState(o.seed);
    engine::Random::SetSeeded(true);
  }
  engine::Log::Info(std::string("Grave Sprint starting (") + engine::RunModeName(o.mode) + ", data in " +
                    engine::Paths::DataDir().string() + ")");

  // True for windowed and offscreen runs, false only for headless ones.
  engine::Services::UseDesktop(o.mode != engine::RunMode::Headless);
  game::RegisterAll();
  // Checked after RegisterAll and before the engine is built, so a mistyped name ends with a clear
  // line and status 2.
  if (!o.scene.empty() && !engine::SceneManager::HasScene(o.scene)) {
    std::fprintf(stderr, "dreadlane: no scene named '%s'\n", o.scene.c_str());
    return 2;
  }
  // The bot wins when both options are given: --autopilot --bot leaves the autopilot off.
  game::Autopilot::Enabled = o.autopilot && !o.bot;
  game::Bot::Enabled = o.bot;
  game::RunReport::QuitAtEnd = o.quitAtEnd;
  game::Startup::RequestedLanguage = o.language;
  game::RunSceneGist::OpenOnStart = o.open;
  // The parser has already refused unknown names, so a non-empty name that is no armory screen is
  // "map" or "briefing". Both lead to the mission screen, and the comparison below opens the
  // briefing for the second alone.
  if (game::AmmunitionSelectGist::IsDevScreen(o.screen)) {
    game::Global::ToScreen = game::EToScreen::Weapon;
    game::AmmunitionSelectGist::DevScreen = o.screen;
  } else if (!o.screen.empty()) {
    game::Global::ToScreen = game::EToScreen::Mission;
    game::MissionMapGist::OpenCurrentBriefing = o.screen == "briefing";
  }
  // Applies to developer scenes only; without --scene the option changes nothing. The matching
  // render scale is set after the platform has been initialised.
  if (o.quality >= 0 && !o.scene.empty()) engine::QualitySettings::SetQualityLevel(o.quality);

  // Declared before the engine because the configuration carries a pointer to it: locals are
  // destroyed in reverse order, so the clock outlives the engine.
  engine::SteadyClock steady;
  engine::EngineConfig config;
  config.mode = o.mode;
  config.firstScene = o.scene.empty() ? "Start" : o.scene;
  config.frameTime = o.frameTime;
  config.maxFrames = o.frames;
  // Offscreen and headless runs get no clock and advance by frameTime instead, which makes their
  // timing independent of the machine's speed.
  config.clock = o.mode == engine::RunMode::Windowed ? &steady : nullptr;
  // A given date counts in every mode. Without one, offscreen and headless runs start from the
  // present date, and a windowed run leaves calendarStart unset.
  if (o.date)
    config.calendarStart = o.date;
  else if (o.mode != engine::RunMode::Windowed)
    config.calendarStart = engine::Calendar::Now();
  // The variable has the same name as the namespace. The engine:: names below still work, because
  // a lookup before :: ignores variables.
  engine::Engine engine(config);

  engine::Platform::Options po;
  po.mode = o.mode;
  po.width = o.width;
  po.height = o.height;
  po.screenshotPath = o.screenshot;
  if (!engine::Platform::Init(engine, po)) {
    engine::Log::Error("The display could not be opened; try --offscreen or --headless");
    return 1;
  }
  // Called without the option too; the default is four zeros, so no edge is covered.
  engine::Screen::SetSafeAreaInsets(o.safeInsets);
  // A developer scene at a quality level draws the 3D at that level's render scale, as the game does
  // (high: Best; low: Medium).
  if (o.quality >= 0 && !o.scene.empty())
    engine::Screen::SetRenderScale(game::RenderScaleForQuality(o.quality == 1 ? game::EQualityLevel::Best
                                                                              : game::EQualityLevel::Medium));
  // The script is installed before Run, which returns only when the game quits. A script that
  // cannot be loaded is treated like a bad option and ends with status 2. The steps are moved, so
  // the local list must not be used afterwards.
  if (!o.play.empty()) {
    std::vector<game::PlayScript::Step> steps;
    if (std::string problem = game::PlayScript::Load(o.play, steps); !problem.empty()) BadOption(problem);
    game::PlayScript::Install(engine, std::move(steps));
  }
  int code = engine.Run();
  if (std::string failure = engine::Platform::QuitFailure(); !failure.empty()) {
    engine::Log::Error(failure);
    // A failure while quitting turns success into 1 but does not hide an earlier error: 0 becomes
    // 1, while 3 would stay 3.
    if (code == 0) code = 1;
  }
  engine::Platform::Shutdown();
  if (o.mission > 0) {
    // The run's figures as one JSON line on standard output.
    game::RunReport& report = game::RunReport::Current();
    // If the game quit before a run began, for example by a low --frames, the report has no
    // mission of its own. The requested number is filled in so that the JSON line still tells
    // which mission was asked for.
    if (!report.started) report.mission = o.mission;
    std::printf("%s\n", report.JsonLine().c_str());
    // Standard output is usually buffered in full when it goes to a pipe or file; flushing here
    // hands the line over before the remaining closing steps.
    std::fflush(stdout);
  }
  // Startup has the last word on the status, so this follows the quit failure check and comes
  // before the status is logged.
  code = game::Startup::ExitStatus(code);
  engine::PrefStore::Reopen();  // waits for the store's writer before the statics go
  engine::Log::Info("Quit with status " + std::to_string(code));
  // Last step before returning, so that the line with the final status is written out as well.
  engine::Log::Flush();
  return code;
}
