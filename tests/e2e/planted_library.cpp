// A stranger's DLL in a game's folder, copied there under the names of system libraries: when a
// process loads it, it leaves a mark in the folder that MORVANE_MARK_FOLDER names, a file that
// holds the path it was loaded from. It exports nothing, so a program that takes it for the
// real library finds none of its functions.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t folder[MAX_PATH] = {};
  const DWORD folderLength = GetEnvironmentVariableW(L"MORVANE_MARK_FOLDER", folder, MAX_PATH);
  wchar_t mark[MAX_PATH] = {};
  // A file of its own for each load, made under a name no other load has.
  if (folderLength == 0 || folderLength >= MAX_PATH || !GetTempFileNameW(folder, L"dll", 0, mark))
    return TRUE;
  wchar_t loadedFrom[MAX_PATH] = {};
  const DWORD pathLength = GetModuleFileNameW(self, loadedFrom, MAX_PATH);
  HANDLE file = CreateFileW(mark, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return TRUE;
  DWORD written = 0;
  WriteFile(file, loadedFrom, pathLength * sizeof(wchar_t), &written, nullptr);
  CloseHandle(file);
  return TRUE;
}
