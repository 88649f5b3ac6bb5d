// The system's text for an error, as FormatMessage gives it, and the causes told apart.
#include "settings/system_error_win.h"

// Answers the characters written, which is 0 when the system has no text for the error or the
// buffer is too small; callers treat 0 as having no system words.
DWORD systemErrorText(DWORD error, wchar_t* text, DWORD capacity) {
  // Language 0 lets the system choose its own. The inserts flag leaves placeholders such as %1 as
  // they stand, since no arguments are passed.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, capacity, nullptr);
  // After a failed call the buffer's contents are not defined, so it is made empty; with a
  // capacity of 0 there is no room even for the NUL.
  if (length == 0 && capacity > 0) text[0] = L'\0';
  // System messages end in CR LF. Stripping them lets the text sit inside one line of a message.
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n'))
    text[--length] = L'\0';
  return length;
}

FileCause fileCauseOf(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileCause::heldByAnotherProgram;
    case ERROR_ACCESS_DENIED:
      return FileCause::accessRefused;
    case ERROR_FILE_READ_ONLY:
      return FileCause::readOnly;
    case ERROR_PATH_NOT_FOUND:
      return FileCause::folderMissing;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileCause::diskFull;
    default:
      return FileCause::other;
  }
}
