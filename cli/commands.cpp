// The commands of morvane-config over the settings core and the file access.
#include "cli/commands.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cli/canonical_check.h"
#include "cli/file_access.h"
#include "cli/offered_rates.h"
#include "cli/option_names.h"
#include "cli/print.h"
#include "cli/escaped_name.h"
#include "settings/held_file.h"
#include "settings/refresh_rates.h"
#include "settings/settings_format.h"
#include "settings/settings_reader.h"

namespace {

constexpr char programName[] = "morvane-config";

// The command's arguments, those after its name.
struct Arguments {
  int count;
  char** values;
};

int usageError(const char* format, ...) {
  printTo(stderr, "%s: ", programName);
  va_list arguments;
  va_start(arguments, format);
  printListTo(stderr, format, arguments);
  va_end(arguments);
  printTo(stderr, "\n");
  return exitUsage;
}

// Every line the program writes fits a console of this width.
constexpr int consoleColumns = 80;

// The columns a UTF-8 text takes on a console: one per letter, not per byte.
int columnsOf(const char* text, size_t length) {
  int columns = 0;
  for (size_t at = 0; at < length; ++at)
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) ++columns;
  return columns;
}

// The text and a line end, broken at blanks so that no line passes the last column; a word
// longer than a line stands on a line of its own, whole.
void printWrapped(FILE* out, const char* text) {
  int column = 0;
  for (const char* word = text; *word != '\0';) {
    size_t length = 0;
    while (word[length] != '\0' && word[length] != ' ') ++length;
    const int wordColumns = columnsOf(word, length);
    if (column > 0 && column + 1 + wordColumns > consoleColumns) {
      printTo(out, "\n");
      column = 0;
    } else if (column > 0) {
      printTo(out, " ");
      ++column;
    }
    printTo(out, "%.*s", static_cast<int>(length), word);
    column += wordColumns;
    word += length;
    while (*word == ' ') ++word;
  }
  printTo(out, "\n");
}

// A message about a file on stderr: "morvane-config: FILE: STATEMENT" where that fits one line;
// else the statement after the program's name, then the file on a line of its own, so that a
// deep folder never runs a line past the edge. What to do, where there is something, follows.
void printAboutFile(const char* path, const char* statement, const char* advice) {
  char line[3 * 1024];
  formatInto(line, sizeof line, "%s: %s: %s", programName, path, statement);
  if (columnsOf(line, std::strlen(line)) <= consoleColumns) {
    printTo(stderr, "%s\n", line);
  } else {
    formatInto(line, sizeof line, "%s: %s", programName, statement);
    printWrapped(stderr, line);
    printTo(stderr, "%s\n", path);
  }
  if (advice != nullptr) printWrapped(stderr, advice);
}

int fileError(const FileError& error) {
  printAboutFile(error.path, error.problem, error.advice);
  return exitFile;
}

// A command's words sorted out: its operands (set's assignments) moved to the front of its
// arguments in their order, the file it works on, and --json.
struct CommandWords {
  Arguments operands;
  const char* file = nullptr;
  bool json = false;
};

// What a command takes beyond help: --json, "--file FILE" before set's assignments, or one
// optional FILE operand (show, reset, check).
enum AcceptedWords : unsigned { takesJson = 1, takesFileOption = 2, takesFileOperand = 4 };

// Help, as the command or after any command. Windows users ask with "/?"; the Linux program does
// not take it: a word that begins with "/" names a file there, and a shell may expand "/?" to
// one.
constexpr const char* helpWords[] = {
    "--help",
    "-h",
#ifdef _WIN32
    "/?",
#endif
};

bool isHelpWord(const char* word) {
  for (const char* help : helpWords)
    if (std::strcmp(word, help) == 0) return true;
  return false;
}

// A help word before "--" wins over everything else on the line.
bool asksForHelp(Arguments arguments) {
  for (int i = 0; i < arguments.count && std::strcmp(arguments.values[i], "--") != 0; ++i)
    if (isHelpWord(arguments.values[i])) return true;
  return false;
}

// What sortWords answers when the command goes on; any other answer is its exit code.
constexpr int goOn = -1;

int runHelp();

// FILE is the working directory's file unless one is given, and at most one.
int takeFileOperand(const char* command, CommandWords& words) {
  if (words.operands.count > 1)
    return usageError("%s: more than one FILE: '%s'", command,
                      escapedName(words.operands.values[1]).text);
  words.file = words.operands.count == 1 ? words.operands.values[0] : settingsFileName;
  return goOn;
}

// "--" ends the options; before it, a word that begins with "-" is an option or an error, never
// an operand. --file takes "--file FILE" or "--file=FILE". Help answered, or a usage error on
// stderr, ends the command.
int sortWords(const char* command, Arguments arguments, unsigned accepted, CommandWords& words) {
  if (asksForHelp(arguments)) return runHelp();
  constexpr size_t fileLength = sizeof "--file" - 1;
  int operandCount = 0;
  bool optionsEnded = false;
  for (int i = 0; i < arguments.count; ++i) {
    char* word = arguments.values[i];
    const bool isFile = (accepted & takesFileOption) != 0 &&
                        std::strncmp(word, "--file", fileLength) == 0 &&
                        (word[fileLength] == '\0' || word[fileLength] == '=');
    if (optionsEnded || word[0] != '-')
      arguments.values[operandCount++] = word;
    else if (std::strcmp(word, "--") == 0)
      optionsEnded = true;
    else if ((accepted & takesJson) != 0 && std::strcmp(word, "--json") == 0)
      words.json = true;
    else if (!isFile)
      return usageError("%s: unknown option '%s'", command, escapedName(word).text);
    else if (word[fileLength] == '\0' && i + 1 >= arguments.count)
      return usageError("%s: --file needs a FILE", command);
    else if (words.file != nullptr)
      return usageError("%s: --file given more than once", command);
    else
      words.file = word[fileLength] == '=' ? word + fileLength + 1 : arguments.values[++i];
  }
  words.operands = Arguments{operandCount, arguments.values};
  if ((accepted & takesFileOperand) != 0) return takeFileOperand(command, words);
  if (words.file == nullptr) words.file = settingsFileName;
  return goOn;
}

// The width of a column of the names table: its longest text.
int columnWidth(const char* OptionName::*column) {
  size_t longest = 0;
  for (const OptionName& option : allOptions())
    if (std::strlen(option.*column) > longest) longest = std::strlen(option.*column);
  return static_cast<int>(longest);
}

// The file's record as the editor shows it on this machine, the defaults when there is no
// file; false, with the reason, when the file is there but cannot be read.
bool loadShown(const char* path, Settings& record, bool& exists, FileError& error) {
  FileBytes bytes{};
  if (!readSettingsFile(path, bytes, error)) return false;
  record = asShown(settingsOfFile(bytes.data, bytes.size, offeredRefreshRates().steps, 0));
  exists = bytes.exists;
  releaseFileBytes(bytes);
  return true;
}

void printAligned(const Settings& record) {
  const int width = columnWidth(&OptionName::name);
  for (const OptionName& option : allOptions()) {
    char value[valueTextSize];
    formatValue(option, record.*option.field->member, value);
    printTo(stdout, "%-*s  %s\n", width, option.name, value);
  }
}

// One JSON type per option: on/off as true/false, the texture memory as a number, everything
// else as the text set takes, the refresh rate too ("auto", "75"), so that "auto" and a rate
// share a type.
void printJsonValue(const OptionName& option, int32_t value) {
  char text[valueTextSize];
  formatValue(option, value, text);
  if (option.field->kind == FieldKind::onOff)
    printTo(stdout, "%s", value != 0 ? "true" : "false");
  else if (option.field->kind == FieldKind::memoryMb)
    printTo(stdout, "%s", text);
  else
    printTo(stdout, "\"%s\"", text);
}

void printJson(const Settings& record) {
  printTo(stdout, "{\n");
  for (const OptionName& option : allOptions()) {
    printTo(stdout, "  \"%s\": ", option.name);
    printJsonValue(option, record.*option.field->member);
    printTo(stdout, "%s\n", &option + 1 != allOptions().end() ? "," : "");
  }
  printTo(stdout, "}\n");
}

// A command, what runs it, and how help and the screen of a start from Explorer show it (its
// usage and what it does; none for --version, which help names with --help). Help is asked for
// by its own words (helpWords).
struct Command {
  const char* name;
  int (*run)(Arguments arguments);
  const char* helpUsage;
  const char* helpAbout;
  const char* introUsage;
  const char* introAbout;
};

// Without a display to ask, the stored rate is shown as it is; the editor may show less.
void noteRefreshWithoutDisplay(const Settings& record) {
  if (offeredRefreshRates().fromDisplay || record.refreshIndex <= 0) return;
  printTo(stderr, "%s: refresh %d Hz: the editor may lower it to fit its display\n", programName,
          static_cast<int>(rateHzOfStep(record.refreshIndex)));
}

int runShow(Arguments arguments) {
  CommandWords words;
  const int sorted = sortWords("show", arguments, takesJson | takesFileOperand, words);
  if (sorted != goOn) return sorted;
  const char* path = words.file;
  Settings record{};
  bool exists = false;
  FileError error{};
  if (!loadShown(path, record, exists, error)) return fileError(error);
  if (words.json)
    printJson(record);
  else
    printAligned(record);
  if (!exists) {
    printAboutFile(escapedName(path).text, "no such file; these are the defaults", nullptr);
    return exitNotAsSaved;
  }
  noteRefreshWithoutDisplay(record);
  return exitDone;
}

// Checks NAME=VALUE and, with `record` given, puts the value into it. Answers exitDone or,
// after the line on stderr, exitUsage.
int takeAssignment(const char* assignment, Settings* record) {
  const char* equals = std::strchr(assignment, '=');
  if (equals == nullptr)
    return usageError("set: '%s' has no '=': give NAME=VALUE", escapedName(assignment).text);
  const size_t nameLength = static_cast<size_t>(equals - assignment);
  const OptionName* option = findOption(assignment, nameLength);
  if (option == nullptr)
    return usageError("set: unknown name '%s'; see %s --help",
                      escapedName(assignment, nameLength).text, programName);
  int32_t value = 0;
  // The line stays short enough for a console: the help lists the values.
  if (!parseValue(*option, equals + 1, value))
    return usageError("set: %s cannot be '%s'; see --help", option->name,
                      escapedName(equals + 1).text);
  if (record != nullptr) record->*option->field->member = value;
  return exitDone;
}

// Applies the assignments in order; with `record` null, only checks them.
int walkAssignments(Arguments assignments, Settings* record) {
  for (int i = 0; i < assignments.count; ++i)
    if (takeAssignment(assignments.values[i], record) != exitDone) return exitUsage;
  return exitDone;
}

// What a rewrite does to the record it has read: set's assignments, or reset's defaults.
struct Change {
  bool reset;
  Arguments assignments;
};

void applyChange(const Change& change, Settings& record) {
  if (change.reset)
    record = defaultSettings(record.language);
  else
    walkAssignments(change.assignments, &record);
}

int saveRecord(const char* path, const Settings& record) {
  FileError error{};
  return replaceSettingsFile(path, canonicalFile(record).text, error) ? exitDone : fileError(error);
}

// The read, the change and the replace under the writers' lock, so that another writer's
// change lands either wholly before this one's read or wholly after its replace.
int rewriteFile(const char* path, const Change& change) {
  WriteLock lock{};
  FileError error{};
  if (!lockForWriting(path, lock, error)) return fileError(error);
  Settings record{};
  bool exists = false;
  int result = exitFile;
  if (loadShown(path, record, exists, error)) {
    applyChange(change, record);
    result = saveRecord(path, record);
  } else {
    fileError(error);
  }
  releaseWriteLock(lock);
  return result;
}

// Every assignment is checked before the file is read, so a bad one changes nothing.
int runSet(Arguments arguments) {
  CommandWords words;
  const int sorted = sortWords("set", arguments, takesFileOption, words);
  if (sorted != goOn) return sorted;
  if (walkAssignments(words.operands, nullptr) != exitDone) return exitUsage;
  if (words.operands.count == 0) return usageError("set: no NAME=VALUE given");
  return rewriteFile(words.file, Change{false, words.operands});
}

int runReset(Arguments arguments) {
  CommandWords words;
  const int sorted = sortWords("reset", arguments, takesFileOperand, words);
  if (sorted != goOn) return sorted;
  const char* path = words.file;
  return rewriteFile(path, Change{
                               true, Arguments{0, nullptr}
  });
}

int checkBytes(const char* path, const FileBytes& bytes) {
  const int32_t refreshCap = offeredRefreshRates().steps;
  const EscapedName name = escapedName(path);
  char heading[sizeof name.text + 32];
  formatInto(heading, sizeof heading, "%s: Save would change it:\n", name.text);
  if (listChanges(bytes.data, bytes.size, refreshCap, stdout, heading) > 0) return exitNotAsSaved;
  printTo(stdout, "%s: as Save writes it\n", name.text);
  return exitDone;
}

int runCheck(Arguments arguments) {
  CommandWords words;
  const int sorted = sortWords("check", arguments, takesFileOperand, words);
  if (sorted != goOn) return sorted;
  const char* path = words.file;
  FileBytes bytes{};
  FileError error{};
  if (!readSettingsFile(path, bytes, error)) return fileError(error);
  if (!bytes.exists) {
    printAboutFile(escapedName(path).text, "no such file; Save would write the defaults", nullptr);
    return exitNotAsSaved;
  }
  const int result = checkBytes(path, bytes);
  releaseFileBytes(bytes);
  return result;
}

// Every line fits an 80-column console.
constexpr char helpHeading[] =
    "Usage: morvane-config COMMAND ...\n"
    "Sets the Morvane graphics layer's options in its settings file without the\n"
    "editor's window.\n"
    "\n";

constexpr char helpOptions[] =
#ifdef _WIN32
    "  --help (also -h, /?), --version\n"
#else
    "  --help (also -h), --version\n"
#endif
    "\n"
    "FILE is quenlix.ini in the working directory unless given; \"--\" ends the\n"
    "options, so FILE may begin with \"-\". --help after a command gives this help.\n"
    "Exit codes: 0 done, 1 Save would change the file (check) or there is no file\n"
    "(show, check), 2 a bad command line, 3 the file cannot be read or written (it\n"
    "is then left as it was). Another morvane-config writing the file is waited\n"
    "for %ld seconds.\n";

#ifdef _WIN32
// The wait for another program's hold, from the one place that sets it.
constexpr char helpHeldFile[] =
    "A file that another program holds open (a virus scanner, a game) is tried\n"
    "again every %lu ms for %lu ms; a read-only file is refused at once.\n";
#endif

constexpr char helpNamesHeading[] =
    "\n"
    "NAME, its file key (also a name: MEM=64), what it does, its values:\n";

constexpr char helpRefreshNote[] =
    "\n"
    "refresh: no rate above 200 Hz fits the file's two digits, and the editor\n"
    "lowers a rate its display does not offer to the highest one it does.\n";

constexpr int helpIndent = 6;

// The allowed values after the indent, wrapped at the " | " between two where the next one
// would pass the last column.
void printWrappedValues(const char* values) {
  constexpr char separator[] = " | ";
  constexpr int separatorLength = sizeof separator - 1;
  printTo(stdout, "%*s", helpIndent, "");
  int column = helpIndent;
  for (const char* piece = values; piece != nullptr;) {
    const char* next = std::strstr(piece, separator);
    const int length =
        next != nullptr ? static_cast<int>(next - piece) : static_cast<int>(std::strlen(piece));
    if (piece != values && column + separatorLength + length > consoleColumns) {
      printTo(stdout, " |\n%*s", helpIndent, "");
      column = helpIndent;
    } else if (piece != values) {
      printTo(stdout, "%s", separator);
      column += separatorLength;
    }
    printTo(stdout, "%.*s", length, piece);
    column += length;
    piece = next != nullptr ? next + separatorLength : nullptr;
  }
  printTo(stdout, "\n");
}

void printCommands(const char* format, int aboutColumn, const char* Command::*usage,
                   const char* Command::*about);

int runHelp() {
  printTo(stdout, "%s", helpHeading);
  printCommands("  %-31s  ", 35, &Command::helpUsage, &Command::helpAbout);
  printTo(stdout, helpOptions, lockWaitMs / 1000);
#ifdef _WIN32
  printTo(stdout, helpHeldFile, heldFileRetryMs, heldFileWaitMs);
#endif
  printTo(stdout, "%s", helpNamesHeading);
  const int nameWidth = columnWidth(&OptionName::name);
  for (const OptionName& option : allOptions()) {
    printTo(stdout, "  %-*s  %s\n%*s%s\n", nameWidth, option.name, option.field->key, helpIndent,
            "", option.about);
    char allowed[valueTextSize];
    describeAllowed(option, allowed);
    printWrappedValues(allowed);
  }
  printTo(stdout, "%s", helpRefreshNote);
  return exitDone;
}

int runVersion(Arguments) {
  printTo(stdout, "%s %s\n", programName, MORVANE_VERSION);
  return exitDone;
}

// clang-format off
constexpr Command commands[] = {
    {"show",      runShow,    "show [--json] [FILE]",            "every option as the editor would show it",                                             "show",              "every option as the editor shows it"},
    {"set",       runSet,     "set [--file FILE] NAME=VALUE...", "change options, all or none; the file is\nwritten byte for byte as Save writes it",  "set NAME=VALUE...", "change options (fsaa=4x windowed=on)"},
    {"reset",     runReset,   "reset [FILE]",                    "every option at its default but the language",                                         "reset",             "every option back to its default"},
    {"check",     runCheck,   "check [FILE]",                    "exit 0 when the file is as Save writes it;\nelse exit 1 and list what Save would change", "check",         "what Save would change in the file"},
    {"--version", runVersion, nullptr,                           nullptr,                                                                                nullptr,             nullptr},
};
// clang-format on

// A line per command with a usage in the column given: the usage in `format`, then what it
// does, a line of it broken at "\n" going on at aboutColumn.
void printCommands(const char* format, int aboutColumn, const char* Command::*usage,
                   const char* Command::*about) {
  for (const Command& command : commands) {
    if (command.*usage == nullptr) continue;
    printTo(stdout, format, command.*usage);
    for (const char* line = command.*about; line != nullptr;) {
      const char* end = std::strchr(line, '\n');
      printTo(stdout, "%.*s\n", static_cast<int>(end != nullptr ? end - line : std::strlen(line)),
              line);
      line = end != nullptr ? end + 1 : nullptr;
      if (line != nullptr) printTo(stdout, "%*s", aboutColumn, "");
    }
  }
}

}  // namespace

#ifdef _WIN32
// Every line fits an 80-column console, and the whole fits its window without scrolling.
constexpr char introduction[] =
    "morvane-config sets the options of the Morvane graphics layer in quenlix.ini\n"
    "from a command prompt or a script. The settings window that edits the same\n"
    "file is morvane-settings.exe: start that one to change them with the mouse.\n"
    "\n";

constexpr char introductionEnd[] =
    "\n"
    "Run it in a command prompt in the game's folder; morvane-config --help lists\n"
    "every option with its values.\n";

int runIntroduction() {
  printTo(stdout, "%s", introduction);
  printCommands("  morvane-config %-17s  ", 36, &Command::introUsage, &Command::introAbout);
  printTo(stdout, "%s", introductionEnd);
  return exitDone;
}
#endif

int runCommandLine(int argc, char** argv) {
  if (argc < 2) return usageError("no command given; see %s --help", programName);
  if (isHelpWord(argv[1])) return runHelp();
  const Arguments rest{argc - 2, argv + 2};
  for (const Command& command : commands)
    if (std::strcmp(argv[1], command.name) == 0) return command.run(rest);
  return usageError("unknown command '%s'; see %s --help", escapedName(argv[1]).text, programName);
}
