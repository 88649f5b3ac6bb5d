// The canonical settings file as the tests expect it, written out apart from the formatter.
#include "tests/common/expected_file.h"

#include <algorithm>

// Walks referenceLines in Save's order, so each line takes its digits from `changed` when its key
// is there and its default digits otherwise, each line ended by "\r\n". For example, {{"MEM:",
// "097"}} makes the first line "MEM:097\r\n". Keys in `changed` that match no line are ignored.
std::string canonicalSettingsFile(const std::map<std::string, std::string>& changed) {
  std::string file;
  for (const ReferenceLine& line : referenceLines) {
    const auto change = changed.find(line.key);
    file += std::string(line.key) +
            (change != changed.end() ? change->second : line.defaultDigits) + "\r\n";
  }
  return file;
}

size_t canonicalLineCount() {
  return std::size(referenceLines);
}

// Counts up from 1 through the table, so a key it does not hold gets canonicalLineCount() + 1,
// which is 21 for the 20 lines.
size_t canonicalLineNumberOf(const std::string& key) {
  size_t number = 1;
  while (number <= std::size(referenceLines) && key != referenceLines[number - 1].key) ++number;
  return number;
}

std::vector<std::string> referenceKeys() {
  std::vector<std::string> keys;
  for (const ReferenceLine& line : referenceLines) keys.push_back(line.key);
  return keys;
}

std::vector<std::string> referenceKeysReadOrWritten() {
  std::vector<std::string> keys = referenceKeys();
  // Read-only keys go after the written ones, so the first canonicalLineCount() entries are those
  // of referenceKeys().
  for (const ReferenceReadOnlyKey& readOnly : referenceReadOnlyKeys) keys.push_back(readOnly.key);
  return keys;
}

// Keeps the order of `every`, so every {a, b, c} with named {b} gives "a, c".
std::string namesLacking(const std::vector<std::string>& every,
                         const std::vector<std::string>& named) {
  std::string lacking;
  for (const std::string& name : every)
    if (std::find(named.begin(), named.end(), name) == named.end())
      lacking += (lacking.empty() ? "" : ", ") + name;
  return lacking;
}
