// Formatted output for morvane-config through the system C library's printf (msvcrt's on
// Windows). C headers only: any C++ header switches on MinGW's own printf, which would double
// the Windows program's size and add locale and wide-character imports.
#include "cli/print.h"

#include <stdlib.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

#ifdef _WIN32
// The console behind a standard stream, or null for a pipe, a file or any other stream.
HANDLE consoleOf(FILE* out) {
  if (out != stdout && out != stderr) return nullptr;
  const HANDLE handle = GetStdHandle(out == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// A console shows bytes in its own code page, so the UTF-8 goes to it as UTF-16, every line end
// as CR LF as the C library writes it to a file.
bool writtenToConsole(FILE* out, const char* text, size_t length) {
  const HANDLE console = consoleOf(out);
  if (console == nullptr || length == 0) return console != nullptr;
  char* bytes = static_cast<char*>(malloc(2 * length));
  wchar_t* wide = static_cast<wchar_t*>(malloc(2 * length * sizeof(wchar_t)));
  size_t used = 0;
  for (size_t at = 0; bytes != nullptr && at < length; ++at) {
    if (text[at] == '\n') bytes[used++] = '\r';
    bytes[used++] = text[at];
  }
  const int units = bytes == nullptr || wide == nullptr
                        ? 0
                        : MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(used), wide,
                                              static_cast<int>(2 * length));
  DWORD written = 0;
  if (units > 0) WriteConsoleW(console, wide, static_cast<DWORD>(units), &written, nullptr);
  free(bytes);
  free(wide);
  return true;
}
#endif

void writeText(FILE* out, const char* text, size_t length) {
#ifdef _WIN32
  if (writtenToConsole(out, text, length)) return;
#endif
  fwrite(text, 1, length, out);
}

}  // namespace

void printListTo(FILE* out, const char* format, va_list arguments) {
  va_list again;
  va_copy(again, arguments);
  const int length = vsnprintf(nullptr, 0, format, arguments);
  char* text = length > 0 ? static_cast<char*>(malloc(static_cast<size_t>(length) + 1)) : nullptr;
  if (text != nullptr) {
    vsnprintf(text, static_cast<size_t>(length) + 1, format, again);
    writeText(out, text, static_cast<size_t>(length));
  }
  va_end(again);
  free(text);
}

void printTo(FILE* out, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  printListTo(out, format, arguments);
  va_end(arguments);
}

void formatInto(char* out, size_t size, const char* format, ...) {
  if (size == 0) return;
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(out, size, format, arguments);
  va_end(arguments);
  out[size - 1] = '\0';
}
