/*
 * Turns source text into tokens and writes generated bytes to disk. SourceFile::load cuts a file
 * at its newlines and passes each piece to split_line; the first malformed line ends the load.
 * parse_integer and text_to_cp1252 convert single values and leave their output untouched on
 * failure, while write_generated_file replaces a file only when its bytes differ.
 */
#include "tools/resgen/source_lines.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "toolkit/core/codepage.h"
#include "toolkit/core/core.h"

namespace {

bool split_line(const std::string& text, std::vector<SourceToken>* tokens, std::string* error) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      SourceToken token;
      token.isText = true;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char d = text[i++];
        // A backslash takes the next character literally, except that \n becomes a newline; this
        // keeps \" from closing the text.
        if (d == '\\' && i < text.size()) {
          char e = text[i++];
          token.value += e == 'n' ? '\n' : e;
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          token.value += d;
        }
      }
      if (!closed) {
        *error = "a text is not closed with a double quote";
        return false;
      }
      tokens->push_back(std::move(token));
    } else {
      SourceToken token;
      // A quote or '#' also ends a word, so ab"c"#d gives the word ab and the text c.
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '"' &&
             text[i] != '#') {
        token.value += text[i++];
      }
      tokens->push_back(std::move(token));
    }
  }
  return true;
}

}  // namespace

bool SourceFile::load(const std::string& filePath) {
  path = filePath;
  lines.clear();
  std::string contents;
  if (!read_whole_file(filePath, &contents)) {
    std::cerr << filePath << ": cannot be read\n";
    return false;
  }
  int number = 0;
  std::size_t start = 0;
  // When no newline is left, end is the size and start moves one past it, which ends the loop; an
  // empty file still makes one pass.
  while (start <= contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    ++number;
    SourceLine line;
    line.number = number;
    std::string error;
    if (!split_line(contents.substr(start, end - start), &line.tokens, &error)) {
      std::cerr << filePath << ":" << number << ": " << error << "\n";
      return false;
    }
    if (!line.tokens.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

bool SourceFile::fail(const SourceLine& line, const std::string& message) const {
  std::cerr << path << ":" << line.number << ": " << message << "\n";
  return false;
}

bool parse_integer(const std::string& word, long* value) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  // Leading zeros do not mean octal: 010 is 10, while 0x1F is 31.
  const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  long v = std::strtol(word.c_str(), &end, hex ? 16 : 10);
  // The whole word must be used up, so 12a is refused; errno catches values outside the range of
  // long.
  if (errno != 0 || end == word.c_str() || *end != '\0') return false;
  *value = v;
  return true;
}

bool text_to_cp1252(const std::string& utf8, std::string* out) {
  std::string converted;
  if (!convert_charset("UTF-8", "CP1252", utf8, &converted)) return false;
  // The converter writes '?' for what it cannot convert; a '?' that was not
  // in the source means a lost character.
  std::size_t sourceMarks = 0, convertedMarks = 0;
  // Counting bytes is exact here, because the byte of '?' never occurs inside a multi-byte UTF-8
  // character.
  for (char c : utf8) sourceMarks += c == '?';
  for (char c : converted) convertedMarks += c == '?';
  if (sourceMarks != convertedMarks) return false;
  *out = std::move(converted);
  return true;
}

bool write_generated_file(const std::string& path, const std::string& bytes) {
  std::string old;
  // An unreadable or absent file falls through to the write; identical bytes leave the file and
  // its modification time alone.
  if (read_whole_file(path, &old) && old == bytes) return true;
  if (!write_file_atomically(path, bytes.data(), bytes.size())) {
    std::cerr << path << ": cannot be written\n";
    return false;
  }
  return true;
}
