// morvane-config writers at once and writers interrupted: real binaries on real files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/cli/posix_sandbox.h"
#include "tests/common/expected_file.h"

namespace {

// The test's environment with `added` ("NAME=value") in place of any variable of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string>& added) {
  std::vector<std::string> variables = added;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    const bool replaced = std::any_of(added.begin(), added.end(), [&](const std::string& a) {
      return a.compare(0, name.size(), name) == 0;
    });
    if (!replaced) variables.push_back(entry);
  }
  return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts morvane-config with its output thrown away and `environment` added to the test's; the
// caller waits for it. The signals that ask a process to end reach it as they reach a program
// a shell starts in the foreground, even where the test runs with them ignored or blocked.
pid_t startConfig(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}) {
  std::vector<std::string> all{MORVANE_CONFIG_PATH};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<std::string> variables = environmentWith(environment);
  std::vector<char*> argv = pointersTo(all);
  std::vector<char*> envp = pointersTo(variables);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t endingSignals, none;
  sigemptyset(&endingSignals);
  sigemptyset(&none);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&endingSignals, signalNumber);
  posix_spawnattr_setsigdefault(&attributes, &endingSignals);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t child = -1;
  if (posix_spawn(&child, MORVANE_CONFIG_PATH, &actions, &attributes, argv.data(), envp.data()) !=
      0)
    child = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

int waitFor(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child ? status : -1;
}

// Two writers of different options at once, from the defaults: each one's change lands on top
// of the other's, in every round.
TEST(Writers, TwoAtOnceBothChangesSurvive) {
  PosixSandbox sandbox;
  const std::string file = sandbox.pathOf("quenlix.ini");
  const std::string both = canonicalSettingsFile({
      {"FSAA:",     "4"},
      {"WINDOWED:", "1"}
  });
  int lost = 0;
  for (int round = 0; round < 200; ++round) {
    unlink(file.c_str());
    const pid_t first = startConfig({"set", "--file", file, "fsaa=4x"});
    const pid_t second = startConfig({"set", "--file", file, "windowed=on"});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const int firstStatus = waitFor(first);
    const int secondStatus = waitFor(second);
    ASSERT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << "round " << round;
    ASSERT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << "round " << round;
    if (sandbox.readFile("quenlix.ini") != both) ++lost;
  }
  EXPECT_EQ(0, lost) << "rounds in which a change was lost, of 200";
  EXPECT_EQ("quenlix.ini\n", sandbox.listing());
}

// The wait for another writer's lock that the help and the documentation state.
constexpr long long kStatedLockWaitMs = 3000;

// A writer that holds the lock keeps the next one out for the stated wait, then it gives up with
// exit 3 and leaves the file alone. The wait is measured in the program's own pauses, added up
// by a preloaded library that makes them take no time: no clock is read.
TEST(Writers, ALockHeldTooLongIsAFailure) {
  PosixSandbox sandbox;
  PosixSandbox record;
  sandbox.writeFile("quenlix.ini", kLockTestFile);
  const int directory = open(sandbox.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(0, flock(directory, LOCK_EX));
  const RunOutcome outcome = sandbox.run({"set", "windowed=on"});
  const pid_t counted = startConfig({"set", "--file", sandbox.pathOf("quenlix.ini"), "windowed=on"},
                                    {std::string("LD_PRELOAD=") + MORVANE_PAUSE_SUM_LIBRARY,
                                     "MORVANE_PAUSE_SUM_FILE=" + record.pathOf("paused-ms")});
  ASSERT_GT(counted, 0);
  const int countedStatus = waitFor(counted);
  close(directory);
  EXPECT_TRUE(WIFEXITED(countedStatus) && WEXITSTATUS(countedStatus) == 3)
      << "status " << countedStatus << " (exit 99: the wait had no end)";
  EXPECT_EQ(std::to_string(kStatedLockWaitMs), record.readFile("paused-ms"));
  expectRefusedWhileLockedThenSet(outcome, sandbox);
}

// What a killed writer left is removed by the next writer, and only by a writer.
TEST(Writers, TheNextWriterRemovesADeadWritersTemporaryFile) {
  PosixSandbox sandbox;
  sandbox.writeFile("quenlix.ini", "FSAA:2\r\n");
  sandbox.writeFile(".morvane-config.tmp", "MEM:0");
  EXPECT_EQ(0, sandbox.run({"show"}).exitCode);
  EXPECT_EQ(".morvane-config.tmp\nquenlix.ini\n", sandbox.listing());
  EXPECT_EQ(0, sandbox.run({"reset"}).exitCode);
  EXPECT_EQ("quenlix.ini\n", sandbox.listing());
  EXPECT_EQ(canonicalSettingsFile(), sandbox.readFile("quenlix.ini"));
}

// The file as `set texture-memory=MB` writes it, from the defaults, and with fsaa=2x after.
std::string fileWithMemory(const char* digits, bool fsaaAfter = false) {
  if (!fsaaAfter)
    return canonicalSettingsFile({
        {"MEM:", digits}
    });
  return canonicalSettingsFile({
      {"MEM:",  digits},
      {"FSAA:", "2"   }
  });
}

// A moment of a set, as the preloaded library names it, and what a signal there leaves. SIGINT,
// SIGTERM and SIGHUP are held while the temporary file exists: before it, they end the writer
// with the old file; once it exists, only after the new file is in place. Either way nothing
// else stays. SIGKILL cannot be held: up to the rename it leaves the old file and the temporary
// one, which the next writer removes.
struct Moment {
  const char* at;
  bool askedToEndGivesNew;
  bool killedGivesNew;
  bool killedLeavesTemporary;
};
// clang-format off
constexpr Moment moments[] = {
    {"before flock",    false, false, false},
    {"after flock",     false, false, false},
    {"before write",    true,  false, true },
    {"after write",     true,  false, true },
    {"before fsync",    true,  false, true },
    {"before renameat", true,  false, true },
    {"after renameat",  true,  true,  false},
};
// clang-format on

// Each signal raised inside each call of a set that replaces the file, through a preloaded
// library: the file is the old one or the new one, whole, as the moment decides; the writer
// always ends by the signal, never as if none had come; what a SIGKILL left, the next writer
// removes.
TEST(Writers, InterruptedAtAnyMomentTheFileIsWholeAndNothingStays) {
  PosixSandbox sandbox;
  const std::string file = sandbox.pathOf("quenlix.ini");
  const std::string oldBytes = fileWithMemory("020");
  const std::string newBytes = fileWithMemory("064");
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    for (const Moment& moment : moments) {
      SCOPED_TRACE(std::string(strsignal(signalNumber)) + " " + moment.at);
      sandbox.writeFile("quenlix.ini", oldBytes);
      const pid_t writer = startConfig({"set", "--file", file, "texture-memory=64"},
                                       {std::string("LD_PRELOAD=") + MORVANE_RAISE_LIBRARY,
                                        std::string("MORVANE_RAISE_AT=") + moment.at,
                                        "MORVANE_RAISE_SIGNAL=" + std::to_string(signalNumber)});
      ASSERT_GT(writer, 0);
      const int status = waitFor(writer);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber)
          << (WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                : "ended by signal " + std::to_string(WTERMSIG(status)));
      const bool killed = signalNumber == SIGKILL;
      const bool isNew = killed ? moment.killedGivesNew : moment.askedToEndGivesNew;
      EXPECT_EQ(isNew ? newBytes : oldBytes, sandbox.readFile("quenlix.ini"));
      const bool temporaryStays = killed && moment.killedLeavesTemporary;
      EXPECT_EQ(temporaryStays ? ".morvane-config.tmp\nquenlix.ini\n" : "quenlix.ini\n",
                sandbox.listing());
      ASSERT_EQ(0, sandbox.run({"set", "fsaa=2x"}).exitCode);
      EXPECT_EQ("quenlix.ini\n", sandbox.listing());
      EXPECT_EQ(fileWithMemory(isNew ? "064" : "020", true), sandbox.readFile("quenlix.ini"));
    }
  }
}

void sleepMicroseconds(long microseconds) {
  timespec pause{microseconds / 1000000, (microseconds % 1000000) * 1000};
  nanosleep(&pause, nullptr);
}

// Each signal at random moments of a set, from start-up to exit: the file is always the old
// one or the new one, whole; SIGINT, SIGTERM and SIGHUP leave nothing else, and end the process
// as they would have unless it had finished first; after a SIGKILL the next writer leaves
// nothing else.
TEST(Writers, InterruptedAtRandomMomentsTheFileIsWholeAndNothingStays) {
  PosixSandbox sandbox;
  const std::string file = sandbox.pathOf("quenlix.ini");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(0, sandbox.run({"set", "texture-memory=8"}).exitCode);
  const long runMicroseconds =
      static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count());
  std::mt19937 random(20261211);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    for (int round = 0; round < 50; ++round) {
      const int oldMb = 8 + round % 50;
      const int newMb = 60 + round % 40;
      const std::string oldBytes = canonicalSettingsFile({
          {"MEM:", std::to_string(1000 + oldMb).substr(1)}
      });
      const std::string newBytes = canonicalSettingsFile({
          {"MEM:", std::to_string(1000 + newMb).substr(1)}
      });
      sandbox.writeFile("quenlix.ini", oldBytes);
      const pid_t writer =
          startConfig({"set", "--file", file, "texture-memory=" + std::to_string(newMb)});
      ASSERT_GT(writer, 0);
      sleepMicroseconds(
          static_cast<long>(random() % static_cast<unsigned long>(runMicroseconds + 1)));
      kill(writer, signalNumber);
      const int status = waitFor(writer);
      SCOPED_TRACE("signal " + std::to_string(signalNumber) + ", round " + std::to_string(round));
      const std::string bytes = sandbox.readFile("quenlix.ini");
      EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << bytes;
      const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      EXPECT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == signalNumber));
      if (signalNumber != SIGKILL) {
        EXPECT_EQ("quenlix.ini\n", sandbox.listing());
      }
      ASSERT_EQ(0, sandbox.run({"set", "fsaa=2x"}).exitCode);
      EXPECT_EQ("quenlix.ini\n", sandbox.listing());
    }
  }
}

}  // namespace
