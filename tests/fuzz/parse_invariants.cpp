// Invariants of the settings record after any parse, and of the canonical file made from it.
#include "tests/fuzz/parse_invariants.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "settings/refresh_rates.h"
#include "settings/fields.h"
#include "settings/settings.h"
#include "settings/settings_format.h"
#include "settings/settings_reader.h"

namespace {

// file key, field, lowest, highest (-1 as highest means "the refresh cap"); written out here,
// apart from the field table, so a slip in either shows
struct Bound {
  const char* key;
  int32_t Settings::*field;
  int32_t lowest;
  int32_t highest;
};

constexpr int32_t upToRefreshCap = -1;

constexpr Bound bounds[] = {
    {"MEM:",                           &Settings::textureMemoryMb,      2, 108           },
    {"GL_EXT_paletted_texture:",       &Settings::palettedTexture,      0, 9             },
    {"GL_EXT_shared_texture_palette:", &Settings::sharedTexturePalette, 0, 9             },
    {"GL_EXT_packed_pixels:",          &Settings::packedPixels,         0, 9             },
    {"FPS:",                           &Settings::infoCorner,           0, 4             },
    {"FRAMERATE:",                     &Settings::showFramerate,        0, 4             },
    {"UHRZEIT:",                       &Settings::clockStyle,           0, 3             },
    {"STATS:",                         &Settings::showTextureMass,      0, 9             },
    {"ANZEIGEFOLGE:",                  &Settings::displayOrder,         0, 5             },
    {"WINDOWED:",                      &Settings::windowed,             0, 9             },
    {"ZENTRIERT:",                     &Settings::centred,              0, 9             },
    {"MAUSGRENZEN:",                   &Settings::captureMouse,         0, 9             },
    {"VERSTELLBAR:",                   &Settings::windowExtras,         0, 9             },
    {"DESKTOPRES:",                    &Settings::desktopResolution,    0, 9             },
    {"FSAA:",                          &Settings::fsaaIndex,            0, 4             },
    {"REFRESH:",                       &Settings::refreshIndex,         0, upToRefreshCap},
    {"DIRECTXVIDEOS:",                 &Settings::directXVideos,        0, 9             },
    {"TEXTURVIDEOS:",                  &Settings::textureVideos,        0, 9             },
    {"FESTESGAMMA:",                   &Settings::fixedGamma,           0, 9             },
    {"SPRACHE:",                       &Settings::language,             0, 9             },
};

constexpr int32_t probedRefreshCaps[] = {0, 4, 29, highestRefreshStepCount};

std::string describe(const Bound& bound, int32_t value, int32_t refreshCap) {
  return std::string(bound.key) + std::to_string(value) + " with refresh cap " +
         std::to_string(refreshCap);
}

std::string brokenBound(const Settings& record, int32_t refreshCap) {
  for (const Bound& bound : bounds) {
    const int32_t highest = bound.highest == upToRefreshCap ? refreshCap : bound.highest;
    const int32_t value = record.*bound.field;
    if (value < bound.lowest || value > highest) return describe(bound, value, refreshCap);
  }
  return "";
}

Settings parse(const unsigned char* data, size_t size, int32_t refreshCap) {
  return settingsOfFile(data, size, refreshCap, 0);
}

// Save's file for the record, read back, gives the record as the window shows it, and saving
// that again gives the same bytes.
std::string brokenRoundTrip(const Settings& record, int32_t refreshCap) {
  const CanonicalFile saved = canonicalFile(record);
  const auto* bytes = reinterpret_cast<const unsigned char*>(saved.text);
  if (std::strlen(saved.text) != canonicalFileBytes) return "the canonical file is not its size";
  const Settings reread = parse(bytes, canonicalFileBytes, refreshCap);
  const Settings shown = asShown(record);
  for (const Bound& bound : bounds) {
    if (reread.*bound.field != shown.*bound.field)
      return "round trip: " + describe(bound, reread.*bound.field, refreshCap) + ", shown " +
             std::to_string(shown.*bound.field);
  }
  if (std::memcmp(canonicalFile(reread).text, saved.text, canonicalFileBytes) != 0)
    return "saving the reread record changes the file";
  return "";
}

}  // namespace

std::vector<std::string> keysWithBounds() {
  std::vector<std::string> keys;
  for (const Bound& bound : bounds) keys.push_back(bound.key);
  return keys;
}

std::string parseAndCheckInvariants(const uint8_t* data, size_t size) {
  std::unique_ptr<unsigned char[]> copy(size == 0 ? nullptr : new unsigned char[size]);
  for (size_t i = 0; i < size; ++i) copy[i] = data[i];
  for (const int32_t refreshCap : probedRefreshCaps) {
    const Settings record = parse(copy.get(), size, refreshCap);
    std::string broken = brokenBound(record, refreshCap);
    if (broken.empty()) broken = brokenRoundTrip(record, refreshCap);
    if (!broken.empty()) return broken;
  }
  return "";
}
