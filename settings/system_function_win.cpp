// The libraries looked up at run time, from the system folder alone, and the search for the
// libraries the system loads on a program's behalf kept out of the program's folders.
#include "settings/system_function_win.h"

namespace {

// Windows 8 on, and Vista and 7 with their update.
using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
// Windows XP SP1 on.
using SetDirectory = BOOL(WINAPI*)(LPCWSTR);

// Null when the path would not fit.
HMODULE loadFromSystemFolder(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  const UINT folderLength = GetSystemDirectoryW(path, MAX_PATH);
  if (folderLength == 0 || folderLength + 1 + lstrlenW(name) >= MAX_PATH) return nullptr;
  path[folderLength] = L'\\';
  lstrcpyW(path + folderLength + 1, name);
  // The libraries this one needs are then looked for beside it first, not in the program's
  // folder: that also holds where the search cannot be restricted (XP).
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

SystemLibrary kernel32Library{L"kernel32.dll", nullptr, false};

HMODULE systemLibraryModule(SystemLibrary& library) {
  if (!library.tried) {
    library.tried = true;
    library.module = loadFromSystemFolder(library.name);
  }
  return library.module;
}

void restrictLibrarySearch() {
  const auto setDefault =
      systemFunction<SetDefaultDirectories>(kernel32Library, "SetDefaultDllDirectories");
  if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
  // Takes the working folder out at least; the program's own stays, hence the full paths.
  const auto setDirectory = systemFunction<SetDirectory>(kernel32Library, "SetDllDirectoryW");
  if (setDirectory != nullptr) setDirectory(L"");
}
