// Functions that not every Windows has, looked up by name at run time, so the programs still start
// where they are missing; and the libraries they come from, taken from the system folder alone.
#pragma once

#include <windows.h>

// A library of the system's, loaded from the system folder on first use and kept for the rest of
// the process. A game's folder holds DLLs of every name: a bare name would let one of them in.
struct SystemLibrary {
  const wchar_t* name;
  HMODULE module;
  bool tried;
};

// Loaded in every process; the newer file and library functions are looked up in it.
extern SystemLibrary kernel32Library;

// The library's module, loaded on the first call alone; null where the system lacks it.
HMODULE systemLibraryModule(SystemLibrary& library);

// Null when the library or the function is not there.
template <typename Function>
Function systemFunction(SystemLibrary& library, const char* name) {
  HMODULE module = systemLibraryModule(library);
  return module == nullptr ? nullptr
                           : reinterpret_cast<Function>(
                                 reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Takes the program's and the working folder out of the search for libraries, as far as the
// system allows: the first act of each program, before anything is loaded by name.
void restrictLibrarySearch();
