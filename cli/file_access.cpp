// What the file access of every platform says alike.
#include "cli/file_access.h"

#include <cstring>

#include "cli/escaped_name.h"
#include "cli/print.h"

bool failAsOversize(FileError& error, const char* path, const char* what,
                    unsigned long long bytes) {
  // The digits by hand, from the last: not every C library's printf knows a 64-bit conversion.
  char digits[24];
  char* first = digits + sizeof digits - 1;
  *first = '\0';
  do {
    *--first = static_cast<char>('0' + bytes % 10);
    bytes /= 10;
  } while (bytes != 0);
  char reason[64];
  formatInto(reason, sizeof reason, "%s bytes, over %lu KiB", first,
             static_cast<unsigned long>(largestSettingsFileBytes / 1024));
  return fail(error, path, what, reason);
}

bool fail(FileError& error, const char* path, const char* what, const char* reason,
          const char* advice) {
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
  formatInto(error.problem, sizeof error.problem, "read-only file; %s", advice);
  return false;
}
