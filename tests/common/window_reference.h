// The window as the tests expect it, written out by hand apart from the product's catalogue, so
// that a slip in either shows: every control in creation order with its class, style, place,
// size, texts, list entries, the file key of the setting it shows and whether Tab visits it.
// Every test, the bench and the soak take the window's facts from here.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// A drop-down list: its entries, fixed texts (German, English) first, then numbers from
// `firstNumber` in steps of `numberStep`, three characters wide, `numberCount` of them (or as
// many as the display's refresh steps: see referenceEntryCount); and the caption painted beside
// it, which is also its name for screen readers: its top left corner at 96 DPI (the clock's
// stands at the clock's row: its y is that of display order 0), German, English.
struct ReferenceList {
  const char* const (*texts)[2];
  size_t textCount;
  int firstNumber;
  int numberStep;
  int numberCount;
  int captionX;
  int captionY;
  const char* caption[2];
};

// The numbers of the refresh list: one per step the display offers.
inline constexpr int asManyAsRefreshSteps = -1;

// German / English
inline constexpr const char* referenceCornerTexts[][2] = {
    {"keine",        "no"         },
    {"links oben",   "upper left" },
    {"rechts oben",  "upper right"},
    {"links unten",  "lower left" },
    {"rechts unten", "lower right"},
};
inline constexpr const char* referenceClockTexts[][2] = {
    {"keine",       "no"          },
    {"digitale",    "digital"     },
    {"kl. analoge", "sm. analogue"},
    {"gr. analoge", "gr. analogue"},
};
inline constexpr const char* referenceFsaaTexts[][2] = {
    {"kein", "no"},
    {"2x",   "2x"},
    {"4x",   "4x"},
    {"6x",   "6x"},
    {"8x",   "8x"},
};
inline constexpr const char* referenceAutoText[][2] = {
    {"auto", "auto"},
};

// clang-format off
inline constexpr ReferenceList referenceCornerList  = {referenceCornerTexts, std::size(referenceCornerTexts), 0,  0, 0,                    120, 35,  {"Infos anzeigen", "Corner"}};
inline constexpr ReferenceList referenceClockList   = {referenceClockTexts,  std::size(referenceClockTexts), 0,  0, 0,                    140, 85,  {"Uhr", "Clock"}};
inline constexpr ReferenceList referenceMemoryList  = {nullptr,              0, 8,  1, 101,                  360, 35,  {"MB Textur-Speicher", "MB texture-memory"}};
inline constexpr ReferenceList referenceRefreshList = {referenceAutoText,    std::size(referenceAutoText), 60, 5, asManyAsRefreshSteps, 360, 245, {"Hz maximale Bildwiederholfrequenz", "Hz maximum refresh-rate"}};
inline constexpr ReferenceList referenceFsaaList    = {referenceFsaaTexts,   std::size(referenceFsaaTexts), 0,  0, 0,                    65,  265, {"Multisampling/FSAA", "Multisampling/FSAA"}};
// clang-format on

// The three controls whose row follows the display order; every other control has a fixed y.
enum class OrderRow { none, framerate, clock, textureMass };

// A value away from the default: as the control shows it (check state or entry index), as the
// record holds it and as Save writes its digits.
struct OtherValue {
  int shown;
  int stored;
  const char* digits;
};

// name, class, style, extended style, x German/English, y (for order rows: see referenceOrderRows),
// order row, width German/English, height (lists: dropped down), text German/English ("" for
// lists), the list's entries and caption (lists only), file key of the setting shown (null: none),
// Tab visits it, the default as shown, another value
struct ReferenceControl {
  const char* name;
  const char* className;
  unsigned long style;
  unsigned long exStyle;
  int x[2];
  int y;
  OrderRow orderRow;
  int width[2];
  int height;
  const char* text[2];
  const ReferenceList* list;
  const char* fileKey;
  bool inTabRing;
  int defaultShown;
  OtherValue other;
};

// No value: push buttons show none.
inline constexpr OtherValue noValue = {-1, -1, nullptr};

// clang-format off
inline constexpr ReferenceControl referenceControls[] = {
  {"cornerCombo",        "COMBOBOX", 0x50200003, 0x200, {5, 5},     32,  OrderRow::none,        {110, 110}, 200, {"", ""},                                                          &referenceCornerList,    "FPS:",                           true,  0,  {4, 4, "4"}},
  {"orderButton",        "BUTTON",   0x50030300, 0,     {150, 140}, 5,   OrderRow::none,        {110, 110}, 20,  {"Reihenfolge", "Sequence"},                                       nullptr,                 nullptr,                          false, -1, noValue},
  {"framerateCheck",     "BUTTON",   0x50000003, 0,     {120, 120}, 0,   OrderRow::framerate,   {150, 150}, 20,  {"Framerate", "Framerate"},                                        nullptr,                 "FRAMERATE:",                     true,  1,  {0, 0, "0"}},
  {"clockCombo",         "COMBOBOX", 0x50200003, 0x200, {25, 25},   0,   OrderRow::clock,       {110, 110}, 200, {"", ""},                                                          &referenceClockList,     "UHRZEIT:",                       true,  0,  {2, 2, "2"}},
  {"textureMassCheck",   "BUTTON",   0x50000003, 0,     {120, 120}, 0,   OrderRow::textureMass, {150, 150}, 20,  {"Texturmasse", "Texturemass"},                                    nullptr,                 "STATS:",                         true,  0,  {1, 1, "1"}},
  {"memoryCombo",        "COMBOBOX", 0x50200003, 0x200, {305, 305}, 32,  OrderRow::none,        {50, 50},   200, {"", ""},                                                          &referenceMemoryList,    "MEM:",                           true,  8,  {56, 64, "064"}},
  {"palettedCheck",      "BUTTON",   0x50000003, 0,     {340, 340}, 65,  OrderRow::none,        {235, 235}, 20,  {"GL_EXT_paletted_texture", "GL_EXT_paletted_texture"},             nullptr,                 "GL_EXT_paletted_texture:",       true,  1,  {0, 0, "0"}},
  {"sharedPaletteCheck", "BUTTON",   0x50000003, 0,     {340, 340}, 95,  OrderRow::none,        {235, 235}, 20,  {"GL_EXT_shared_texture_palette", "GL_EXT_shared_texture_palette"}, nullptr,                 "GL_EXT_shared_texture_palette:", true,  1,  {0, 0, "0"}},
  {"packedPixelsCheck",  "BUTTON",   0x50000003, 0,     {340, 340}, 125, OrderRow::none,        {235, 235}, 20,  {"GL_EXT_packed_pixels", "GL_EXT_packed_pixels"},                   nullptr,                 "GL_EXT_packed_pixels:",          true,  1,  {0, 0, "0"}},
  {"directXVideosCheck", "BUTTON",   0x50000003, 0,     {340, 340}, 155, OrderRow::none,        {205, 205}, 20,  {"DirectX f\xfcr Videos", "DirectX for videos"},                    nullptr,                 "DIRECTXVIDEOS:",                 true,  0,  {1, 1, "1"}},
  {"textureVideosCheck", "BUTTON",   0x50000003, 0,     {340, 340}, 185, OrderRow::none,        {205, 205}, 20,  {"Textur f\xfcr Videos", "Texture for videos"},                     nullptr,                 "TEXTURVIDEOS:",                  true,  1,  {0, 0, "0"}},
  {"fixedGammaCheck",    "BUTTON",   0x50000003, 0,     {340, 340}, 215, OrderRow::none,        {155, 155}, 20,  {"Feste Gamma-Tabelle", "Fixed gamma-table"},                       nullptr,                 "FESTESGAMMA:",                   true,  0,  {1, 1, "1"}},
  {"refreshCombo",       "COMBOBOX", 0x50200003, 0x200, {302, 302}, 242, OrderRow::none,        {53, 53},   200, {"", ""},                                                          &referenceRefreshList,   "REFRESH:",                       true,  0,  {7, 7, "07"}},
  {"windowedCheck",      "BUTTON",   0x50000003, 0,     {5, 5},     175, OrderRow::none,        {115, 115}, 20,  {"Fenstermodus", "Window-mode"},                                    nullptr,                 "WINDOWED:",                      true,  0,  {1, 1, "1"}},
  {"centredCheck",       "BUTTON",   0x50000003, 0,     {150, 150}, 175, OrderRow::none,        {115, 115}, 20,  {"Zentriert", "Centred"},                                           nullptr,                 "ZENTRIERT:",                     true,  0,  {1, 1, "1"}},
  {"captureMouseCheck",  "BUTTON",   0x50000003, 0,     {5, 5},     205, OrderRow::none,        {140, 140}, 20,  {"Maus begrenzen", "Captured mouse"},                               nullptr,                 "MAUSGRENZEN:",                   true,  0,  {1, 1, "1"}},
  {"windowExtrasCheck",  "BUTTON",   0x50000003, 0,     {150, 150}, 205, OrderRow::none,        {130, 145}, 20,  {"Fenster extras", "Window extras"},                                nullptr,                 "VERSTELLBAR:",                   true,  0,  {1, 1, "1"}},
  {"desktopResCheck",    "BUTTON",   0x50000003, 0,     {5, 5},     235, OrderRow::none,        {140, 140}, 20,  {"Desktopaufl\xf6sung", "Desktopresolution"},                       nullptr,                 "DESKTOPRES:",                    true,  0,  {1, 1, "1"}},
  {"fsaaCombo",          "COMBOBOX", 0x50200003, 0x200, {5, 5},     262, OrderRow::none,        {55, 55},   100, {"", ""},                                                          &referenceFsaaList,      "FSAA:",                          true,  0,  {3, 3, "6"}},
  {"languageButton",     "BUTTON",   0x50030300, 0,     {30, 30},   315, OrderRow::none,        {150, 150}, 20,  {"Deutsch/English", "English/Deutsch"},                            nullptr,                 nullptr,                          true,  -1, noValue},
  {"saveButton",         "BUTTON",   0x50030300, 0,     {300, 300}, 315, OrderRow::none,        {150, 150}, 20,  {"Speichern", "Save"},                                             nullptr,                 nullptr,                          true,  -1, noValue},
  {"quitButton",         "BUTTON",   0x50020300, 0,     {470, 470}, 315, OrderRow::none,        {150, 150}, 20,  {"Beenden", "Quit"},                                               nullptr,                 nullptr,                          true,  -1, noValue},
};
// clang-format on

inline constexpr size_t referenceControlCount = std::size(referenceControls);

// The y of the frame-rate check box, the clock list and the texture-amount check box in each
// display order.
struct OrderRowsY {
  int framerate;
  int clockList;
  int textureMass;
};
inline constexpr OrderRowsY referenceOrderRows[] = {
    {60,  82,  110},
    {60,  107, 85 },
    {110, 82,  60 },
    {85,  107, 60 },
    {110, 57,  85 },
    {85,  57,  110},
};

// A caption painted on the face: the top left corner at 96 DPI (in display order 0), the control
// it labels (null for a panel's title), German, English.
struct ReferenceCaption {
  int x;
  int y;
  const char* labels;
  const char* text[2];
};

// The panels' titles, in the order they are painted.
// clang-format off
inline constexpr ReferenceCaption referencePanelTitles[] = {
    {5,   5,   nullptr, {"Bildschirmanzeige:", "Screen-infos in:"}},
    {305, 5,   nullptr, {"Initialisierung:", "Initialization:"}   },
    {5,   145, nullptr, {"Extras:", "Extras:"}                    },
};
// clang-format on

inline constexpr const char* referenceTitles[2] = {"Morvane - Initialisierung     (Version1.3c)",
                                                   "Morvane - initialization     (version1.3c)"};

// The creation index of the control named `name`; past the end for none.
constexpr size_t referenceIndexOf(std::string_view name) {
  size_t index = 0;
  while (index < referenceControlCount && name != referenceControls[index].name) ++index;
  return index;
}

// A control's row by name; a misspelt name does not compile where it is used as a constant.
constexpr const ReferenceControl& referenceControl(std::string_view name) {
  return referenceControls[referenceIndexOf(name)];
}

inline bool isReferenceList(const ReferenceControl& control) {
  return control.list != nullptr;
}

inline bool isReferenceCheckBox(const ReferenceControl& control) {
  return control.fileKey != nullptr && !isReferenceList(control);
}

// The y of a control in display order `order` (0-5).
constexpr int referenceY(const ReferenceControl& control, int order) {
  const OrderRowsY& rows = referenceOrderRows[order];
  switch (control.orderRow) {
    case OrderRow::framerate:
      return rows.framerate;
    case OrderRow::clock:
      return rows.clockList;
    case OrderRow::textureMass:
      return rows.textureMass;
    case OrderRow::none:
      break;
  }
  return control.y;
}

// Every caption in the order they are painted: the panels' titles, then the lists' captions in
// creation order.
std::vector<ReferenceCaption> referenceCaptions();

// The entries of a list in language `column` (0 German, 1 English); the refresh list holds
// "auto" and `refreshSteps` rates.
constexpr size_t referenceEntryCount(const ReferenceList* list, int refreshSteps) {
  if (list == nullptr) return 0;
  const int numbers = list->numberCount == asManyAsRefreshSteps ? refreshSteps : list->numberCount;
  return list->textCount + static_cast<size_t>(numbers);
}
using ReferenceEntryText = char[16];
void referenceEntryInto(const ReferenceList* list, size_t index, int column,
                        ReferenceEntryText& text);
inline std::string referenceEntry(const ReferenceList* list, size_t index, int column) {
  ReferenceEntryText text;
  referenceEntryInto(list, index, column, text);
  return text;
}

// The creation index of the control Tab moves to from the control at `index`, one that Tab
// visits: the next one in creation order that Tab visits, round the end to the start.
size_t referenceTabSuccessor(size_t index);

// The creation indices Tab visits from the control at `from` on, round to `from` again.
std::vector<size_t> referenceTabCycleFrom(size_t from);
