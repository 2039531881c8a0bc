/*
 * Measures how hard the story missions are by having the bot play each one several times in
 * separate headless processes of this same program. RunBalance reads the options, lists one job
 * per mission and run, and keeps a limited number of children going. Start launches a child with
 * its output on a pipe, Finish drains that pipe and picks out the result line, and ParseRunLine
 * turns the line into a BalanceRun. The runs are then grouped by mission, averaged, printed and
 * written as CSV.
 */
#include "game/app/BalanceTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <thread>

extern char** environ;

namespace game {
namespace {

const char* kBalanceUsage =
    "Usage: dreadlane balance [--missions A-B] [--runs K] [--seed S] [--out FILE.csv] [--minutes M]\n"
    "                         [--jobs N]\n"
    "  plays story missions A to B (default 1-100) K times each (default 3) with the bot, headless,\n"
    "  seeds S, S+1, ... (default 1), at most M simulated minutes per run (default 8), N runs at once\n"
    "  (default: one per core); prints a table and writes it as CSV (default balance.csv); exits 1\n"
    "  when a mission is never won\n";

// Succeeds only when the whole text is a number: "12" passes, while "", "+5" and "12x" fail. `out`
// can change even on failure, as "12x" still stores 12.
bool ParseInt(std::string_view text, int& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// The value after `"key":` in a JSON line of flat numbers and booleans.
std::string Field(const std::string& line, const std::string& key) {
  // The quotes and colon keep a key from matching inside a longer one, and allow no space before
  // the value. In {"mission":5,"kills":12} the key "kills" gives "12". A missing key gives an
  // empty string.
  const std::string tag = "\"" + key + "\":";
  const auto at = line.find(tag);
  if (at == std::string::npos) return {};
  const auto from = at + tag.size();
  const auto to = line.find_first_of(",}", from);
  return line.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A run in progress. `out` is the read end of its pipe, which Finish closes; a pid of -1 means
// that no process was started.
struct Child {
  pid_t pid = -1;
  int out = -1;
  int mission = 0;
  std::string text;
};

// Starts one run of `mission` as a child process; its standard output comes through a pipe.
Child Start(const std::string& self, int mission, int seed, int frames, const std::filesystem::path& dir) {
  Child c;
  c.mission = mission;
  int fds[2];
  if (pipe(fds) != 0) return c;
  std::filesystem::create_directories(dir);
  std::vector<std::string> args = {self,
                                   "--headless",
                                   "--mission",
                                   std::to_string(mission),
                                   "--bot",
                                   "--quit-at-end",
                                   "--kit",
                                   "--seed",
                                   std::to_string(seed),
                                   "--frames",
                                   std::to_string(frames),
                                   "--log-level",
                                   "off",
                                   "--data-dir",
                                   dir.string()};
  std::vector<char*> argv;
  // The pointers refer to the strings in `args`, so that vector must be complete by now and stay
  // unchanged until posix_spawn returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // posix_spawn returns an error number and may leave the pid undefined on failure, so it is put
  // back to -1 and Finish skips the wait.
  if (posix_spawn(&c.pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end: while it stays open, the read in Finish would not see
  // the end of the output, and children started later would inherit it.
  close(fds[1]);
  c.out = fds[0];
  return c;
}

// Reads to the end of the output before waiting. The other way round, a child blocked on a full
// pipe would never exit. The exit status is not used; a run without a result line gives an empty
// string.
std::string Finish(Child& c) {
  char buf[4096];
  ssize_t n;
  while ((n = read(c.out, buf, sizeof buf)) > 0) c.text.append(buf, static_cast<size_t>(n));
  close(c.out);
  int status = 0;
  if (c.pid > 0) waitpid(c.pid, &status, 0);
  // Takes the last result line, in case other output comes before it. Without a final newline the
  // length is still large enough for substr to run to the end of the text.
  const auto at = c.text.rfind("{\"mission\":");
  if (at == std::string::npos) return {};
  return c.text.substr(at, c.text.find('\n', at) - at);
}

}  // namespace

BalanceRun ParseRunLine(const std::string& line) {
  BalanceRun r;
  // Anything but a result line, including an empty string, returns the default BalanceRun without
  // `ended` set.
  if (line.rfind("{\"mission\":", 0) != 0) return r;
  r.ended = true;
  ParseInt(Field(line, "mission"), r.mission);
  ParseInt(Field(line, "kills"), r.kills);
  ParseInt(Field(line, "stars"), r.stars);
  r.mainDone = Field(line, "main_done") == "true";
  r.died = Field(line, "died") == "true";
  const std::string s = Field(line, "seconds");
  r.seconds = s.empty() ? 0 : std::strtod(s.c_str(), nullptr);
  return r;
}

// Returns 0 when each mission was won at least once or help was asked for, 1 when some mission had
// no win, and 2 for a bad option.
int RunBalance(const std::vector<std::string>& args) {
  int first = 1, last = 100, runs = 3, seed = 1, minutes = 8, jobsAtOnce = 0;
  std::string out = "balance.csv";
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the following argument and moves `i` past it. After the last argument it gives an
    // empty string, which the checks below reject.
    auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
    bool ok = true;
    if (a == "--missions") {
      const std::string v = value();
      const auto dash = v.find('-');
      // "5-9" plays missions 5 to 9; a single "7" sets both ends to 7.
      ok = dash == std::string::npos
               ? ParseInt(v, first) && ParseInt(v, last)
               : ParseInt(v.substr(0, dash), first) && ParseInt(v.substr(dash + 1), last);
    } else if (a == "--runs") {
      ok = ParseInt(value(), runs) && runs > 0;
    } else if (a == "--seed") {
      ok = ParseInt(value(), seed) && seed >= 0;
    } else if (a == "--minutes") {
      ok = ParseInt(value(), minutes) && minutes > 0;
    } else if (a == "--jobs") {
      ok = ParseInt(value(), jobsAtOnce) && jobsAtOnce > 0;
    } else if (a == "--out") {
      out = value();
      ok = !out.empty();
    } else if (a == "--help" || a == "-h") {
      std::fputs(kBalanceUsage, stdout);
      return 0;
    } else {
      ok = false;
    }
    if (!ok || first < 1 || last < first) {
      std::fprintf(stderr, "dreadlane balance: bad option '%s'\n%s", a.c_str(), kBalanceUsage);
      return 2;
    }
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const auto tmp = std::filesystem::temp_directory_path() / ("dreadlane-balance-" + std::to_string(getpid()));
  // The limit is counted in frames, 60 to a simulated second: 8 minutes are 28800 frames.
  const int frames = minutes * 60 * 60;
  struct Job {
    int mission, run;
  };
  std::vector<Job> jobs;
  for (int m = first; m <= last; ++m)
    for (int r = 0; r < runs; ++r) jobs.push_back({m, r});
  // hardware_concurrency may return 0 when the count is unknown; at least one slot is needed or
  // the loop below would never start a child.
  const size_t slots =
      jobsAtOnce > 0 ? static_cast<size_t>(jobsAtOnce) : std::max(1u, std::thread::hardware_concurrency());
  const bool bar = isatty(STDERR_FILENO);
  std::map<int, std::vector<BalanceRun>> results;
  std::vector<Child> running;
  size_t next = 0, done = 0;
  while (done < jobs.size()) {
    while (next < jobs.size() && running.size() < slots) {
      const Job& j = jobs[next++];
      // Run r uses seed + r, so each mission is played with the same seeds: by default 1, 2 and 3.
      // Each run also gets its own data directory, so parallel children do not share saved files.
      running.push_back(Start(self, j.mission, seed + j.run, frames,
                              tmp / (std::to_string(j.mission) + "_" + std::to_string(j.run))));
    }
    // Children are collected in start order; the pipe read blocks until the oldest one ends.
    Child c = running.front();
    // A younger child that ends earlier keeps its slot until its turn comes.
    running.erase(running.begin());
    BalanceRun r = ParseRunLine(Finish(c));
    // A run without a result carries no mission number, so it is taken from the child to count
    // under the right mission.
    r.mission = c.mission;
    results[c.mission].push_back(r);
    ++done;
    if (bar) {
      const int width = 40;
      // Example: 30 of 300 runs done fill 40 * 30 / 300 = 4 of the 40 cells.
      const int fill = static_cast<int>(width * done / jobs.size());
      std::fprintf(stderr, "\r[%s%s] %zu/%zu", std::string(static_cast<size_t>(fill), '#').c_str(),
                   std::string(static_cast<size_t>(width - fill), ' ').c_str(), done, jobs.size());
    }
  }
  if (bar) std::fputc('\n', stderr);
  // With an error code, a failed clean-up does not throw and the results are still written.
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);

  std::ofstream csv(out);
  csv << "mission,runs,wins,mean_stars,mean_seconds,mean_kills,deaths,losses\n";
  std::printf("%7s %4s %4s %5s %7s %6s %6s  %s\n", "mission", "runs", "wins", "stars", "time", "kills",
              "deaths", "losses");
  int neverWon = 0;
  for (const auto& [mission, list] : results) {
    int wins = 0, deaths = 0, timeouts = 0, stars = 0, kills = 0;
    double seconds = 0;
    for (const BalanceRun& r : list) {
      wins += r.mainDone;
      deaths += r.died;
      // Also counts runs that gave no result line, since both flags are then false.
      timeouts += !r.mainDone && !r.died;
      stars += r.stars;
      kills += r.kills;
      seconds += r.seconds;
    }
    // A double, so that the means keep their fractions: 7 stars in 3 runs give 2.33. The list has
    // at least one entry, because a mission enters the map only together with a run.
    const double n = static_cast<double>(list.size());
    std::string losses;
    if (deaths) losses += "died " + std::to_string(deaths);
    if (timeouts)
      losses += std::string(losses.empty() ? "" : ", ") + "not done in time " + std::to_string(timeouts);
    if (wins == 0) ++neverWon;
    std::printf("%7d %4zu %4d %5.2f %7.1f %6.1f %6d  %s\n", mission, list.size(), wins, stars / n,
                seconds / n, kills / n, deaths, losses.c_str());
    // The losses are quoted because they can contain a comma, as in "died 1, not done in time 2".
    csv << mission << ',' << list.size() << ',' << wins << ',' << stars / n << ',' << seconds / n << ','
        << kills / n << ',' << deaths << ",\"" << losses << "\"\n";
  }
  std::printf("%d of %zu missions never won\n", neverWon, results.size());
  return neverWon > 0 ? 1 : 0;
}

}  // namespace game
