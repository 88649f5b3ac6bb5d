// morvane-config in a Windows console: UTF-8 inside, UTF-16 at the edges the platform needs it.
#pragma once

// The command line as the platform gives it, in UTF-8 for the command code; an argument that
// cannot be converted becomes empty. The strings live until the process ends.
char** utf8Arguments(int argc, wchar_t** argv);

// True when the program has a console of its own, as from a double-click in Explorer: nobody
// else reads it, and it closes when the program ends.
bool ownsItsConsole();
// Asks for a key and waits for it, so the window stays until the user has read it.
void waitForAKey();
