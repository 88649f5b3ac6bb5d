// The canonical file Save writes for a record: a table of records and the bytes they give.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_format.h"
#include "tests/common/expected_file.h"

namespace {

std::string canonical(const Settings& record) {
  return canonicalFile(record).text;
}

TEST(CanonicalFile, DefaultsGiveTheExpectedLinesAndSize) {
  const std::string file = canonical(defaultSettings(0));
  EXPECT_EQ(canonicalSettingsFile().size(), canonicalFileBytes);
  EXPECT_EQ(canonicalSettingsFile(), file);
}

// field, value put into an otherwise default record, key of the only line that changes, its
// digits. Every field has its own row, so a line fed from the wrong field shows.
struct OneField {
  int32_t Settings::*field;
  int32_t value;
  const char* key;
  const char* digits;
};

// clang-format off
const OneField oneFieldCases[] = {
    {&Settings::textureMemoryMb,      64,        "MEM:",                           "064"},
    {&Settings::textureMemoryMb,      8,         "MEM:",                           "008"},
    {&Settings::textureMemoryMb,      108,       "MEM:",                           "108"},
    {&Settings::textureMemoryMb,      2,         "MEM:",                           "008"},
    {&Settings::textureMemoryMb,      150,       "MEM:",                           "108"},
    {&Settings::textureMemoryMb,      -1,        "MEM:",                           "008"},
    {&Settings::palettedTexture,      0,         "GL_EXT_paletted_texture:",       "0"},
    {&Settings::centred,              7,         "ZENTRIERT:",                     "1"},
    {&Settings::windowExtras,         1,         "VERSTELLBAR:",                   "1"},
    {&Settings::refreshIndex,         3,         "REFRESH:",                       "03"},
    {&Settings::refreshIndex,         12,        "REFRESH:",                       "12"},
    {&Settings::refreshIndex,         -1,        "REFRESH:",                       "00"},
    {&Settings::refreshIndex,         100,       "REFRESH:",                       "99"},
    {&Settings::refreshIndex,         188,       "REFRESH:",                       "99"},
    {&Settings::desktopResolution,    9,         "DESKTOPRES:",                    "1"},
    {&Settings::fsaaIndex,            1,         "FSAA:",                          "2"},
    {&Settings::fsaaIndex,            3,         "FSAA:",                          "6"},
    {&Settings::fsaaIndex,            4,         "FSAA:",                          "8"},
    {&Settings::fsaaIndex,            -1,        "FSAA:",                          "0"},
    {&Settings::fsaaIndex,            5,         "FSAA:",                          "9"},
    {&Settings::fsaaIndex,            INT32_MAX, "FSAA:",                          "9"},
    {&Settings::captureMouse,         -3,        "MAUSGRENZEN:",                   "1"},
    {&Settings::sharedTexturePalette, 0,         "GL_EXT_shared_texture_palette:", "0"},
    {&Settings::packedPixels,         0,         "GL_EXT_packed_pixels:",          "0"},
    {&Settings::windowed,             2,         "WINDOWED:",                      "1"},
    {&Settings::directXVideos,        1,         "DIRECTXVIDEOS:",                 "1"},
    {&Settings::textureVideos,        0,         "TEXTURVIDEOS:",                  "0"},
    {&Settings::fixedGamma,           4,         "FESTESGAMMA:",                   "1"},
    {&Settings::infoCorner,           4,         "FPS:",                           "4"},
    {&Settings::infoCorner,           -1,        "FPS:",                           "0"},
    {&Settings::displayOrder,         5,         "ANZEIGEFOLGE:",                  "5"},
    {&Settings::showFramerate,        0,         "FRAMERATE:",                     "0"},
    {&Settings::clockStyle,           3,         "UHRZEIT:",                       "3"},
    {&Settings::clockStyle,           -1,        "UHRZEIT:",                       "0"},
    {&Settings::showTextureMass,      6,         "STATS:",                         "1"},
    {&Settings::language,             7,         "SPRACHE:",                       "7"},
    {&Settings::language,             1,         "SPRACHE:",                       "1"},
};
// clang-format on

std::vector<std::string> keysOf(const OneField* first, const OneField* last) {
  std::vector<std::string> keys;
  for (const OneField* c = first; c != last; ++c) keys.push_back(c->key);
  return keys;
}

// The rows above are written by hand for their values; a key Save writes without a row here is
// named.
TEST(CanonicalFile, OneFieldCasesNameEveryKey) {
  EXPECT_EQ("", namesLacking(referenceKeys(),
                             keysOf(std::begin(oneFieldCases), std::end(oneFieldCases))));
}

TEST(CanonicalFile, EachFieldChangesExactlyItsLine) {
  for (const OneField& c : oneFieldCases) {
    Settings record = defaultSettings(0);
    record.*c.field = c.value;
    EXPECT_EQ(canonicalSettingsFile({{c.key, c.digits}}), canonical(record))
        << c.key << " from " << c.value;
  }
}

// Records with every field set at once. In the first, every line is off its default. An on/off
// line is only ever 0 or 1, so no one record tells all of them apart; across the records, every
// two lines differ somewhere (a binary code per on/off field), so two crossed wires cannot pass.
// The last record is all 0 for the on/off fields here, so a new one takes a code with a 1 there.
constexpr size_t atOnceRecords = 5;

// field, key, the value of the field in each record, the digits Save writes for it
struct AtOnce {
  int32_t Settings::*field;
  const char* key;
  int32_t value[atOnceRecords];
  const char* digits[atOnceRecords];
};

// clang-format off
const AtOnce atOnceRows[] = {
    {&Settings::textureMemoryMb,      "MEM:",                           {97, 8, 108, 50, 64}, {"097", "008", "108", "050", "064"}},
    {&Settings::palettedTexture,      "GL_EXT_paletted_texture:",       {0, 0, 0, 0, 0},      {"0", "0", "0", "0", "0"}          },
    {&Settings::centred,              "ZENTRIERT:",                     {7, 0, 0, 0, 0},      {"1", "0", "0", "0", "0"}          },
    {&Settings::windowExtras,         "VERSTELLBAR:",                   {2, 0, 0, 1, 0},      {"1", "0", "0", "1", "0"}          },
    {&Settings::refreshIndex,         "REFRESH:",                       {27, 3, 12, 1, 7},    {"27", "03", "12", "01", "07"}     },
    {&Settings::desktopResolution,    "DESKTOPRES:",                    {9, 0, 8, 0, 0},      {"1", "0", "1", "0", "0"}          },
    {&Settings::fsaaIndex,            "FSAA:",                          {2, 1, 3, 4, 3},      {"4", "2", "6", "8", "6"}          },
    {&Settings::captureMouse,         "MAUSGRENZEN:",                   {-3, 0, 2, 4, 0},     {"1", "0", "1", "1", "0"}          },
    {&Settings::sharedTexturePalette, "GL_EXT_shared_texture_palette:", {0, 0, 0, 3, 0},      {"0", "0", "0", "1", "0"}          },
    {&Settings::packedPixels,         "GL_EXT_packed_pixels:",          {0, 0, 6, 0, 0},      {"0", "0", "1", "0", "0"}          },
    {&Settings::windowed,             "WINDOWED:",                      {5, 1, 0, 0, 0},      {"1", "1", "0", "0", "0"}          },
    {&Settings::directXVideos,        "DIRECTXVIDEOS:",                 {3, 4, 0, 7, 0},      {"1", "1", "0", "1", "0"}          },
    {&Settings::textureVideos,        "TEXTURVIDEOS:",                  {0, 2, 0, 0, 0},      {"0", "1", "0", "0", "0"}          },
    {&Settings::fixedGamma,           "FESTESGAMMA:",                   {4, 6, 1, 0, 0},      {"1", "1", "1", "0", "0"}          },
    {&Settings::infoCorner,           "FPS:",                           {3, 4, 1, 2, 0},      {"3", "4", "1", "2", "0"}          },
    {&Settings::displayOrder,         "ANZEIGEFOLGE:",                  {4, 5, 2, 3, 1},      {"4", "5", "2", "3", "1"}          },
    {&Settings::showFramerate,        "FRAMERATE:",                     {0, 8, 5, 9, 0},      {"0", "1", "1", "1", "0"}          },
    {&Settings::clockStyle,           "UHRZEIT:",                       {1, 2, 3, 1, 0},      {"1", "2", "3", "1", "0"}          },
    {&Settings::showTextureMass,      "STATS:",                         {6, 3, 9, 2, 0},      {"1", "1", "1", "1", "0"}          },
    {&Settings::language,             "SPRACHE:",                       {7, 2, 9, 5, 3},      {"7", "2", "9", "5", "3"}          },
};
// clang-format on

TEST(CanonicalFile, EveryFieldAtOnce) {
  for (size_t at = 0; at < atOnceRecords; ++at) {
    Settings record = defaultSettings(0);
    std::map<std::string, std::string> lines;
    for (const AtOnce& row : atOnceRows) {
      record.*row.field = row.value[at];
      lines[row.key] = row.digits[at];
    }
    EXPECT_EQ(canonicalSettingsFile(lines), canonical(record)) << "record " << at;
  }
}

// What the records above must be to prove anything: a row for every key, the first record off
// every default, every two lines told apart.
TEST(CanonicalFile, EveryFieldAtOnceTellsEveryLineApart) {
  std::vector<std::string> keys;
  for (const AtOnce& row : atOnceRows) {
    keys.push_back(row.key);
    EXPECT_STRNE(referenceLines[canonicalLineNumberOf(row.key) - 1].defaultDigits, row.digits[0])
        << row.key << " is at its default";
  }
  EXPECT_EQ("", namesLacking(referenceKeys(), keys)) << "keys without a row";
  for (const AtOnce& row : atOnceRows)
    for (const AtOnce& other : atOnceRows) {
      if (&row == &other) continue;
      bool toldApart = false;
      for (size_t at = 0; at < atOnceRecords; ++at)
        toldApart = toldApart || std::string(row.digits[at]) != other.digits[at];
      EXPECT_TRUE(toldApart) << row.key << " and " << other.key << " alike in every record";
    }
}

}  // namespace
