/*
 * Reads and edits INI files by turning the whole file into a list of lines that keep their
 * original text beside the parsed name and value. Lookups find the first matching section header,
 * then the first matching key before the next header. Changes alter or insert single lines, and
 * the file is then written out again from the line texts. Nothing is kept between calls: each one
 * reads the file anew, so edits made by hand in between are seen.
 */
#include "toolkit/core/profile.h"

#include "toolkit/core/core.h"

#include <climits>
#include <vector>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Strips blanks and tabs only; a text made of nothing else comes out empty.
std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && is_blank(s[a])) ++a;
  while (b > a && is_blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Only the letters A to Z are folded, so bytes outside ASCII must match exactly, whatever the
// locale.
bool same_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// One line of the file as it stands, with what it means.
struct ProfileLine {
  // Other covers blank lines, comments and lines without '='; they are carried along and written
  // back.
  enum Kind { Other, Section, Key } kind = Other;
  std::string text;   // without the line end
  std::string name;   // section or key name, trimmed
  std::string value;  // value of a key line, trimmed, quotes kept
};

struct ProfileFile {
  std::vector<ProfileLine> lines;
  // One line ending in CR LF is enough to have the whole file saved with CR LF.
  bool crlf = false;
};

ProfileFile parse_profile(const std::string& contents) {
  ProfileFile file;
  std::size_t start = 0;
  // A byte-order mark from an editor is not part of the first line.
  if (contents.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    // The last line may lack its line end. A final line end does not produce an extra empty line,
    // because start then equals the size.
    if (end == std::string::npos) end = contents.size();
    ProfileLine line;
    line.text = contents.substr(start, end - start);
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      file.crlf = true;
    }
    std::string t = trim(line.text);
    if (!t.empty() && t[0] == '[') {
      std::size_t close = t.find(']');
      line.kind = ProfileLine::Section;
      // Text after ']' is ignored, and without a ']' the rest of the line is the name: "[ Main ]
      // x" gives "Main".
      line.name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (!t.empty() && t[0] != ';') {
      // The first '=' divides the line, so "a=b=c" is the key "a" with the value "b=c".
      std::size_t eq = t.find('=');
      if (eq != std::string::npos) {
        line.kind = ProfileLine::Key;
        line.name = trim(t.substr(0, eq));
        line.value = trim(t.substr(eq + 1));
      }
    }
    file.lines.push_back(std::move(line));
    start = end + 1;
  }
  return file;
}

// Index of the first line of the section's header, or -1.
long find_section(const ProfileFile& file, const std::string& section) {
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    if (file.lines[i].kind == ProfileLine::Section && same_name(file.lines[i].name, section)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

// Index of the key's line inside the section that starts at header, or -1.
long find_key(const ProfileFile& file, long header, const std::string& key) {
  // The search ends at the next header, so keys under a second section of the same name are not
  // reached.
  for (std::size_t i = static_cast<std::size_t>(header) + 1; i < file.lines.size(); ++i) {
    const ProfileLine& line = file.lines[i];
    if (line.kind == ProfileLine::Section) break;
    if (line.kind == ProfileLine::Key && same_name(line.name, key)) return static_cast<long>(i);
  }
  return -1;
}

bool find_value(const std::string& path, const std::string& section, const std::string& key, std::string* value) {
  std::string contents;
  // A file that cannot be read looks like a missing key, and the callers answer with their
  // fallback.
  if (!read_whole_file(path, &contents)) return false;
  ProfileFile file = parse_profile(contents);
  long header = find_section(file, section);
  if (header < 0) return false;
  long at = find_key(file, header, trim(key));
  if (at < 0) return false;
  std::string v = file.lines[static_cast<std::size_t>(at)].value;
  // The size check keeps a value that is a single quote character as it is. One pair at most is
  // removed, and both ends must be the same kind of quote.
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
  *value = v;
  return true;
}

// Only the text of each line is written; name and value serve lookups alone. Every line gets a
// line end, including a last one that had none.
int save_profile(const std::string& path, const ProfileFile& file) {
  const char* eol = file.crlf ? "\r\n" : "\n";
  std::string out;
  for (const ProfileLine& line : file.lines) {
    out += line.text;
    out += eol;
  }
  return write_file_atomically(path, out.data(), out.size());
}

bool has_line_break(const std::string& s) {
  return s.find('\n') != std::string::npos || s.find('\r') != std::string::npos;
}

}  // namespace

std::string read_profile_string(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& fallback) {
  std::string value;
  return find_value(file, trim(section), key, &value) ? value : fallback;
}

// Digits are read up to the first other character: "12abc" gives 12, "abc" gives 0. Values beyond
// the range of int are held at its limits.
int read_profile_int(const std::string& file, const std::string& section, const std::string& key, int fallback) {
  std::string value;
  if (!find_value(file, trim(section), key, &value)) return fallback;
  std::size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  long long number = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    number = number * 10 + (value[i] - '0');
    // Capping at each digit keeps the sum from overflowing however long the number is. The cap is
    // one above INT_MAX so that a negated value can still reach INT_MIN; a positive one is lowered
    // to INT_MAX further down.
    if (number > static_cast<long long>(INT_MAX) + 1) number = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) number = -number;
  if (number > INT_MAX) number = INT_MAX;
  return static_cast<int>(number);
}

namespace {

// Whether a key and its value can go into a section's lines as they are.
bool writable(const std::string& section, const std::string& key, const std::string& value) {
  // The names are tested trimmed, since that is the form stored. A key starting with '[' or ';'
  // would be read back as a header or a comment.
  const std::string sectionName = trim(section);
  const std::string keyName = trim(key);
  return !(sectionName.empty() || keyName.empty() || has_line_break(section) || has_line_break(key) ||
           has_line_break(value) || sectionName.find(']') != std::string::npos ||
           keyName.find('=') != std::string::npos || keyName[0] == '[' || keyName[0] == ';');
}

// Sets the key in the file's lines, making the section and the key as needed.
void set_key(ProfileFile& file, const std::string& sectionName, const std::string& keyName, const std::string& value) {
  long header = find_section(file, sectionName);
  if (header < 0) {
    // A blank line sets the new section apart, unless the file is empty or already ends in one.
    if (!file.lines.empty() && !trim(file.lines.back().text).empty()) file.lines.push_back({});
    ProfileLine head;
    head.kind = ProfileLine::Section;
    head.text = "[" + sectionName + "]";
    head.name = sectionName;
    file.lines.push_back(head);
    header = static_cast<long>(file.lines.size()) - 1;
  }
  long at = find_key(file, header, keyName);
  if (at >= 0) {
    ProfileLine& line = file.lines[static_cast<std::size_t>(at)];
    // The text alone is replaced, since saving uses nothing else; find_key needs just the name, so
    // a later key of the same batch is still found correctly.
    line.text = line.name + "=" + value;  // the key keeps the spelling it has in the file
  } else {
    // After the section's last non-blank line, so blank lines that separate
    // it from the next section stay where they are.
    std::size_t insert = static_cast<std::size_t>(header) + 1;
    // With a header at 0, a key at 1, a blank line at 2 and the next header at 3, the new key goes
    // in at 2. Comments count as non-blank, so it lands below them.
    for (std::size_t i = insert; i < file.lines.size() && file.lines[i].kind != ProfileLine::Section; ++i) {
      if (!trim(file.lines[i].text).empty()) insert = i + 1;
    }
    ProfileLine line;
    line.kind = ProfileLine::Key;
    line.name = keyName;
    line.text = keyName + "=" + value;
    file.lines.insert(file.lines.begin() + static_cast<long>(insert), line);
  }
}

}  // namespace

int write_profile_strings(const std::string& path, const std::string& section,
                          const std::vector<std::pair<std::string, std::string>>& keysAndValues) {
  // Every pair is checked before the file is touched, so one bad pair leaves it unchanged.
  for (const auto& [key, value] : keysAndValues) {
    if (!writable(section, key, value)) return 0;
  }
  std::string contents;
  ProfileFile file;
  if (read_whole_file(path, &contents)) {
    file = parse_profile(contents);
  } else if (Core_FileExists(path.c_str())) {
    return 0;  // there but unreadable: never replace what we cannot read
  }
  // Pairs are applied in order to the same lines, so a key given twice ends with its last value.
  for (const auto& [key, value] : keysAndValues) set_key(file, trim(section), trim(key), value);
  return save_profile(path, file);
}

int write_profile_string(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& value) {
  return write_profile_strings(path, section, {{key, value}});
}

int delete_profile_key(const std::string& path, const std::string& section, const std::string& key) {
  std::string contents;
  // With no file there is no key to remove, which counts as done; a file that exists but cannot be
  // read is a failure.
  if (!read_whole_file(path, &contents)) return Core_FileExists(path.c_str()) ? 0 : 1;
  ProfileFile file = parse_profile(contents);
  long header = find_section(file, trim(section));
  // A missing section or key returns without saving, so the file is not rewritten for nothing.
  if (header < 0) return 1;
  long at = find_key(file, header, trim(key));
  if (at < 0) return 1;
  // The line removed is the one the reading functions would have used.
  file.lines.erase(file.lines.begin() + at);
  return save_profile(path, file);
}
