// The window's controls: their catalogue with the fixed lists' entries, and the builder.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "settings/refresh_rates.h"
#include "settings/settings.h"
#include "settings/table_rows.h"

// One process-wide handle per control, null until its window is made; only buildControls writes
// them. The catalogue below names each one.
inline HWND cornerCombo;
inline HWND orderButton;
inline HWND framerateCheck;
inline HWND clockCombo;
inline HWND textureMassCheck;
inline HWND memoryCombo;
inline HWND palettedCheck;
inline HWND sharedPaletteCheck;
inline HWND packedPixelsCheck;
inline HWND directXVideosCheck;
inline HWND textureVideosCheck;
inline HWND fixedGammaCheck;
inline HWND refreshCombo;
inline HWND windowedCheck;
inline HWND centredCheck;
inline HWND captureMouseCheck;
inline HWND windowExtrasCheck;
inline HWND desktopResCheck;
inline HWND fsaaCombo;
inline HWND languageButton;
inline HWND saveButton;
inline HWND quitButton;

enum class ControlKind : uint8_t { pushButton, checkBox, dropDownList };

// A drop-down list: its entries, and the caption painted to its right, which is also its name
// for screen readers. The entries are the fixed texts (German, English), then `*numberCount`
// numbers from `firstNumber` in steps of `numberStep`, three characters wide with blanks before
// the digits. The caption's x and y are at 96 DPI, its y taken as the list's own y is (from its
// row's y, for a display order's item).
struct DropDownList {
  const char* const (*texts)[2];
  size_t textCount;
  int32_t firstNumber;
  int32_t numberStep;
  const int32_t* numberCount;
  int captionX;
  int captionY;
  const char* caption[2];
};

// Whether Tab stops at a control, and whether the control has the tab-stop style. The message
// loop moves the focus itself (cycleFocus), so the style plays no part in it; the controls keep
// the style words they have always been made with, and where the two differ the value says so.
enum class Tab : uint8_t {
  // Tab stops here, and the control has the style: the language and Save buttons.
  stopsWithStyle,
  // Tab stops here, though the control lacks the style, as the check boxes, lists and Quit
  // always have.
  stopsWithoutStyle,
  // Tab passes it by, though it has the style: the order button, which the focus cycle has
  // always left out (once it holds the focus, Tab leaves the focus there).
  passesByWithStyle,
};

constexpr bool tabStops(Tab tab) {
  return tab != Tab::passesByWithStyle;
}

constexpr bool hasTabStopStyle(Tab tab) {
  return tab != Tab::stopsWithoutStyle;
}

// handle, kind, x German/English, y (from its row's y for the display order's items), the
// display order's item it is (none: a fixed place), width German/English, height, text
// German/English, the list's entries and caption (lists only), the record field it shows (none
// for the push buttons), Tab
struct ControlRow {
  HWND* handle;
  ControlKind kind;
  // Places and sizes at 96 DPI. Narrow types keep the table, and with it the editor, small.
  int16_t x[2];
  int16_t y;
  OrderItem orderItem;
  int16_t width[2];
  int16_t height;
  const char* text[2];
  const DropDownList* list;
  int32_t Settings::*field;
  Tab tab;
};

// German / English entries of the lists of fixed texts.
inline constexpr const char* cornerEntries[][2] = {
    {"keine",        "no"         },
    {"links oben",   "upper left" },
    {"rechts oben",  "upper right"},
    {"links unten",  "lower left" },
    {"rechts unten", "lower right"},
};

inline constexpr const char* clockEntries[][2] = {
    {"keine",       "no"          },
    {"digitale",    "digital"     },
    {"kl. analoge", "sm. analogue"},
    {"gr. analoge", "gr. analogue"},
};

inline constexpr const char* fsaaEntries[][2] = {
    {"kein", "no"},
    {"2x",   "2x"},
    {"4x",   "4x"},
    {"6x",   "6x"},
    {"8x",   "8x"},
};

inline constexpr int32_t noNumbers = 0;
inline constexpr int32_t memoryEntryCount = highestMemoryMb - lowestListedMemoryMb + 1;
inline constexpr const char* autoRateEntry[][2] = {
    {"auto", "auto"},
};

// clang-format off
inline constexpr DropDownList cornerList  = {cornerEntries, std::size(cornerEntries), 0,                    0,          &noNumbers,        120, 35,  {"Infos anzeigen", "Corner"}};
inline constexpr DropDownList clockList   = {clockEntries,  std::size(clockEntries),  0,                    0,          &noNumbers,        140, 0,   {"Uhr", "Clock"}};
inline constexpr DropDownList memoryList  = {nullptr,       0,                        lowestListedMemoryMb, 1,          &memoryEntryCount, 360, 35,  {"MB Textur-Speicher", "MB texture-memory"}};
inline constexpr DropDownList refreshList = {autoRateEntry, std::size(autoRateEntry), lowestRateHz,         rateStepHz, &refreshStepCount, 360, 245, {"Hz maximale Bildwiederholfrequenz", "Hz maximum refresh-rate"}};
inline constexpr DropDownList fsaaList    = {fsaaEntries,   std::size(fsaaEntries),   0,                    0,          &noNumbers,        65,  265, {"Multisampling/FSAA", "Multisampling/FSAA"}};
// clang-format on

// Creation order is also the children's order in the main window and the order Tab follows.
// One row per control reads better than any wrapping.
// clang-format off
inline constexpr ControlRow controlCatalogue[] = {
  {&cornerCombo,        ControlKind::dropDownList, {5, 5},     32,  OrderItem::none,          {110, 110}, 200, {nullptr, nullptr},                                                 &cornerList,       &Settings::infoCorner,           Tab::stopsWithoutStyle},
  {&orderButton,        ControlKind::pushButton,   {150, 140}, 5,   OrderItem::none,          {110, 110}, 20,  {"Reihenfolge", "Sequence"},                                        nullptr,           nullptr,                         Tab::passesByWithStyle},
  {&framerateCheck,     ControlKind::checkBox,     {120, 120}, 0,   OrderItem::framerate,     {150, 150}, 20,  {"Framerate", "Framerate"},                                         nullptr,           &Settings::showFramerate,        Tab::stopsWithoutStyle},
  {&clockCombo,         ControlKind::dropDownList, {25, 25},   -3,  OrderItem::clock,         {110, 110}, 200, {nullptr, nullptr},                                                 &clockList,        &Settings::clockStyle,           Tab::stopsWithoutStyle},
  {&textureMassCheck,   ControlKind::checkBox,     {120, 120}, 0,   OrderItem::textureMass,   {150, 150}, 20,  {"Texturmasse", "Texturemass"},                                     nullptr,           &Settings::showTextureMass,      Tab::stopsWithoutStyle},
  {&memoryCombo,        ControlKind::dropDownList, {305, 305}, 32,  OrderItem::none,          {50, 50},   200, {nullptr, nullptr},                                                 &memoryList,       &Settings::textureMemoryMb,      Tab::stopsWithoutStyle},
  {&palettedCheck,      ControlKind::checkBox,     {340, 340}, 65,  OrderItem::none,          {235, 235}, 20,  {"GL_EXT_paletted_texture", "GL_EXT_paletted_texture"},             nullptr,           &Settings::palettedTexture,      Tab::stopsWithoutStyle},
  {&sharedPaletteCheck, ControlKind::checkBox,     {340, 340}, 95,  OrderItem::none,          {235, 235}, 20,  {"GL_EXT_shared_texture_palette", "GL_EXT_shared_texture_palette"}, nullptr,           &Settings::sharedTexturePalette, Tab::stopsWithoutStyle},
  {&packedPixelsCheck,  ControlKind::checkBox,     {340, 340}, 125, OrderItem::none,          {235, 235}, 20,  {"GL_EXT_packed_pixels", "GL_EXT_packed_pixels"},                   nullptr,           &Settings::packedPixels,         Tab::stopsWithoutStyle},
  {&directXVideosCheck, ControlKind::checkBox,     {340, 340}, 155, OrderItem::none,          {205, 205}, 20,  {"DirectX f\xfcr Videos", "DirectX for videos"},                    nullptr,           &Settings::directXVideos,        Tab::stopsWithoutStyle},
  {&textureVideosCheck, ControlKind::checkBox,     {340, 340}, 185, OrderItem::none,          {205, 205}, 20,  {"Textur f\xfcr Videos", "Texture for videos"},                     nullptr,           &Settings::textureVideos,        Tab::stopsWithoutStyle},
  {&fixedGammaCheck,    ControlKind::checkBox,     {340, 340}, 215, OrderItem::none,          {155, 155}, 20,  {"Feste Gamma-Tabelle", "Fixed gamma-table"},                       nullptr,           &Settings::fixedGamma,           Tab::stopsWithoutStyle},
  {&refreshCombo,       ControlKind::dropDownList, {302, 302}, 242, OrderItem::none,          {53, 53},   200, {nullptr, nullptr},                                                 &refreshList,      &Settings::refreshIndex,         Tab::stopsWithoutStyle},
  {&windowedCheck,      ControlKind::checkBox,     {5, 5},     175, OrderItem::none,          {115, 115}, 20,  {"Fenstermodus", "Window-mode"},                                    nullptr,           &Settings::windowed,             Tab::stopsWithoutStyle},
  {&centredCheck,       ControlKind::checkBox,     {150, 150}, 175, OrderItem::none,          {115, 115}, 20,  {"Zentriert", "Centred"},                                           nullptr,           &Settings::centred,              Tab::stopsWithoutStyle},
  {&captureMouseCheck,  ControlKind::checkBox,     {5, 5},     205, OrderItem::none,          {140, 140}, 20,  {"Maus begrenzen", "Captured mouse"},                               nullptr,           &Settings::captureMouse,         Tab::stopsWithoutStyle},
  {&windowExtrasCheck,  ControlKind::checkBox,     {150, 150}, 205, OrderItem::none,          {130, 145}, 20,  {"Fenster extras", "Window extras"},                                nullptr,           &Settings::windowExtras,         Tab::stopsWithoutStyle},
  {&desktopResCheck,    ControlKind::checkBox,     {5, 5},     235, OrderItem::none,          {140, 140}, 20,  {"Desktopaufl\xf6sung", "Desktopresolution"},                       nullptr,           &Settings::desktopResolution,    Tab::stopsWithoutStyle},
  {&fsaaCombo,          ControlKind::dropDownList, {5, 5},     262, OrderItem::none,          {55, 55},   100, {nullptr, nullptr},                                                 &fsaaList,         &Settings::fsaaIndex,            Tab::stopsWithoutStyle},
  {&languageButton,     ControlKind::pushButton,   {30, 30},   315, OrderItem::none,          {150, 150}, 20,  {"Deutsch/English", "English/Deutsch"},                             nullptr,           nullptr,                         Tab::stopsWithStyle},
  {&saveButton,         ControlKind::pushButton,   {300, 300}, 315, OrderItem::none,          {150, 150}, 20,  {"Speichern", "Save"},                                              nullptr,           nullptr,                         Tab::stopsWithStyle},
  {&quitButton,         ControlKind::pushButton, {470, 470}, 315, OrderItem::none,          {150, 150}, 20,  {"Beenden", "Quit"},                                                nullptr,           nullptr,                         Tab::stopsWithoutStyle},
};
// clang-format on

inline constexpr size_t controlCount = std::size(controlCatalogue);

// The rows as the code walks them at run time; only catalogues.cpp names the table.
TableRows<ControlRow> catalogueRows();

// The y of a row's control in display order `order` (0-5), at 96 DPI.
int controlY(const ControlRow& row, int32_t order);

// The y of the top of a list's caption in display order `order` (0-5), at 96 DPI.
int listCaptionY(const ControlRow& row, int32_t order);

// A number entry's text: three characters, blanks in place of leading zeros: "  8", " 60", "108".
struct NumberEntryText {
  char text[4];
};

// The entries a list holds now: its fixed texts, then its numbers.
size_t listEntryCount(const DropDownList& list);

// A list's entry `index` in language `column` (0 German, 1 English): a fixed text, or a number
// written into `number`.
const char* listEntryText(const DropDownList& list, size_t index, int column,
                          NumberEntryText& number);

// The row of the control whose handle is `handle`; null for none.
const ControlRow* catalogueRowOf(HWND window);

// The main window's title, German and English.
extern const char* const windowTitles[2];

// Column of every two-language entry: 0 German, 1 English.
int languageColumn();

// Destroys and re-creates every control in the current language and display order.
void buildControls();
