// The recent-file list: keys "File0" (most recent) to "File4" of section
// "VARNOK IX Files" of the settings file.
#include <cstring>
#include <string>
#include <vector>

#include "framework/menus.h"
#include "model/folders.h"
#include "toolkit/core/core.h"
#include "toolkit/core/profile.h"

namespace {

const char* const recentSection = "VARNOK IX Files";
constexpr std::size_t maxPathLength = 1023;

std::string key_of(int n) { return "File" + std::to_string(n); }

bool is_blank_or_quote(char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; }

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Letter case ignored: ASCII letters always, other letters as the
// language's character table has them.
bool same_path(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  std::string x = a, y = b;
  Core_StrUpper(x.data());
  Core_StrUpper(y.data());
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (ascii_upper(x[i]) != ascii_upper(y[i])) return false;
  }
  return true;
}

}  // namespace

std::string read_recent_file(int n) {
  if (n < 0 || n >= recentFileCount) return std::string();
  std::string value = read_profile_string(settings_file_path(), recentSection, key_of(n), "");
  if (value.size() > maxPathLength) value.resize(maxPathLength);
  return value;
}

int read_recent_file(int n, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::string value = read_recent_file(n);
  std::size_t length = std::min(value.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

void write_recent_file(int n, const char* path) {
  if (n < 0 || n >= recentFileCount) return;
  std::string value = path ? path : "";
  if (value.size() > maxPathLength) value.resize(maxPathLength);
  // Reading drops blanks around a value and one pair of quotes: a path that
  // begins or ends with either is quoted, so that it reads back as it was.
  if (!value.empty() && (is_blank_or_quote(value.front()) || is_blank_or_quote(value.back()))) {
    value = '"' + value + '"';
  }
  write_profile_string(settings_file_path(), recentSection, key_of(n), value);
}

void add_recent_file(const char* path) {
  if (!path || !*path) return;
  std::string added = path;
  if (added.size() > maxPathLength) added.resize(maxPathLength);
  // A line of the settings file cannot hold a line break: such a path is
  // not listed (writing it would fail and shift the others into doubles).
  if (added.find_first_of("\r\n") != std::string::npos) return;
  std::vector<std::string> kept;
  for (int n = 0; n < recentFileCount; ++n) {
    std::string entry = read_recent_file(n);
    if (!entry.empty() && !same_path(entry, added)) kept.push_back(entry);
  }
  // The path first, then the others in their old order; the oldest drops out.
  write_recent_file(0, added.c_str());
  for (int n = 1; n < recentFileCount; ++n) {
    std::size_t from = static_cast<std::size_t>(n - 1);
    write_recent_file(n, from < kept.size() ? kept[from].c_str() : "");
  }
}
