// The recent-file list: keys "File0" (most recent) to "File4" of section
// "VARNOK IX Files" of the settings file.
#include <cstring>
#include <string>
#include <utility>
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

// A path as the settings file holds it. Reading drops blanks around a value
// and one pair of quotes: a path that begins or ends with either is
// quoted, so that it reads back as it was.
std::string stored_value(std::string value) {
  if (value.size() > maxPathLength) value.resize(maxPathLength);
  if (!value.empty() && (is_blank_or_quote(value.front()) || is_blank_or_quote(value.back()))) {
    value = '"' + value + '"';
  }
  return value;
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
  write_profile_string(settings_file_path(), recentSection, key_of(n), stored_value(path ? path : ""));
}

void add_recent_file(const char* path) {
  if (!path || !*path) return;
  std::string added = path;
  if (added.size() > maxPathLength) added.resize(maxPathLength);
  // A line of the settings file cannot hold a line break: such a path is
  // not listed (writing it would fail and shift the others into doubles).
  if (added.find_first_of("\r\n") != std::string::npos) return;
  std::vector<std::string> old;
  std::vector<std::string> kept;
  for (int n = 0; n < recentFileCount; ++n) {
    old.push_back(read_recent_file(n));
    if (!old.back().empty() && !same_path(old.back(), added)) kept.push_back(old.back());
  }
  // The path first, then the others in their old order; the oldest drops out.
  std::vector<std::pair<std::string, std::string>> list;
  for (int n = 0; n < recentFileCount; ++n) {
    const std::size_t from = static_cast<std::size_t>(n - 1);
    list.emplace_back(key_of(n), n == 0 ? added : from < kept.size() ? kept[from] : std::string());
  }
  // Opening the most recent file again changes nothing; otherwise the list
  // is written in one replacement of the settings file, not one per entry.
  bool same = true;
  for (std::size_t n = 0; n < list.size(); ++n) same = same && old[n] == list[n].second;
  if (same) return;
  for (auto& entry : list) entry.second = stored_value(entry.second);
  write_profile_strings(settings_file_path(), recentSection, list);
}
