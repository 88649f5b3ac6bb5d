// Both programs in a game's folder full of DLLs named as system libraries, started in a working
// folder full of them too: through everything that looks a library up, neither loads one.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "tests/e2e/editor_session.h"
#include "tests/win/accessible_answers.h"
#include "tests/win/console_run.h"

namespace {

// Names that a Windows program may look up or that the system may load on its behalf; some of
// them (shcore before 8.1, oleacc) are on no known-DLL list that would keep them from a folder.
constexpr const char* kPlantedNames[] = {"shcore.dll", "oleacc.dll",  "oleaut32.dll",
                                         "ole32.dll",  "uxtheme.dll", "version.dll",
                                         "dwmapi.dll", "comctl32.dll"};

constexpr char kMarkVariable[] = "MORVANE_MARK_FOLDER";

// The folder where a loaded planted DLL leaves its mark, named to the processes started while it
// lives through the environment they inherit.
class MarkFolder {
 public:
  MarkFolder() { SetEnvironmentVariableA(kMarkVariable, folder_.path().c_str()); }
  ~MarkFolder() { SetEnvironmentVariableA(kMarkVariable, nullptr); }
  MarkFolder(const MarkFolder&) = delete;
  MarkFolder& operator=(const MarkFolder&) = delete;

  // The path each loaded DLL was loaded from, one a line; empty when none was loaded.
  std::string loadedLibraries() const {
    std::string loaded;
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA(folder_.file("*.tmp").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return loaded;
    do {
      const std::string bytes = readWholeFile(folder_.file(entry.cFileName));
      loaded += utf8Of(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                                    bytes.size() / sizeof(wchar_t))) +
                "\n";
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return loaded;
  }

 private:
  TemporaryDirectory folder_;
};

std::string fileNameOf(const std::string& path) {
  return path.substr(path.find_last_of('\\') + 1);
}

// WM_DPICHANGED as the system sends it when the window moves to a display of another scale. Its
// rectangle must lie in the editor's memory: a pointer sent to another process is not carried
// across for this message.
bool sendDpiChange(HWND window, int dpi) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) return false;
  RECT suggested{};
  GetWindowRect(window, &suggested);
  void* remote =
      VirtualAllocEx(process, nullptr, sizeof(suggested), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  const bool sent =
      remote != nullptr &&
      WriteProcessMemory(process, remote, &suggested, sizeof(suggested), nullptr) &&
      SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                          reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, kPatienceMs, nullptr);
  if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return sent;
}

class PlantedLibrariesTest : public EditorTest {
 protected:
  void SetUp() override {
    for (const std::string& folder : {game_.path(), directory_.path()})
      for (const char* name : kPlantedNames)
        ASSERT_TRUE(CopyFileA(plantedLibraryPath().c_str(), (folder + "\\" + name).c_str(), FALSE))
            << "cannot plant " << name << " from " << plantedLibraryPath();
    for (const std::string& program : {editorPath(), configPath()})
      ASSERT_TRUE(CopyFileA(program.c_str(), game_.file(fileNameOf(program)).c_str(), FALSE))
          << "cannot copy " << program;
  }
  // The editor ends before its copy's folder goes.
  void TearDown() override { editor_.reset(); }

  std::string inGame(const std::string& program) const { return game_.file(fileNameOf(program)); }

  // Each list asked for its name from here, as a screen reader asks.
  void askTheListsNames() const {
    CoInitialize(nullptr);
    for (const ReferenceCaption& caption : referenceCaptions()) {
      if (caption.labels == nullptr) continue;
      IAccessible* object = nullptr;
      AccessibleObjectFromWindow(control(referenceIndexOf(caption.labels)), OBJID_CLIENT,
                                 IID_IAccessible, reinterpret_cast<void**>(&object));
      ASSERT_NE(nullptr, object) << caption.text[0];
      EXPECT_EQ((Answer{S_OK, caption.text[0]}), nameOf(object));
      object->Release();
    }
    CoUninitialize();
  }

  void runConfig(const std::vector<std::string>& arguments) const {
    const ConsoleOutcome outcome =
        runConsoleProgram(inGame(configPath()), arguments, directory_.path());
    ASSERT_TRUE(outcome.started) << "cannot start " << inGame(configPath());
    EXPECT_EQ(0u, outcome.exitCode) << arguments[0] << ": " << outcome.err;
  }

  TemporaryDirectory game_;
  MarkFolder marks_;
};

TEST_F(PlantedLibrariesTest, NeitherProgramLoadsALibraryFromTheGameOrTheWorkingFolder) {
  writeWholeFile(settingsFile(), kPreparedSettings);
  editor_ = std::make_unique<EditorProcess>(directory_.path(), SW_SHOWNORMAL, inGame(editorPath()));
  ASSERT_TRUE(editor_->started()) << "cannot start " << inGame(editorPath());
  window_ = editor_->waitForMainWindow();
  ASSERT_NE(nullptr, window_) << "the editor shows no MainWindow";

  ASSERT_NO_FATAL_FAILURE(askTheListsNames());
  const SIZE before = outerSize(window_);
  ASSERT_TRUE(sendDpiChange(window_, 144));
  EXPECT_TRUE(waitUntil([&] { return outerSize(window_).cx == before.cx * 3 / 2; }))
      << "the scale did not change";
  EXPECT_EQ(preparedAsSaved(), saveAndRead());
  clickButton(kQuitButton);
  ASSERT_TRUE(editor_->waitForExit()) << "the editor is still running";

  runConfig({"show"});
  runConfig({"set", "windowed=off"});
  runConfig({"check"});
  EXPECT_EQ(preparedAsSaved({
                {"WINDOWED:", "0"}
  }),
            readWholeFile(settingsFile()));

  EXPECT_EQ("", marks_.loadedLibraries()) << "a planted DLL was loaded";
}

}  // namespace
