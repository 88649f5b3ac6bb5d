// Save and morvane-config set on the same random choices, made in the window as a user would.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_file_win.h"
#include "tests/common/cli_reference.h"
#include "tests/common/expected_file.h"
#include "tests/common/window_reference.h"
#include "tests/win/console_run.h"
#include "tests/win/editor_fixture.h"
#include "tests/win/message_watch.h"
#include "tests/win/test_support.h"
#include "ui/main_window.h"

namespace {

// The most refresh steps the file's two digits take back (200 Hz): the window then offers every
// rate that set takes.
constexpr int kRefreshSteps = 29;
// Each state starts morvane-config once, which costs seconds where 32-bit programs are emulated.
constexpr int kStates = 25;
constexpr unsigned long kDefaultSeed = 37;

// Fixed, so that every run makes the same choices, unless MORVANE_RANDOM_SEED names another seed,
// as a failure prints it.
unsigned long randomSeed() {
  char text[32] = {};
  const DWORD length = GetEnvironmentVariableA("MORVANE_RANDOM_SEED", text, sizeof text);
  return length > 0 && length < sizeof text ? std::strtoul(text, nullptr, 10) : kDefaultSeed;
}

// This tree's console program, or the one MORVANE_CONFIG_PATH names.
std::string configProgram() {
  return pathFromEnvironmentOr("MORVANE_CONFIG_PATH", MORVANE_CONFIG_PATH);
}

// The two settings no control holds, and the buttons that step through their values.
struct ButtonSetting {
  const char* fileKey;
  const char* button;
};
constexpr ButtonSetting kButtonSettings[] = {
    {"ANZEIGEFOLGE:", "orderButton"   },
    {"SPRACHE:",      "languageButton"},
};

// An option of the command line with the control that changes it in the window (its index in
// the reference) and the number of values the window offers for it.
struct Option {
  const ReferenceOption* names;
  size_t control;
  int valueCount;
};

size_t controlOfKey(const char* fileKey) {
  for (size_t index = 0; index < referenceControlCount; ++index)
    if (referenceControls[index].fileKey != nullptr &&
        std::strcmp(referenceControls[index].fileKey, fileKey) == 0)
      return index;
  for (const ButtonSetting& setting : kButtonSettings)
    if (std::strcmp(setting.fileKey, fileKey) == 0) return referenceIndexOf(setting.button);
  return referenceControlCount;
}

int valueCountOf(size_t control) {
  const ReferenceControl& row = referenceControls[control];
  if (isReferenceList(row)) return static_cast<int>(referenceEntryCount(row.list, kRefreshSteps));
  if (control == referenceIndexOf("orderButton"))
    return static_cast<int>(std::size(referenceOrderRows));
  if (control == referenceIndexOf("languageButton"))
    return static_cast<int>(std::size(referenceTitles));
  return 2;  // a check box
}

std::vector<Option> everyOption() {
  std::vector<Option> options;
  for (const ReferenceOption& names : referenceOptions) {
    const size_t control = controlOfKey(names.fileKey);
    if (control < referenceControlCount)
      options.push_back({&names, control, valueCountOf(control)});
  }
  return options;
}

const char* defaultDigitsOf(const char* fileKey) {
  for (const ReferenceLine& line : referenceLines)
    if (std::strcmp(line.key, fileKey) == 0) return line.defaultDigits;
  return "";
}

// The number Save writes for entry `index` of a list: the megabytes the memory list shows, the
// samples for multisampling (twice the index), the index itself for the others.
int storedNumber(const ReferenceList* list, int index) {
  if (list == &referenceMemoryList) return list->firstNumber + index * list->numberStep;
  if (list == &referenceFsaaList) return 2 * index;
  return index;
}

// A value as the file holds it: as many digits as the line's default, leading zeros written.
std::string digitsOf(const Option& option, int value) {
  const ReferenceControl& control = referenceControls[option.control];
  const int number = isReferenceList(control) ? storedNumber(control.list, value) : value;
  const int width = static_cast<int>(std::strlen(defaultDigitsOf(option.names->fileKey)));
  char digits[8] = {};
  std::snprintf(digits, sizeof digits, "%0*d", width, number);
  return digits;
}

// A value as set takes it: its name, or the number the window's list shows ("auto" too).
std::string nameOf(const Option& option, int value) {
  for (const ReferenceValueNames& named : referenceValueNames)
    if (std::strcmp(named.option, option.names->name) == 0) return named.names[value];
  const ReferenceControl& control = referenceControls[option.control];
  if (isReferenceCheckBox(control)) return referenceOnOffNames[value];
  const std::string entry = referenceEntry(control.list, static_cast<size_t>(value), 0);
  return entry.substr(entry.find_first_not_of(' '));
}

// What the window starts with and what the user leaves it with, every value away from its start
// so that every control must be used, and the order of the choices (option indices). Each option
// draws its values on its own: look-alike options that agree in one state differ in another.
struct State {
  std::vector<int> start;
  std::vector<int> chosen;
  std::vector<size_t> order;
};

// The standard fixes the generator's numbers but not its distributions': a seed gives the same
// choices wherever the test was built.
int below(std::mt19937& random, int count) {
  return static_cast<int>(random() % static_cast<unsigned>(count));
}

State randomState(const std::vector<Option>& options, std::mt19937& random) {
  State state;
  for (size_t i = 0; i < options.size(); ++i) {
    const int count = options[i].valueCount;
    const int start = below(random, count);
    state.start.push_back(start);
    state.chosen.push_back((start + 1 + below(random, count - 1)) % count);
    state.order.push_back(i);
  }
  for (size_t i = state.order.size(); i > 1; --i)
    std::swap(state.order[i - 1], state.order[below(random, static_cast<int>(i))]);
  return state;
}

// The file the reference gives for the values.
std::string fileOf(const std::vector<Option>& options, const std::vector<int>& values) {
  std::map<std::string, std::string> lines;
  for (size_t i = 0; i < options.size(); ++i)
    lines[options[i].names->fileKey] = digitsOf(options[i], values[i]);
  return canonicalSettingsFile(lines);
}

// NAME=VALUE for each option, in `order`.
std::vector<std::string> assignments(const std::vector<Option>& options,
                                     const std::vector<int>& values,
                                     const std::vector<size_t>& order) {
  std::vector<std::string> words;
  for (size_t i : order)
    words.push_back(std::string(options[i].names->name) + "=" + nameOf(options[i], values[i]));
  return words;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::string describe(unsigned long seed, int number, const std::vector<Option>& options,
                     const State& state) {
  std::vector<size_t> lineOrder;
  for (size_t i = 0; i < options.size(); ++i) lineOrder.push_back(i);
  return "seed " + std::to_string(seed) + " (MORVANE_RANDOM_SEED), state " +
         std::to_string(number) + " of " + std::to_string(kStates) +
         "\nstarted with: " + joined(assignments(options, state.start, lineOrder)) +
         "\nchose, in this order: " + joined(assignments(options, state.chosen, state.order));
}

// The window's control of a reference row as it is now: the children follow the creation order,
// and every change of order or language makes new ones.
HWND controlNow(size_t control) {
  return childWindows().at(control);
}

void click(size_t control) {
  SendMessageA(controlNow(control), BM_CLICK, 0, 0);
}

// Where the control stands now, in the main window's client area.
int topOf(size_t control) {
  RECT place{};
  GetWindowRect(controlNow(control), &place);
  MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&place), 2);
  return place.top;
}

// The display order whose rows the three controls that follow it stand in; -1 for none.
int orderOnScreen() {
  for (int order = 0; order < static_cast<int>(std::size(referenceOrderRows)); ++order) {
    bool inItsRows = true;
    for (size_t control = 0; control < referenceControlCount; ++control)
      if (referenceControls[control].orderRow != OrderRow::none)
        inItsRows = inItsRows && topOf(control) == referenceY(referenceControls[control], order);
    if (inItsRows) return order;
  }
  return -1;
}

// The language whose title the window shows; -1 for none.
int languageOnScreen() {
  for (int language = 0; language < static_cast<int>(std::size(referenceTitles)); ++language)
    if (windowText(mainWindow) == referenceTitles[language]) return language;
  return -1;
}

// The option's value as the window shows it now.
int valueOnScreen(const Option& option) {
  const ReferenceControl& control = referenceControls[option.control];
  if (isReferenceList(control))
    return static_cast<int>(SendMessageA(controlNow(option.control), CB_GETCURSEL, 0, 0));
  if (isReferenceCheckBox(control))
    return SendMessageA(controlNow(option.control), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  if (option.control == referenceIndexOf("languageButton")) return languageOnScreen();
  return orderOnScreen();
}

// As the user makes the choice, looking at the window: a pick in a list, which the list reports
// to the window; a check box or one of the two buttons is clicked until the window shows it, so a
// control that shows another option's value is not clicked as its own value needs.
void choose(const Option& option, int value) {
  if (isReferenceList(referenceControls[option.control])) {
    const HWND list = controlNow(option.control);
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
    sendCommand(list, CBN_SELCHANGE);
    return;
  }
  for (int clicks = 0; clicks < option.valueCount && valueOnScreen(option) != value; ++clicks)
    click(option.control);
  EXPECT_EQ(value, valueOnScreen(option)) << option.names->name << " after its clicks";
}

void clickSave() {
  click(referenceIndexOf("saveButton"));
}

class SaveAndSet : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    ShowWindow(mainWindow, SW_SHOW);
    SetForegroundWindow(mainWindow);
    refreshStepCount = kRefreshSteps;
  }
  ScratchDirectory scratch;
};

// The window starts from a file, the user changes every option and saves; set makes the same
// choices by name on a copy of that file. Both must write what the references give for them.
TEST_F(SaveAndSet, AgreeOnRandomChoicesMadeInTheWindow) {
  const std::vector<Option> options = everyOption();
  ASSERT_EQ(canonicalLineCount(), options.size()) << "an option without its control";
  const unsigned long seed = randomSeed();
  std::mt19937 random(seed);
  // The first state that fails tells enough; the later ones would repeat it.
  for (int number = 1; number <= kStates && !HasFailure(); ++number) {
    const State state = randomState(options, random);
    SCOPED_TRACE(describe(seed, number, options, state));
    const std::string startFile = fileOf(options, state.start);
    writeWholeFile("quenlix.ini", startFile);
    writeWholeFile("other.ini", startFile);
    // As the editor starts.
    ASSERT_EQ(DWORD{ERROR_SUCCESS}, loadSettings());
    rebuild();
    for (size_t i : state.order) choose(options[i], state.chosen[i]);
    const ShownMessage shown = watchMessages(clickSave);
    EXPECT_EQ(0, shown.boxes) << shown.text;
    const std::string saved = readWholeFile("quenlix.ini");

    std::vector<std::string> arguments = {"set", "--file", "other.ini"};
    for (const std::string& assignment : assignments(options, state.chosen, state.order))
      arguments.push_back(assignment);
    const ConsoleOutcome set = runConsoleProgram(configProgram(), arguments, scratch.path());
    ASSERT_TRUE(set.started) << "cannot start " << configProgram() << ": "
                             << systemText(set.startError);
    EXPECT_EQ(0u, set.exitCode) << set.err;
    const std::string setWrote = readWholeFile("other.ini");

    const std::string expected = fileOf(options, state.chosen);
    EXPECT_EQ(saved, setWrote) << "set and Save wrote different bytes";
    EXPECT_EQ(expected, saved) << "Save";
    EXPECT_EQ(expected, setWrote) << "set";
  }
}

}  // namespace
