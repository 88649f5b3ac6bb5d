// The main window's procedure: painting, the push buttons, the memory list, Alt+F4, a change
// of display scale and of colour scheme.
#pragma once

#include <windows.h>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Every control made anew from the record, unseen, and the window and its children then drawn
// once: a change of order, language or scale, and the settings of a file read at last.
void rebuildFromRecord();
