// What follows from the catalogue's rows without a window: where a display order puts a control,
// a list's entries, which row a window is, and the Tab ring. Free of platform calls, so that the
// host build checks them.
#include "settings/settings.h"
#include "ui/controls.h"
#include "ui/focus.h"
#include "ui/main_window.h"

const char* const windowTitles[2] = {"Morvane - Initialisierung     (Version1.3c)",
                                     "Morvane - initialization     (version1.3c)"};

int controlY(const ControlRow& row, int32_t order) {
  return orderRowY(order, row.orderItem) + row.y;
}

int listCaptionY(const ControlRow& row, int32_t order) {
  return orderRowY(order, row.orderItem) + row.list->captionY;
}

size_t listEntryCount(const DropDownList& list) {
  return list.textCount + static_cast<size_t>(*list.numberCount);
}

const char* listEntryText(const DropDownList& list, size_t index, int column,
                          NumberEntryText& number) {
  if (index < list.textCount) return list.texts[index][column];
  const int value = list.firstNumber + static_cast<int>(index - list.textCount) * list.numberStep;
  number.text[0] = value >= 100 ? static_cast<char>('0' + value / 100) : ' ';
  number.text[1] = value >= 10 ? static_cast<char>('0' + value % 100 / 10) : ' ';
  number.text[2] = static_cast<char>('0' + value % 10);
  number.text[3] = '\0';
  return number.text;
}

TableRows<ControlRow> catalogueRows() {
  return rowsOf(controlCatalogue);
}

const ControlRow* catalogueRowOf(HWND window) {
  if (window == nullptr) return nullptr;
  for (const ControlRow& row : controlCatalogue)
    if (*row.handle == window) return &row;
  return nullptr;
}

namespace {

const ControlRow* rowWithHandle(HWND* handle) {
  for (const ControlRow& row : controlCatalogue)
    if (row.handle == handle) return &row;
  return nullptr;
}

// The first control of the ring at or after catalogue row `start`, round the end to the start.
HWND* firstInRingFrom(size_t start) {
  for (size_t step = 0; step < controlCount; ++step) {
    const ControlRow& row = controlCatalogue[(start + step) % controlCount];
    if (tabStops(row.tab)) return row.handle;
  }
  return nullptr;
}

}  // namespace

HWND* focusSuccessor(HWND* from) {
  if (from == &mainWindow) return firstInRingFrom(0);
  const ControlRow* row = rowWithHandle(from);
  if (row == nullptr || !tabStops(row->tab)) return nullptr;
  return firstInRingFrom(static_cast<size_t>(row - controlCatalogue) + 1);
}
