// The settings file on Windows: the editor's own whole-file read and safe replace, and the
// writers' lock, a named mutex per settings file.
#include <windows.h>

#include "cli/file_access.h"
#include "cli/print.h"
#include "settings/settings_file_win.h"
#include "settings/system_error_win.h"

namespace {

// UTF-8 in the program, UTF-16 for the file functions: any name works whatever the ANSI code
// page. False when the path is no UTF-8 or too long.
bool widePath(const char* path, wchar_t (&wide)[MAX_PATH]) {
  return MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, MAX_PATH) != 0;
}

// The causes users meet, in the program's own short words (the system's vary in wording and
// length), with what to do where there is something. A read-only file: failAsReadOnly.
struct CauseText {
  FileCause cause;
  const char* reason;
  const char* advice;
};

constexpr CauseText causeTexts[] = {
    {FileCause::heldByAnotherProgram, "another program has it open",
     "Close the program that has it open, the game for instance, then run again."},
    {FileCause::accessRefused,        "access to it is refused",     nullptr     },
    {FileCause::folderMissing,        "its folder does not exist",   nullptr     },
    {FileCause::diskFull,             "the disk is full",            nullptr     },
};

// Any other cause in the system's words, in UTF-8 like all the program's output; a one-line
// message ends without the system's full stop.
bool failInSystemWords(FileError& error, const char* path, const char* what, DWORD code) {
  wchar_t wideReason[256] = {};
  DWORD length = systemErrorText(code, wideReason, 256);
  if (length > 0 && wideReason[length - 1] == L'.') wideReason[--length] = L'\0';
  char reason[768] = {};
  if (length == 0 ||
      WideCharToMultiByte(CP_UTF8, 0, wideReason, -1, reason, sizeof reason, nullptr, nullptr) == 0)
    formatInto(reason, sizeof reason, "error %lu", static_cast<unsigned long>(code));
  return fail(error, path, what, reason);
}

bool failForCode(FileError& error, const char* path, const char* what, DWORD code) {
  const FileCause cause = fileCauseOf(code);
  if (cause == FileCause::readOnly) return failAsReadOnly(path, error);
  for (const CauseText& text : causeTexts)
    if (text.cause == cause) return fail(error, path, what, text.reason, text.advice);
  return failInSystemWords(error, path, what, code);
}

// FNV-1a over the full path with its letters folded (in place), as the file system folds them,
// so that every spelling of one file names one mutex.
unsigned long long foldedPathHash(wchar_t* path) {
  CharUpperBuffW(path, lstrlenW(path));
  unsigned long long hash = 14695981039346656037ULL;
  for (const wchar_t* at = path; *at != L'\0'; ++at)
    hash = (hash ^ static_cast<unsigned short>(*at)) * 1099511628211ULL;
  return hash;
}

}  // namespace

bool readSettingsFile(const char* path, FileBytes& bytes, FileError& error) {
  bytes = FileBytes{nullptr, 0, false};
  wchar_t wide[MAX_PATH] = {};
  if (!widePath(path, wide)) return failForCode(error, path, "cannot read it", GetLastError());
  unsigned char* data = nullptr;
  unsigned long long size = 0;
  const DWORD code = readWholeFile(wide, largestSettingsFileBytes, data, size);
  if (code == ERROR_FILE_TOO_LARGE) return failAsOversize(error, path, "cannot read it", size);
  if (code != ERROR_SUCCESS)
    return isMissingFile(code) || failForCode(error, path, "cannot read it", code);
  bytes = FileBytes{data, static_cast<size_t>(size), true};
  return true;
}

void releaseFileBytes(FileBytes& bytes) {
  releaseWholeFile(bytes.data);
  bytes = FileBytes{nullptr, 0, false};
}

bool replaceSettingsFile(const char* path, const char* text, FileError& error) {
  wchar_t wide[MAX_PATH] = {};
  if (!widePath(path, wide)) return failForCode(error, path, "cannot replace it", GetLastError());
  wchar_t target[MAX_PATH] = {};
  const DWORD code = replaceThroughLinks(wide, text, target);
  return code == ERROR_SUCCESS || failForCode(error, path, "cannot replace it", code);
}

// The mutex is the system's: it goes with its last handle, so a writer that died holds
// nobody up, and a wait that ends in WAIT_ABANDONED has the lock like any other.
bool lockForWriting(const char* path, WriteLock& lock, FileError& error) {
  lock.handle = 0;
  wchar_t wide[MAX_PATH] = {};
  if (!widePath(path, wide)) return fail(error, path, "cannot write it", "cannot make its lock");
  wchar_t target[MAX_PATH] = {};
  finalPathOrName(wide, target);
  char name[64];
  formatInto(name, sizeof name, "Local\\morvane-config-%016I64x", foldedPathHash(target));
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  if (mutex == nullptr) return fail(error, path, "cannot write it", "cannot make its lock");
  const DWORD waited = WaitForSingleObject(mutex, lockWaitMs);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return fail(error, path, "cannot write it", "another program is writing it");
  }
  lock.handle = reinterpret_cast<intptr_t>(mutex);
  return true;
}

void releaseWriteLock(WriteLock& lock) {
  if (lock.handle == 0) return;
  HANDLE mutex = reinterpret_cast<HANDLE>(lock.handle);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  lock.handle = 0;
}
