// Texts in fixed-width fields of packed records.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

// Copies at most maxChars characters of text and a terminator into field;
// the bytes after the terminator are left as they are (constructors leave
// them 1). maxChars must be below the field's width.
inline void set_field_text(char* field, std::size_t maxChars, const char* text) {
  std::size_t n = text ? std::strlen(text) : 0;
  if (n > maxChars) n = maxChars;
  if (n) std::memcpy(field, text, n);
  field[n] = '\0';
}

// The text of a field of width bytes, also when the field holds no
// terminator (a damaged file): at most width - 1 characters.
inline std::string field_text(const char* field, std::size_t width) {
  std::size_t n = 0;
  while (n + 1 < width && field[n] != '\0') ++n;
  return std::string(field, n);
}

// Makes sure a field read from a file ends with a terminator: the last byte
// becomes 0 when no earlier byte is.
inline void terminate_field(char* field, std::size_t width) {
  if (width == 0) return;
  if (std::memchr(field, '\0', width) == nullptr) field[width - 1] = '\0';
}
