// The panels' titles the paint pass writes on the window's face. A list's caption stands in the
// list's own catalogue row.
#pragma once

#include "settings/table_rows.h"

// x, y at 96 DPI, German, English
struct Caption {
  int x;
  int y;
  const char* text[2];
};

// Every title, in the order the paint pass writes them.
TableRows<Caption> panelTitles();
