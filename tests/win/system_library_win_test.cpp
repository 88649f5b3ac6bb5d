// Libraries looked up at run time come from the system folder, once each, and each program first
// keeps its own and the working folder out of the system's search, by the means each Windows has.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <map>
#include <string>
#include <vector>

#include "settings/settings_file_win.h"
#include "settings/system_function_win.h"
#include "tests/win/accessible_answers.h"
#include "tests/win/console_run.h"
#include "tests/win/editor_fixture.h"
#include "tests/win/import_patch.h"
#include "tests/win/test_support.h"
#include "ui/controls.h"
#include "ui/dpi.h"
#include "ui/main_window.h"

namespace {

// Every library load made through this program's own imports, as the name or path given and
// the flags.
namespace loadWatch {

std::vector<std::string> loads;
decltype(&LoadLibraryA) realLoadA;
decltype(&LoadLibraryW) realLoadW;
decltype(&LoadLibraryExW) realLoadExW;

HMODULE WINAPI loadA(LPCSTR name) {
  loads.push_back(std::string(name) + " flags 0");
  return realLoadA(name);
}

HMODULE WINAPI loadW(LPCWSTR name) {
  loads.push_back(utf8Of(name) + " flags 0");
  return realLoadW(name);
}

HMODULE WINAPI loadExW(LPCWSTR path, HANDLE file, DWORD flags) {
  loads.push_back(utf8Of(path) + " flags " + std::to_string(flags));
  return realLoadExW(path, file, flags);
}

// The functions this program does not import stay as they are.
class Watching {
 public:
  Watching() {
    realLoadA = loadA_.original();
    realLoadW = loadW_.original();
    realLoadExW = loadExW_.original();
    loads.clear();
  }
  bool patched() const { return loadExW_.patched(); }

 private:
  const ImportPatch<decltype(&LoadLibraryA)> loadA_{"kernel32.dll", "LoadLibraryA", loadA};
  const ImportPatch<decltype(&LoadLibraryW)> loadW_{"kernel32.dll", "LoadLibraryW", loadW};
  const ImportPatch<decltype(&LoadLibraryExW)> loadExW_{"kernel32.dll", "LoadLibraryExW", loadExW};
};

}  // namespace loadWatch

std::string systemFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return utf8Of(folder);
}

// With the libraries it needs looked for beside it, not in the program's folder.
std::string loadFromSystemFolder(const char* name) {
  return systemFolder() + "\\" + name + " flags " + std::to_string(LOAD_WITH_ALTERED_SEARCH_PATH);
}

// A library the editor itself never looks up, so the first load here is this test's; one the
// system lacks is tried once too, not again on every question.
TEST(SystemLibrary, LoadedByItsFullSystemPathOnceWhetherOrNotItIsThere) {
  struct Case {
    const wchar_t* name;
    const char* nameUtf8;
    const char* function;
    bool there;
  };
  const Case cases[] = {
      {L"version.dll",           "version.dll",           "GetFileVersionInfoSizeW", true },
      {L"morvane-not-there.dll", "morvane-not-there.dll", "Anything",                false},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.nameUtf8);
    SystemLibrary library{testCase.name, nullptr, false};
    const loadWatch::Watching watching;
    ASSERT_TRUE(watching.patched());
    const FARPROC first = systemFunction<FARPROC>(library, testCase.function);
    const FARPROC second = systemFunction<FARPROC>(library, testCase.function);
    EXPECT_EQ(testCase.there, first != nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::vector<std::string>{loadFromSystemFolder(testCase.nameUtf8)}, loadWatch::loads);
  }
}

// Every question the editor puts to a library looked up at run time: the window made as start-up
// makes it (which reads its DPI), the DPI asked again, the lists' objects for screen readers and
// their names, and the settings file's path.
void askEverything() {
  prepareEditorWindow();
  declareDpiAwareness();
  readWindowDpi(mainWindow);
  for (const HWND list : {cornerCombo, memoryCombo}) {
    IAccessible* object = nullptr;
    const LRESULT reference = SendMessageA(list, WM_GETOBJECT, 0, OBJID_CLIENT);
    if (reference > 0)
      ObjectFromLresult(reference, IID_IAccessible, 0, reinterpret_cast<void**>(&object));
    if (object == nullptr) continue;
    BSTR name = nullptr;
    object->get_accName(itself(), &name);
    SysFreeString(name);
    object->Release();
  }
  wchar_t settingsPath[MAX_PATH];
  settingsFilePath(settingsPath);
}

// Set for the copy of this program that asks the questions in a process of its own.
constexpr char kFreshProcess[] = "MORVANE_FRESH_PROCESS";

bool inFreshProcess() {
  return GetEnvironmentVariableA(kFreshProcess, nullptr, 0) > 0;
}

std::string thisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return utf8Of(path);
}

std::string thisTestsName() {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  return std::string(test.test_suite_name()) + "." + test.name();
}

// The editor keeps each library it loaded for the rest of the process, so the first round must
// be the process's first: this test runs itself again in a new process, whatever ran before it
// here. There, the first round loads every library by its full system path, and the second
// loads nothing more.
TEST(SystemLibrary, EveryQuestionOfTheEditorLoadsFromTheSystemFolderAndOnlyTheFirstTime) {
  if (!inFreshProcess()) {
    SetEnvironmentVariableA(kFreshProcess, "1");
    const ConsoleOutcome fresh =
        runConsoleProgram(thisProgram(), {"--gtest_filter=" + thisTestsName()}, ".");
    SetEnvironmentVariableA(kFreshProcess, nullptr);
    ASSERT_TRUE(fresh.started) << fresh.startError;
    EXPECT_EQ(0u, fresh.exitCode) << fresh.out << fresh.err;
    EXPECT_NE(std::string::npos, fresh.out.find("[  PASSED  ] 1 test.")) << fresh.out;
    return;
  }
  CoInitialize(nullptr);
  const loadWatch::Watching watching;
  ASSERT_TRUE(watching.patched());
  askEverything();
  EXPECT_FALSE(loadWatch::loads.empty()) << "the first round loaded nothing";
  for (const std::string& load : loadWatch::loads)
    EXPECT_EQ(0u, load.rfind(systemFolder() + "\\", 0)) << load;
  loadWatch::loads.clear();
  askEverything();
  EXPECT_EQ(std::vector<std::string>{}, loadWatch::loads);
  CoUninitialize();
}

// How the pretended system's functions answer, and what they were asked.
std::vector<std::string> calls;
BOOL defaultDirectoriesAnswer;

BOOL WINAPI setDefaultDllDirectories(DWORD flags) {
  calls.push_back("SetDefaultDllDirectories " + std::to_string(flags));
  return defaultDirectoriesAnswer;
}

BOOL WINAPI setDllDirectory(LPCWSTR folder) {
  calls.push_back("SetDllDirectoryW \"" + utf8Of(folder) + "\"");
  return TRUE;
}

// The two functions as the pretended system offers them; any other name is looked up for real.
std::map<std::string, FARPROC> offered;
decltype(&GetProcAddress) realGetProcAddress;

FARPROC WINAPI lookUp(HMODULE module, LPCSTR name) {
  if (HIWORD(name) != 0 && (std::string(name) == "SetDefaultDllDirectories" ||
                            std::string(name) == "SetDllDirectoryW")) {
    const auto found = offered.find(name);
    return found == offered.end() ? nullptr : found->second;
  }
  return realGetProcAddress(module, name);
}

template <typename Function>
FARPROC asProc(Function function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

// name, the functions the system has, how SetDefaultDllDirectories answers, the calls made
struct RestrictionCase {
  const char* name;
  std::map<std::string, FARPROC> system;
  BOOL defaultDirectoriesAnswer;
  std::vector<std::string> calls;
};

TEST(LibrarySearch, RestrictedToTheSystemFolderWhereOfferedAndTheWorkingFolderLeftOutElsewhere) {
  const std::map<std::string, FARPROC> both = {
      {"SetDefaultDllDirectories", asProc(setDefaultDllDirectories)},
      {"SetDllDirectoryW",         asProc(setDllDirectory)         },
  };
  const std::map<std::string, FARPROC> directoryOnly = {
      {"SetDllDirectoryW", asProc(setDllDirectory)},
  };
  const RestrictionCase cases[] = {
      {"Windows 8 on, and 7 with its update: the system folder alone",
       both,                                                               TRUE,
       {"SetDefaultDllDirectories 2048"}                                            },
      {"a refusal: the working folder left out",
       both,                                                               FALSE,
       {"SetDefaultDllDirectories 2048", "SetDllDirectoryW \"\""}                   },
      {"XP SP1 to 7 without the update: the working folder left out",
       directoryOnly,                                                      TRUE,
       {"SetDllDirectoryW \"\""}                                                    },
      {"XP before SP1: nothing to ask",                                {}, TRUE,  {}},
  };
  for (const RestrictionCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    offered = testCase.system;
    defaultDirectoriesAnswer = testCase.defaultDirectoriesAnswer;
    calls.clear();
    const ImportPatch<decltype(&GetProcAddress)> lookUps("kernel32.dll", "GetProcAddress", lookUp);
    realGetProcAddress = lookUps.original();
    ASSERT_TRUE(lookUps.patched());
    restrictLibrarySearch();
    EXPECT_EQ(testCase.calls, calls);
  }
}

}  // namespace
