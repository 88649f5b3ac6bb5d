// The command line's names as the tests expect them, written by hand apart from the product's
// names table, so a slip in either shows. Every test that lists every name takes it from here.
#pragma once

#include <cstddef>
#include <iterator>

// name, the file key it stands for, its default as show prints it and as show --json gives it,
// and a value off the default: as set takes it and show prints it, the digits Save writes for it
// and as show --json gives it. The lists' other values differ from each other.
struct ReferenceOption {
  const char* name;
  const char* fileKey;
  const char* defaultShown;
  const char* defaultJson;
  const char* other;
  const char* otherDigits;
  const char* otherJson;
};

// In the order show lists them, which is the window's.
// clang-format off
inline constexpr ReferenceOption referenceOptions[] = {
    {"info-corner",            "FPS:",                           "none",                         "\"none\"",                         "lower-left",                   "3",   "\"lower-left\""                  },
    {"display-order",          "ANZEIGEFOLGE:",                  "framerate,clock,texture-mass", "\"framerate,clock,texture-mass\"", "clock,framerate,texture-mass", "5",   "\"clock,framerate,texture-mass\""},
    {"framerate",              "FRAMERATE:",                     "on",                           "true",                             "off",                          "0",   "false"                           },
    {"clock",                  "UHRZEIT:",                       "none",                         "\"none\"",                         "small-analogue",               "2",   "\"small-analogue\""              },
    {"texture-mass",           "STATS:",                         "off",                          "false",                            "on",                           "1",   "true"                            },
    {"texture-memory",         "MEM:",                           "16",                           "16",                               "97",                           "097", "97"                              },
    {"paletted-texture",       "GL_EXT_paletted_texture:",       "on",                           "true",                             "off",                          "0",   "false"                           },
    {"shared-texture-palette", "GL_EXT_shared_texture_palette:", "on",                           "true",                             "off",                          "0",   "false"                           },
    {"packed-pixels",          "GL_EXT_packed_pixels:",          "on",                           "true",                             "off",                          "0",   "false"                           },
    {"directx-videos",         "DIRECTXVIDEOS:",                 "off",                          "false",                            "on",                           "1",   "true"                            },
    {"texture-videos",         "TEXTURVIDEOS:",                  "on",                           "true",                             "off",                          "0",   "false"                           },
    {"fixed-gamma",            "FESTESGAMMA:",                   "off",                          "false",                            "on",                           "1",   "true"                            },
    {"refresh",                "REFRESH:",                       "auto",                         "\"auto\"",                         "190",                          "27",  "\"190\""                         },
    {"windowed",               "WINDOWED:",                      "off",                          "false",                            "on",                           "1",   "true"                            },
    {"centred",                "ZENTRIERT:",                     "off",                          "false",                            "on",                           "1",   "true"                            },
    {"capture-mouse",          "MAUSGRENZEN:",                   "off",                          "false",                            "on",                           "1",   "true"                            },
    {"window-extras",          "VERSTELLBAR:",                   "off",                          "false",                            "on",                           "1",   "true"                            },
    {"desktop-resolution",     "DESKTOPRES:",                    "off",                          "false",                            "on",                           "1",   "true"                            },
    {"fsaa",                   "FSAA:",                          "off",                          "\"off\"",                          "8x",                           "8",   "\"8x\""                          },
    {"language",               "SPRACHE:",                       "de",                           "\"de\"",                           "en",                           "1",   "\"en\""                          },
};
// clang-format on

// The names set takes for every value of an option whose values are named, value 0 first. The
// numbers (texture memory, refresh rate) are typed as the window's lists show them, "auto" too.
inline constexpr const char* referenceOnOffNames[] = {"off", "on"};
inline constexpr const char* referenceCornerNames[] = {"none", "upper-left", "upper-right",
                                                       "lower-left", "lower-right"};
// Top to bottom, for the display orders 0 to 5.
inline constexpr const char* referenceDisplayOrderNames[] = {
    "framerate,clock,texture-mass", "framerate,texture-mass,clock", "texture-mass,clock,framerate",
    "texture-mass,framerate,clock", "clock,texture-mass,framerate", "clock,framerate,texture-mass"};
inline constexpr const char* referenceClockNames[] = {"none", "digital", "small-analogue",
                                                      "large-analogue"};
inline constexpr const char* referenceFsaaNames[] = {"off", "2x", "4x", "6x", "8x"};
inline constexpr const char* referenceLanguageNames[] = {"de", "en"};

// An option whose values are named (the on/off ones aside): its name and its values' names.
struct ReferenceValueNames {
  const char* option;
  const char* const* names;
  size_t count;
};

// clang-format off
inline constexpr ReferenceValueNames referenceValueNames[] = {
    {"info-corner",   referenceCornerNames,       std::size(referenceCornerNames)      },
    {"display-order", referenceDisplayOrderNames, std::size(referenceDisplayOrderNames)},
    {"clock",         referenceClockNames,        std::size(referenceClockNames)       },
    {"fsaa",          referenceFsaaNames,         std::size(referenceFsaaNames)        },
    {"language",      referenceLanguageNames,     std::size(referenceLanguageNames)    },
};
// clang-format on
