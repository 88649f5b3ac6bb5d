// loadSettings against real files under Wine: sharing, missing files, odd file system objects.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "settings/held_file.h"
#include "settings/settings.h"
#include "settings/settings_file_win.h"
#include "tests/win/editor_fixture.h"
#include "tests/win/import_patch.h"
#include "tests/win/message_watch.h"
#include "tests/win/test_support.h"
#include "ui/file_messages.h"
#include "ui/main_window.h"

namespace {

Settings defaults(int32_t language) {
  settings.language = language;
  applyDefaults();
  return settings;
}

bool sameRecord(const Settings& a, const Settings& b) {
  return std::memcmp(&a, &b, sizeof(Settings)) == 0;
}

// Starts each test with a record that differs from the defaults everywhere it can.
void scrambleRecord(int32_t language) {
  std::memset(&settings, 0x5A, sizeof(settings));
  settings.language = language;
}

TEST(LoadSettings, ReadsARealFile) {
  ScratchDirectory scratch;
  writeWholeFile("quenlix.ini", "MEM:064\r\nFPS:3\r\nREFRESH:02\r\nSPRACHE:1\r\n");
  refreshStepCount = 9;
  Settings expected = defaults(1);
  expected.textureMemoryMb = 64;
  expected.infoCorner = 3;
  expected.refreshIndex = 2;
  scrambleRecord(0);
  loadSettings();
  EXPECT_TRUE(sameRecord(expected, settings));
}

TEST(LoadSettings, MissingFileGivesDefaultsAndKeepsLanguage) {
  ScratchDirectory scratch;
  scrambleRecord(1);
  loadSettings();
  EXPECT_TRUE(sameRecord(defaults(1), settings));
  EXPECT_EQ("", directoryListing()) << "reading must create nothing";
}

// The read's tries of the settings file and its pauses between them, through this program's
// imports of CreateFileW and Sleep. A pause is counted, not waited, so no clock is needed; the
// hold in `holder`, if any, is let go after `pausesBeforeLettingGo` pauses, so a read that would
// try for ever ends with the file read instead of hanging the test.
namespace readTries {

int tries;
std::vector<DWORD> pauses;
HANDLE holder = INVALID_HANDLE_VALUE;
size_t pausesBeforeLettingGo;
decltype(&CreateFileW) realCreateFileW;

HANDLE WINAPI createFile(LPCWSTR path, DWORD access, DWORD sharing, LPSECURITY_ATTRIBUTES security,
                         DWORD disposition, DWORD flags, HANDLE templateFile) {
  if ((access & GENERIC_READ) != 0 && std::wstring(path).find(L"quenlix.ini") != std::wstring::npos)
    ++tries;
  return realCreateFileW(path, access, sharing, security, disposition, flags, templateFile);
}

void WINAPI countedPause(DWORD ms) {
  pauses.push_back(ms);
  if (pauses.size() == pausesBeforeLettingGo && holder != INVALID_HANDLE_VALUE) {
    CloseHandle(holder);
    holder = INVALID_HANDLE_VALUE;
  }
}

class Watching {
 public:
  Watching() {
    realCreateFileW = opens_.original();
    tries = 0;
    pauses.clear();
  }
  bool patched() const { return opens_.patched() && pauses_.patched(); }

 private:
  const ImportPatch<decltype(&CreateFileW)> opens_{"kernel32.dll", "CreateFileW", createFile};
  const ImportPatch<decltype(&Sleep)> pauses_{"kernel32.dll", "Sleep", countedPause};
};

}  // namespace readTries

// The plan the product documents for a held file: a try, then one more after each pause of
// heldFileRetryMs until heldFileWaitMs have passed.
constexpr size_t kPlannedPauses = heldFileWaitMs / heldFileRetryMs;

// A game holds the file for its whole session: after the planned tries, the defaults and the
// reason, and the file is marked unread for Save. The hold outlasts the plan, and is let go
// only once the read has tried twice as long: a wait without an end then reads the file.
TEST(LoadSettings, FileHeldOpenWithoutSharingGivesDefaultsAndTheReason) {
  ScratchDirectory scratch;
  writeWholeFile("quenlix.ini", "MEM:064\r\nSPRACHE:1\r\n");
  readTries::holder = holdFile("quenlix.ini");
  ASSERT_NE(INVALID_HANDLE_VALUE, readTries::holder);
  readTries::pausesBeforeLettingGo = 2 * kPlannedPauses;
  scrambleRecord(0);
  DWORD error = ERROR_SUCCESS;
  {
    const readTries::Watching watching;
    ASSERT_TRUE(watching.patched());
    error = loadSettings();
  }
  if (readTries::holder != INVALID_HANDLE_VALUE) CloseHandle(readTries::holder);
  readTries::holder = INVALID_HANDLE_VALUE;
  EXPECT_EQ(DWORD{ERROR_SHARING_VIOLATION}, error) << "the read outlasted the hold";
  EXPECT_EQ(static_cast<int>(kPlannedPauses) + 1, readTries::tries);
  EXPECT_EQ(std::vector<DWORD>(kPlannedPauses, heldFileRetryMs), readTries::pauses);
  EXPECT_TRUE(sameRecord(defaults(0), settings));
  EXPECT_EQ(DWORD{ERROR_SHARING_VIOLATION}, startUpReadError);
}

// A writer that holds the file for a moment (morvane-config replacing it, a virus scanner) is
// waited for, whether the hold is short or takes most of the wait.
TEST(LoadSettings, AShortHoldIsWaitedFor) {
  for (const DWORD holdMs : {150ul, heldFileWaitMs * 6 / 10}) {
    SCOPED_TRACE(holdMs);
    ScratchDirectory scratch;
    writeWholeFile("quenlix.ini", "MEM:064\r\n");
    const HANDLE holder = holdFile("quenlix.ini");
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    Settings expected = defaults(0);
    expected.textureMemoryMb = 64;
    const ReleaseLater release(holder, holdMs);
    ASSERT_TRUE(release.started());
    scrambleRecord(0);
    EXPECT_EQ(DWORD{ERROR_SUCCESS}, loadSettings());
    EXPECT_TRUE(sameRecord(expected, settings));
    EXPECT_EQ(DWORD{ERROR_SUCCESS}, startUpReadError);
  }
}

// Another program's opens of the file made while the editor's read is under way, seen from inside
// that read through this program's import of ReadFile: as a game that starts at that instant
// opens its file to read it, and as a program that opens it to write.
namespace openDuringRead {

std::string path;
DWORD readerError;
DWORD writerError;
decltype(&ReadFile) realReadFile;

DWORD errorOfOpen(DWORD access, DWORD sharing) {
  HANDLE file = CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  return ERROR_SUCCESS;
}

BOOL WINAPI readFile(HANDLE file, void* buffer, DWORD bytes, DWORD* got, OVERLAPPED* overlapped) {
  readerError = errorOfOpen(GENERIC_READ, FILE_SHARE_READ);
  writerError = errorOfOpen(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  return realReadFile(file, buffer, bytes, got, overlapped);
}

}  // namespace openDuringRead

// The editor reads sharing reading: a reader is let in while it reads, and a reader that has the
// file open does not keep it out; a writer is kept out both ways, so the read stays whole.
TEST(LoadSettings, ReadingSharesReadingAndKeepsWritersOut) {
  ScratchDirectory scratch;
  writeWholeFile("quenlix.ini", "MEM:064\r\nSPRACHE:1\r\n");
  Settings expected = defaults(1);
  expected.textureMemoryMb = 64;

  openDuringRead::path = scratch.path() + "\\quenlix.ini";
  openDuringRead::readerError = openDuringRead::writerError = ERROR_INVALID_FUNCTION;
  {
    const ImportPatch<decltype(&ReadFile)> watch("kernel32.dll", "ReadFile",
                                                 openDuringRead::readFile);
    ASSERT_TRUE(watch.patched());
    openDuringRead::realReadFile = watch.original();
    scrambleRecord(0);
    EXPECT_EQ(DWORD{ERROR_SUCCESS}, loadSettings());
  }
  EXPECT_TRUE(sameRecord(expected, settings));
  EXPECT_EQ(DWORD{ERROR_SUCCESS}, openDuringRead::readerError) << "a reader was refused";
  EXPECT_EQ(DWORD{ERROR_SHARING_VIOLATION}, openDuringRead::writerError) << "a writer got in";

  // A game that has the file open to read, sharing reading, is no hold: nothing is waited for.
  HANDLE reader = holdFile("quenlix.ini", FILE_SHARE_READ);
  ASSERT_NE(INVALID_HANDLE_VALUE, reader);
  scrambleRecord(0);
  {
    const readTries::Watching watching;
    ASSERT_TRUE(watching.patched());
    EXPECT_EQ(DWORD{ERROR_SUCCESS}, loadSettings());
  }
  CloseHandle(reader);
  EXPECT_EQ(1, readTries::tries);
  EXPECT_EQ(std::vector<DWORD>{}, readTries::pauses) << "the reader was waited for";
  EXPECT_TRUE(sameRecord(expected, settings));

  HANDLE writer = CreateFileA("quenlix.ini", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, writer);
  scrambleRecord(0);
  EXPECT_EQ(DWORD{ERROR_SHARING_VIOLATION}, loadSettings());
  CloseHandle(writer);
  EXPECT_TRUE(sameRecord(defaults(0), settings));
}

TEST(LoadSettings, FileIsNotHeldOpenAfterReading) {
  ScratchDirectory scratch;
  writeWholeFile("quenlix.ini", "STATS:1\r\n");
  loadSettings();
  HANDLE exclusive = CreateFileA("quenlix.ini", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(INVALID_HANDLE_VALUE, exclusive);
  CloseHandle(exclusive);
}

TEST(LoadSettings, EmptyFileAndDirectoryGiveDefaults) {
  ScratchDirectory scratch;
  writeWholeFile("quenlix.ini", "");
  scrambleRecord(0);
  EXPECT_EQ(DWORD{ERROR_SUCCESS}, loadSettings());
  EXPECT_TRUE(sameRecord(defaults(0), settings));

  DeleteFileA("quenlix.ini");
  ASSERT_TRUE(CreateDirectoryA("quenlix.ini", nullptr));
  scrambleRecord(0);
  EXPECT_EQ(DWORD{ERROR_DIRECTORY}, loadSettings()) << "Save could not replace it either";
  EXPECT_TRUE(sameRecord(defaults(0), settings));
}

// Start-up's order: the load, then (the window shown) the message for a file there that could
// not be read.
void loadAndReport() {
  const DWORD error = loadSettings();
  if (error != ERROR_SUCCESS) showLoadFailure(error);
}

enum class FileState { missing, heldOpen, directory };

// What the message says to do, German and English: close the program that holds the file, or
// put right whatever else keeps it from being read.
constexpr const char* kCloseTheHolder[2] = {
    "Beenden Sie das Programm, das die Datei offen h\u00e4lt, zum Beispiel das Spiel, und starten "
    "Sie dann den Editor erneut.",
    "Close the program that has the file open, the game for instance, then start the editor "
    "again."};
constexpr const char* kOnceReadable[2] = {
    "Starten Sie den Editor erneut, sobald die Datei lesbar ist.",
    "Start the editor again once the file can be read."};
// Why, in the editor's own words, German and English, each in front of its language's part.
constexpr const char* kHeldReason[2] = {"Ein anderes Programm hat die Datei ge\u00f6ffnet. ",
                                        "Another program has the file open. "};
constexpr const char* kSystemsReason[2] = {"", ""};

struct LoadFailureCase {
  const char* name;
  FileState state;
  int32_t language;
  DWORD reason;                  // ERROR_SUCCESS: no message at all
  const char* const* ownReason;  // German and English; empty for the system's, under the path
  const char* const* whatToDo;   // German and English
};

// The message is the same in either language: the file that would have named it was not read.
// clang-format off
const LoadFailureCase loadFailureCases[] = {
    {"Missing",          FileState::missing,   0, ERROR_SUCCESS,           nullptr,        nullptr        },
    {"HeldOpenGerman",   FileState::heldOpen,  0, ERROR_SHARING_VIOLATION, kHeldReason,    kCloseTheHolder},
    {"HeldOpenEnglish",  FileState::heldOpen,  1, ERROR_SHARING_VIOLATION, kHeldReason,    kCloseTheHolder},
    {"DirectoryEnglish", FileState::directory, 1, ERROR_DIRECTORY,         kSystemsReason, kOnceReadable  },
};
// clang-format on

class LoadFailureMessage : public EditorWindowTest,
                           public testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailureMessage, NamesTheFileAndReasonOverTheDefaultsInBothLanguages) {
  const LoadFailureCase& c = GetParam();
  ScratchDirectory scratch;
  HANDLE holder = INVALID_HANDLE_VALUE;
  if (c.state == FileState::heldOpen) {
    writeWholeFile("quenlix.ini", "MEM:064\r\nFSAA:8\r\nSPRACHE:1\r\n");
    holder = holdFile("quenlix.ini");
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
  }
  if (c.state == FileState::directory) {
    ASSERT_TRUE(CreateDirectoryA("quenlix.ini", nullptr));
  }
  scrambleRecord(c.language);
  const ShownMessage shown = watchMessages(loadAndReport);
  if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);

  EXPECT_TRUE(sameRecord(defaults(c.language), settings));
  if (c.reason == ERROR_SUCCESS) {
    EXPECT_EQ(0, shown.boxes);
    return;
  }
  EXPECT_EQ(1, shown.boxes);
  EXPECT_EQ(mainWindow, shown.owner);
  EXPECT_EQ("Ein Fehler trat auf. / An error occurred.", shown.caption);
  const std::string systemsReason =
      c.ownReason == kSystemsReason ? "\r\n" + systemText(c.reason) : "";
  ASSERT_FALSE(systemText(c.reason).empty());
  EXPECT_EQ(
      "Die Einstellungen konnten nicht gelesen werden.\r\n"
      "The settings could not be read.\r\n\r\n" +
          scratch.path() + "\\quenlix.ini" + systemsReason + "\r\n\r\n" + c.ownReason[0] +
          "Angezeigt werden die Voreinstellungen. " + c.whatToDo[0] +
          " Speichern fragt, bevor es die Datei ersetzt.\r\n\r\n" + c.ownReason[1] +
          "The defaults are shown. " + c.whatToDo[1] + " Save asks before it replaces the file.",
      shown.text);
}

void PrintTo(const LoadFailureCase& c, std::ostream* out) {
  *out << c.name;
}

std::string loadFailureCaseName(const testing::TestParamInfo<LoadFailureCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(LoadSettings, LoadFailureMessage, testing::ValuesIn(loadFailureCases),
                         loadFailureCaseName);

}  // namespace
