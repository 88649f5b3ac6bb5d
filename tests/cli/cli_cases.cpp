// The table of morvane-config command lines: what each prints, answers and leaves on disk.
#include "tests/cli/cli_cases.h"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <map>
#include <sstream>
#include <utility>

#include "tests/common/cli_reference.h"
#include "tests/common/expected_file.h"

namespace {

// The name the commands use when no FILE is given, and the default name of every entry below.
constexpr char kFile[] = "quenlix.ini";
// A file that Save did not write, with values off their defaults.
const std::string kHandWritten = "MEM:050\r\nSTATS:1\r\n";

// An entry for a regular file holding exactly these bytes. Its last field is false, so runCliCase
// writes the bytes and compares them after the runs.
Entry file(const std::string& bytes, const std::string& name = kFile) {
  return {name, bytes, false};
}

// An entry for a directory. Its bytes stay empty: runCliCase makes the directory before the runs
// and afterwards checks only that its name is still listed.
Entry directory(const std::string& name = kFile) {
  return {name, "", true};
}

// The four parts in order: the case's name, the entries made before the first run, the runs in
// order, and the only entries that may exist after the last run.
CliCase makeCase(std::string name, std::vector<Entry> before, std::vector<Run> runs,
                 std::vector<Entry> after) {
  return {std::move(name), std::move(before), std::move(runs), std::move(after)};
}

// The map goes from a file key, colon included, to the digits its line should hold, as in
// {"FSAA:", "4"}. The empty map gives the file of defaults.
std::string canonical(const std::map<std::string, std::string>& changed = {}) {
  return canonicalSettingsFile(changed);
}

// Only the first occurrence of `from` is replaced. When `from` does not occur, the text comes back
// unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Every CR is removed, so each CR LF becomes a bare LF. A CR anywhere else would go too.
std::string withLfOnly(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// What show prints for a stored refresh step on the display under test, and the part of the
// line it adds on stderr ("" for none): without a display the stored rate is shown, with a
// note that the editor may lower it.
std::string shownRate(const OfferedDisplay& display, int step) {
  // The stored step is lowered to the highest step the display offers. Step 0 is auto, and step n
  // is 55 + 5n Hz. For example, stored step 25 on a display offering 9 steps shows as "refresh
  // 100".
  const int shown = std::min(step, static_cast<int>(display.refreshSteps));
  return shown == 0 ? "refresh auto" : "refresh " + std::to_string(55 + 5 * shown);
}

// No note for a probed display or for auto. Otherwise the stored rate itself is named: step 25
// gives "refresh 180 Hz: the editor may lower it".
std::string rateNote(const OfferedDisplay& display, int step) {
  if (display.probed || step == 0) return "";
  return "refresh " + std::to_string(55 + 5 * step) + " Hz: the editor may lower it";
}

// Two decimal digits with a leading zero, as the REFRESH: line holds them: 4 gives "04" and 29
// gives "29". Only 0 to 99 come out right.
std::string twoDigits(int number) {
  return std::string(1, static_cast<char>('0' + number / 10)) +
         static_cast<char>('0' + number % 10);
}

// "line N" for the canonical file's line of `key`, or for the line numbered `number`.
std::string lineNamed(size_t number) {
  return "line " + std::to_string(number);
}

// The number comes from the canonical file's order, so the expected messages follow the field
// table rather than a fixed count.
std::string lineOf(const std::string& key) {
  return lineNamed(canonicalLineNumberOf(key));
}

// A line per name, in the order show lists them: the name and what `shown` gives for it.
template <typename Shown>
std::vector<std::string> everyName(Shown shown) {
  std::vector<std::string> lines;
  // One blank separates the name from the rest here. show may pad with more blanks, which squeezed
  // collapses before any comparison.
  for (const ReferenceOption& option : referenceOptions)
    lines.push_back(std::string(option.name) + " " + shown(option));
  return lines;
}

std::vector<std::string> namesAndKeys() {
  // The name followed by its file key, as --help lists them, for example "fsaa FSAA:".
  return everyName([](const ReferenceOption& option) { return option.fileKey; });
}

std::vector<std::string> withLines(std::vector<std::string> lines,
                                   const std::vector<std::string>& more) {
  // The extra lines go after the names, so the name lines keep show's order at the front.
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// set with every name at its other value, and the lines of the file it writes.
std::vector<std::string> everyOtherValueSet() {
  // A single set run with one NAME=VALUE argument per option, so every field changes in one write.
  std::vector<std::string> arguments = {"set"};
  for (const ReferenceOption& option : referenceOptions)
    arguments.push_back(std::string(option.name) + "=" + option.other);
  return arguments;
}

std::map<std::string, std::string> everyOtherValueLine() {
  std::map<std::string, std::string> lines;
  // Keyed by file key, so canonical() can swap in each option's other digits for the file that set
  // should write.
  for (const ReferenceOption& option : referenceOptions) lines[option.fileKey] = option.otherDigits;
  return lines;
}

// Answers "" for a name not in the table. The caller passes refresh, whose digits std::stoi turns
// into the stored step.
std::string otherDigitsOf(const std::string& name) {
  for (const ReferenceOption& option : referenceOptions)
    if (name == option.name) return option.otherDigits;
  return "";
}

// What check says of a file Save wrote with this refresh step and the rest canonical.
Run checkOfStoredRate(const OfferedDisplay& display, int step) {
  // A stored step the display offers leaves the file as Save writes it, so check answers 0 with
  // one line.
  if (step <= display.refreshSteps) return {{"check"}, 0, {"quenlix.ini: as Save writes it"}, ""};
  // The highest step the display offers, which is what the editor lowers a higher stored step to.
  // For example, step 29 on a 9-step display reads "REFRESH:29" becomes "REFRESH:09" (refresh
  // 100).
  const int shown = static_cast<int>(display.refreshSteps);
  return {{"check"},
          1,
          {lineOf("REFRESH:") + ": \"REFRESH:" + twoDigits(step) +
           "\" becomes \"REFRESH:" + twoDigits(shown) + "\" (" + shownRate(display, shown) + ")"},
          ""};
}

// A good value for every name, off its default, in the spellings a person may use: the line
// it changes in a file of defaults and the line show then prints.
struct GoodValue {
  // The argument as typed after set. The table spells names in several ways: the option's name, a
  // file key with its colon, an old key, or mixed case, as in "MEM:=108", "8BITTEXTURE=0" and
  // "FPS=Lower-Right".
  const char* assignment;
  // The canonical line the assignment changes, given as canonical() takes it.
  const char* key;
  // The digits at the field's width, such as "064" for 64 MB.
  const char* digits;
  // The line show prints, matched after runs of blanks are squeezed.
  const char* shown;
};

// clang-format off
const GoodValue kGoodValues[] = {
    {"info-corner=upper-right",                       "FPS:",                           "2",   "info-corner upper-right"},
    {"FPS=Lower-Right",                               "FPS:",                           "4",   "info-corner lower-right"},
    {"display-order=clock,framerate,texture-mass",    "ANZEIGEFOLGE:",                  "5",   "display-order clock,framerate,texture-mass"},
    {"display-order=texture-mass,clock,framerate",    "ANZEIGEFOLGE:",                  "2",   "display-order texture-mass,clock,framerate"},
    {"framerate=off",                                 "FRAMERATE:",                     "0",   "framerate off"},
    {"clock=digital",                                 "UHRZEIT:",                       "1",   "clock digital"},
    {"clock=small-analogue",                          "UHRZEIT:",                       "2",   "clock small-analogue"},
    {"texture-mass=yes",                              "STATS:",                         "1",   "texture-mass on"},
    {"texture-memory=64",                             "MEM:",                           "064", "texture-memory 64"},
    {"texture-memory=8",                              "MEM:",                           "008", "texture-memory 8"},
    {"MEM:=108",                                      "MEM:",                           "108", "texture-memory 108"},
    {"paletted-texture=false",                        "GL_EXT_paletted_texture:",       "0",   "paletted-texture off"},
    {"8BITTEXTURE=0",                                 "GL_EXT_paletted_texture:",       "0",   "paletted-texture off"},
    {"shared-texture-palette=0",                      "GL_EXT_shared_texture_palette:", "0",   "shared-texture-palette off"},
    {"packed-pixels=NO",                              "GL_EXT_packed_pixels:",          "0",   "packed-pixels off"},
    {"directx-videos=on",                             "DIRECTXVIDEOS:",                 "1",   "directx-videos on"},
    {"texture-videos=off",                            "TEXTURVIDEOS:",                  "0",   "texture-videos off"},
    {"fixed-gamma=true",                              "FESTESGAMMA:",                   "1",   "fixed-gamma on"},
    {"windowed=1",                                    "WINDOWED:",                      "1",   "windowed on"},
    {"centred=On",                                    "ZENTRIERT:",                     "1",   "centred on"},
    {"capture-mouse=yes",                             "MAUSGRENZEN:",                   "1",   "capture-mouse on"},
    {"window-extras=on",                              "VERSTELLBAR:",                   "1",   "window-extras on"},
    {"desktop-resolution=on",                         "DESKTOPRES:",                    "1",   "desktop-resolution on"},
    {"fsaa=2x",                                       "FSAA:",                          "2",   "fsaa 2x"},
    {"fsaa=8x",                                       "FSAA:",                          "8",   "fsaa 8x"},
    {"language=en",                                   "SPRACHE:",                       "1",   "language en"},
    {"sprache=EN",                                    "SPRACHE:",                       "1",   "language en"},
};

// The refresh rate's good values, whose show depends on the display under test.
const int kGoodRatesHz[] = {60, 200};

// A bad value for every name and the end of the message that rejects it: the option and the
// value, and where the values are listed.
const std::pair<const char*, const char*> kBadValues[] = {
    {"info-corner=top",                 "info-corner cannot be 'top'; see --help"},
    {"display-order=clock,clock,clock", "display-order cannot be 'clock,clock,clock'; see --help"},
    {"framerate=2",                     "framerate cannot be '2'; see --help"},
    {"clock=analogue",                  "clock cannot be 'analogue'; see --help"},
    {"texture-mass=",                   "texture-mass cannot be ''; see --help"},
    {"texture-memory=7",                "texture-memory cannot be '7'; see --help"},
    {"texture-memory=109",              "texture-memory cannot be '109'; see --help"},
    {"MEM=64MB",                        "texture-memory cannot be '64MB'; see --help"},
    {"paletted-texture=enabled",        "paletted-texture cannot be 'enabled'; see --help"},
    {"shared-texture-palette=-1",       "shared-texture-palette cannot be '-1'; see --help"},
    {"packed-pixels=o",                 "packed-pixels cannot be 'o'; see --help"},
    {"directx-videos=onn",              "directx-videos cannot be 'onn'; see --help"},
    {"texture-videos=10",               "texture-videos cannot be '10'; see --help"},
    {"fixed-gamma=tru",                 "fixed-gamma cannot be 'tru'; see --help"},
    {"refresh=61",                      "refresh cannot be '61'; see --help"},
    {"refresh=205",                     "refresh cannot be '205'; see --help"},
    {"refresh=995",                     "refresh cannot be '995'; see --help"},
    {"refresh=55",                      "refresh cannot be '55'; see --help"},
    {"refresh=1000",                    "refresh cannot be '1000'; see --help"},
    {"windowed=y",                      "windowed cannot be 'y'; see --help"},
    {"centred=center",                  "centred cannot be 'center'; see --help"},
    {"capture-mouse=",                  "capture-mouse cannot be ''; see --help"},
    {"window-extras=2",                 "window-extras cannot be '2'; see --help"},
    {"desktop-resolution=native",       "desktop-resolution cannot be 'native'; see --help"},
    {"fsaa=3x",                         "fsaa cannot be '3x'; see --help"},
    {"fsaa=16x",                        "fsaa cannot be '16x'; see --help"},
    {"language=fr",                     "language cannot be 'fr'; see --help"},
};
// clang-format on

// The cases are written by hand: the formatter would scatter their nested lists.
// clang-format off

// Each good value set in an empty directory, then shown: all of them, or the first alone.
void addGoodValues(std::vector<CliCase>& cases, const OfferedDisplay& display, CaseSet set) {
  // The full table, or for the smaller set only its first entry, so one case still runs the set
  // and show path.
  const size_t values = set == CaseSet::everything ? std::size(kGoodValues) : 1;
  // Each case starts in an empty directory. The file set creates must equal the defaults with that
  // one line changed.
  for (const GoodValue& value : std::vector<GoodValue>(kGoodValues, kGoodValues + values))
    cases.push_back(makeCase(std::string("set ") + value.assignment,
        {},
        {{{"set", value.assignment}, 0, {}, ""},
         {{"show"}, 0, {value.shown}, ""}},
        {file(canonical({{value.key, value.digits}}))}));
  // set writes the rate asked for; show predicts what the editor makes of it here.
  for (const int rateHz : kGoodRatesHz) {
    // 60 Hz gives step 1 and 200 Hz gives step 29. Both rates are multiples of 5 above 55, so the
    // division is exact.
    const int step = (rateHz - 55) / 5;
    cases.push_back(makeCase("set refresh=" + std::to_string(rateHz),
        {},
        {{{"set", "refresh=" + std::to_string(rateHz)}, 0, {}, ""},
         {{"show"}, 0, {shownRate(display, step)}, rateNote(display, step)},
         checkOfStoredRate(display, step)},
        {file(canonical({{"REFRESH:", twoDigits(step)}}))}));
  }
}

// Each bad value refused, the file as it was: all of them, or the first alone.
void addBadValues(std::vector<CliCase>& cases, CaseSet set) {
  // The same choice as for the good values: the whole table or its first row.
  const size_t values = set == CaseSet::everything ? std::size(kBadValues) : 1;
  // Exit 2 and "set: " before the message. The hand-written file must come back byte for byte, so
  // nothing is written at all.
  for (const auto& value : std::vector<std::pair<const char*, const char*>>(kBadValues, kBadValues + values))
    cases.push_back(makeCase(std::string("reject ") + value.first,
        {file(kHandWritten)},
        {{{"set", value.first}, 2, {}, std::string("set: ") + value.second}},
        {file(kHandWritten)}));
}

// Command lines that are wrong as a whole: nothing is read or written.
void addUsageErrors(std::vector<CliCase>& cases) {
  // Each line must give exit 2 and its text, matched as a substring of stderr. An assignment that
  // is valid, before or after a bad one, is not written either.
  const std::pair<std::vector<std::string>, std::string> wrong[] = {
      {{},                                   "no command given"},
      {{"frobnicate"},                       "unknown command 'frobnicate'"},
      {{"set"},                              "set: no NAME=VALUE given"},
      {{"set", "windowed"},                  "set: 'windowed' has no '=': give NAME=VALUE"},
      {{"set", "speed=fast"},                "set: unknown name 'speed'"},
      {{"set", "=on"},                       "set: unknown name ''"},
      {{"set", "--file"},                    "set: --file needs a FILE"},
      {{"set", "--force", "fsaa=4x"},        "set: unknown option '--force'"},
      {{"set", "fsaa=4x", "windowed=maybe"}, "set: windowed cannot be 'maybe'"},
      {{"set", "windowed=maybe", "fsaa=4x"}, "set: windowed cannot be 'maybe'"},
      {{"set", "fsaa=4x", "bogus"},          "set: 'bogus' has no '='"},
      {{"show", "a.ini", "b.ini"},           "show: more than one FILE: 'b.ini'"},
      {{"show", "--yaml"},                   "show: unknown option '--yaml'"},
      {{"reset", "--all"},                   "reset: unknown option '--all'"},
      {{"check", "a.ini", "b.ini"},          "check: more than one FILE: 'b.ini'"},
      // A word that begins with "-" is an option or an error, never a file or an assignment.
      {{"show", "-json"},                    "show: unknown option '-json'"},
      {{"check", "-"},                       "check: unknown option '-'"},
      {{"reset", "-x", "other.ini"},         "reset: unknown option '-x'"},
      {{"set", "-f", "x.ini", "fsaa=4x"},    "set: unknown option '-f'"},
      {{"show", "--json=yes"},               "show: unknown option '--json=yes'"},
      {{"reset", "--file", "other.ini"},     "reset: unknown option '--file'"},
      {{"set", "--file", "a.ini", "--file=b.ini", "fsaa=4x"}, "set: --file given more than once"},
      {{"set", "--file=a.ini", "fsaa=4x", "--file", "a.ini"}, "set: --file given more than once"},
      {{"set", "--", "--file=a.ini"},        "set: unknown name '--file'"},
      // Control bytes in what the user typed come back escaped, on the one line.
      {{"set", "fs\naa=4x"},                "set: unknown name 'fs\\naa'"},
      {{"set", "fsaa=4\tx\x1b"},           "set: fsaa cannot be '4\\tx\\x1b'"},
      {{"frob\rnicate"},                    "unknown command 'frob\\rnicate'"},
  };
  for (const auto& line : wrong) {
    // The case name is "usage" followed by the arguments; a command line with none is named
    // "usage" alone.
    std::string name = "usage";
    for (const std::string& argument : line.first) name += " " + argument;
    cases.push_back(makeCase(name,
        {file(kHandWritten)},
        {{line.first, 2, {}, line.second}},
        {file(kHandWritten)}));
  }
}

void addHelpAndVersion(std::vector<CliCase>& cases) {
  // The names with their keys come first, then each option's list of values and two notes on
  // refresh. Each line is matched by content, and the run must give exit 0 with nothing on stderr.
  cases.push_back(makeCase("help lists every name, its file key and its values",
      {},
      {{{"--help"}, 0,
        withLines(namesAndKeys(), {
         "none | upper-left | upper-right | lower-left | lower-right",
         "framerate,clock,texture-mass | framerate,texture-mass,clock |",
         "texture-mass,clock,framerate | texture-mass,framerate,clock |",
         "clock,texture-mass,framerate | clock,framerate,texture-mass",
         "none | digital | small-analogue | large-analogue",
         "on | off (also 1/0, true/false, yes/no)",
         "8-108",
         "auto | 60 | 65 | ... | 200 (Hz, in steps of 5)",
         "off | 2x | 4x | 6x | 8x",
         "de | en",
         "no rate above 200 Hz fits the file's two digits",
         "lowers a rate its display does not offer to the highest one it does"}),
        ""}},
      {}));
  // The whole output must be exactly one line. MORVANE_VERSION is joined to the literal at compile
  // time, so it must be a string literal macro.
  cases.push_back(makeCase("version",
      {},
      {{{"--version"}, 0, {"morvane-config " MORVANE_VERSION}, "", Out::whole}},
      {}));
}

void addShows(std::vector<CliCase>& cases, const OfferedDisplay& display) {
  // With no file, show still lists every setting at its default in listing form, says so on
  // stderr, and exits with 1.
  cases.push_back(makeCase("show the defaults without a file",
      {},
      {{{"show"}, 1,
        everyName([](const ReferenceOption& option) { return option.defaultShown; }),
        "quenlix.ini: no such file; these are the defaults", Out::listing}},
      {}));
  // Values outside the lists, as the window brings them in; nothing is written.
  const std::string outOfRange =
      "WINDOWED:5\r\nMEM:005\r\nUHRZEIT:9\r\nANZEIGEFOLGE:8\r\nSPRACHE:7\r\nFSAA:9\r\n"
      "REFRESH:35\r\nFPS:3\r\nFRAMERATE:0\r\n";
  // Each value lies outside its list, and is expected as the window brings it in: WINDOWED:5 shows
  // as on, MEM:005 as 8, and UHRZEIT:9 as large-analogue. The file must be unchanged afterwards,
  // because show never writes.
  cases.push_back(makeCase("show values as the window shows them",
      {file(outOfRange)},
      {{{"show"}, 0,
        {"windowed on", "texture-memory 8", "clock large-analogue",
         "display-order clock,framerate,texture-mass", "language en", "fsaa 8x",
         shownRate(display, 25), "info-corner lower-left", "framerate off", "texture-videos on"},
        rateNote(display, 25)}},
      {file(outOfRange)}));
  // The last line has no line end. The JSON form gives the memory as a number, fsaa as a string
  // such as "6x", and windowed as a boolean.
  cases.push_back(makeCase("show and show --json a named file",
      {file("MEM:099\r\nFSAA:6", "other.ini")},
      {{{"show", "other.ini"}, 0, {"texture-memory 99", "fsaa 6x"}, ""},
       {{"show", "--json", "other.ini"}, 0,
        {"\"texture-memory\": 99,", "\"fsaa\": \"6x\",", "\"windowed\": false,"}, ""}},
      {file("MEM:099\r\nFSAA:6", "other.ini")}));
}

void addSets(std::vector<CliCase>& cases, const OfferedDisplay& display) {
  // The hand-written MEM and STATS values survive the rewrite. The file becomes canonical, with
  // FSAA added.
  cases.push_back(makeCase("set keeps the rest of the file",
      {file(kHandWritten)},
      {{{"set", "fsaa=4x"}, 0, {}, ""}},
      {file(canonical({{"MEM:", "050"}, {"STATS:", "1"}, {"FSAA:", "4"}}))}));
  // The assignments apply left to right: FSAA=8x overrides fsaa=2x, and windowed=off returns
  // windowed to its default, so only the FSAA line differs.
  cases.push_back(makeCase("set applies the assignments in order",
      {},
      {{{"set", "fsaa=2x", "FSAA=8x", "windowed=on", "windowed=off"}, 0, {}, ""}},
      {file(canonical({{"FSAA:", "8"}}))}));
  // Every field off its default at once, no two lists at the same value.
  cases.push_back(makeCase("set every option at once",
      {},
      {{everyOtherValueSet(), 0, {}, ""},
       checkOfStoredRate(display, std::stoi(otherDigitsOf("refresh")))},
      {file(canonical(everyOtherValueLine()))}));
  // --file works in both forms and on either side of an assignment. The second run reads what the
  // first wrote, and quenlix.ini stays untouched.
  cases.push_back(makeCase("set a named file, the working directory's left alone",
      {file(kHandWritten)},
      {{{"set", "--file", "other.ini", "windowed=on"}, 0, {}, ""},
       {{"set", "fsaa=6x", "--file=other.ini"}, 0, {}, ""}},
      {file(kHandWritten),
       file(canonical({{"WINDOWED:", "1"}, {"FSAA:", "6"}}), "other.ini")}));
  // auto is step 0, the default, so the file that was stored becomes exactly the file of defaults.
  cases.push_back(makeCase("set refresh back to auto",
      {file("REFRESH:04\r\n")},
      {{{"set", "refresh=auto"}, 0, {}, ""},
       {{"show"}, 0, {"refresh auto"}, ""}},
      {file(canonical())}));
  // The file's two digits hold no rate above 200 Hz (higher ones are refused: see the bad values).
  cases.push_back(makeCase("set the highest rate the file holds",
      {},
      {{{"set", "refresh=200"}, 0, {}, ""},
       {{"show", "--json"}, 0, {"\"refresh\": \"" + shownRate(display, 29).substr(8) + "\","},
        rateNote(display, 29)},
       checkOfStoredRate(display, 29)},
      {file(canonical({{"REFRESH:", "29"}}))}));
}

void addResets(std::vector<CliCase>& cases) {
  // reset returns MEM and FSAA to their defaults but keeps the language line.
  cases.push_back(makeCase("reset keeps the language",
      {file("MEM:050\r\nSPRACHE:1\r\nFSAA:8\r\n")},
      {{{"reset"}, 0, {}, ""}},
      {file(canonical({{"SPRACHE:", "1"}}))}));
  // Even the language digit 7, outside de and en, survives reset. It is read from a last line that
  // has no line end.
  cases.push_back(makeCase("reset keeps any language digit",
      {file("SPRACHE:7\r\nWINDOWED:1")},
      {{{"reset"}, 0, {}, ""}},
      {file(canonical({{"SPRACHE:", "7"}}))}));
  // With no file, reset creates one holding the defaults.
  cases.push_back(makeCase("reset without a file writes the defaults",
      {},
      {{{"reset"}, 0, {}, ""}},
      {file(canonical())}));
  // reset takes its FILE as a plain argument, not through --file as set does, and leaves
  // quenlix.ini alone.
  cases.push_back(makeCase("reset a named file",
      {file(kHandWritten), file("FSAA:4\r\nSPRACHE:1\r\n", "other.ini")},
      {{{"reset", "other.ini"}, 0, {}, ""}},
      {file(kHandWritten), file(canonical({{"SPRACHE:", "1"}}), "other.ini")}));
}

// A check never writes: each file is left as it was.
void addCheck(std::vector<CliCase>& cases, const std::string& name, const std::string& bytes,
              int exitCode, const std::vector<std::string>& report) {
  // The report must be the whole of stdout, with stderr empty. The same bytes are expected
  // afterwards, since check never writes.
  cases.push_back(makeCase("check " + name,
      {file(bytes)},
      {{{"check"}, exitCode, report, "", Out::whole}},
      {file(bytes)}));
}

void addChecks(std::vector<CliCase>& cases) {
  // The first line of every report of a change; each change after it is indented by two blanks.
  const std::string heading = "quenlix.ini: Save would change it:";
  addCheck(cases, "the defaults", canonical(), 0, {"quenlix.ini: as Save writes it"});
  // The digit 7 is kept as written, so a file holding it is still canonical.
  addCheck(cases, "a language digit Save keeps", canonical({{"SPRACHE:", "7"}}), 0,
           {"quenlix.ini: as Save writes it"});
  // 999 is lowered to 108. FSAA:3 reads as choice 1 (3 / 2) and is written doubled as 2.
  // WINDOWED:5 becomes 1.
  addCheck(cases, "values brought into range",
           canonical({{"MEM:", "999"}, {"FSAA:", "3"}, {"WINDOWED:", "5"}}), 1,
           {heading,
            "  " + lineOf("MEM:") + ": \"MEM:999\" becomes \"MEM:108\" (texture-memory 108)",
            "  " + lineOf("FSAA:") + ": \"FSAA:3\" becomes \"FSAA:2\" (fsaa 2x)",
            "  " + lineOf("WINDOWED:") + ": \"WINDOWED:5\" becomes \"WINDOWED:1\" (windowed on)"});
  // The old key is read as the paletted-texture field and rewritten under its current key, keeping
  // its value 0.
  addCheck(cases, "an old key",
           replaced(canonical(), "GL_EXT_paletted_texture:1", "8BITTEXTURE:0"), 1,
           {heading,
            "  " + lineOf("GL_EXT_paletted_texture:") +
                ": \"8BITTEXTURE:0\" becomes \"GL_EXT_paletted_texture:0\" "
            "(paletted-texture off)"});
  // For N canonical lines, the comment is line N+1 and the second FPS: is line N+2. The later line
  // sets the value, so the canonical FPS line is reported as the one dropped.
  addCheck(cases, "dropped lines", canonical() + "; set by hand\r\nFPS:2\r\n", 1,
           {heading,
            "  " + lineOf("FPS:") + ": FPS: is set again on " + lineNamed(canonicalLineCount() + 2) +
                ", this line is dropped",
            "  " + lineNamed(canonicalLineCount() + 1) + ": no setting, dropped: \"; set by hand\"",
            "  " + lineNamed(canonicalLineCount() + 2) +
                ": FPS: is out of place; Save writes the lines in its own order"});
  // Bytes after a value's digits are not part of the setting, so Save drops them.
  addCheck(cases, "text after a value",
           replaced(canonical(), "STATS:0\r\n", "STATS:0 (by hand)\r\n"), 1,
           {heading, "  " + lineOf("STATS:") + ": text after the value is dropped: \" (by hand)\""});
  // This relies on MEM: directly preceding the paletted-texture line in the canonical file. When
  // they are not adjacent, replaced changes nothing and the file stays canonical.
  addCheck(cases, "another order",
           replaced(canonical(), "MEM:016\r\nGL_EXT_paletted_texture:1\r\n",
                    "GL_EXT_paletted_texture:1\r\nMEM:016\r\n"), 1,
           {heading, "  " + lineOf("GL_EXT_paletted_texture:") +
                         ": MEM: is out of place; Save writes the lines in its own order"});
  // The added line names the default that Save would fill in for the missing key.
  addCheck(cases, "a missing key and a byte-order mark",
           "\xEF\xBB\xBF" + replaced(canonical(), "SPRACHE:0\r\n", ""), 1,
           {heading,
            "  the byte-order mark at the start is dropped",
            "  \"SPRACHE:0\" is added (language de, the default)"});
  // With every CR removed, every line counts, so the number reported equals the canonical line
  // count.
  addCheck(cases, "LF line ends", withLfOnly(canonical()), 1,
           {heading, "  line ends other than CR LF: " + std::to_string(canonicalLineCount()) +
                         "; Save ends every line with CR LF"});
  // Drops the final CR LF, which is two bytes, so the last line is left open.
  const std::string lastLineOpen = canonical().substr(0, canonical().size() - 2);
  // Two extra CR LF after the ZENTRIERT line give exactly two blank lines.
  addCheck(cases, "blank lines and an open last line",
           replaced(lastLineOpen, "ZENTRIERT:0\r\n", "ZENTRIERT:0\r\n\r\n\r\n"), 1,
           {heading, "  blank lines dropped: 2", "  the last line gets the line end it lacks"});
  // stdout must be empty, because Out::whole is given with no lines. The message goes to stderr,
  // and nothing is created.
  cases.push_back(makeCase("check without a file",
      {},
      {{{"check"}, 1, {}, "quenlix.ini: no such file; Save would write the defaults",
        Out::whole}},
      {}));
}

// "--" ends the options: a file whose name begins with "-" can be named.
void addOptionsEnd(std::vector<CliCase>& cases) {
  // After --, a name starting with - is a FILE for show, check and reset. Only the final reset
  // writes, turning the file into the defaults.
  cases.push_back(makeCase("-- before a FILE that begins with -",
      {file(kHandWritten, "-odd.ini")},
      {{{"show", "--", "-odd.ini"}, 0, {"texture-memory 50", "texture-mass on"}, ""},
       {{"show", "--json", "--", "-odd.ini"}, 0, {"\"texture-memory\": 50,"}, ""},
       {{"check", "--", "-odd.ini"}, 1, {"-odd.ini: Save would change it:"}, ""},
       {{"reset", "--", "-odd.ini"}, 0, {}, ""}},
      {file(canonical(), "-odd.ini")}));
  // The second run reads what the first wrote, so the end file holds the hand-written values plus
  // all three assignments.
  cases.push_back(makeCase("-- before the assignments of set",
      {file(kHandWritten, "-odd.ini")},
      {{{"set", "--file", "-odd.ini", "--", "fsaa=2x", "windowed=on"}, 0, {}, ""},
       {{"set", "--file=-odd.ini", "--", "clock=digital"}, 0, {}, ""}},
      {file(canonical({{"MEM:", "050"}, {"STATS:", "1"}, {"FSAA:", "2"}, {"WINDOWED:", "1"},
                       {"UHRZEIT:", "1"}}), "-odd.ini")}));
}

// --help after any command gives the help and does nothing else, whatever else is on the line.
void addHelpAfterCommands(std::vector<CliCase>& cases) {
  // -h or --help appears in each line, even after a bad value, after an unknown option, or as
  // --file's argument. Each run must print the usage and exit 0, writing nothing.
  const std::vector<std::string> lines[] = {
      {"show", "--help"},
      {"show", "--json", "-h", "other.ini"},
      {"set", "--help", "fsaa=4x"},
      {"set", "fsaa=bad", "--help"},
      {"set", "--file", "-h"},
      {"reset", "-h"},
      {"reset", "other.ini", "--help"},
      {"check", "--bogus", "--help"},
  };
  for (const std::vector<std::string>& line : lines) {
    // The case name is "help after" followed by the arguments, joined with blanks.
    std::string name = "help after";
    for (const std::string& argument : line) name += " " + argument;
    cases.push_back(makeCase(name,
        {file(kHandWritten)},
        {{line, 0, {"Usage: morvane-config COMMAND ...", "fsaa FSAA:"}, ""}},
        {file(kHandWritten)}));
  }
  // After --, "--help" is a file name. No such file exists, so show gives the defaults with exit
  // 1.
  cases.push_back(makeCase("help after -- is a FILE",
      {},
      {{{"show", "--", "--help"}, 1, {"fsaa off"}, "--help: no such file; these are the defaults"}},
      {}));
}

// A file that is not there: show gives the defaults and says so, check says what Save would do,
// both with exit 1, and nothing is made.
void addMissingFiles(std::vector<CliCase>& cases) {
  // show falls back to the default texture memory of 16, not the 50 of the quenlix.ini beside it,
  // so a named FILE is the only file consulted.
  cases.push_back(makeCase("show and check of a file that is not there",
      {file(kHandWritten)},
      {{{"show", "typo.ini"}, 1, {"texture-memory 16"},
        "typo.ini: no such file; these are the defaults"},
       {{"show", "--json", "typo.ini"}, 1, {"\"texture-memory\": 16,"},
        "typo.ini: no such file; these are the defaults"},
       {{"check", "typo.ini"}, 1, {},
        "typo.ini: no such file; Save would write the defaults", Out::whole}},
      {file(kHandWritten)}));
}

// A directory in the file's place, or none where the file should be: nothing is read, nothing
// is written.
void addDirectoryErrors(std::vector<CliCase>& cases) {
  // Any command meeting a directory gives exit 3 with this text. The directories are left as they
  // were, and no file is made next to them.
  const std::string inPlace = "quenlix.ini: cannot read it";
  cases.push_back(makeCase("a directory in the place of the file",
      {directory(), directory("sub")},
      {{{"show"}, 3, {}, inPlace},
       {{"set", "fsaa=4x"}, 3, {}, inPlace},
       {{"reset"}, 3, {}, inPlace},
       {{"check"}, 3, {}, inPlace},
       {{"set", "--file", "sub", "fsaa=4x"}, 3, {}, "sub: cannot read it"}},
      {directory(), directory("sub")}));
  const std::string missing = "nowhere/quenlix.ini: cannot read it";
  // The set run's expected text is only a prefix, matched as a substring, while show's is the full
  // message.
  cases.push_back(makeCase("a directory that does not exist",
      {},
      {{{"set", "--file", "nowhere/quenlix.ini", "fsaa=4x"}, 3, {}, "nowhere/quenlix.ini: cannot"},
       {{"show", "nowhere/quenlix.ini"}, 3, {}, missing}},
      {}));
}

// A settings file has a few hundred bytes: one of 64 KiB is read, one byte more is refused by
// every command without being read, and left as it was.
void addOversizeFiles(std::vector<CliCase>& cases) {
  // The comment line is 2 + 65515 + 2 = 65519 bytes. Adding 17 bytes for "FSAA:4\r\nMEM:099\r\n"
  // makes exactly 65536.
  const std::string comment = "; " + std::string(64 * 1024 - 21, 'x') + "\r\n";
  const std::string largest = comment + "FSAA:4\r\nMEM:099\r\n";
  // MEM:0999 is one byte longer, making 65537, which is the size the refusal must name.
  const std::string over = comment + "FSAA:4\r\nMEM:0999\r\n";
  const std::string refused = "over.ini: cannot read it: 65537 bytes, over 64 KiB";
  // Every command must refuse over.ini with exit 3 without reading it, and both files must keep
  // their bytes.
  cases.push_back(makeCase("a file of 64 KiB is read, one byte more is refused",
      {file(largest, "largest.ini"), file(over, "over.ini")},
      {{{"show", "largest.ini"}, 0, {"fsaa 4x", "texture-memory 99"}, ""},
       {{"show", "over.ini"}, 3, {}, refused},
       {{"set", "--file", "over.ini", "fsaa=2x"}, 3, {}, refused},
       {{"reset", "over.ini"}, 3, {}, refused},
       {{"check", "over.ini"}, 3, {}, refused}},
      {file(largest, "largest.ini"), file(over, "over.ini")}));
}

// clang-format on

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Splits at LF alone, so a CR stays at a line's end. A last line without LF still counts, and a
  // final LF adds no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Where a listing line's value begins: after the name and the blanks that follow it.
size_t valueColumn(const std::string& line) {
  // npos when the line has no blank, or when only blanks follow the name.
  const size_t blank = line.find(' ');
  return blank == std::string::npos ? std::string::npos : line.find_first_not_of(' ', blank);
}

// One line per setting, the values in one column, the expected lines among them in order.
void expectListing(const Run& run, const std::vector<std::string>& lines, const std::string& out) {
  // The listing must hold exactly one line per canonical line, that is, one per setting.
  EXPECT_EQ(canonicalLineCount(), lines.size()) << out;
  // Every value must start in the same column as the first line's.
  for (const std::string& line : lines)
    EXPECT_EQ(valueColumn(lines.front()), valueColumn(line)) << line;
  auto next = lines.begin();
  for (const std::string& expected : run.outLines) {
    // Each search starts at the previous match, so the expected lines must come in order, with
    // other lines allowed between them.
    next = std::find_if(next, lines.end(),
                        [&](const std::string& line) { return squeezed(line) == expected; });
    EXPECT_NE(lines.end(), next) << "no line \"" << expected << "\" in order in:\n" << out;
    // Stops at the first missing line, so the later searches do not run from the end.
    if (next == lines.end()) return;
  }
}

// whole compares every line exactly, and listing also checks the column layout. For among, each
// expected text need only be a substring of some squeezed line, in any order.
void expectOut(const Run& run, const std::string& out) {
  const std::vector<std::string> lines = linesOf(out);
  switch (run.out) {
    case Out::whole:
      EXPECT_EQ(run.outLines, lines) << out;
      return;
    case Out::listing:
      expectListing(run, lines, out);
      return;
    case Out::among:
      break;
  }
  for (const std::string& expected : run.outLines) {
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return squeezed(line).find(expected) != std::string::npos;
    });
    EXPECT_TRUE(found) << "no line holds \"" << expected << "\" in:\n" << out;
  }
}

// Columns of a console that a line of UTF-8 takes: one per letter, not per byte.
size_t columnsOf(const std::string& line) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "ü" takes two bytes but one
  // column.
  return static_cast<size_t>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// An 80-column console shows the line whole: with the names of these cases, the message never
// breaks in the middle of a word.
constexpr size_t kConsoleColumns = 80;

void expectErr(const Run& run, const std::string& err) {
  // A run that expects no message must leave stderr entirely empty.
  if (run.errText.empty()) {
    EXPECT_EQ("", err);
    return;
  }
  // Otherwise the message must start with the program's prefix, hold the expected text, end in
  // exactly one LF, and fit 80 columns.
  EXPECT_EQ(0u, err.rfind("morvane-config: ", 0)) << err;
  EXPECT_NE(std::string::npos, err.find(run.errText)) << err;
  // Escaped control bytes keep a message on one line, so exactly one LF is counted.
  EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << "one line: " << err;
  EXPECT_LE(columnsOf(err.substr(0, err.find('\n'))), kConsoleColumns) << err;
}

// The names of every entry expected after the run, directories included, sorted with one per line.
// runCliCase compares this with sandbox.listing().
std::string expectedListing(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  for (const Entry& entry : entries) names.push_back(entry.name);
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& name : names) listing += name + "\n";
  return listing;
}

}  // namespace

// Cases are produced in the order of these calls. Only the adders whose output depends on the
// refresh rate take the display, and only the value tables shrink for the smaller set.
std::vector<CliCase> cliCases(const OfferedDisplay& display, CaseSet set) {
  std::vector<CliCase> cases;
  addGoodValues(cases, display, set);
  addBadValues(cases, set);
  addUsageErrors(cases);
  addHelpAndVersion(cases);
  addShows(cases, display);
  addSets(cases, display);
  addResets(cases);
  addChecks(cases);
  addDirectoryErrors(cases);
  addOversizeFiles(cases);
  addOptionsEnd(cases);
  addHelpAfterCommands(cases);
  addMissingFiles(cases);
  return cases;
}

std::string valueTablesLack() {
  std::vector<std::string> every, good, bad;
  // The option name of each good value is the first word of its shown line, "fsaa" of "fsaa 2x".
  // The option name of each bad value is the text before " cannot".
  for (const ReferenceOption& option : referenceOptions) every.push_back(option.name);
  for (const GoodValue& value : kGoodValues) {
    const std::string shown = value.shown;
    good.push_back(shown.substr(0, shown.find(' ')));
  }
  // The refresh rate's good values are the rates of their own table.
  good.push_back("refresh");
  for (const auto& value : kBadValues) {
    const std::string message = value.second;
    bad.push_back(message.substr(0, message.find(" cannot")));
  }
  std::string lacking;
  const std::string noGood = namesLacking(every, good);
  const std::string noBad = namesLacking(every, bad);
  // An empty answer means every option has at least one good value and one bad value.
  if (!noGood.empty()) lacking += "no good value: " + noGood + ". ";
  if (!noBad.empty()) lacking += "no bad value: " + noBad + ".";
  return lacking;
}

void expectRefusedWhileLockedThenSet(const RunOutcome& held, Sandbox& sandbox) {
  // The run made while another program held the file must give exit 3 with exactly this message
  // and leave the held bytes in place.
  EXPECT_EQ(3, held.exitCode);
  EXPECT_EQ("morvane-config: quenlix.ini: cannot write it: another program is writing it\n",
            held.err);
  EXPECT_EQ(kLockTestFile, sandbox.readFile("quenlix.ini"));
  // This run must succeed, so by now the file must no longer be held. FSAA:2 in the result is not
  // set by this run, so it comes from the file as it was held.
  EXPECT_EQ(0, sandbox.run({"set", "windowed=on"}).exitCode);
  EXPECT_EQ(canonicalSettingsFile({
                {"FSAA:",     "2"},
                {"WINDOWED:", "1"}
  }),
            sandbox.readFile("quenlix.ini"));
}

void runCliCase(const CliCase& c, Sandbox& sandbox) {
  // The before entries are created first. All the runs then share one sandbox, so each run sees
  // what earlier runs wrote.
  for (const Entry& entry : c.before) {
    if (entry.directory)
      sandbox.makeDirectory(entry.name);
    else
      sandbox.writeFile(entry.name, entry.bytes);
  }
  for (const Run& run : c.runs) {
    std::string commandLine = "morvane-config";
    for (const std::string& argument : run.arguments) commandLine += " " + argument;
    // Labels every failure below with the command line that caused it.
    SCOPED_TRACE(commandLine);
    const RunOutcome outcome = sandbox.run(run.arguments);
    EXPECT_EQ(run.exitCode, outcome.exitCode);
    expectOut(run, outcome.out);
    expectErr(run, outcome.err);
  }
  // Comparing the full listing catches any temporary file that was left behind or any file a
  // failed command made.
  EXPECT_EQ(expectedListing(c.after), sandbox.listing()) << "no other file may be left";
  // Directories are checked by name in the listing alone; only files have their bytes compared.
  for (const Entry& entry : c.after)
    if (!entry.directory) {
      EXPECT_EQ(entry.bytes, sandbox.readFile(entry.name)) << entry.name;
    }
}

// Collapses each run of blanks to one blank, keeping a leading blank: "fsaa    2x" becomes "fsaa
// 2x".
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

std::string readAsOneLine(const std::string& text) {
  std::string joined;
  for (const std::string& line : linesOf(text)) {
    std::string withoutEnd = line;
    // One CR before each LF is dropped: "a\r\nb\n" gives "a b".
    if (!withoutEnd.empty() && withoutEnd.back() == '\r') withoutEnd.pop_back();
    joined += (joined.empty() ? "" : " ") + withoutEnd;
  }
  return joined;
}

std::string lineBeyondTheEdge(const std::string& text) {
  for (std::string line : linesOf(text)) {
    // Answers the first line wider than 80 columns, without its CR, or "" when every line fits.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (columnsOf(line) > kConsoleColumns) return line;
  }
  return "";
}

std::string cliCaseName(const testing::TestParamInfo<CliCase>& testCase) {
  std::string out;
  // Test parameter names may hold only letters, digits and underscores. Every other byte becomes
  // '_', so "set fsaa=2x" gives "set_fsaa_2x", and each byte of a UTF-8 letter becomes its own
  // '_'.
  for (char c : testCase.param.name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}
