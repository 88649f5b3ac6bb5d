// The command line's names table against the file's own rules and the editor's lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cli/option_names.h"
#include "settings/refresh_rates.h"
#include "settings/settings.h"
#include "settings/settings_format.h"
#include "settings/settings_reader.h"

namespace {

// For each row of fieldRows, counts the options whose field points at that row: none would leave
// the field with no name on the command line, and two would give it two.
TEST(OptionNames, EveryFieldHasExactlyOneName) {
  for (const FieldRow& row : fieldRows) {
    int names = 0;
    for (const OptionName& option : allOptions()) names += option.field == &row ? 1 : 0;
    EXPECT_EQ(1, names) << row.key;
  }
}

// The key of each row is the key Save writes for that field, and the one the parse reads into it.
TEST(OptionNames, EachKeyIsTheLineSaveWritesForItsField) {
  for (const OptionName& option : allOptions()) {
    SCOPED_TRACE(option.name);
    Settings record = defaultSettings(0);
    // Flips the field between 0 and 1 (1 becomes 0, any other value becomes 1), so the saved text
    // differs from the defaults' first within this field's line.
    record.*option.field->member = record.*option.field->member == 1 ? 0 : 1;
    const std::string changed = canonicalFile(record).text;
    const std::string defaults = canonicalFile(defaultSettings(0)).text;
    size_t differsAt = 0;
    while (changed[differsAt] == defaults[differsAt]) ++differsAt;
    // The line that holds the first differing byte starts after the newline before it; with no
    // earlier newline, rfind gives npos and npos + 1 wraps to 0, the first line.
    const size_t lineStart = changed.rfind('\n', differsAt) + 1;
    EXPECT_EQ(0, changed.compare(lineStart, std::strlen(option.field->key), option.field->key));

    // The key followed by "1" must parse back to the same row, with the key's whole length taken
    // as the key.
    const std::string line = std::string(option.field->key) + "1";
    const LineSetting found =
        settingOfLine(reinterpret_cast<const unsigned char*>(line.data()), line.size());
    EXPECT_EQ(option.field, found.row);
    EXPECT_EQ(std::strlen(option.field->key), found.keyLength);
    // optionOfField must return the table's own entry, so the two are compared by address.
    EXPECT_EQ(&option, &optionOfField(*option.field));
  }
}

TEST(OptionNames, KeysTheEditorOnlyReadsBelongToThePalettedTexture) {
  // Each of these keys must parse to a row, taking the whole key, and that row's option is the one
  // named paletted-texture.
  for (const char* key : {"8BITTEXTURE:", "GL_EXT_palettized_textures:"}) {
    const std::string line = std::string(key) + "0";
    const LineSetting found =
        settingOfLine(reinterpret_cast<const unsigned char*>(line.data()), line.size());
    ASSERT_NE(nullptr, found.row);
    EXPECT_EQ(std::strlen(key), found.keyLength);
    EXPECT_STREQ("paletted-texture", optionOfField(*found.row).name);
  }
}

OrderItem itemNamed(const std::string& name) {
  if (name == "framerate") return OrderItem::framerate;
  if (name == "clock") return OrderItem::clock;
  // Any name other than the two checked above fails the test unless it is texture-mass;
  // textureMass is still returned so that the loop goes on.
  EXPECT_EQ("texture-mass", name);
  return OrderItem::textureMass;
}

// Each display order names the three items in the order the window puts them, top to bottom.
TEST(OptionNames, DisplayOrdersNameTheRowsTopToBottom) {
  const OptionName* order = findOption("display-order", std::strlen("display-order"));
  ASSERT_NE(nullptr, order);
  for (int32_t index = 0; index < displayOrderCount; ++index) {
    char text[valueTextSize];
    formatValue(*order, index, text);
    SCOPED_TRACE(text);
    int32_t previousY = -1;
    size_t items = 0;
    // Splits the formatted value at commas; each item's row must lie below the one before it,
    // starting from -1. After the last item, at reaches its terminating null and the loop ends.
    for (const char* at = text; *at != '\0'; ++items) {
      const char* end = std::strchr(at, ',');
      const std::string item = end != nullptr ? std::string(at, end) : std::string(at);
      const int32_t y = orderRowY(index, itemNamed(item));
      EXPECT_GT(y, previousY) << item;
      previousY = y;
      at = end != nullptr ? end + 1 : at + item.size();
    }
    EXPECT_EQ(3u, items);
  }
}

TEST(OptionNames, RatesAreTheStepsOfTheEditorsRefreshList) {
  // Each step's rate in Hz, looked up for an 800x600 mode, must give back the same step, the
  // highest step included.
  for (const int32_t step : {1, 2, 29, highestRefreshStepCount})
    EXPECT_EQ(step, refreshStepsForMode(800, 600, static_cast<uint32_t>(rateHzOfStep(step))));
}

int32_t highestValue(const OptionName& option) {
  switch (option.field->kind) {
    case FieldKind::onOff:
      return 1;
    case FieldKind::memoryMb:
      return highestMemoryMb;
    case FieldKind::refreshStep:
      return highestStoredRefreshStep;
    case FieldKind::choice:
    case FieldKind::doubledChoice:
      break;
  }
  // For a choice, the highest index is the count of '|' in choices: "a|b|c" has two bars, so
  // indices 0 to 2.
  return static_cast<int32_t>(
      std::count(option.choices, option.choices + std::strlen(option.choices), '|'));
}

// Whatever show prints, set takes back as the same value.
TEST(OptionNames, EveryShownValueReadsBackAsItself) {
  for (const OptionName& option : allOptions()) {
    // Memory values start at the lowest listed size; every other kind starts at 0.
    const int32_t lowest = option.field->kind == FieldKind::memoryMb ? lowestListedMemoryMb : 0;
    for (int32_t value = lowest; value <= highestValue(option); ++value) {
      char text[valueTextSize];
      formatValue(option, value, text);
      int32_t back = -1;
      EXPECT_TRUE(parseValue(option, text, back)) << option.name << " " << text;
      EXPECT_EQ(value, back) << option.name << " " << text;
    }
  }
}

}  // namespace
