// The comparison of a settings file with the canonical file Save writes for it.
#include "cli/canonical_check.h"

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

// Bytes in quotes, those a terminal cannot show as \xNN, cut after excerptBytes.
void printQuoted(FILE* out, const unsigned char* bytes, size_t length) {
  printTo(out, "\"");
  const size_t shown = length < excerptBytes ? length : excerptBytes;
  for (size_t i = 0; i < shown; ++i) {
    if (bytes[i] < 0x20 || bytes[i] > 0x7E || bytes[i] == '"' || bytes[i] == '\\')
      printTo(out, "\\x%02X", static_cast<unsigned>(bytes[i]));
    else
      printTo(out, "%c", bytes[i]);
  }
  printTo(out, "%s", shown < length ? "\"..." : "\"");
}

size_t fieldIndex(const FieldRow& row) {
  return static_cast<size_t>(&row - fieldRows);
}

// The line Save writes for the row, its line end left out.
const unsigned char* canonicalLine(const CanonicalFile& file, const FieldRow& row) {
  return reinterpret_cast<const unsigned char*>(file.text + canonicalLineStart(fieldIndex(row)));
}

void printCanonicalLine(FILE* out, const CanonicalFile& file, const FieldRow& row) {
  printQuoted(out, canonicalLine(file, row), canonicalLineLength(row));
}

LineSetting settingOf(const unsigned char* data, size_t size, const FileLine& line) {
  return settingOfLine(data + line.start, size - line.start);
}

// The file as one check sees it: its bytes, what Save makes of them, the number of each field's
// last line (the line Save keeps; 0 for none) and the first kept line that comes before a line
// Save writes ahead of it (number 0 for none), reported after the missing keys, as a reader
// looks at the order last.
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
void beginFinding(Check& check) {
  printTo(check.out, "  ");
  ++check.found;
}

void sayLine(Check& check, const FileLine& line) {
  beginFinding(check);
  printTo(check.out, "line %lu: ", line.number);
}

// "texture-memory 108": the option's value as the editor will show it.
void printShown(const Check& check, const OptionName& option) {
  char value[valueTextSize];
  formatValue(option, check.shown.*option.field->member, value);
  printTo(check.out, "%s %s", option.name, value);
}

void reportDropped(Check& check, const FileLine& line) {
  sayLine(check, line);
  printTo(check.out, "no setting, dropped: ");
  printQuoted(check.out, check.data + line.start, line.end - line.start);
  printTo(check.out, "\n");
}

// The key and value as the file has them against the line Save writes for them, then any text
// after the value.
void reportKeptLine(Check& check, const FileLine& line, const LineSetting& found) {
  const size_t valueEnd = line.start + found.valueEnd;
  const size_t length = (valueEnd < line.end ? valueEnd : line.end) - line.start;
  const FieldRow& row = *found.row;
  if (length != canonicalLineLength(row) ||
      std::memcmp(check.data + line.start, canonicalLine(check.canonical, row), length) != 0) {
    sayLine(check, line);
    printQuoted(check.out, check.data + line.start, length);
    printTo(check.out, " becomes ");
    printCanonicalLine(check.out, check.canonical, row);
    printTo(check.out, " (");
    printShown(check, optionOfField(row));
    printTo(check.out, ")\n");
  }
  if (valueEnd >= line.end) return;
  sayLine(check, line);
  printTo(check.out, "text after the value is dropped: ");
  printQuoted(check.out, check.data + valueEnd, line.end - valueEnd);
  printTo(check.out, "\n");
}

// Each line in turn: dropped, set again later, or kept and compared; the order of the kept lines
// is noted on the way. Answers the line ends passed.
LineEndCounts reportLines(Check& check) {
  size_t previousIndex = 0;
  LineWalk walk = startLineWalk(check.data, check.size);
  for (FileLine line{}; nextLine(walk, line);) {
    const LineSetting found = settingOf(check.data, check.size, line);
    if (found.row == nullptr) {
      reportDropped(check, line);
      continue;
    }
    const size_t index = fieldIndex(*found.row);
    if (check.lastLineNumber[index] != line.number) {
      sayLine(check, line);
      printTo(check.out, "%.*s is set again on line %lu, this line is dropped\n",
              static_cast<int>(found.keyLength), check.data + line.start,
              check.lastLineNumber[index]);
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
    beginFinding(check);
    printCanonicalLine(check.out, check.canonical, *option.field);
    printTo(check.out, " is added (");
    printShown(check, option);
    printTo(check.out, ", the default)\n");
  }
}

void reportOrder(Check& check) {
  const FileLine& line = check.outOfPlace;
  if (line.number == 0) return;
  sayLine(check, line);
  printTo(check.out, "%.*s is out of place; Save writes the lines in its own order\n",
          static_cast<int>(settingOf(check.data, check.size, line).keyLength),
          check.data + line.start);
}

void reportLineEnds(Check& check, const LineEndCounts& counts) {
  if (counts.notCrLf > 0) {
    beginFinding(check);
    printTo(check.out, "line ends other than CR LF: %lu; Save ends every line with CR LF\n",
            counts.notCrLf);
  }
  if (counts.blankLines > 0) {
    beginFinding(check);
    printTo(check.out, "blank lines dropped: %lu\n", counts.blankLines);
  }
  if (counts.lastLineOpen) {
    beginFinding(check);
    printTo(check.out, "the last line gets the line end it lacks\n");
  }
}

}  // namespace

size_t listChanges(const unsigned char* data, size_t size, int32_t refreshCap, FILE* out,
                   const char* heading) {
  const Settings shown = asShown(settingsOfFile(data, size, refreshCap, 0));
  Check check{data, size, out, shown, canonicalFile(shown), {}, {}, 0};
  if (size == canonicalFileBytes && std::memcmp(data, check.canonical.text, size) == 0) return 0;
  printTo(out, "%s", heading);
  surveyLines(check);
  if (startsWithByteOrderMark(data, size)) {
    beginFinding(check);
    printTo(out, "the byte-order mark at the start is dropped\n");
  }
  const LineEndCounts lineEnds = reportLines(check);
  reportMissingKeys(check);
  reportOrder(check);
  reportLineEnds(check, lineEnds);
  return check.found;
}
