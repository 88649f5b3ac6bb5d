// Control bytes in names, escaped for messages.
#include "cli/escaped_name.h"

#include <string.h>

#include "cli/print.h"

namespace {

// The escape's letter for the control bytes that have one.
struct NamedControl {
  char byte;
  char letter;
};
constexpr NamedControl namedControls[] = {
    {'\n', 'n'},
    {'\r', 'r'},
    {'\t', 't'},
};

// The byte itself, or the escape of a control byte, NUL-terminated, in `out`.
void pieceOf(unsigned char byte, char (&out)[5]) {
  for (const NamedControl& named : namedControls)
    if (named.byte == static_cast<char>(byte))
      return formatInto(out, sizeof out, "\\%c", named.letter);
  formatInto(out, sizeof out, byte < 0x20 || byte == 0x7F ? "\\x%02x" : "%c", byte);
}

}  // namespace

EscapedName escapedName(const char* text, size_t textLength) {
  EscapedName shown{};
  size_t length = 0;
  for (size_t at = 0; at < textLength; ++at) {
    char piece[5];
    pieceOf(static_cast<unsigned char>(text[at]), piece);
    const size_t pieceLength = strlen(piece);
    if (length + pieceLength >= sizeof shown.text) break;
    memcpy(shown.text + length, piece, pieceLength);
    length += pieceLength;
  }
  return shown;
}
