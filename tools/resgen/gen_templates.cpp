// Templates: every folder below resources/templates is a template named by
// the folder. Its "items.txt" (input definitions) and "results.txt" (result
// definitions) become the definition file NAME.N; its texts (the names given
// in those two files, and "texts-N.txt" for language N) become the text index
// NAME.IN and the text file NAME.DN of each language.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "model/tree/template_files.h"
#include "tools/resgen/generator.h"
#include "tools/resgen/source_lines.h"

namespace fs = std::filesystem;

namespace {

// Gathers one template folder in memory. read_items, read_results and read_texts fill it in that
// order, and write_template runs once all of them have succeeded, so an error in a source file
// leaves that template's output files untouched.
struct TemplateSource {
  std::string name;
  // Stays 0 when items.txt has no root line. write_template still makes room for this text number,
  // but the text is required just when a root line names it.
  std::int32_t rootName = 0;
  std::int16_t resultRootShape = 1;
  std::vector<TemplateRecord> items;
  std::vector<ResultDefinitionRecord> results;
  std::set<int> requiredTexts;                      // texts a node shows
  std::map<int, std::map<int, std::string>> texts;  // language -> number -> UTF-8 text
};

// Stores one byte per number and leaves the rest zero: "3.12" in a key of 8 becomes 3, 12 and six
// zeros. Zero marks the end of a path, which is why the numbers start at 1. The word "-" gives an
// all-zero key, the top node of its group. On failure the key may be partly filled.
bool parse_key(const std::string& word, std::uint8_t* key, int length) {
  std::memset(key, 0, static_cast<std::size_t>(length));
  if (word == "-") return true;
  int i = 0;
  std::size_t start = 0;
  // The test includes equality so that a trailing dot is not dropped: for "3." start ends up at
  // the word's size and one more, empty part is handed to parse_integer.
  while (start <= word.size()) {
    std::size_t end = word.find('.', start);
    if (end == std::string::npos) end = word.size();
    long byte;
    // The length test comes first, so one number too many fails before key[i] is written past the
    // end.
    if (i == length || !parse_integer(word.substr(start, end - start), &byte) || byte < 1 || byte > 255) {
      return false;
    }
    key[i++] = static_cast<std::uint8_t>(byte);
    start = end + 1;
  }
  return true;
}

// A path that uses the whole key has no closing zero, so the length bounds the count.
int key_length(const std::uint8_t* key, int length) {
  int n = 0;
  while (n < length && key[n] != 0) ++n;
  return n;
}

// The reverse of parse_key. note_node compares nodes by this text, made from the key bytes and not
// from the word in the source.
std::string key_text(const std::uint8_t* key, int length) {
  std::string text;
  for (int i = 0; i < length && key[i]; ++i) text += (i ? "." : "") + std::to_string(key[i]);
  return text.empty() ? "-" : text;
}

// Several nodes may share a text number, so giving the same text again is accepted; a different
// text under that number fails the file.
bool add_text(TemplateSource& t, const SourceFile& file, const SourceLine& line, int language, long number,
              const std::string& text) {
  // The limit keeps the text count, which is the highest number plus one, within the 16 bits of
  // the header: 65534 gives 65535.
  if (number < 0 || number > 65534) return file.fail(line, "a text number lies outside 0 to 65534");
  auto& texts = t.texts[language];
  auto [at, added] = texts.emplace(static_cast<int>(number), text);
  if (!added && at->second != text) {
    return file.fail(line, "text " + std::to_string(number) + " is already given as \"" + at->second + "\"");
  }
  return true;
}

// The caller must have checked that the line has the tokens asked for. A number in quotes is
// refused, and out may be partly filled on failure.
bool numbers(const SourceFile& file, const SourceLine& line, std::size_t from, std::size_t count, long* out) {
  for (std::size_t i = 0; i < count; ++i) {
    const SourceToken& token = line.tokens[from + i];
    if (token.isText || !parse_integer(token.value, &out[i])) {
      return file.fail(line, "\"" + token.value + "\" is not a number");
    }
  }
  return true;
}

// Notes a node of a tree source by its group (item kind or result group) and
// key path; a node given twice, or before its parent, fails the file.
bool note_node(std::set<std::pair<int, std::string>>& seen, const SourceFile& file, const SourceLine& line,
               const char* what, int group, const std::uint8_t* key, int keyLength) {
  const std::string text = key_text(key, keyLength);
  const std::string node = std::string(what) + " " + std::to_string(group) + " " + text;
  // The group is part of the entry, so the same path may appear once in each group.
  if (!seen.emplace(group, text).second) return file.fail(line, node + " is given twice");
  const int length = key_length(key, keyLength);
  // The parent is the key with its last number cleared: "3.12" needs "3", and "3" needs "-". So a
  // group has to give its "-" node before its others; that node alone has no parent.
  if (length > 0) {
    // Eight bytes hold the longest key in use, that of an item; result keys have six.
    std::uint8_t parent[8] = {};
    std::memcpy(parent, key, static_cast<std::size_t>(keyLength));
    parent[length - 1] = 0;
    if (!seen.count({group, key_text(parent, keyLength)})) {
      return file.fail(line, "the parent of " + node + " must come before it");
    }
  }
  return true;
}

// One statement of a tree source (items.txt, results.txt): its lines have
// a statement word, numbers and words, and may end with the node's text.
struct Statement {
  // The references point into the loop of read_statements, so a Statement must not be kept after
  // the reader returns.
  const SourceFile& file;
  const SourceLine& line;
  const std::string& word;                      // the first word
  bool named;                                   // the line ends with a text
  std::size_t words;                            // the words before that text
  std::set<std::pair<int, std::string>>& seen;  // the nodes of the file so far

  bool fail(const std::string& message) const { return file.fail(line, message); }
  // Meaningful only when named is set; otherwise the last token is a plain word.
  const std::string& text() const { return line.tokens.back().value; }
};

// Reads a tree source statement by statement. read(statement) returns 1 when
// it took the statement, 0 when it failed (having said why) and -1 when it
// does not know the statement, which fails the file with the expected forms.
template <class Read>
bool read_statements(const fs::path& path, const char* expected, Read read) {
  SourceFile file;
  if (!file.load(path.string())) return false;
  std::set<std::pair<int, std::string>> seen;
  for (const SourceLine& line : file.lines) {
    const bool named = line.tokens.back().isText;
    // The closing text is left out of the word count, so a reader tests one count for both forms:
    // item 3 1.2 4 0 1 57 "Load" has eight tokens but seven words.
    const Statement statement{file, line, line.tokens[0].value, named, line.tokens.size() - (named ? 1 : 0), seen};
    const int taken = read(statement);
    if (taken == 0) return false;
    if (taken < 0) return file.fail(line, expected);
  }
  return true;
}

// The key path of a node statement, in a key of keyLength bytes.
bool read_key(const Statement& s, const std::string& word, std::uint8_t* key, int keyLength) {
  if (parse_key(word, key, keyLength)) return true;
  return s.fail("a key path is \"-\" or up to " + std::to_string(keyLength) + " numbers 1..255 joined by '.'");
}

// What every node statement ends with: the node noted (once, after its
// parent), its text required when it shows one, and the text given on the
// line added to language 1.
bool finish_node(TemplateSource& t, const Statement& s, const char* what, int group, const std::uint8_t* key,
                 int keyLength, bool showsText, long textNumber) {
  // Runs first, so a node that is refused adds neither a required text nor a text.
  if (!note_node(s.seen, s.file, s.line, what, group, key, keyLength)) return false;
  if (showsText) t.requiredTexts.insert(static_cast<int>(textNumber));
  // A line without a text is accepted here, since the text may come from another node's line or
  // from texts-1.txt; write_template checks that it did.
  return !s.named || add_text(t, s.file, s.line, 1, textNumber, s.text());
}

int read_item_statement(TemplateSource& t, const Statement& s) {
  const auto& w = s.line.tokens;
  if (s.word == "root" && s.words == 2) {
    long number;
    if (!numbers(s.file, s.line, 1, 1, &number)) return 0;
    t.rootName = static_cast<std::int32_t>(number);
    t.requiredTexts.insert(static_cast<int>(number));
    return !s.named || add_text(t, s.file, s.line, 1, number, s.text()) ? 1 : 0;
  }
  if (s.word != "item" || s.words != 7) return -1;
  long v[6];
  // Word 2 is the key path and no number, so the numbers are read around it: "item 3 1.2 4 0 1 57"
  // gives v = 3, 4, 0, 1, 57.
  if (!numbers(s.file, s.line, 1, 1, &v[0]) || !numbers(s.file, s.line, 3, 4, &v[1])) return 0;
  TemplateRecord r{};
  if (v[0] < 1 || v[0] > 17) return s.fail("an item kind is 1 to 17");
  r.kind = static_cast<std::int16_t>(v[0]);
  if (!read_key(s, w[2].value, r.key, 8)) return 0;
  if (v[1] < 0 || v[1] > 9) return s.fail("a list kind is 0 to 9");
  if (v[2] < 0 || v[2] > 255) return s.fail("a root-type byte is 0 to 255");
  if (v[3] < 0 || v[3] > 1) return s.fail("the structure flag is 0 or 1");
  r.listKind = static_cast<std::int16_t>(v[1]);
  r.rootType = static_cast<std::uint8_t>(v[2]);
  r.structureAllowed = static_cast<std::int16_t>(v[3]);
  r.nameNumber = static_cast<std::int32_t>(v[4]);
  // With list kinds 0 to 2 the name number is stored but no text is required for it.
  if (!finish_node(t, s, "item", r.kind, r.key, 8, r.listKind >= 3, v[4])) return 0;
  // Records keep the order of the source, so parents precede their children in the definition file
  // too.
  t.items.push_back(r);
  return 1;
}

int read_result_statement(TemplateSource& t, const Statement& s) {
  const auto& w = s.line.tokens;
  if (s.word == "root" && s.words == 2 && !s.named) {
    if (w[1].value != "table" && w[1].value != "chart") return s.fail("the root is a table or a chart");
    t.resultRootShape = w[1].value == "table" ? 1 : 0;
    return 1;
  }
  if (s.word != "result" || s.words != 9) return -1;
  long g, v[5];
  // As with items, the key path is skipped: "result 20 1.3 4 0 6 12 50 table" gives g = 20 and v =
  // 4, 0, 6, 12, 50.
  if (!numbers(s.file, s.line, 1, 1, &g) || !numbers(s.file, s.line, 3, 5, v)) return 0;
  ResultDefinitionRecord r{};
  if (g < 20 || g > 27) return s.fail("a result group is 20 to 27");
  r.group = static_cast<std::int16_t>(g);
  if (!read_key(s, w[2].value, r.key, 6)) return 0;
  if (v[0] < 0 || v[0] > 255 || v[1] < 0 || v[1] > 255) return s.fail("a table or graph number is 0 to 255");
  if (v[4] != 0 && (v[4] < 50 || v[4] > 57)) return s.fail("a root code is 0 or 50 to 57");
  const std::string& shape = w[8].value;
  if (shape != "table" && shape != "chart" && shape != "group") return s.fail("a node is a group, a table or a chart");
  // For a chart the YEAR word carries the graph record, which ends up in yearTable, and 0 would
  // name none.
  if (shape == "chart" && v[1] == 0) return s.fail("a chart names its graph record (1 to 255)");
  r.periodTable = static_cast<std::uint8_t>(v[0]);
  r.yearTable = static_cast<std::uint8_t>(v[1]);
  r.titleList = static_cast<std::int16_t>(v[2]);
  r.titleNumber = static_cast<std::int32_t>(v[3]);
  r.rootCode = static_cast<std::uint8_t>(v[4]);
  // A group and a table are stored alike as 1; the separate words matter only in the source.
  r.shape = shape == "chart" ? 0 : 1;
  // With title lists 1, 2 and 5 the title number does not count as a template text that must
  // exist.
  const bool showsText = r.titleList != 1 && r.titleList != 2 && r.titleList != 5;
  if (!finish_node(t, s, "result", r.group, r.key, 6, showsText, v[3])) return 0;
  t.results.push_back(r);
  return 1;
}

bool read_items(TemplateSource& t, const fs::path& path) {
  const bool read =
      read_statements(path, "expected: root NUMBER [\"text\"], or item KIND KEY LIST ROOT STRUCTURE NAME [\"text\"]",
                      [&](const Statement& s) { return read_item_statement(t, s); });
  // A file with just a root line passes each statement check, so it is caught here. The SourceFile
  // is made only to report the path.
  if (read && t.items.empty()) {
    SourceFile file;
    file.path = path.string();
    return file.fail(SourceLine{1, {}}, "a template needs items");
  }
  return read;
}

bool read_results(TemplateSource& t, const fs::path& path) {
  return read_statements(path,
                         "expected: root table|chart, or result GROUP KEY PERIOD YEAR LIST TITLE CODE SHAPE [\"text\"]",
                         [&](const Statement& s) { return read_result_statement(t, s); });
}

// For language 1 this adds to the texts already taken from the node lines, and a number given in
// both places must have the same text.
bool read_texts(TemplateSource& t, const fs::path& path, int language) {
  SourceFile file;
  if (!file.load(path.string())) return false;
  for (const SourceLine& line : file.lines) {
    const auto& w = line.tokens;
    long number;
    if (w.size() != 3 || w[0].value != "text" || w[0].isText || !w[2].isText) {
      return file.fail(line, "expected: text NUMBER \"text\"");
    }
    if (!numbers(file, line, 1, 1, &number) || !add_text(t, file, line, language, number, w[2].value)) return false;
  }
  return true;
}

// Copies the record's memory as it is, padding and byte order included, so the struct's layout is
// the file format. Record must be trivially copyable.
template <class Record>
void append_record(std::string& bytes, const Record& record) {
  bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
}

bool write_template(const TemplateSource& t, const fs::path& server) {
  // One more than the highest text number in use. All languages share this count, so their indexes
  // have equal length: if language 1 ends at 12 and language 3 at 20, both get 21 entries.
  int textCount = t.rootName + 1;
  for (const auto& [language, texts] : t.texts) {
    if (!texts.empty()) textCount = std::max(textCount, texts.rbegin()->first + 1);
  }
  for (int number : t.requiredTexts) textCount = std::max(textCount, number + 1);
  if (textCount > 65535) {
    std::cerr << t.name << ": too many template texts\n";
    return false;
  }

  // Language 1 is the template's own: every name and title a node shows must be there.
  const auto english = t.texts.find(1);
  // Done before the first write. Other languages may lack a text and then get an empty one.
  for (int number : t.requiredTexts) {
    if (english == t.texts.end() || !english->second.count(number) || english->second.at(number).empty()) {
      std::cerr << t.name << ": template text " << number << " is shown by a node but has no English text\n";
      return false;
    }
  }

  std::string definitions;
  TemplateHeaderRecord head{};
  // Counted in records with the header as 0: 5 items take 1 to 5, the blank record is 6, and
  // results start at 7. With 3 results recordCount is 10.
  const std::size_t resultStart = t.items.size() + 2;
  head.recordCount = static_cast<std::uint16_t>(resultStart + t.results.size());
  head.textCount = static_cast<std::uint16_t>(textCount);
  head.resultStart = static_cast<std::uint16_t>(resultStart);
  head.rootNameNumber = t.rootName;
  head.resultRootShape = t.resultRootShape;
  append_record(definitions, head);
  for (const TemplateRecord& r : t.items) append_record(definitions, r);
  append_record(definitions, TemplateRecord{});  // separates the two kinds of definitions
  for (const ResultDefinitionRecord& r : t.results) append_record(definitions, r);
  if (!write_generated_file((server / (t.name + ".N")).string(), definitions)) return false;

  for (const auto& [language, texts] : t.texts) {
    std::string index, file(1, '\0');  // position 0 holds the empty text
    for (int i = 0; i < textCount; ++i) {
      // A missing text keeps position 0 and length 1, which is the single zero byte at the start
      // of the text file.
      TextIndexEntry entry{};
      entry.length = 1;
      auto found = texts.find(i);
      if (found != texts.end() && !found->second.empty()) {
        std::string bytes;
        // A zero byte inside a text would end it early for whoever reads up to the terminator, so
        // it is refused too.
        if (!text_to_cp1252(found->second, &bytes) || bytes.find('\0') != std::string::npos) {
          std::cerr << t.name << ": text " << i << " of language " << language << " does not fit code page 1252\n";
          return false;
        }
        if (bytes.size() + 1 > static_cast<std::size_t>(maxTemplateTextLength)) {
          std::cerr << t.name << ": text " << i << " of language " << language << " is longer than 255 bytes\n";
          return false;
        }
        // Taken before the bytes are appended. The length includes the closing zero: "Load" as the
        // first text gets position 1 and length 5, and the next starts at 6.
        entry.position = static_cast<std::int32_t>(file.size());
        entry.length = static_cast<std::uint16_t>(bytes.size() + 1);
        file += bytes;
        file += '\0';
      }
      append_record(index, entry);
    }
    const std::string suffix = std::to_string(language);
    if (!write_generated_file((server / (t.name + ".I" + suffix)).string(), index) ||
        !write_generated_file((server / (t.name + ".D" + suffix)).string(), file)) {
      return false;
    }
  }
  return true;
}

bool generate_templates(const GeneratorContext& context) {
  const fs::path folder = fs::path(context.resourceFolder) / "templates";
  std::error_code ec;
  std::vector<fs::path> templates;
  // If the folder cannot be opened, ec ends the loop at once and the step succeeds without
  // templates.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) templates.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the run and its messages the same from one
  // machine to the next.
  std::sort(templates.begin(), templates.end());
  for (const fs::path& source : templates) {
    TemplateSource t;
    t.name = source.filename().string();
    if (t.name.empty() || t.name.size() > static_cast<std::size_t>(maxTemplateBaseName)) {
      std::cerr << source.string() << ": a template name has 1 to 15 characters\n";
      return false;
    }
    if (!read_items(t, source / "items.txt") || !read_results(t, source / "results.txt")) return false;
    for (int language = 1; language <= 40; ++language) {
      const fs::path texts = source / ("texts-" + std::to_string(language) + ".txt");
      if (fs::exists(texts, ec) && !read_texts(t, texts, language)) return false;
    }
    // Templates are written one at a time, so a failure in a later one leaves the earlier ones
    // already updated.
    if (!write_template(t, context.serverFolder)) return false;
    std::cout << "template " << t.name << ": " << t.items.size() << " items, " << t.results.size()
              << " result definitions\n";
  }
  return true;
}

// The constructor registers the step during static initialization. Rank 20 puts it after the
// resource modules at 10, and its name puts it after the layout headers of equal rank.
const GeneratorStep step("templates", 20, generate_templates);

}  // namespace
