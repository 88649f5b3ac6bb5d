// Reading the bytes of "quenlix.ini" into a settings record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/settings.h"

// True when the bytes at lineStart (bytesLeft of them) begin with the whole of key, its NUL
// left out; false when either is null.
bool matchKey(const unsigned char* lineStart, size_t bytesLeft, const char* key);

struct FieldRow;

// The setting a line carries as the parse sees it: the row whose field it sets (null when the
// line carries none), the length of the key that begins it (a key Save writes or one it only
// reads), and where the value's positions end, counted from the line's start; they follow the
// key at once and may run past the line's end.
struct LineSetting {
  const FieldRow* row;
  size_t keyLength;
  size_t valueEnd;
};

// The setting of the line at lineStart, bytesLeft bytes before the end of the data.
LineSetting settingOfLine(const unsigned char* lineStart, size_t bytesLeft);

// The record a file's bytes give: every field at its default, the language as given (the file
// and the user own it), then each setting the file holds, a stored refresh choice lowered to
// refreshCap, textureMemoryMb brought into 2-108. One UTF-8 byte-order mark at the very start is
// passed over. Reads no byte outside data[0, size); no data reads as no file.
Settings settingsOfFile(const unsigned char* data, size_t size, int32_t refreshCap,
                        int32_t language);
