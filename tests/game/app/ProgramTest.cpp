// The program as a player or an operator starts it: bad options, bad data folders, a second copy,
// a wrong storage password, a read-only folder, no display, a screenshot that cannot be written.
// Each case runs the built `dreadlane` and checks its exit status, its one line and the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "engine/storage/FolderLock.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;       // exit status, or -1 when it did not exit by itself
  std::string output;  // standard output and standard error together
};

// Runs the program with `args`; `prepare` runs in the child before exec (environment, user).
Result RunProgram(const std::vector<std::string>& args, const std::function<void()>& prepare = {}) {
  const std::string program = std::string(DL_TEST_BINARY_DIR) + "/dreadlane";
  int fds[2];
  // Without a pipe the result keeps code -1, which matches no exit status, so the caller's
  // expectation fails.
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // Both streams share one pipe, so messages are found whichever stream they were written to.
    // The original descriptors are closed after duplication, leaving 1 and 2 as the child's only
    // write ends.
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    // Runs after the fork, so changes to the environment or the user stay in the child and do not
    // reach the test process or later cases.
    if (prepare) prepare();
    // execv takes pointers to non-const characters and a null pointer at the end. The pointers
    // refer to `program` and `args`, which stay alive until the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves out the exit handlers and buffered output that
    // the child inherited from the test process.
    _exit(127);
  }
  // The parent has to give up its own write end, or reading would never reach end of file after
  // the child exits.
  close(fds[1]);
  Result r;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  char buffer[4096];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    // Waits at most 200 ms at a time, so the deadline below is still checked while the program
    // prints nothing.
    if (poll(&p, 1, 200) > 0) {
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      // Zero means the write ends are closed, normally because the program has ended; a negative
      // value is a read error. Both end the loop.
      if (n <= 0) break;
      r.output.append(buffer, static_cast<std::size_t>(n));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      // A program still running after 60 seconds is killed. It then ended by a signal, so
      // WIFEXITED is false and the code stays -1.
      kill(child, SIGKILL);
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  // Collects the child in every case, the killed one included, so that no zombie process is left
  // behind.
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
  return r;
}

// A digest of every file of a folder (the lock file aside), to see that nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Keyed by path relative to the folder, so comparing two maps shows added, removed and changed
  // files alike. Permissions are not part of it, which lets a test make the folder read-only
  // between two snapshots.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    // The log is left out along with the lock file, because a start that is refused may still
    // write to it.
    if (e.path().filename() == engine::FolderLock::kFileName || e.path().filename() == "log.txt") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    files[e.path().lexically_relative(dir).string()] = engine::Crypto::Md5HexUpper(s.str());
  }
  return files;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together give every test its own folder, even when several
    // test processes run at once.
    _dir = fs::temp_directory_path() / ("dl_program_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override {
    fs::permissions(_dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(_dir);
  }
  // A data folder where the game has been played once (first launch done, saves written).
  fs::path PlayedFolder() {
    const auto data = _dir / "data";
    const auto r = RunProgram({"--headless", "--frames", "20", "--data-dir", data.string()});
    // An EXPECT, because the fatal ASSERT macros can only be used in functions that return void.
    EXPECT_EQ(r.code, 0) << r.output;
    return data;
  }
  fs::path _dir;
};

TEST_F(ProgramTest, APlainStartLogsNoWarningAndEachStateOnce) {
  const auto r = RunProgram({"--headless", "--frames", "20", "--data-dir", (_dir / "data").string()});
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  // Keyed by the text from "Game state: " to the end of the line, so whatever the log puts in
  // front does not make two reports of one state look different.
  std::map<std::string, int> states;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    if (auto at = line.find("Game state: "); at != std::string::npos) ++states[line.substr(at)];
  // Without this, output that names no state would pass, as the loop below would have nothing to
  // check.
  EXPECT_FALSE(states.empty()) << r.output;
  for (const auto& [state, count] : states) EXPECT_EQ(count, 1) << state;
}

TEST_F(ProgramTest, BadStartsStopWithOneLineAndAnError) {
  // An ordinary file, used below first as the data folder itself and then as the parent of one.
  std::ofstream(_dir / "a-file") << "x";
  const auto data = (_dir / "data").string();
  // Status 2 stands for an option that is refused, 1 for a start that fails on the data folder.
  // The first seed is 2^32 + 1, which would wrap to 1 if it were cut to 32 bits. The negative one
  // is refused as not being a number, with a different message.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string line;
  } cases[] = {
      {{"--headless", "--frames", "1", "--seed", "4294967297", "--data-dir", data},
       2,
       "--seed must be between 0 and 4294967295"},
      {{"--headless", "--frames", "1", "--seed", "-1", "--data-dir", data}, 2, "--seed needs a number"},
      {{"--headless", "--frames", "1", "--data-dir", (_dir / "a-file").string()},
       1,
       "a-file is not a folder"},
      {{"--headless", "--frames", "1", "--data-dir", (_dir / "a-file" / "below").string()},
       1,
       "cannot be created: Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto r = RunProgram(c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
  }
  // 4294967295 is 2^32 - 1, the largest seed allowed, so the upper bound itself has to be
  // accepted.
  const auto r = RunProgram({"--headless", "--frames", "1", "--seed", "4294967295", "--data-dir", data});
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(ProgramTest, WindowedModeWithoutADisplayStops) {
  const auto data = (_dir / "data").string();
  // Each is applied in the child before the program starts. The first picks a driver that shows no
  // window, and the game must refuse it too, because neither --offscreen nor --headless was asked
  // for.
  const std::function<void()> environments[] = {
      [] { setenv("SDL_VIDEODRIVER", "offscreen", 1); },
      [] {  // a desktop driver with no display to talk to
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
      },
  };
  for (const auto& environment : environments) {
    const auto r = RunProgram({"--frames", "600", "--data-dir", data}, environment);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("The display could not be opened; try --offscreen or --headless"),
              std::string::npos)
        << r.output;
  }
}

TEST_F(ProgramTest, ASecondCopyOnTheSameFolderRefuses) {
  const auto data = PlayedFolder();
  std::string error;
  // The test process holds the lock itself, in a local variable that lives to the end of the test,
  // so both runs below find the folder taken.
  auto running = engine::FolderLock::TryAcquire(data, error);  // the first copy, still running
  ASSERT_TRUE(running) << error;
  const auto before = Snapshot(data);
  const auto r = RunProgram({"--headless", "--frames", "5", "--data-dir", data.string()});
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("another copy of the game is using the data folder " + data.string()),
            std::string::npos)
      << r.output;
  EXPECT_EQ(Snapshot(data), before);
  // Commands that work on the saves have to respect the lock as well, not just the game.
  const auto import = RunProgram({"save", "import", (_dir / "x.json").string(), "--data-dir", data.string()});
  EXPECT_EQ(import.code, 1) << import.output;
}

TEST_F(ProgramTest, AWrongStoragePasswordChangesNothing) {
  const auto data = PlayedFolder();
  const auto before = Snapshot(data);
  // The first case gives a password that does not fit the saves; the second gives a number where
  // the settings need a text.
  const std::function<void()> wrong[] = {
      [] { setenv("DREADLANE_STORAGE_PASSWORD", "not the password of these saves", 1); },
      [data] {
        // The temporary stream closes at the end of the statement. That matters here, as text
        // still in a buffer would be lost when execv replaces the process.
        std::ofstream(data / "settings.json")
            << R"({"storage_password": 1234567890123456789012345678901234567890})";
      },
  };
  for (const auto& prepare : wrong) {
    const auto r = RunProgram({"--headless", "--frames", "20", "--data-dir", data.string()}, prepare);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_TRUE(r.output.find("can be deciphered with the storage password in force") != std::string::npos ||
                r.output.find("not a text") != std::string::npos)
        << r.output;
    // A first launch would mean that saves which cannot be read were taken for an empty folder,
    // and new ones started in their place.
    EXPECT_EQ(r.output.find("First launch"), std::string::npos) << r.output;
    // Unlike the environment variable, the settings file outlives the child, so it has to go
    // before the comparison. In the first case there is nothing to remove, which is not an error.
    fs::remove(data / "settings.json");
    EXPECT_EQ(Snapshot(data), before);
  }
}

TEST_F(ProgramTest, AReadOnlyFolderLoadsTheSavesKeepsNothingAndFails) {
  const auto data = PlayedFolder();
  // Taken before the permissions change. The comparison at the end is about contents alone.
  const auto before = Snapshot(data);
  for (const auto& e : fs::directory_iterator(data))
    fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The execute bits stay, since files in a folder cannot be opened by path without them. Without
  // the write bit, no file can be added, removed or renamed there by an ordinary user.
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root writes anywhere: the game then runs as an ordinary user, to whom the folder is read-only.
  const auto asUser = [] {
    // The group changes first, because a process that has given up root may no longer change it.
    // If either call fails, the child exits with 126 instead of going on as root.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
  };
  const std::string program = std::string(DL_TEST_BINARY_DIR) + "/dreadlane";
  // Tried in a child, because the test process could not become root again afterwards. It asks
  // whether that user can execute the program and enter the folder.
  const pid_t probe = fork();
  if (probe == 0) {
    asUser();
    _exit(access(program.c_str(), X_OK) == 0 && access(data.c_str(), R_OK | X_OK) == 0 ? 0 : 1);
  }
  int probeStatus = 0;
  waitpid(probe, &probeStatus, 0);
  // A build folder closed to other users, for example, would make the run fail for reasons
  // unrelated to the game, so the test is skipped.
  if (!WIFEXITED(probeStatus) || WEXITSTATUS(probeStatus) != 0)
    GTEST_SKIP() << "an ordinary user cannot reach the program or the folder here";
  const auto r = RunProgram({"--headless", "--frames", "20", "--data-dir", data.string()}, asUser);
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("cannot be written (read-only); the game runs on them but keeps no progress"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("First launch"), std::string::npos) << r.output;  // the saves were loaded
  EXPECT_NE(r.output.find("were refused"), std::string::npos) << r.output;
  EXPECT_EQ(Snapshot(data), before);
}

TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenFails) {
  // None of the folders in between is created, so the file cannot be opened for writing.
  const auto shot = (_dir / "no" / "such" / "folder" / "shot.png").string();
  const auto r = RunProgram(
      {"--offscreen", "--frames", "2", "--screenshot", shot, "--data-dir", (_dir / "data").string()},
      [] { setenv("SDL_VIDEODRIVER", "offscreen", 1); });
  // Looked at before the status, because a display that does not open also ends with status 1 and
  // would look like the failure expected below.
  if (r.output.find("The display could not be opened") != std::string::npos)
    GTEST_SKIP() << "no offscreen OpenGL";
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("The screenshot could not be written to " + shot), std::string::npos) << r.output;
}

}  // namespace

namespace {

// The set-up script waits while another package install holds the lock, and gives up with a clear
// line at its timeout. Package tools are stand-ins on PATH: every package missing, apt-get refusing
// with the lock message until a counter runs out.
TEST_F(ProgramTest, SetupWaitsForThePackageLock) {
  const auto bin = _dir / "bin";
  fs::create_directories(bin);
  const auto script = [&](const std::string& name, const std::string& body) {
    // The file is closed at the end of this statement, and is then made executable, which a newly
    // written file is not.
    std::ofstream(bin / name) << "#!/usr/bin/env bash\n" << body;
    fs::permissions(bin / name, fs::perms::owner_all);
  };
  script("dpkg-query", "exit 1\n");
  // Runs its arguments directly, so the script needs neither a password nor root.
  script("sudo", "exec \"$@\"\n");
  // The counter file says how many calls still fail. Starting from 3, the calls leave 2, 1 and 0
  // and exit with 100; the fourth succeeds and appends its arguments to the calls file. Refused
  // calls are not recorded.
  script("apt-get",
         "n=$(cat \"$LOCKED_FILE\")\n"
         "if [ \"$n\" -gt 0 ]; then echo $((n - 1)) > \"$LOCKED_FILE\";"
         " echo 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 42 (apt-get)' >&2; "
         "exit 100; fi\n"
         "echo \"apt-get $*\" >> \"$CALLS_FILE\"\n");
  // Goes up two levels from the test data folder and then into tools.
  const std::string tools = fs::path(DL_TEST_DATA).parent_path().parent_path() / "tools" / "install-deps.sh";
  // Does for the script what RunProgram does for the game, with no deadline of its own: it reads
  // until the script closes its output.
  const auto run = [&](int lockedTimes, const char* timeout) {
    std::ofstream(_dir / "locked") << lockedTimes;
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      setenv("PATH", (bin.string() + ":" + getenv("PATH")).c_str(), 1);
      setenv("LOCKED_FILE", (_dir / "locked").c_str(), 1);
      setenv("CALLS_FILE", (_dir / "calls").c_str(), 1);
      setenv("DL_APT_LOCK_RETRY", "0.05", 1);
      setenv("DL_APT_LOCK_TIMEOUT", timeout, 1);
      execl("/bin/bash", "bash", tools.c_str(), nullptr);
      _exit(127);
    }
    close(fds[1]);
    Result r;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
      r.output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  };
  // Three refusals fit well within 30 seconds, so the script has to report the wait once it meets
  // the lock and then finish normally.
  auto r = run(3, "30");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("holds the package lock; waiting up to 30 s"), std::string::npos) << r.output;
  // Holds the successful calls in order, so the first line has to be the update and the second the
  // install.
  std::ifstream calls(_dir / "calls");
  std::string update, install;
  std::getline(calls, update);
  std::getline(calls, install);
  EXPECT_NE(update.find("update"), std::string::npos);
  EXPECT_NE(install.find("install -y"), std::string::npos);

  // A million refusals cannot be used up within one second, so the timeout is what ends the
  // script.
  r = run(1000000, "1");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("still holds the package lock after 1 s"), std::string::npos) << r.output;
}

}  // namespace

TEST_F(ProgramTest, AnAutopilotRunFiresAtTargetsAndReportsShotsAndHits) {
  const auto data = _dir / "data";
  // The fixed seed makes the run repeatable, so the minimum counts below do not depend on chance.
  const auto r = RunProgram({"--headless", "--mission", "2", "--autopilot", "--frames", "1800", "--seed", "5",
                             "--data-dir", data.string()});
  ASSERT_EQ(r.code, 0) << r.output;
  const auto line = r.output.find("{\"mission\":2");
  ASSERT_NE(line, std::string::npos) << r.output;
  // Cuts the run's record out of the log around it, from the opening brace up to the end of the
  // line.
  const std::string json = r.output.substr(line, r.output.find('\n', line) - line);
  auto number = [&](const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    // The 3 covers the two quotes and the colon: for `hits` the number starts 4 + 3 = 7 characters
    // after the match. An absent key gives -1, which fails the minimum checks below.
    return at == std::string::npos ? -1L : std::stol(json.substr(at + key.size() + 3));
  };
  EXPECT_GT(number("shots"), 10) << json;
  EXPECT_GT(number("hits"), 5) << json;
  EXPECT_GT(number("kills"), 0) << json;
  // The judge's results: stars come with a task done.
  const bool main = json.find("\"main_done\":true") != std::string::npos;
  const bool side = json.find("\"side_done\":true") != std::string::npos;
  // A missing key would read as false above, so the presence of both keys is checked separately.
  EXPECT_NE(json.find("\"main_done\":"), std::string::npos) << json;
  EXPECT_NE(json.find("\"side_done\":"), std::string::npos) << json;
  // Holds in both directions: a task done must bring at least one star, and no task done must
  // bring none.
  EXPECT_EQ(number("stars") > 0, main || side) << json;
}

TEST_F(ProgramTest, AMissionRunPrintsTheSameLineForTheSameSeedAndRefusesAMissingMission) {
  auto line = [&](const std::string& folder) {
    // Every call gets a folder of its own, so the second run does not start from the saves of the
    // first, which could change its result.
    const auto r = RunProgram({"--headless", "--mission", "1", "--autopilot", "--frames", "1200", "--seed",
                               "11", "--data-dir", (_dir / folder).string()});
    EXPECT_EQ(r.code, 0) << r.output;
    const auto at = r.output.find("{\"mission\":1");
    return at == std::string::npos ? std::string() : r.output.substr(at, r.output.find('\n', at) - at);
  };
  const std::string first = line("a");
  // Two runs that both lacked the record would give equal empty strings and pass the comparison
  // below.
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("\"died\":false"), std::string::npos) << first;
  EXPECT_EQ(line("b"), first) << "the run is deterministic";
  const auto missing =
      RunProgram({"--headless", "--mission", "999", "--frames", "5", "--data-dir", (_dir / "c").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.output.find("the mission book has no mission 999"), std::string::npos) << missing.output;
  // The mission number has to be refused before the preferences are created, so a mistyped one
  // leaves no saves behind.
  EXPECT_FALSE(std::filesystem::exists(_dir / "c" / "prefs.sqlite")) << "nothing saved";
}
