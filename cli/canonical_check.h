// What the editor's Save would change in a settings file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Writes `heading`, then one indented line to `out` for each way in which Save would change the
// file's bytes on a display that offers `refreshCap` rates after "auto": dropped lines, values and
// old keys rewritten, keys added, the order, the line ends. Answers how many lines it listed: 0,
// and nothing written, exactly when the bytes are already what Save writes.
size_t listChanges(const unsigned char* data, size_t size, int32_t refreshCap, FILE* out,
                   const char* heading);
