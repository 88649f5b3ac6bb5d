// The Windows console program runs the rows of the host's table of command lines that reach its
// own code, under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/display_modes_win.h"
#include "tests/cli/cli_cases.h"
#include "tests/cli/win_sandbox.h"
#include "tests/common/cli_reference.h"
#include "tests/common/expected_file.h"
#include "tests/win/console_run.h"
#include "tests/win/test_support.h"

namespace {

class WindowsCommandLines : public testing::TestWithParam<CliCase> {};

TEST_P(WindowsCommandLines, GiveTheirOutputExitCodeAndBytes) {
  WinSandbox sandbox;
  runCliCase(GetParam(), sandbox);
}

// The console program asks the display for its rates as the editor does; so does the table.
OfferedDisplay probedDisplay() {
  return OfferedDisplay{true, displayRefreshSteps()};
}

INSTANTIATE_TEST_SUITE_P(Cli, WindowsCommandLines,
                         testing::ValuesIn(cliCases(probedDisplay(), CaseSet::ownCode)),
                         cliCaseName);

// A folder the ANSI code page cannot spell, named on the command line and as the working
// directory; messages name it in UTF-8, the bytes of redirected output.
class CommandsInAForeignFolder : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ansiCodePageCannotSpell(GetParam())) << "code page " << GetACP();
    ASSERT_NE(std::string::npos, folder.path().find(GetParam())) << folder.path();
  }
  ConsoleOutcome run(const std::vector<std::string>& arguments, const std::string& directory) {
    return runConsoleProgram(configProgram(), arguments, directory);
  }
  TemporaryDirectory folder{GetParam()};
  const std::string file = folder.file("quenlix.ini");
};

TEST_P(CommandsInAForeignFolder, SetWritesTheFileThere) {
  const ConsoleOutcome set = run({"set", "texture-memory=64", "texture-mass=on"}, folder.path());
  EXPECT_EQ("", set.err);
  EXPECT_EQ(0u, set.exitCode);
  const std::string expected = canonicalSettingsFile({
      {"MEM:",   "064"},
      {"STATS:", "1"  }
  });
  EXPECT_EQ(expected, readWholeFile(file));
  EXPECT_EQ("quenlix.ini\n", directoryListing(folder.path()));

  const ConsoleOutcome check = run({"check", file}, "C:\\");
  EXPECT_EQ(0u, check.exitCode) << check.err;
  EXPECT_EQ(file + ": as Save writes it\r\n", check.out);
}

TEST_P(CommandsInAForeignFolder, AFailureNamesThePathInUtf8) {
  writeWholeFile(file, "MEM:050\r\n");
  ASSERT_TRUE(SetFileAttributesW(wideOf(file).c_str(), FILE_ATTRIBUTE_READONLY));
  const ConsoleOutcome set = run({"set", "--file", file, "texture-mass=on"}, "C:\\");
  SetFileAttributesW(wideOf(file).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(3u, set.exitCode);
  EXPECT_EQ(
      "morvane-config: read-only file; untick Read-only in its Properties\r\n" + file + "\r\n",
      set.err);
  EXPECT_EQ("MEM:050\r\n", readWholeFile(file));
}

INSTANTIATE_TEST_SUITE_P(Cyrillic, CommandsInAForeignFolder,
                         testing::Values(foreignFolderNames[0]));
INSTANTIATE_TEST_SUITE_P(Japanese, CommandsInAForeignFolder,
                         testing::Values(foreignFolderNames[1]));

// A read-only file is named as such, with what to do, by every command that would replace it,
// and is left as it was.
TEST(WindowsFileRefusals, AReadOnlyFileIsNamedWithWhatToDo) {
  WinSandbox sandbox;
  sandbox.writeFile("quenlix.ini", "MEM:050\r\n");
  const std::string file = sandbox.path() + "\\quenlix.ini";
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  for (const std::vector<std::string>& arguments : {
           std::vector<std::string>{"set", "fsaa=4x"},
           std::vector<std::string>{"reset"    }
  }) {
    const RunOutcome outcome = sandbox.run(arguments);
    EXPECT_EQ(3, outcome.exitCode) << arguments[0];
    EXPECT_EQ("morvane-config: quenlix.ini: read-only file; untick Read-only in its Properties\n",
              outcome.err);
  }
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ("MEM:050\r\n", sandbox.readFile("quenlix.ini"));
  EXPECT_EQ("quenlix.ini\n", sandbox.listing());
}

// A hold that ends while the program waits for it: the program starts while the file is held
// and the hold ends 700 ms later, longer than the program used to wait in all and well within
// its wait now. (A program that takes longer to start, as under an emulator, meets no hold.)
TEST(WindowsHeldFiles, ABriefHoldIsWaitedOut) {
  const std::vector<std::string> commands[] = {
      {"set", "windowed=on"},
      {"show"    },
  };
  for (const std::vector<std::string>& arguments : commands) {
    SCOPED_TRACE(arguments[0]);
    WinSandbox sandbox;
    sandbox.writeFile("quenlix.ini", "MEM:050\r\n");
    const HANDLE held = holdFile(sandbox.path() + "\\quenlix.ini");
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    RunOutcome outcome;
    {
      const ReleaseLater release(held, 700);
      ASSERT_TRUE(release.started());
      outcome = sandbox.run(arguments);
    }
    EXPECT_EQ(0, outcome.exitCode) << outcome.err;
    EXPECT_EQ("", outcome.err);
    const std::string expected = arguments[0] == "set" ? canonicalSettingsFile({
                                                             {"MEM:",      "050"},
                                                             {"WINDOWED:", "1"  }
    })
                                                       : "MEM:050\r\n";
    EXPECT_EQ(expected, sandbox.readFile("quenlix.ini"));
  }
}

// A game that has the file open to read at that instant, sharing reading, is no hold: show and
// check read the file, and so do set and reset before they replace it (the game's handle then
// keeps the replace out, as it would the game's own write). A writer is kept out of the read.
TEST(WindowsHeldFiles, AReaderIsLetInAndAWriterKeptOut) {
  WinSandbox sandbox;
  sandbox.writeFile("quenlix.ini", "MEM:050\r\n");
  const std::string file = sandbox.path() + "\\quenlix.ini";
  HANDLE reader = holdFile(file, FILE_SHARE_READ);
  ASSERT_NE(INVALID_HANDLE_VALUE, reader);
  const RunOutcome show = sandbox.run({"show"});
  const RunOutcome check = sandbox.run({"check"});
  CloseHandle(reader);
  EXPECT_EQ(0, show.exitCode) << show.err;
  const size_t memoryLine = show.out.find("texture-memory ");
  ASSERT_NE(std::string::npos, memoryLine) << show.out;
  EXPECT_EQ(" 50", show.out.substr(show.out.find('\n', memoryLine) - 3, 3)) << show.out;
  EXPECT_EQ(1, check.exitCode) << check.err;
  EXPECT_EQ(0u, check.out.find("quenlix.ini: Save would change it:")) << check.out;

  HANDLE writer = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, writer);
  const RunOutcome refused = sandbox.run({"show"});
  CloseHandle(writer);
  EXPECT_EQ(3, refused.exitCode);
  EXPECT_EQ("", refused.out);
  EXPECT_EQ("MEM:050\r\n", sandbox.readFile("quenlix.ini"));
}

// A game's hold lasts: the program gives up with the file's name and the reason, and the file
// keeps its bytes. The wait has an end: one second, and five more than a run of the program
// without a hold takes leave room for a loaded machine.
TEST(WindowsHeldFiles, AHoldThatLastsFailsWithTheFileAndTheReason) {
  WinSandbox sandbox;
  sandbox.writeFile("quenlix.ini", "MEM:050\r\n");
  ULONGLONG start = GetTickCount64();
  ASSERT_EQ(0, sandbox.run({"show"}).exitCode);
  const ULONGLONG freeRunMs = GetTickCount64() - start;
  HANDLE held = holdFile(sandbox.path() + "\\quenlix.ini");
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  start = GetTickCount64();
  const RunOutcome outcome = sandbox.run({"set", "windowed=on"});
  const ULONGLONG heldRunMs = GetTickCount64() - start;
  CloseHandle(held);
  EXPECT_EQ(3, outcome.exitCode);
  EXPECT_EQ(
      "morvane-config: quenlix.ini: cannot read it: another program has it open\n"
      "Close the program that has it open, the game for instance, then run again.\n",
      outcome.err);
  EXPECT_LT(heldRunMs, freeRunMs + 5000);
  EXPECT_EQ("MEM:050\r\n", sandbox.readFile("quenlix.ini"));
  EXPECT_EQ("quenlix.ini\n", sandbox.listing()) << "no temporary file may be left";
}

// A game's folder deep down a drive: with the file's name, its path takes 70 or 71 columns (76
// with a missing folder on the way), as a console line holds it alone but not beside a message.
// Made in a sandbox.
class DeepFolder {
 public:
  DeepFolder() {
    path_ = sandbox_.path() + "\\Spiele";
    CreateDirectoryA(path_.c_str(), nullptr);
    while (file().size() < 70) {
      path_ += "\\x";
      CreateDirectoryA(path_.c_str(), nullptr);
    }
  }
  WinSandbox& sandbox() { return sandbox_; }
  const std::string& path() const { return path_; }
  std::string file() const { return path_ + "\\quenlix.ini"; }

 private:
  WinSandbox sandbox_;
  std::string path_;
};

enum class Trouble { held, readOnly, folderMissing };

// A cause a user meets, in a deep folder: the message line says what and why in the program's
// own words, the file stands on a line of its own, whole, and what to do follows.
struct DeepCase {
  const char* name;
  Trouble trouble;
  std::vector<std::string> arguments;  // the file's path follows
  std::string problem;
  std::string advice;  // "" for none
};

const DeepCase kDeepCases[] = {
    {"HeldAtShow",
     Trouble::held,
     {"show"},
     "cannot read it: another program has it open",        "Close the program that has it open, the game for instance, then run again.\n"},
    {"HeldAtSet",
     Trouble::held,
     {"set", "fsaa=4x", "--file"},
     "cannot read it: another program has it open",        "Close the program that has it open, the game for instance, then run again.\n"},
    {"ReadOnlyAtReset",
     Trouble::readOnly,
     {"reset"},
     "read-only file; untick Read-only in its Properties", ""                                                                            },
    {"FolderMissingAtSet",
     Trouble::folderMissing,
     {"set", "fsaa=4x", "--file"},
     "cannot read it: its folder does not exist",          ""                                                                            },
    {"FolderMissingAtCheck",
     Trouble::folderMissing,
     {"check"},
     "cannot read it: its folder does not exist",          ""                                                                            },
};

void PrintTo(const DeepCase& c, std::ostream* out) {
  *out << c.name;
}

class MessagesInADeepFolder : public testing::TestWithParam<DeepCase> {};

TEST_P(MessagesInADeepFolder, FitEightyColumnsWithThePathWhole) {
  const DeepCase& c = GetParam();
  DeepFolder deep;
  std::string file = deep.file();
  if (c.trouble == Trouble::folderMissing) file = deep.path() + "\\gone\\quenlix.ini";
  if (c.trouble != Trouble::folderMissing) writeWholeFile(file, "MEM:050\r\n");
  if (c.trouble == Trouble::readOnly) {
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  }
  HANDLE held = c.trouble == Trouble::held ? holdFile(file) : INVALID_HANDLE_VALUE;
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back(file);
  const RunOutcome outcome = deep.sandbox().run(arguments);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);

  EXPECT_EQ(3, outcome.exitCode);
  EXPECT_EQ("morvane-config: " + c.problem + "\n" + file + "\n" + c.advice, outcome.err);
  EXPECT_EQ("", lineBeyondTheEdge(outcome.err)) << outcome.err;
  if (c.trouble != Trouble::folderMissing) {
    EXPECT_EQ("MEM:050\r\n", readWholeFile(file));
  }
}

INSTANTIATE_TEST_SUITE_P(Cli, MessagesInADeepFolder, testing::ValuesIn(kDeepCases),
                         [](const testing::TestParamInfo<DeepCase>& c) { return c.param.name; });

// A path longer than the console is wide stands whole on its line and is not broken; the others
// still fit. A path that fits beside the message stays on its line.
TEST(LongPaths, APathLongerThanALineIsNotBroken) {
  DeepFolder deep;
  std::string folder = deep.path();
  while (folder.size() < 100) {
    folder += "\\Unterordner";
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  const std::string file = folder + "\\quenlix.ini";
  const RunOutcome show = deep.sandbox().run({"show", file});
  EXPECT_EQ(1, show.exitCode);
  EXPECT_EQ("morvane-config: no such file; these are the defaults\n" + file + "\n", show.err);

  const RunOutcome beside = deep.sandbox().run({"show", "short.ini"});
  EXPECT_EQ("morvane-config: short.ini: no such file; these are the defaults\n", beside.err);
}

// The causes that take a file system of their own, from the test script: a directory not even
// root may write to, and (as root) a full disk. Each is told in the program's own words. A folder
// the script could not make is a case that cannot run here, and says so.
struct FaultFolder {
  const char* name;
  const char* variable;
  const char* problem;
};

const FaultFolder faultFolders[] = {
    {"RefusedDirectory", "MORVANE_READONLY_DIR", "cannot replace it: access to it is refused"},
    {"FullDisk",         "MORVANE_FULL_DIR",     "cannot replace it: the disk is full"       },
};

class FaultFolderRefusals : public testing::TestWithParam<FaultFolder> {};

TEST_P(FaultFolderRefusals, AreToldInOwnWords) {
  const FaultFolder& place = GetParam();
  char directory[MAX_PATH] = {};
  if (GetEnvironmentVariableA(place.variable, directory, MAX_PATH) == 0)
    GTEST_SKIP() << place.variable
                 << " is not set: scripts/test.sh makes that folder (a full disk only as root, "
                    "where tmpfs can be mounted)";
  const std::string file = std::string(directory) + "\\quenlix.ini";
  const std::string before = readWholeFile(file);
  WinSandbox sandbox;
  const RunOutcome outcome = sandbox.run({"set", "--file", file, "fsaa=4x"});
  EXPECT_EQ(3, outcome.exitCode);
  EXPECT_NE(std::string::npos, readAsOneLine(outcome.err).find(place.problem)) << outcome.err;
  EXPECT_EQ("", lineBeyondTheEdge(outcome.err)) << outcome.err;
  EXPECT_EQ(before, readWholeFile(file));
}

void PrintTo(const FaultFolder& place, std::ostream* out) {
  *out << place.name;
}

INSTANTIATE_TEST_SUITE_P(Cli, FaultFolderRefusals, testing::ValuesIn(faultFolders),
                         [](const testing::TestParamInfo<FaultFolder>& c) { return c.param.name; });

// Every character cell of a console's screen, row after row, as UTF-8.
std::wstring consoleCells(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen, &info)) return L"<no console>";
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  std::wstring text(cells, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(screen, &text[0], cells, COORD{0, 0}, &read);
  text.resize(read);
  return text;
}

std::string consoleText(HANDLE screen) {
  return utf8Of(consoleCells(screen));
}

// A console of this test's own, shared with the program and read back once it has ended.
class OwnConsole {
 public:
  OwnConsole() {
    FreeConsole();
    if (!AllocConsole()) return;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  }
  ~OwnConsole() {
    if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    FreeConsole();
  }
  OwnConsole(const OwnConsole&) = delete;
  OwnConsole& operator=(const OwnConsole&) = delete;

  HANDLE screen() const { return screen_; }
  std::string shown() const { return consoleText(screen_); }

 private:
  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

std::vector<std::string> consoleRows(HANDLE screen);

// The system's text as the program prints it: one line, without the full stop.
std::string reasonAsPrinted(DWORD error) {
  std::string text = systemText(error);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// A console shows bytes in its own code page; the program writes UTF-16 there, so a path in
// any script shows as typed, in the output and in an error.
TEST(ConsoleOutput, APathBeyondTheCodePageShowsAsTyped) {
  ASSERT_TRUE(ansiCodePageCannotSpell(foreignFolderNames[0])) << "code page " << GetACP();
  TemporaryDirectory folder(foreignFolderNames[0]);
  const std::string file = folder.file("quenlix.ini");
  OwnConsole console;
  ASSERT_NE(INVALID_HANDLE_VALUE, console.screen());

  const ConsoleOutcome check =
      runInConsole(configProgram(), {"check", file}, "C:\\", console.screen());
  ASSERT_TRUE(check.started) << check.startError;
  EXPECT_EQ(1u, check.exitCode);
  const ConsoleOutcome show =
      runInConsole(configProgram(), {"show", folder.path()}, "C:\\", console.screen());
  EXPECT_EQ(3u, show.exitCode);

  // Neither path fits beside its message: each stands on a row of its own, under it.
  const std::vector<std::string> rows = consoleRows(console.screen());
  const std::vector<std::string> expected = {
      "morvane-config: no such file; Save would write the defaults", file,
      "morvane-config: cannot read it: " + reasonAsPrinted(ERROR_DIRECTORY), folder.path()};
  ASSERT_GE(rows.size(), expected.size()) << console.shown();
  EXPECT_EQ(expected, std::vector<std::string>(rows.end() - expected.size(), rows.end()))
      << console.shown();
}

// What the program handed the console, line ends included: with processed output off a console
// puts a CR or an LF in a cell as it came instead of acting on it. The cells are read as one
// run, without the blanks after the last character.
std::string charactersHanded(HANDLE screen) {
  std::wstring cells = consoleCells(screen);
  cells.erase(cells.find_last_not_of(L' ') + 1);
  return utf8Of(cells);
}

// A console in its usual mode starts a new row on a bare LF as on CR LF, so a lost CR does not
// show there; where LF only moves down, every later line would stand shifted. Every line the
// program hands the console, output and errors, ends in CR LF.
TEST(ConsoleOutput, EveryLineEndsInCrLf) {
  TemporaryDirectory folder;
  OwnConsole console;
  ASSERT_NE(INVALID_HANDLE_VALUE, console.screen());
  ASSERT_TRUE(SetConsoleMode(console.screen(), ENABLE_WRAP_AT_EOL_OUTPUT));

  const ConsoleOutcome show =
      runInConsole(configProgram(), {"show"}, folder.path(), console.screen());
  ASSERT_TRUE(show.started) << show.startError;
  EXPECT_EQ(1u, show.exitCode);
  std::string expected;
  for (const ReferenceOption& option : referenceOptions)
    expected += std::string(option.name) + " " + option.defaultShown + "\r\n";
  expected += "morvane-config: quenlix.ini: no such file; these are the defaults\r\n";
  EXPECT_EQ(expected, squeezed(charactersHanded(console.screen())));
}

size_t consoleWidth(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  return GetConsoleScreenBufferInfo(screen, &info) ? static_cast<size_t>(info.dwSize.X) : 0;
}

// The screen's rows from the top to the last one with text, each without its trailing blanks.
// Rows are cut from the cells, not from their UTF-8, where a letter may take more than a byte.
std::vector<std::string> consoleRows(HANDLE screen) {
  const std::wstring cells = consoleCells(screen);
  const size_t width = consoleWidth(screen);
  std::vector<std::string> rows;
  for (size_t at = 0; width > 0 && at < cells.size(); at += width) {
    std::wstring row = cells.substr(at, width);
    row.erase(row.find_last_not_of(L' ') + 1);
    rows.push_back(utf8Of(row));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// How many rows the screen fills down to the one that holds `text`.
size_t rowsUpTo(const std::vector<std::string>& rows, const std::string& text) {
  for (size_t row = 0; row < rows.size(); ++row)
    if (rows[row].find(text) != std::string::npos) return row + 1;
  return rows.size() + 1;
}

// Polls until `done` or about ten seconds have passed.
template <typename Condition>
bool soon(Condition done) {
  for (int round = 0; round < 100; ++round) {
    if (done()) return true;
    Sleep(100);
  }
  return done();
}

// A key press and its release, as the console's input queue holds them.
void pressSpaceIn(HANDLE input) {
  INPUT_RECORD records[2] = {};
  for (int i = 0; i < 2; ++i) {
    records[i].EventType = KEY_EVENT;
    records[i].Event.KeyEvent.bKeyDown = i == 0;
    records[i].Event.KeyEvent.wRepeatCount = 1;
    records[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
    records[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
  }
  DWORD written = 0;
  WriteConsoleInputW(input, records, 2, &written);
}

// Started from Explorer the program has a console of its own and no arguments: it says what it
// is there and keeps the window until a key is pressed, instead of vanishing at once.
TEST(ConsoleOfItsOwn, SaysWhatItIsAndWaitsForAKey) {
  const std::string program = configProgram();
  // Seen only there: the 32-bit program, waiting on its own console under QEMU's user-mode
  // emulation, ends in a fault in Wine's client; the 64-bit program runs the same code.
  if (runsEmulated(program))
    GTEST_SKIP() << "32-bit programs run under QEMU's user-mode emulation here";
  std::wstring commandLine = wideOf("\"" + program + "\"");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(wideOf(program).c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                             CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process))
      << GetLastError();
  // The program looks at its console once, as it starts; attached before that, this test would
  // count as a second process on it. A 32-bit program may run under an emulator, slowly.
  const DWORD startingMs = is32BitProgram(program) ? 15000 : 3000;
  const DWORD beforeTheKey = WaitForSingleObject(process.hProcess, startingMs);
  FreeConsole();
  const bool attached = soon([&] { return AttachConsole(process.dwProcessId) != FALSE; });
  HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  const auto shown = [&] { return consoleText(screen); };
  const bool prompted =
      attached &&
      soon([&] { return shown().find("Press a key to close this window.") != std::string::npos; });
  const std::string screenText = shown();
  const std::vector<std::string> screenRows = consoleRows(screen);
  const size_t screenWidth = consoleWidth(screen);
  pressSpaceIn(input);
  const DWORD afterTheKey = WaitForSingleObject(process.hProcess, 10000);
  if (afterTheKey != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 255);
  DWORD exitCode = 255;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(screen);
  CloseHandle(input);
  FreeConsole();
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  EXPECT_EQ(DWORD{WAIT_TIMEOUT}, beforeTheKey) << "the window closed without a key";
  ASSERT_TRUE(attached) << "no console to read";
  EXPECT_TRUE(prompted) << screenText;
  // A short screen, not the whole help: what the program is, the window it goes with, the
  // commands, where the whole help is.
  for (const char* said : {"sets the options of the Morvane graphics layer", "morvane-settings.exe",
                           "morvane-config set NAME=VALUE", "morvane-config --help lists"})
    EXPECT_NE(std::string::npos, screenText.find(said)) << said << " in:\n" << screenText;
  EXPECT_EQ(std::string::npos, screenText.find("Usage: morvane-config COMMAND")) << screenText;
  EXPECT_LE(rowsUpTo(screenRows, "Press a key to close this window."), 15u) << screenText;
  for (const std::string& row : screenRows)
    EXPECT_LT(row.size(), screenWidth) << "a line ran past the edge: " << row;
  EXPECT_EQ(DWORD{WAIT_OBJECT_0}, afterTheKey) << "a key did not close it";
  EXPECT_EQ(0u, exitCode);
}

}  // namespace
