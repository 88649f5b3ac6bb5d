// The builder that walks the control catalogue.
#include "ui/controls.h"

#include "settings/settings.h"
#include "ui/accessible_names.h"
#include "ui/dpi.h"
#include "ui/main_window.h"

namespace {

// class, style word, extended style; indexed by ControlKind.
struct KindRow {
  const char* className;
  DWORD style;
  DWORD exStyle;
};

constexpr DWORD childStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD pushButtonStyle = childStyle | WS_GROUP | BS_CENTER | BS_PUSHBUTTON;

// Rows stand in ControlKind's order, since renewControl picks a row by the kind's integer value:
// reordering either side gives a control the wrong class and style.
constexpr KindRow kinds[] = {
    {"BUTTON",   pushButtonStyle,                            0               },
    {"BUTTON",   childStyle | BS_AUTOCHECKBOX,               0               },
    {"COMBOBOX", childStyle | WS_VSCROLL | CBS_DROPDOWNLIST, WS_EX_CLIENTEDGE},
};

// The style words the controls have always been made with.
static_assert(kinds[0].style == 0x50020300 && (kinds[0].style | WS_TABSTOP) == 0x50030300 &&
                  kinds[1].style == 0x50000003 && kinds[2].style == 0x50200003 &&
                  kinds[2].exStyle == 0x200,
              "a control kind's style changed");

void addEntry(HWND list, const char* text) {
  SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// A null list marks a row that is no drop-down; entries go in as listEntryCount counts them, texts
// first, then numbers, and the combo box keeps them in that order because CBS_SORT is not set.
void fillList(HWND handle, const DropDownList* list, int column) {
  if (list == nullptr) return;
  for (size_t index = 0; index < listEntryCount(*list); ++index) {
    NumberEntryText number;
    addEntry(handle, listEntryText(*list, index, column, number));
  }
}

// The new handle is written back into the row, where catalogueRowOf and the Tab ring look for it;
// the y position follows the current display order.
void renewControl(const ControlRow& row, int column) {
  if (*row.handle != nullptr) DestroyWindow(*row.handle);
  const KindRow& kind = kinds[static_cast<int>(row.kind)];
  *row.handle = CreateWindowExA(
      kind.exStyle, kind.className, row.text[column],
      kind.style | (hasTabStopStyle(row.tab) ? WS_TABSTOP : 0), scaledPx(row.x[column]),
      scaledPx(controlY(row, settings.displayOrder)), scaledPx(row.width[column]),
      scaledPx(row.height), mainWindow, nullptr, nullptr, nullptr);
  // An lParam of 1 has the control redraw in the new font at once.
  SendMessageA(*row.handle, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont), 1);
  fillList(*row.handle, row.list, column);
}

}  // namespace

// Any nonzero language takes column 1, English; 0 takes German.
int languageColumn() {
  return settings.language != 0 ? 1 : 0;
}

void buildControls() {
  const int column = languageColumn();
  // Each old window goes just before its successor is made: never two windows for one control.
  for (const ControlRow& row : catalogueRows()) renewControl(row, column);
  // Only after every list is made: the new windows come with the system's own procedure again.
  nameListsForScreenReaders();
  SendMessageA(mainWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(windowTitles[column]));
}
