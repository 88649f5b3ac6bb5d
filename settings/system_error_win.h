// The system's own words for an error, and the causes the programs tell in words of their own.
#pragma once

#include <windows.h>

// The system's text for `error`, in its language, without the line end it comes with. Answers
// its length: 0, with an empty text, when the system has none.
DWORD systemErrorText(DWORD error, wchar_t* text, DWORD capacity);

// The causes users meet with the settings file, each of which the programs tell in short words
// of their own, with what to do where there is something; `other` is told in the system's
// words, whose length and wording differ from one system to the next.
enum class FileCause {
  heldByAnotherProgram,
  accessRefused,
  readOnly,
  folderMissing,
  diskFull,
  other
};

FileCause fileCauseOf(DWORD error);
