// Every relative link in README.md and docs/*.md leads somewhere: to a file of the source tree,
// and where it names a heading (#anchor), to a heading of that Markdown document as GitHub
// makes its anchor. Text moved from one document to another cannot leave a dead link behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t npos = std::string::npos;

// The lines of a text, each without its line end. A fenced code block's lines, its fences
// included, come back empty, so that neither links nor headings are looked for there; a line's
// number is its index + 1 still.
std::vector<std::string> proseLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string openFence;  // the fence of the code block the line is in; "" outside one
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A fence: three or more backticks or tildes, after at most three blanks.
    const size_t start = line.find_first_not_of(' ');
    std::string fence;
    if (start != npos && start <= 3 && (line[start] == '`' || line[start] == '~')) {
      const size_t end = std::min(line.find_first_not_of(line[start], start), line.size());
      if (end - start >= 3) fence = line.substr(start, end - start);
    }
    if (openFence.empty() && !fence.empty()) {
      openFence = fence;
      line.clear();
    } else if (!openFence.empty()) {
      // Closed by a fence of the same mark, at least as long.
      if (!fence.empty() && fence[0] == openFence[0] && fence.size() >= openFence.size())
        openFence.clear();
      line.clear();
    }
    lines.push_back(line);
  }
  return lines;
}

// The line with its code spans left out: a run of backticks up to the next run of as many.
std::string withoutCodeSpans(const std::string& line) {
  std::string out;
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] != '`') {
      out += line[at++];
      continue;
    }
    const size_t runEnd = std::min(line.find_first_not_of('`', at), line.size());
    const size_t width = runEnd - at;
    size_t close = runEnd;
    while ((close = line.find('`', close)) != npos) {
      const size_t closeEnd = std::min(line.find_first_not_of('`', close), line.size());
      if (closeEnd - close == width) break;
      close = closeEnd;
    }
    if (close == npos) {  // no closing run: the backticks are text
      out += line.substr(at, width);
      at = runEnd;
    } else {
      at = close + width;
    }
  }
  return out;
}

// The text of an ATX heading ("## Text", "## Text ##"); false for any other line.
bool headingTextOf(const std::string& line, std::string& text) {
  size_t at = line.find_first_not_of(' ');
  if (at == npos || at > 3 || line[at] != '#') return false;
  const size_t hashesEnd = std::min(line.find_first_not_of('#', at), line.size());
  if (hashesEnd - at > 6 || (hashesEnd < line.size() && line[hashesEnd] != ' ')) return false;
  text = line.substr(hashesEnd);
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  text.erase(text.find_last_not_of(' ') + 1);
  // A closing run of '#', standing alone.
  const size_t closing = text.find_last_not_of('#');
  if (closing == npos)
    text.clear();
  else if (closing + 1 < text.size() && text[closing] == ' ')
    text.erase(text.find_last_not_of(' ', closing) + 1);
  return true;
}

// GitHub's anchor of a heading: lower case, each blank a '-', and of everything else only
// letters, digits, '-' and '_' kept. Bytes beyond ASCII are kept, as GitHub keeps the letters of
// every script.
std::string anchorOf(const std::string& heading) {
  std::string anchor;
  for (const char c : heading) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ')
      anchor += '-';
    else if (std::isalnum(byte) || byte == '-' || byte == '_')
      anchor += static_cast<char>(std::tolower(byte));
    else if (byte >= 0x80)
      anchor += c;
  }
  return anchor;
}

// The anchors of a document's headings; a heading's second and later namesakes get -1, -2, ...
std::set<std::string> anchorsOf(const std::string& document) {
  std::set<std::string> anchors;
  std::map<std::string, int> earlier;
  for (const std::string& line : proseLinesOf(document)) {
    std::string heading;
    if (!headingTextOf(line, heading)) continue;
    const std::string anchor = anchorOf(heading);
    const int namesakes = earlier[anchor]++;
    anchors.insert(namesakes == 0 ? anchor : anchor + "-" + std::to_string(namesakes));
  }
  return anchors;
}

// A target with a scheme (https:, mailto:, ...) leads out of the tree, and is not checked here.
bool hasScheme(const std::string& target) {
  static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
  return std::regex_search(target, scheme);
}

struct Link {
  int line;
  std::string target;
};

// The relative links of a document, in order: links and images, [text](target "title") and
// ![alt](target), and reference definitions, [name]: target. Code holds none.
std::vector<Link> relativeLinksOf(const std::string& document) {
  static const std::regex inlineLink(R"(\[[^\]]*\]\(\s*(?:<([^>]*)>|([^\s)]*)))");
  static const std::regex definition(R"(^ {0,3}\[[^\]]+\]:\s*<?([^\s>]+))");
  std::vector<Link> links;
  const std::vector<std::string> lines = proseLinesOf(document);
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string line = withoutCodeSpans(lines[index]);
    std::vector<std::string> targets;
    for (auto match = std::sregex_iterator(line.begin(), line.end(), inlineLink);
         match != std::sregex_iterator(); ++match)
      targets.push_back((*match)[1].matched ? (*match)[1] : (*match)[2]);
    std::smatch defined;
    if (std::regex_search(line, defined, definition)) targets.push_back(defined[1]);
    for (const std::string& target : targets)
      if (!target.empty() && !hasScheme(target))
        links.push_back({static_cast<int>(index) + 1, target});
  }
  return links;
}

// What the check reads: the files of a tree, by their paths from its top ("docs/x.md").
class Tree {
 public:
  virtual ~Tree() = default;
  virtual bool exists(const std::string& path) const = 0;
  virtual std::string read(const std::string& path) const = 0;
};

// `relative` from the folder `from` ("" for the top; a leading '/' starts at the top), as a path
// from the top without "." or ".."; false when it climbs out of the tree.
bool resolve(const std::string& from, const std::string& relative, std::string& path) {
  std::vector<std::string> parts;
  std::istringstream in(relative[0] == '/' ? relative : from + "/" + relative);
  for (std::string part; std::getline(in, part, '/');) {
    if (part.empty() || part == ".") continue;
    if (part != "..")
      parts.push_back(part);
    else if (parts.empty())
      return false;
    else
      parts.pop_back();
  }
  path.clear();
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return true;
}

bool isMarkdown(const std::string& path) {
  return path.size() > 3 && path.compare(path.size() - 3, 3, ".md") == 0;
}

// Each dead link of the document at `path`: "PATH:LINE: TARGET: what is wrong".
std::vector<std::string> deadLinksOf(const Tree& tree, const std::string& path) {
  std::vector<std::string> dead;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == npos ? "" : path.substr(0, slash);
  for (const Link& link : relativeLinksOf(tree.read(path))) {
    const auto report = [&](const std::string& wrong) {
      dead.push_back(path + ":" + std::to_string(link.line) + ": " + link.target + ": " + wrong);
    };
    const size_t hash = link.target.find('#');
    const std::string file = link.target.substr(0, hash);
    const std::string anchor = hash == npos ? "" : link.target.substr(hash + 1);
    std::string target = path;
    if (!file.empty() && !resolve(folder, file, target)) {
      report("leads out of the source tree");
    } else if (!tree.exists(target)) {
      report("no such file (" + target + ")");
    } else if (!anchor.empty() && !isMarkdown(target)) {
      report("only a Markdown document has headings to link to");
    } else if (!anchor.empty() && anchorsOf(tree.read(target)).count(anchor) == 0) {
      report("no heading of " + target + " has the anchor #" + anchor);
    }
  }
  return dead;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Each anchor as GitHub makes it for its heading.
TEST(MarkdownAnchors, FollowGitHubsRule) {
  const struct {
    const char* heading;
    const char* anchor;
  } cases[] = {
      {"The two commands (Debian 12)", "the-two-commands-debian-12"},
      {"What is proven, and how", "what-is-proven-and-how"},
      {"Without the window: `morvane-config`", "without-the-window-morvane-config"},
      {"Adding a setting, check box or list", "adding-a-setting-check-box-or-list"},
      {"snake_case and kebab-case", "snake_case-and-kebab-case"},
      {"Exit codes & locking", "exit-codes--locking"},
      {"Wine 8.0 / QEMU", "wine-80--qemu"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.anchor, anchorOf(c.heading)) << c.heading;
}

// Which lines are headings and what their anchors are: namesakes numbered, closing hashes and
// code blocks left out.
TEST(MarkdownAnchors, OfADocument) {
  const struct {
    const char* name;
    std::vector<std::string> document;
    std::set<std::string> anchors;
  } cases[] = {
      {"namesakes", {"# Notes", "## Notes", "### Notes"}, {"notes", "notes-1", "notes-2"}},
      {"closing hashes", {"## Release ##", "### C# #"}, {"release", "c"}},
      {"not headings", {"#hashtag", "####### seven", "    # indented code", "text # mid"}, {}},
      {"code blocks",
       {"```sh", "# a comment", "```", "~~~~", "## inside", "```", "~~~~", "## Outside"},
       {"outside"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.anchors, anchorsOf(joined(c.document))) << c.name;
}

// The links found, as "LINE:TARGET": relative ones only, none in code.
TEST(MarkdownLinks, RelativeOnesOutsideCode) {
  const struct {
    const char* name;
    std::vector<std::string> document;
    std::vector<std::string> links;
  } cases[] = {
      {"link and image",
       {"See [the layout](docs/layout.md) and ![it](docs/a.png)."},
       {"1:docs/layout.md", "1:docs/a.png"}},
      {"anchors and titles",
       {"", "[up](#top) [t](x.md \"Title\") [a](<y z.md>)"},
       {"2:#top", "2:x.md", "2:y z.md"}},
      {"schemes", {"[w](https://example.org) [m](mailto:a@b.org) [h](http://x)"}, {}},
      {"definition",
       {"[layout]: docs/layout.md", "[web]: https://example.org"},
       {"1:docs/layout.md"}},
      {"code spans", {"`[a](dead.md)` and ``[b](`dead.md`)`` but [c](live.md)"}, {"1:live.md"}},
      {"an unclosed backtick is text", {"a ` then [c](live.md)"}, {"1:live.md"}},
      {"fenced code",
       {"```", "[a](dead.md)", "```", "~~~", "[b](dead.md)", "~~~", "[c](d.md)"},
       {"7:d.md"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> found;
    for (const Link& link : relativeLinksOf(joined(c.document)))
      found.push_back(std::to_string(link.line) + ":" + link.target);
    EXPECT_EQ(c.links, found) << c.name;
  }
}

// A tree of documents in memory.
class TextTree : public Tree {
 public:
  explicit TextTree(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  bool exists(const std::string& path) const override {
    if (path.empty() || files_.count(path) != 0) return true;
    const auto after = files_.lower_bound(path + "/");  // a folder holding a file
    return after != files_.end() && after->first.rfind(path + "/", 0) == 0;
  }
  std::string read(const std::string& path) const override {
    const auto file = files_.find(path);
    return file != files_.end() ? file->second : "";
  }

 private:
  std::map<std::string, std::string> files_;
};

// Each kind of dead link is named with its document, line and target; a live one is not.
TEST(DeadLinks, AreNamedWithTheirDocumentLineAndWhy) {
  const struct {
    const char* name;
    std::map<std::string, std::string> files;  // README.md is checked
    std::vector<std::string> dead;
  } cases[] = {
      {"live links",
       {{"README.md", "# Top\n[a](docs/b.md) [b](docs/b.md#two-words) [c](#top) [d](docs)\n"},
        {"docs/b.md", "## Two words\n"}},
       {}},
      {"missing file",
       {{"README.md", "text\n[a](docs/c.md)\n"}, {"docs/b.md", ""}},
       {"README.md:2: docs/c.md: no such file (docs/c.md)"}},
      {"missing heading",
       {{"README.md", "[a](docs/b.md#one-word)\n"}, {"docs/b.md", "## Two words\n"}},
       {"README.md:1: docs/b.md#one-word: no heading of docs/b.md has the anchor #one-word"}},
      {"missing heading here",
       {{"README.md", "# Top\n[a](#bottom)\n"}},
       {"README.md:2: #bottom: no heading of README.md has the anchor #bottom"}},
      {"namesake past the last",
       {{"README.md", "# Same\n# Same\n[a](#same-1) [b](#same-2)\n"}},
       {"README.md:3: #same-2: no heading of README.md has the anchor #same-2"}},
      {"anchor into plain text",
       {{"README.md", "[a](docs/b.txt#keys)\n"}, {"docs/b.txt", "Keys\n"}},
       {"README.md:1: docs/b.txt#keys: only a Markdown document has headings to link to"}},
      {"out of the tree",
       {{"README.md", "[a](../elsewhere/README.md)\n"}},
       {"README.md:1: ../elsewhere/README.md: leads out of the source tree"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.dead, deadLinksOf(TextTree(c.files), "README.md")) << c.name;
}

// A link is read from its document's folder, and a leading '/' from the top of the tree.
TEST(DeadLinks, LeadFromTheirDocumentsFolder) {
  const TextTree tree({
      {"README.md", "# Top\n"},
      {"docs/a.md", "[a](../README.md#top) [b](b.md) [c](/docs/b.md) [d](README.md)\n"},
      {"docs/b.md", ""},
  });
  EXPECT_EQ(std::vector<std::string>{"docs/a.md:1: README.md: no such file (docs/README.md)"},
            deadLinksOf(tree, "docs/a.md"));
}

// The source tree as it is.
class SourceTree : public Tree {
 public:
  bool exists(const std::string& path) const override {
    struct stat status {};
    return stat(full(path).c_str(), &status) == 0;
  }
  std::string read(const std::string& path) const override {
    std::ifstream in(full(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  static std::string full(const std::string& path) { return MORVANE_SOURCE_DIR "/" + path; }
};

// The contributors' documents, docs/*.md, sorted.
std::vector<std::string> contributorsDocuments() {
  std::vector<std::string> documents;
  if (DIR* dir = opendir(MORVANE_SOURCE_DIR "/docs")) {
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.' && isMarkdown(entry->d_name))
        documents.push_back(std::string("docs/") + entry->d_name);
    closedir(dir);
  }
  std::sort(documents.begin(), documents.end());
  return documents;
}

TEST(DocLinks, EveryRelativeLinkOfTheDocumentsLeadsSomewhere) {
  const SourceTree tree;
  std::vector<std::string> documents = contributorsDocuments();
  ASSERT_FALSE(documents.empty()) << "no docs/*.md under " << MORVANE_SOURCE_DIR;
  documents.insert(documents.begin(), "README.md");
  for (const std::string& document : documents) {
    for (const std::string& dead : deadLinksOf(tree, document)) ADD_FAILURE() << dead;
  }
}

// README.md's list leads to every contributors' document, so that each can be found.
TEST(DocLinks, ReadmeLeadsToEveryContributorsDocument) {
  const SourceTree tree;
  std::set<std::string> linked;
  for (const Link& link : relativeLinksOf(tree.read("README.md"))) {
    std::string path;
    if (resolve("", link.target.substr(0, link.target.find('#')), path)) linked.insert(path);
  }
  for (const std::string& document : contributorsDocuments())
    EXPECT_EQ(1u, linked.count(document)) << "README.md does not link to " << document;
}

}  // namespace
