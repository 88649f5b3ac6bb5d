// The console edges of morvane-config on Windows: the arguments in UTF-8, and the screen a start
// from Explorer leaves until a key is pressed. print.cpp writes the output.
#include "cli/console_win.h"

#include <conio.h>
#include <windows.h>

char** utf8Arguments(int argc, wchar_t** argv) {
  const HANDLE heap = GetProcessHeap();
  char** out = static_cast<char**>(
      HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(char*) * (static_cast<size_t>(argc) + 1)));
  if (out == nullptr) return nullptr;
  static char empty[] = "";
  for (int i = 0; i < argc; ++i) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    out[i] = bytes > 0 ? static_cast<char*>(HeapAlloc(heap, 0, bytes)) : nullptr;
    if (out[i] == nullptr ||
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, out[i], bytes, nullptr, nullptr) == 0)
      out[i] = empty;
  }
  return out;
}

bool ownsItsConsole() {
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) return false;
  DWORD processes[2] = {};
  return GetConsoleProcessList(processes, 2) == 1;
}

void waitForAKey() {
  static const wchar_t prompt[] = L"\r\nPress a key to close this window.";
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  // Keys pressed while the help came up do not count.
  FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
  DWORD written = 0;
  WriteConsoleW(out, prompt, static_cast<DWORD>(sizeof prompt / sizeof prompt[0] - 1), &written,
                nullptr);
  _getch();
}
