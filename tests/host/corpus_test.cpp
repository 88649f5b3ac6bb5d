// Replays the committed fuzz corpus through the same invariant check as the fuzzer.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/expected_file.h"
#include "tests/fuzz/parse_invariants.h"

namespace {

std::vector<std::string> corpusFiles() {
  std::vector<std::string> files;
  if (DIR* dir = opendir(MORVANE_CORPUS_DIR)) {
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.')
        files.push_back(std::string(MORVANE_CORPUS_DIR) + "/" + entry->d_name);
    closedir(dir);
  }
  return files;
}

TEST(FuzzCorpus, EveryInputKeepsTheRecordInBounds) {
  const std::vector<std::string> files = corpusFiles();
  ASSERT_FALSE(files.empty()) << "no corpus in " << MORVANE_CORPUS_DIR;
  for (const std::string& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("",
              parseAndCheckInvariants(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << path;
  }
}

// The check bounds every field; a key Save writes whose field it leaves unchecked is named.
TEST(FuzzCorpus, TheBoundsNameEveryKey) {
  EXPECT_EQ("", namesLacking(referenceKeys(), keysWithBounds())) << "keys without a bound";
}

std::string corpusFile(const char* name) {
  std::ifstream in(std::string(MORVANE_CORPUS_DIR) + "/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The corpus starts the fuzzer from the file Save writes for the defaults, every line of it.
TEST(FuzzCorpus, TheDefaultsFileIsTheCanonicalOne) {
  const std::string defaults = corpusFile("canonical-defaults");
  std::vector<std::string> keysWithTheirLine;
  for (const ReferenceLine& line : referenceLines)
    if (defaults.find(std::string(line.key) + line.defaultDigits + "\r\n") != std::string::npos)
      keysWithTheirLine.push_back(line.key);
  EXPECT_EQ("", namesLacking(referenceKeys(), keysWithTheirLine)) << "keys without their line";
  EXPECT_EQ(canonicalSettingsFile(), defaults);
}

}  // namespace
