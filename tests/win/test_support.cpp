// Temporary and scratch directories and file helpers for the tests under Wine. Paths are
// UTF-8 and reach the platform in UTF-16, so folder names beyond the ANSI code page work.
#include "tests/win/test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An empty string when the call fails, because the buffer starts zeroed.
std::string currentDirectory() {
  wchar_t buffer[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, buffer);
  return utf8Of(buffer);
}

// A missing or unreadable directory gives an empty list; names are sorted by their UTF-8 bytes, so
// capitals come before small letters.
std::vector<std::string> entriesOf(const std::string& directory) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(wideOf(directory + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = utf8Of(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// Read-only entries are made writable first, so a test may leave them behind.
void removeTree(const std::string& path) {
  // The directory's own attributes are cleared first, so a read-only directory can still be
  // removed at the end.
  SetFileAttributesW(wideOf(path).c_str(), FILE_ATTRIBUTE_NORMAL);
  for (const std::string& name : entriesOf(path)) {
    const std::wstring child = wideOf(path + "\\" + name);
    // Read before the reset below; an entry whose attributes cannot be read is taken for a file
    // and deleted.
    const DWORD attributes = GetFileAttributesW(child.c_str());
    SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      removeTree(path + "\\" + name);
    else
      DeleteFileW(child.c_str());
  }
  // Removed only after its entries; if any of them survived, this call fails and nothing reports
  // it.
  RemoveDirectoryW(wideOf(path).c_str());
}

}  // namespace

// Named after the process and a count, and taken by its creation alone: test programs run side
// by side in one prefix, and a name reserved as a file and freed again for the directory could be
// taken by another program in between.
TemporaryDirectory::TemporaryDirectory() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  // Shared by every instance in the process, so one process never picks the same name twice.
  static unsigned made = 0;
  do {
    // For process 1234 and its third directory this gives "mvs1234-3" under the temporary path.
    path_ = std::string(base) + "mvs" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++made);
  } while (!CreateDirectoryA(path_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
}

TemporaryDirectory::TemporaryDirectory(const std::string& name) : TemporaryDirectory() {
  const std::string parent = path_;
  path_ += "\\" + name;
  // When the named directory cannot be made, path() falls back to the fresh parent.
  if (!CreateDirectoryW(wideOf(path_).c_str(), nullptr)) path_ = parent;
  // Set in both cases, so the destructor always removes the whole fresh directory.
  parent_ = parent;
}

TemporaryDirectory::~TemporaryDirectory() {
  // parent_ is empty only for the default constructor.
  removeTree(parent_.empty() ? path_ : parent_);
}

// previous_ is declared before directory_, so it is read before the new directory exists.
ScratchDirectory::ScratchDirectory() : previous_(currentDirectory()) {
  SetCurrentDirectoryW(wideOf(directory_.path()).c_str());
}

ScratchDirectory::ScratchDirectory(const std::string& name)
    : previous_(currentDirectory()), directory_(name) {
  SetCurrentDirectoryW(wideOf(directory_.path()).c_str());
}

// The directory itself goes after this body, once the process has left it.
ScratchDirectory::~ScratchDirectory() {
  // directory_ is destroyed after this line, once the process is no longer inside it.
  SetCurrentDirectoryW(wideOf(previous_).c_str());
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file or makes a new one; the bytes go out in one WriteFile
  // call.
  HANDLE file = CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string readWholeFile(const std::string& path) {
  HANDLE file = CreateFileW(wideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  // Sized from GetFileSize, then cut to the bytes actually read; an empty file skips ReadFile.
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD got = 0;
  if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

std::string directoryListing(const std::string& directory) {
  std::string listing;
  for (const std::string& name : entriesOf(directory)) listing += name + "\n";
  return listing;
}

std::string windowText(HWND window) {
  char text[512] = {};
  // Text longer than 511 bytes is cut off.
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

std::string windowTextUtf8(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return utf8Of(text);
}

std::string utf8Of(const std::wstring& text) {
  // With length -1 the count includes the terminating null, which the resize drops: L"ab" gives 3
  // bytes, then "ab".
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], bytes, nullptr, nullptr);
  out.resize(static_cast<size_t>(bytes) - 1);
  return out;
}

std::wstring wideOf(const std::string& utf8) {
  // The same counting as in utf8Of: the terminating null is counted, then dropped.
  const int chars = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(chars), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &out[0], chars);
  out.resize(static_cast<size_t>(chars) - 1);
  return out;
}

bool ansiCodePageCannotSpell(const std::string& utf8) {
  const std::wstring wide = wideOf(utf8);
  BOOL usedDefault = FALSE;
  char ansi[64] = {};
  // WC_NO_BEST_FIT_CHARS keeps look-alike substitutes out, so usedDefault is set for any character
  // the code page lacks.
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, ansi, sizeof ansi, nullptr,
                      &usedDefault);
  return usedDefault != FALSE;
}

std::string systemText(DWORD error) {
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 text, sizeof(text), nullptr);
  std::string trimmed = text;
  while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == '\n')) trimmed.pop_back();
  return trimmed;
}

HANDLE holdFile(const std::string& path, DWORD sharing) {
  return CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

ReleaseLater::ReleaseLater(HANDLE held, DWORD afterMs)
    : held_(held),
      afterMs_(afterMs),
      thread_(CreateThread(nullptr, 0, closeWhenDue, this, 0, nullptr)) {}

ReleaseLater::~ReleaseLater() {
  if (thread_ == nullptr) {
    CloseHandle(held_);
    return;
  }
  // Waiting keeps the object alive for as long as closeWhenDue reads it.
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
}

DWORD WINAPI ReleaseLater::closeWhenDue(void* self) {
  const ReleaseLater& release = *static_cast<ReleaseLater*>(self);
  Sleep(release.afterMs_);
  CloseHandle(release.held_);
  return 0;
}

std::string replaceQuestionText(const std::string& file) {
  return "Einstellungen in der Datei ersetzen?\r\nReplace the settings in the file?\r\n\r\n" +
         file +
         "\r\n\r\nDie Datei konnte beim Start nicht gelesen werden. Das Fenster zeigt daher die "
         "Voreinstellungen, nicht die Einstellungen in der Datei.\r\nJa: Die Einstellungen im "
         "Fenster ersetzen die in der Datei.\r\nNein: Die Datei bleibt, wie sie ist, und das "
         "Fenster zeigt ihre Einstellungen.\r\n\r\nThe file could not be read when the editor "
         "started, so the window shows the defaults, not the settings in the file.\r\nYes: the "
         "settings in the window replace those in the file.\r\nNo: the file stays as it is, and "
         "the window shows its settings.";
}

bool is32BitProgram(const std::string& path) {
  DWORD type = 0;
  // A failed GetBinaryTypeW counts as not 32-bit.
  return GetBinaryTypeW(wideOf(path).c_str(), &type) && type == SCS_32BIT_BINARY;
}

bool runsEmulated(const std::string& path) {
  // Only the variable's presence matters, not its value.
  return is32BitProgram(path) && GetEnvironmentVariableA("MORVANE_I386_EMULATED", nullptr, 0) > 0;
}

std::string pathFromEnvironmentOr(const char* name, const char* builtIn) {
  char value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
  // A length of MAX_PATH or more means the value did not fit, so builtIn is used. "C:/games/x"
  // becomes "C:\games\x".
  std::string path = length > 0 && length < MAX_PATH ? value : builtIn;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}
