// What the file access of every platform says alike.
#include "cli/file_access.h"

#include <cstring>

#include "cli/escaped_name.h"
#include "cli/print.h"

// Builds the size reason in a local buffer, then hands it to fail, so it also answers false.
bool failAsOversize(FileError& error, const char* path, const char* what,
                    unsigned long long bytes) {
#ifdef _WIN32
  // msvcrt's own 64-bit conversion: the one it knows on every Windows.
  constexpr char format[] = "%I64u bytes, over %lu KiB";
#else
  constexpr char format[] = "%llu bytes, over %lu KiB";
#endif
  // The largest 64-bit count has 20 digits; with the fixed words the reason stays well under 64
  // bytes.
  char reason[64];
  formatInto(reason, sizeof reason, format, bytes,
             static_cast<unsigned long>(largestSettingsFileBytes / 1024));
  return fail(error, path, what, reason);
}

bool fail(FileError& error, const char* path, const char* what, const char* reason,
          const char* advice) {
  // The path is stored escaped, so control bytes in a file name cannot break the message across
  // lines.
  formatInto(error.path, sizeof error.path, "%s", escapedName(path).text);
  formatInto(error.problem, sizeof error.problem, "%s: %s", what, reason);
  error.advice = advice;
  return false;
}

#ifndef _WIN32
bool fail(FileError& error, const char* path, const char* what, int errorNumber) {
  return fail(error, path, what, std::strerror(errorNumber));
}
#endif

bool failAsReadOnly(const char* path, FileError& error) {
#ifdef _WIN32
  constexpr char advice[] = "untick Read-only in its Properties";
#else
  constexpr char advice[] = "make it writable with chmod u+w";
#endif
  fail(error, path, "read-only file", advice);
  // fail already set the advice as the separate sentence; this rewrites the problem with a
  // semicolon, so the advice shows in the problem too.
  formatInto(error.problem, sizeof error.problem, "read-only file; %s", advice);
  return false;
}
