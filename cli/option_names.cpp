// The names table and the reading and writing of values by name.
#include "cli/option_names.h"

#include <cstring>
#include <iterator>

#include "cli/print.h"
#include "settings/refresh_rates.h"

namespace {

// The three information items top to bottom, for each display order in the order of orderCodes.
constexpr char displayOrderNames[] =
    "framerate,clock,texture-mass | framerate,texture-mass,clock | texture-mass,clock,framerate | "
    "texture-mass,framerate,clock | clock,texture-mass,framerate | clock,framerate,texture-mass";

// clang-format off
constexpr OptionName optionNames[] = {
    {"info-corner",            &fieldRowOf(&Settings::infoCorner),           "none | upper-left | upper-right | lower-left | lower-right", "screen corner of the on-screen information"},
    {"display-order",          &fieldRowOf(&Settings::displayOrder),         displayOrderNames,                                    "the three information items, top to bottom"},
    {"framerate",              &fieldRowOf(&Settings::showFramerate),        nullptr,                                              "show the frame rate"},
    {"clock",                  &fieldRowOf(&Settings::clockStyle),           "none | digital | small-analogue | large-analogue", "clock display"},
    {"texture-mass",           &fieldRowOf(&Settings::showTextureMass),      nullptr,                                              "show the amount of texture data"},
    {"texture-memory",         &fieldRowOf(&Settings::textureMemoryMb),      nullptr,                                              "texture memory in MB"},
    {"paletted-texture",       &fieldRowOf(&Settings::palettedTexture),      nullptr,                                              "use GL_EXT_paletted_texture"},
    {"shared-texture-palette", &fieldRowOf(&Settings::sharedTexturePalette), nullptr,                                              "use GL_EXT_shared_texture_palette"},
    {"packed-pixels",          &fieldRowOf(&Settings::packedPixels),         nullptr,                                              "use GL_EXT_packed_pixels"},
    {"directx-videos",         &fieldRowOf(&Settings::directXVideos),        nullptr,                                              "DirectX for videos"},
    {"texture-videos",         &fieldRowOf(&Settings::textureVideos),        nullptr,                                              "texture for videos"},
    {"fixed-gamma",            &fieldRowOf(&Settings::fixedGamma),           nullptr,                                              "fixed gamma table"},
    {"refresh",                &fieldRowOf(&Settings::refreshIndex),         nullptr,                                              "highest refresh rate in Hz"},
    {"windowed",               &fieldRowOf(&Settings::windowed),             nullptr,                                              "window mode"},
    {"centred",                &fieldRowOf(&Settings::centred),              nullptr,                                              "centre the window"},
    {"capture-mouse",          &fieldRowOf(&Settings::captureMouse),         nullptr,                                              "keep the mouse inside the window"},
    {"window-extras",          &fieldRowOf(&Settings::windowExtras),         nullptr,                                              "window extras"},
    {"desktop-resolution",     &fieldRowOf(&Settings::desktopResolution),    nullptr,                                              "use the desktop resolution"},
    {"fsaa",                   &fieldRowOf(&Settings::fsaaIndex),            "off | 2x | 4x | 6x | 8x", "multisampling"},
    {"language",               &fieldRowOf(&Settings::language),             "de | en", "the editor's language"},
};
// clang-format on

// How an on/off value may be typed: off first, then on.
constexpr const char* onOffWords[] = {"off | on", "0 | 1", "false | true", "no | yes"};

// A one-name choice list, so parseChoice matches "auto" in any case and answers 0, the refresh
// list's first entry.
constexpr char autoRate[] = "auto";

constexpr char choiceSeparator[] = " | ";
// Three characters: sizeof counts the terminator, which the skip past a separator must not.
constexpr size_t choiceSeparatorLength = sizeof choiceSeparator - 1;

// ASCII letters only; every other byte, UTF-8 included, compares as it is.
char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(const char* a, size_t aLength, const char* b, size_t bLength) {
  // Unequal lengths fail at once, so a name never matches a longer or shorter one that starts the
  // same way.
  if (aLength != bLength) return false;
  for (size_t i = 0; i < aLength; ++i)
    if (lowerCase(a[i]) != lowerCase(b[i])) return false;
  return true;
}

// A file key matches with or without its colon.
bool isKey(const char* text, size_t length, const char* key) {
  if (length > 0 && text[length - 1] == ':') --length;
  // Both sides lose a colon: the typed text's optional one above, the key's own trailing one by
  // the minus one, so "mem", "MEM" and "mem:" all match "MEM:" (3 characters against 3).
  return equalIgnoringCase(text, length, key, std::strlen(key) - 1);
}

// Where the name that starts at `choice` ends: at the separator after it, or the list's end.
const char* choiceEnd(const char* choice) {
  const char* end = std::strstr(choice, choiceSeparator);
  return end != nullptr ? end : choice + std::strlen(choice);
}

// Walks the names left to right, counting them, so a match answers its position: "4x" in "off | 2x
// | 4x | 6x | 8x" is 2. `value` is written only on a match.
bool parseChoice(const char* choices, const char* text, int32_t& value) {
  const char* choice = choices;
  for (int32_t index = 0;; ++index) {
    const char* end = choiceEnd(choice);
    if (equalIgnoringCase(text, std::strlen(text), choice, static_cast<size_t>(end - choice))) {
      value = index;
      return true;
    }
    // The last name has no separator after it; reaching it unmatched means the text names none.
    if (*end == '\0') return false;
    choice = end + choiceSeparatorLength;
  }
}

// Only the language can hold a value past its last name: every value but 0 is English.
void formatChoice(const char* choices, int32_t value, char (&out)[valueTextSize]) {
  const char* choice = choices;
  // Stops at the last name rather than running past it, so language 7 in "de | en" shows "en"; a
  // negative value shows the first name.
  for (int32_t index = 0; index < value && *choiceEnd(choice) != '\0'; ++index)
    choice = choiceEnd(choice) + choiceSeparatorLength;
  // The precision prints only this name, not the rest of the list after it.
  formatInto(out, valueTextSize, "%.*s", static_cast<int>(choiceEnd(choice) - choice), choice);
}

// A decimal number of at most nine digits and nothing else, from lowest to highest.
bool parseNumber(const char* text, int32_t lowest, int32_t highest, int32_t& number) {
  const size_t length = std::strlen(text);
  // Nine digits at most keep number * 10 + digit inside int32_t (999999999 fits). Signs and spaces
  // fail in the loop; leading zeros pass, "008" being 8.
  if (length == 0 || length > 9) return false;
  number = 0;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
  }
  // The number is written as it is read, so on false `number` may hold a partial or out-of-range
  // value.
  return number >= lowest && number <= highest;
}

// Every entry of the editor's refresh list that the file's two digits can hold: a higher rate
// would be written, then read back as 200 Hz without a word, so it is refused.
bool parseRefresh(const char* text, int32_t& value) {
  if (parseChoice(autoRate, text, value)) return true;
  int32_t rateHz = 0;
  // A rate off the step grid is refused, not rounded to a neighbouring entry.
  if (!parseNumber(text, lowestRateHz, highestStoredRateHz, rateHz) ||
      (rateHz - rateBeforeFirstStepHz) % rateStepHz != 0)
    return false;
  // The step count above rateBeforeFirstStepHz; with the 55 + 5n Hz entries the record's comment
  // gives, 75 Hz becomes entry 4.
  value = (rateHz - rateBeforeFirstStepHz) / rateStepHz;
  return true;
}

}  // namespace

TableRows<OptionName> allOptions() {
  return rowsOf(optionNames);
}

const OptionName* findOption(const char* name, size_t length) {
  // Typed names are tried before file keys, row by row, and the legacy keys only after both, so a
  // current name always wins.
  for (const OptionName& option : optionNames)
    if (equalIgnoringCase(name, length, option.name, std::strlen(option.name)) ||
        isKey(name, length, option.field->key))
      return &option;
  // A legacy key leads to its member's row and from there to that row's option: "8BITTEXTURE"
  // finds "paletted-texture".
  for (const LegacyKey& legacy : legacyKeys)
    if (isKey(name, length, legacy.key)) return &optionOfField(fieldRowOf(legacy.member));
  return nullptr;
}

const OptionName& optionOfField(const FieldRow& row) {
  size_t at = 0;
  while (at + 1 < std::size(optionNames) && optionNames[at].field != &row) ++at;
  return optionNames[at];
}

bool parseValue(const OptionName& option, const char* text, int32_t& value) {
  switch (option.field->kind) {
    case FieldKind::onOff:
      // Each word pair holds off at 0 and on at 1, so "yes", "1" and "TRUE" all read as 1.
      for (const char* words : onOffWords)
        if (parseChoice(words, text, value)) return true;
      return false;
    case FieldKind::memoryMb:
      // The memory list's 8-108, not the file's lower 2 MB, so the command line only sets what the
      // window offers.
      return parseNumber(text, lowestListedMemoryMb, highestMemoryMb, value);
    case FieldKind::refreshStep:
      return parseRefresh(text, value);
    case FieldKind::choice:
    case FieldKind::doubledChoice:
      // Both choice kinds leave the switch for the choice list: the typed name's position is the
      // record's value, and the doubling of FSAA belongs to the file, not to this step.
      break;
  }
  return parseChoice(option.choices, text, value);
}

void formatValue(const OptionName& option, int32_t value, char (&out)[valueTextSize]) {
  switch (option.field->kind) {
    case FieldKind::onOff:
      // Any nonzero value is on, as the file reads it, and shows in the first word pair, the one
      // help names.
      formatChoice(onOffWords[0], value != 0 ? 1 : 0, out);
      return;
    case FieldKind::memoryMb:
      formatInto(out, valueTextSize, "%d", static_cast<int>(value));
      return;
    case FieldKind::refreshStep:
      // Entry 0 is "auto"; a negative value, which no entry holds, shows as "auto" too rather than
      // as a rate.
      if (value <= 0)
        formatInto(out, valueTextSize, "%s", autoRate);
      else
        formatInto(out, valueTextSize, "%d", static_cast<int>(rateHzOfStep(value)));
      return;
    case FieldKind::choice:
    case FieldKind::doubledChoice:
      formatChoice(option.choices, value, out);
  }
}

void describeAllowed(const OptionName& option, char (&out)[valueTextSize]) {
  switch (option.field->kind) {
    case FieldKind::onOff:
      formatInto(out, valueTextSize, "on | off (also 1/0, true/false, yes/no)");
      return;
    case FieldKind::memoryMb:
      formatInto(out, valueTextSize, "%d-%d", static_cast<int>(lowestListedMemoryMb),
                 static_cast<int>(highestMemoryMb));
      return;
    case FieldKind::refreshStep:
      // Shows the list by its first two rates and the highest the file's two digits can store, so
      // the step pattern is plain without listing every entry.
      formatInto(out, valueTextSize, "%s | %d | %d | ... | %d (Hz, in steps of %d)", autoRate,
                 static_cast<int>(lowestRateHz), static_cast<int>(rateHzOfStep(2)),
                 static_cast<int>(highestStoredRateHz), static_cast<int>(rateStepHz));
      return;
    case FieldKind::choice:
    case FieldKind::doubledChoice:
      // Choices are shown as help lists them, value 0 first, the same text parseChoice reads.
      formatInto(out, valueTextSize, "%s", option.choices);
  }
}
