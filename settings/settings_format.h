// The canonical written form of "quenlix.ini": what Save writes for a record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/fields.h"
#include "settings/settings.h"

inline constexpr char canonicalLineEnd[] = "\r\n";

// A row's line as Save writes it, its line end left out: its key and its value's digits.
constexpr size_t canonicalLineLength(const FieldRow& row) {
  return textLength(row.key) + digitCountOf(row);
}

// Where Save writes the line of the row'th row of the field table (fieldCount: the file's end).
constexpr size_t canonicalLineStart(size_t rowIndex) {
  size_t bytes = 0;
  for (size_t row = 0; row < rowIndex; ++row)
    bytes += canonicalLineLength(fieldRows[row]) + textLength(canonicalLineEnd);
  return bytes;
}

inline constexpr size_t canonicalFileBytes = canonicalLineStart(fieldCount);

// The file's bytes and a terminating NUL (no byte of the file is NUL).
struct CanonicalFile {
  char text[canonicalFileBytes + 1];
};

// One line per field in the table's order, each value at its fixed width, CR LF after each:
// on/off as 0 or 1, memory brought into 8-108, FSAA doubled, a list without a selection (-1)
// as zeros, a number too wide for its digits as nines.
CanonicalFile canonicalFile(const Settings& record);

// Writes number as exactly `width` decimal digits, leading zeros included. A negative number
// writes zeros; one too large for the width writes nines.
void formatDigits(int32_t number, int width, char* out);
