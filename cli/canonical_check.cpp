// The comparison of a settings file with the canonical file Save writes for it.
#include "cli/canonical_check.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "cli/option_names.h"
#include "cli/print.h"
#include "settings/fields.h"
#include "settings/file_lines.h"
#include "settings/settings_format.h"
#include "settings/settings_reader.h"

namespace {

// Enough of a dropped line to recognise it.
constexpr size_t excerptBytes = 40;

// Bytes in quotes, those a terminal cannot show as \xNN, cut after excerptBytes; then `after`.
void printQuoted(FILE* out, const unsigned char* bytes, size_t length, const char* after) {
  printTo(out, "\"");
  const size_t shown = length < excerptBytes ? length : excerptBytes;
  for (size_t i = 0; i < shown; ++i) {
    if (bytes[i] < 0x20 || bytes[i] > 0x7E || bytes[i] == '"' || bytes[i] == '\\')
      printTo(out, "\\x%02X", static_cast<unsigned>(bytes[i]));
    else
      printTo(out, "%c", bytes[i]);
  }
  printTo(out, "%s%s", shown < length ? "\"..." : "\"", after);
}

size_t fieldIndex(const FieldRow& row) {
  return static_cast<size_t>(&row - fieldRows);
}

// The line Save writes for the row, its line end left out: a key and digits, shown whole.
const char* canonicalLine(const CanonicalFile& file, const FieldRow& row) {
  return file.text + canonicalLineStart(fieldIndex(row));
}

LineSetting settingOf(const unsigned char* data, size_t size, const FileLine& line) {
  return settingOfLine(data + line.start, size - line.start);
}

// The file as one check sees it: its bytes, what Save makes of them, the number of each field's
// last line (the one Save keeps; 0 for none) and the first kept line out of Save's order (number
// 0 for none), reported after the missing keys, as a reader looks at the order last.
struct Check {
  const unsigned char* data;
  size_t size;
  FILE* out;
  Settings shown;
  CanonicalFile canonical;
  unsigned long lastLineNumber[fieldCount];
  FileLine outOfPlace;
  size_t found;
};

void surveyLines(Check& check) {
  LineWalk walk = startLineWalk(check.data, check.size);
  for (FileLine line{}; nextLine(walk, line);) {
    const LineSetting found = settingOf(check.data, check.size, line);
    if (found.row != nullptr) check.lastLineNumber[fieldIndex(*found.row)] = line.number;
  }
}

// Every finding is one line of its own, indented under the command's heading.
void say(Check& check, const char* format, ...) __attribute__((format(printf, 2, 3)));
void say(Check& check, const char* format, ...) {
  printTo(check.out, "  ");
  ++check.found;
  va_list arguments;
  va_start(arguments, format);
  printListTo(check.out, format, arguments);
  va_end(arguments);
}

// "texture-memory 108": the option's value as the editor will show it.
void printShown(const Check& check, const OptionName& option) {
  char value[valueTextSize];
  formatValue(option, check.shown.*option.field->member, value);
  printTo(check.out, "%s %s", option.name, value);
}

// The key and value as the file has them against the line Save writes for them, then any text
// after the value.
void reportKeptLine(Check& check, const FileLine& line, const LineSetting& found) {
  const size_t valueEnd = line.start + found.valueEnd;
  const size_t length = (valueEnd < line.end ? valueEnd : line.end) - line.start;
  const FieldRow& row = *found.row;
  if (length != canonicalLineLength(row) ||
      std::memcmp(check.data + line.start, canonicalLine(check.canonical, row), length) != 0) {
    say(check, "line %lu: ", line.number);
    printQuoted(check.out, check.data + line.start, length, " becomes ");
    printTo(check.out, "\"%.*s\" (", static_cast<int>(canonicalLineLength(row)),
            canonicalLine(check.canonical, row));
    printShown(check, optionOfField(row));
    printTo(check.out, ")\n");
  }
  if (valueEnd >= line.end) return;
  say(check, "line %lu: text after the value is dropped: ", line.number);
  printQuoted(check.out, check.data + valueEnd, line.end - valueEnd, "\n");
}

// Each line in turn: dropped, set again later, or kept and compared; the order of the kept lines
// is noted on the way. Answers the line ends passed.
LineEndCounts reportLines(Check& check) {
  size_t previousIndex = 0;
  LineWalk walk = startLineWalk(check.data, check.size);
  for (FileLine line{}; nextLine(walk, line);) {
    const LineSetting found = settingOf(check.data, check.size, line);
    if (found.row == nullptr) {
      say(check, "line %lu: no setting, dropped: ", line.number);
      printQuoted(check.out, check.data + line.start, line.end - line.start, "\n");
      continue;
    }
    const size_t index = fieldIndex(*found.row);
    if (check.lastLineNumber[index] != line.number) {
      say(check, "line %lu: %.*s is set again on line %lu, this line is dropped\n", line.number,
          static_cast<int>(found.keyLength), check.data + line.start, check.lastLineNumber[index]);
      continue;
    }
    reportKeptLine(check, line, found);
    // Save writes the lines in the table's order.
    if (index < previousIndex && check.outOfPlace.number == 0) check.outOfPlace = line;
    previousIndex = index;
  }
  return walk.counts;
}

void reportMissingKeys(Check& check) {
  for (const OptionName& option : allOptions()) {
    if (check.lastLineNumber[fieldIndex(*option.field)] != 0) continue;
    say(check, "\"%.*s\" is added (", static_cast<int>(canonicalLineLength(*option.field)),
        canonicalLine(check.canonical, *option.field));
    printShown(check, option);
    printTo(check.out, ", the default)\n");
  }
}

void reportOrder(Check& check) {
  const FileLine& line = check.outOfPlace;
  if (line.number == 0) return;
  say(check, "line %lu: %.*s is out of place; Save writes the lines in its own order\n",
      line.number, static_cast<int>(settingOf(check.data, check.size, line).keyLength),
      check.data + line.start);
}

void reportLineEnds(Check& check, const LineEndCounts& counts) {
  if (counts.notCrLf > 0)
    say(check, "line ends other than CR LF: %lu; Save ends every line with CR LF\n",
        counts.notCrLf);
  if (counts.blankLines > 0) say(check, "blank lines dropped: %lu\n", counts.blankLines);
  if (counts.lastLineOpen) say(check, "the last line gets the line end it lacks\n");
}

}  // namespace

size_t listChanges(const unsigned char* data, size_t size, int32_t refreshCap, FILE* out,
                   const char* heading) {
  const Settings shown = asShown(settingsOfFile(data, size, refreshCap, 0));
  Check check{data, size, out, shown, canonicalFile(shown), {}, {}, 0};
  if (size == canonicalFileBytes && std::memcmp(data, check.canonical.text, size) == 0) return 0;
  printTo(out, "%s", heading);
  surveyLines(check);
  if (startsWithByteOrderMark(data, size))
    say(check, "the byte-order mark at the start is dropped\n");
  const LineEndCounts lineEnds = reportLines(check);
  reportMissingKeys(check);
  reportOrder(check);
  reportLineEnds(check, lineEnds);
  return check.found;
}
