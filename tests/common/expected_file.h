// The canonical settings file as the tests expect it, written out apart from the formatter's own
// table, so a slip in either shows. Every test, the bench and the fuzz corpus's check that mean
// "every key" take their keys from here.
#pragma once

#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// A line Save writes: its key and the digits it writes for the default.
struct ReferenceLine {
  const char* key;
  const char* defaultDigits;
};

// The lines in the order Save writes them, the field table's; a new key's line goes last, as its
// row does there.
// clang-format off
inline constexpr ReferenceLine referenceLines[] = {
    {"MEM:",                           "016"},
    {"GL_EXT_paletted_texture:",       "1"  },
    {"ZENTRIERT:",                     "0"  },
    {"VERSTELLBAR:",                   "0"  },
    {"REFRESH:",                       "00" },
    {"DESKTOPRES:",                    "0"  },
    {"FSAA:",                          "0"  },
    {"MAUSGRENZEN:",                   "0"  },
    {"GL_EXT_shared_texture_palette:", "1"  },
    {"GL_EXT_packed_pixels:",          "1"  },
    {"WINDOWED:",                      "0"  },
    {"DIRECTXVIDEOS:",                 "0"  },
    {"TEXTURVIDEOS:",                  "1"  },
    {"FESTESGAMMA:",                   "0"  },
    {"FPS:",                           "0"  },
    {"ANZEIGEFOLGE:",                  "0"  },
    {"FRAMERATE:",                     "1"  },
    {"UHRZEIT:",                       "0"  },
    {"STATS:",                         "0"  },
    {"SPRACHE:",                       "0"  },
};
// clang-format on

// Keys the editor reads but never writes, and the key Save writes in their place.
struct ReferenceReadOnlyKey {
  const char* key;
  const char* writtenAs;
};

inline constexpr ReferenceReadOnlyKey referenceReadOnlyKeys[] = {
    {"8BITTEXTURE:",                "GL_EXT_paletted_texture:"},
    {"GL_EXT_palettized_textures:", "GL_EXT_paletted_texture:"},
};

// The lines that Save writes, with the defaults except where `changed` gives a key's value
// digits.
std::string canonicalSettingsFile(const std::map<std::string, std::string>& changed = {});

// How many lines Save writes, and the number (from 1) of the line that holds `key`.
size_t canonicalLineCount();
size_t canonicalLineNumberOf(const std::string& key);

// The keys Save writes, and those with the keys it only reads.
std::vector<std::string> referenceKeys();
std::vector<std::string> referenceKeysReadOrWritten();

// What a table meant to name every one of `every` lacks: the missing names, ", " between; ""
// when it names them all. A test that expects "" thus names what a new key or name lacks.
std::string namesLacking(const std::vector<std::string>& every,
                         const std::vector<std::string>& named);
