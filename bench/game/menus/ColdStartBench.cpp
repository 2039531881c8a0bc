// Cold start to an interactive menu on a second launch: the wall time from starting the game
// program until the welcome screen's Play button can be tapped (the data folder already holds a
// played first launch), beside the bare start (the same program and window up to its first frame)
// and the menu's frame time in the same build. Each iteration is a fresh process.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The benchmark's own folder (scripts, the played data folder), removed when the program ends.
struct Folder {
  fs::path path;
  Folder() : path(fs::temp_directory_path() / ("dl-coldstart-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const fs::path& Dir() {
  static const Folder folder;
  return folder.path;
}

std::string Program() { return std::string(DL_BINARY_DIR) + "/dreadlane"; }

std::string Script(const char* name, const char* text) {
  const fs::path p = Dir() / name;
  std::ofstream(p) << text;
  return p.string();
}

// Starts the program with `args`; answers the seconds until it prints `marker` (or -1) and keeps
// the line holding `figure` (when given).
double TimeTo(const std::string& args, const char* marker, const char* figure = nullptr,
              std::string* kept = nullptr) {
  const std::string cmd = "SDL_AUDIODRIVER=dummy '" + Program() + "' " + args + " 2>/dev/null";
  const auto start = std::chrono::steady_clock::now();
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return -1;
  double seconds = -1;
  char line[1024];
  while (std::fgets(line, sizeof line, out)) {
    if (seconds < 0 && std::string(line).find(marker) != std::string::npos)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (figure && kept && std::string(line).find(figure) != std::string::npos) *kept = line;
  }
  pclose(out);
  return seconds;
}

// A data folder where the first launch has been played (its saves written, the flag cleared).
std::string PlayedFolder() {
  static const std::string data = [] {
    const std::string d = (Dir() / "data").string();
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + Program() + "' --headless --frames 30 --data-dir '" +
                            d + "' > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "the first launch failed\n");
    return d;
  }();
  return data;
}

void Run(benchmark::State& state, const std::string& args, const char* marker) {
  for (auto _ : state) {
    const double s = TimeTo(args, marker);
    if (s < 0) {
      state.SkipWithError("the program never got there (no offscreen OpenGL?)");
      return;
    }
    state.SetIterationTime(s);
  }
}

// Second launch: Start, Loading, Menu with its screens, the 3D corner and the welcome screen's Play.
void BM_ColdStartToInteractiveMenu(benchmark::State& state) {
  const std::string play = Script("menu.play", "wait-button ButtonPlay 3000\nready\nquit\n");
  Run(state, "--offscreen --data-dir '" + PlayedFolder() + "' --play '" + play + "'", "Play script: ready");
}
BENCHMARK(BM_ColdStartToInteractiveMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Bare baseline: the same program, data folder and offscreen window, ready at its first frame.
void BM_BareStartToFirstFrame(benchmark::State& state) {
  const std::string play = Script("bare.play", "ready\nquit\n");
  Run(state, "--offscreen --data-dir '" + PlayedFolder() + "' --play '" + play + "'", "Play script: ready");
}
BENCHMARK(BM_BareStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The menu's frame time once it is up (mean of 300 frames, the 3D corner behind the welcome
// screen), reported as the counter ms_per_frame.
void BM_MenuFrameTime(benchmark::State& state) {
  const std::string play = Script("frames.play", "wait-button ButtonPlay 3000\nwait 30\nmeasure 300\nquit\n");
  double ms = 0;
  for (auto _ : state) {
    std::string line;
    const double s = TimeTo("--offscreen --data-dir '" + PlayedFolder() + "' --play '" + play + "'",
                            "ms per frame", "ms per frame", &line);
    if (s < 0) {
      state.SkipWithError("no frame figure");
      return;
    }
    const auto comma = line.find(", ");
    ms = comma == std::string::npos ? 0 : std::stod(line.substr(comma + 2));
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["ms_per_frame"] = ms;
}
BENCHMARK(BM_MenuFrameTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
