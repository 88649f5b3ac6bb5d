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

// The text from `column` on and a line end, broken before a piece that would pass the last
// column: pieces are split at `separator` (a run of them counts as one), a broken line ends in
// the separator without its last blank, and the next line goes on at `column`. A piece longer
// than a line stands on a line of its own, whole.
void printWrapped(FILE* out, const char* text, const char* separator, int column) {
  const int indent = column;
  const size_t separatorLength = std::strlen(separator);
  for (const char* piece = text; *piece != '\0';) {
    const char* next = std::strstr(piece, separator);
    const size_t length = next != nullptr ? static_cast<size_t>(next - piece) : std::strlen(piece);
    const int pieceColumns = columnsOf(piece, length);
    if (column > indent &&
        column + static_cast<int>(separatorLength) + pieceColumns > consoleColumns) {
      printTo(out, "%.*s\n%*s", static_cast<int>(separatorLength - 1), separator, indent, "");
      column = indent;
    } else if (column > indent) {
      printTo(out, "%s", separator);
      column += static_cast<int>(separatorLength);
    }
    printTo(out, "%.*s", static_cast<int>(length), piece);
    column += pieceColumns;
    piece += length;
    while (std::strncmp(piece, separator, separatorLength) == 0) piece += separatorLength;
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
    printWrapped(stderr, line, " ", 0);
    printTo(stderr, "%s\n", path);
  }
  if (advice != nullptr) printWrapped(stderr, advice, " ", 0);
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

// A command, the words it takes, what runs it, and how help and the screen of a start from
// Explorer show it (its usage and what it does). Help and --version have words of their own.
struct Command {
  const char* name;
  unsigned accepted;
  int (*run)(const CommandWords& words);
  const char* helpUsage;
  const char* helpAbout;
  const char* introUsage;
  const char* introAbout;
};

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

// A help word before "--" wins over everything else on the line.
bool asksForHelp(Arguments arguments) {
  for (int i = 0; i < arguments.count && std::strcmp(arguments.values[i], "--") != 0; ++i)
    for (const char* help : helpWords)
      if (std::strcmp(arguments.values[i], help) == 0) return true;
  return false;
}

// What sortWords answers when the command goes on; any other answer is its exit code.
constexpr int goOn = -1;

int runHelp();

// "--" ends the options; before it, a word that begins with "-" is an option or an error, never
// an operand. --file takes "--file FILE" or "--file=FILE". Help answered, or a usage error on
// stderr, ends the command.
int sortWords(const Command& command, Arguments arguments, CommandWords& words) {
  if (asksForHelp(arguments)) return runHelp();
  constexpr size_t fileLength = sizeof "--file" - 1;
  int operandCount = 0;
  bool optionsEnded = false;
  for (int i = 0; i < arguments.count; ++i) {
    char* word = arguments.values[i];
    const bool isFile = (command.accepted & takesFileOption) != 0 &&
                        std::strncmp(word, "--file", fileLength) == 0 &&
                        (word[fileLength] == '\0' || word[fileLength] == '=');
    if (optionsEnded || word[0] != '-')
      arguments.values[operandCount++] = word;
    else if (std::strcmp(word, "--") == 0)
      optionsEnded = true;
    else if ((command.accepted & takesJson) != 0 && std::strcmp(word, "--json") == 0)
      words.json = true;
    else if (!isFile)
      return usageError("%s: unknown option '%s'", command.name, escapedName(word).text);
    else if (word[fileLength] == '\0' && i + 1 >= arguments.count)
      return usageError("%s: --file needs a FILE", command.name);
    else if (words.file != nullptr)
      return usageError("%s: --file given more than once", command.name);
    else
      words.file = word[fileLength] == '=' ? word + fileLength + 1 : arguments.values[++i];
  }
  words.operands = Arguments{operandCount, arguments.values};
  // FILE is the working directory's file unless one is given, and at most one.
  const bool takesOperand = (command.accepted & takesFileOperand) != 0;
  if (takesOperand && operandCount > 1)
    return usageError("%s: more than one FILE: '%s'", command.name,
                      escapedName(arguments.values[1]).text);
  if (takesOperand && operandCount == 1) words.file = arguments.values[0];
  if (words.file == nullptr) words.file = settingsFileName;
  return goOn;
}

// The width of the names' column: the longest name.
int nameColumnWidth() {
  size_t longest = 0;
  for (const OptionName& option : allOptions())
    if (std::strlen(option.name) > longest) longest = std::strlen(option.name);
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

// show's listing: a line per option with its value under the others, or with --json one JSON
// type per option: on/off as true/false, the texture memory as a number, everything else as the
// text set takes, the refresh rate too ("auto", "75"), so that "auto" and a rate share a type.
void printRecord(const Settings& record, bool json) {
  const int width = nameColumnWidth();
  if (json) printTo(stdout, "{\n");
  for (const OptionName& option : allOptions()) {
    const int32_t value = record.*option.field->member;
    const FieldKind kind = option.field->kind;
    char text[valueTextSize];
    formatValue(option, value, text);
    if (!json) {
      printTo(stdout, "%-*s  %s\n", width, option.name, text);
      continue;
    }
    if (kind == FieldKind::onOff)
      formatInto(text, sizeof text, "%s", value != 0 ? "true" : "false");
    const char* quote = kind == FieldKind::onOff || kind == FieldKind::memoryMb ? "" : "\"";
    printTo(stdout, "  \"%s\": %s%s%s%s\n", option.name, quote, text, quote,
            &option + 1 != allOptions().end() ? "," : "");
  }
  if (json) printTo(stdout, "}\n");
}

// Without a display to ask, the stored rate is shown as it is; the editor may show less.
void noteRefreshWithoutDisplay(const Settings& record) {
  if (offeredRefreshRates().fromDisplay || record.refreshIndex <= 0) return;
  printTo(stderr, "%s: refresh %d Hz: the editor may lower it to fit its display\n", programName,
          static_cast<int>(rateHzOfStep(record.refreshIndex)));
}

int runShow(const CommandWords& words) {
  Settings record{};
  bool exists = false;
  FileError error{};
  if (!loadShown(words.file, record, exists, error)) return fileError(error);
  printRecord(record, words.json);
  if (!exists) {
    printAboutFile(escapedName(words.file).text, "no such file; these are the defaults", nullptr);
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

// The record read changed, by the assignments or, without them, to the defaults, then saved.
int changeAndSave(const char* path, const Arguments* assignments, Settings& record) {
  if (assignments != nullptr)
    walkAssignments(*assignments, &record);
  else
    record = defaultSettings(record.language);
  FileError error{};
  return replaceSettingsFile(path, canonicalFile(record).text, error) ? exitDone : fileError(error);
}

// The read, the change and the replace under the writers' lock, so that another writer's
// change lands either wholly before this one's read or wholly after its replace.
int rewriteFile(const char* path, const Arguments* assignments) {
  WriteLock lock{};
  FileError error{};
  if (!lockForWriting(path, lock, error)) return fileError(error);
  Settings record{};
  bool exists = false;
  const int result = loadShown(path, record, exists, error)
                         ? changeAndSave(path, assignments, record)
                         : fileError(error);
  releaseWriteLock(lock);
  return result;
}

// Every assignment is checked before the file is read, so a bad one changes nothing.
int runSet(const CommandWords& words) {
  if (walkAssignments(words.operands, nullptr) != exitDone) return exitUsage;
  if (words.operands.count == 0) return usageError("set: no NAME=VALUE given");
  return rewriteFile(words.file, &words.operands);
}

int runReset(const CommandWords& words) {
  return rewriteFile(words.file, nullptr);
}

int runCheck(const CommandWords& words) {
  FileBytes bytes{};
  FileError error{};
  if (!readSettingsFile(words.file, bytes, error)) return fileError(error);
  const EscapedName name = escapedName(words.file);
  if (!bytes.exists) {
    printAboutFile(name.text, "no such file; Save would write the defaults", nullptr);
    return exitNotAsSaved;
  }
  char heading[sizeof name.text + 32];
  formatInto(heading, sizeof heading, "%s: Save would change it:\n", name.text);
  const size_t changes =
      listChanges(bytes.data, bytes.size, offeredRefreshRates().steps, stdout, heading);
  releaseFileBytes(bytes);
  if (changes > 0) return exitNotAsSaved;
  printTo(stdout, "%s: as Save writes it\n", name.text);
  return exitDone;
}

// clang-format off
constexpr Command commands[] = {
    {"show",  takesJson | takesFileOperand, runShow,  "show [--json] [FILE]",            "every option as the editor would show it",                                             "show",              "every option as the editor shows it"},
    {"set",   takesFileOption,              runSet,   "set [--file FILE] NAME=VALUE...", "change options, all or none; the file is written byte for byte as Save writes it", "set NAME=VALUE...", "change options (fsaa=4x windowed=on)"},
    {"reset", takesFileOperand,             runReset, "reset [FILE]",                    "every option at its default but the language",                                      "reset",             "every option back to its default"},
    {"check", takesFileOperand,             runCheck, "check [FILE]",                    "exit 0 when the file is as Save writes it; else exit 1 and list what Save would change", "check",     "what Save would change in the file"},
};
// clang-format on

// A line per command: its usage in `format`, then what it does from aboutColumn on.
void printCommands(const char* format, int aboutColumn, const char* Command::*usage,
                   const char* Command::*about) {
  for (const Command& command : commands) {
    printTo(stdout, format, command.*usage);
    printWrapped(stdout, command.*about, " ", aboutColumn);
  }
}

// Every line fits an 80-column console.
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

constexpr int helpIndent = 6;

int runHelp() {
  printTo(stdout,
          "Usage: morvane-config COMMAND ...\n"
          "Sets the Morvane graphics layer's options in its settings file without the\n"
          "editor's window.\n"
          "\n");
  printCommands("  %-31s  ", 35, &Command::helpUsage, &Command::helpAbout);
  printTo(stdout, helpOptions, lockWaitMs / 1000);
#ifdef _WIN32
  printTo(stdout, helpHeldFile, heldFileRetryMs, heldFileWaitMs);
#endif
  printTo(stdout,
          "\n"
          "NAME, its file key (also a name: MEM=64), what it does, its values:\n");
  const int nameWidth = nameColumnWidth();
  for (const OptionName& option : allOptions()) {
    printTo(stdout, "  %-*s  %s\n%*s%s\n", nameWidth, option.name, option.field->key, helpIndent,
            "", option.about);
    char allowed[valueTextSize];
    describeAllowed(option, allowed);
    printTo(stdout, "%*s", helpIndent, "");
    printWrapped(stdout, allowed, " | ", helpIndent);
  }
  printTo(stdout,
          "\n"
          "refresh: no rate above 200 Hz fits the file's two digits, and the editor\n"
          "lowers a rate its display does not offer to the highest one it does.\n");
  return exitDone;
}

}  // namespace

#ifdef _WIN32
// Every line fits an 80-column console, and the whole fits its window without scrolling.
int runIntroduction() {
  printTo(stdout,
          "morvane-config sets the options of the Morvane graphics layer in quenlix.ini\n"
          "from a command prompt or a script. The settings window that edits the same\n"
          "file is morvane-settings.exe: start that one to change them with the mouse.\n"
          "\n");
  printCommands("  morvane-config %-17s  ", 36, &Command::introUsage, &Command::introAbout);
  printTo(stdout,
          "\n"
          "Run it in a command prompt in the game's folder; morvane-config --help lists\n"
          "every option with its values.\n");
  return exitDone;
}
#endif

int runCommandLine(int argc, char** argv) {
  if (argc < 2) return usageError("no command given; see %s --help", programName);
  if (asksForHelp(Arguments{1, argv + 1})) return runHelp();
  if (std::strcmp(argv[1], "--version") == 0) {
    printTo(stdout, "%s %s\n", programName, MORVANE_VERSION);
    return exitDone;
  }
  for (const Command& command : commands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    CommandWords words;
    const int sorted = sortWords(command, Arguments{argc - 2, argv + 2}, words);
    return sorted == goOn ? command.run(words) : sorted;
  }
  return usageError("unknown command '%s'; see %s --help", escapedName(argv[1]).text, programName);
}
