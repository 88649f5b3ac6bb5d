// The messages about the settings file: Save failed, the file there could not be read, and the
// question before Save replaces a file it could not read.
#pragma once

#include <windows.h>

// Owned by the main window, in its language: the failure, the file's full path and the reason:
// for the causes users meet (held by another program, access refused, read-only, folder missing,
// disk full) the editor's own words, with what to do where there is something; for any other
// error the system's words.
void showSaveFailure(const wchar_t* target, DWORD error);

// After start-up, when an existing file could not be read: its path and the reason (the
// editor's own words as for Save, or once the system's), that the defaults are shown, what to do
// and that Save will ask first. In German and English at once: the file that would have named
// the language could not be read.
void showLoadFailure(DWORD error);

// Before Save replaces a file that could not be read at start-up but can be now: owned by the
// main window, in German and English at once, naming the file, saying that the window shows the
// defaults and not the file's settings, and what Yes and No do. True only for Yes; No is the
// default button.
bool askToReplaceUnreadFile();
