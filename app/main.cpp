// Program entry: the editor takes no arguments; only the show state is passed on.
#include "app/shell.h"
#include "settings/system_function_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showState) {
  // Users keep the editor in a game's folder, among DLLs nobody here wrote.
  restrictLibrarySearch();
  return runEditor(instance, showState);
}
