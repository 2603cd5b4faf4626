// The line syntax shared by the generator's own sources (templates, graph
// definitions, character tables): one statement per line, words and numbers
// separated by blanks, texts in double quotes (UTF-8, with \" and \\), and
// '#' starting a comment outside a text.
#pragma once

#include <string>
#include <vector>

struct SourceToken {
  bool isText = false;
  std::string value;
};

struct SourceLine {
  int number = 0;  // 1-based line number
  std::vector<SourceToken> tokens;
};

struct SourceFile {
  std::string path;
  std::vector<SourceLine> lines;  // non-empty lines only

  // Reads and splits a file; false with a message on standard error.
  bool load(const std::string& filePath);
  // Prints "path:line: message" to standard error and returns false.
  bool fail(const SourceLine& line, const std::string& message) const;
};

// Parses a whole decimal or 0x-hexadecimal integer; false when it is none.
bool parse_integer(const std::string& word, long* value);
// Converts a UTF-8 text of a source to code page 1252; false when a
// character has no place in it.
bool text_to_cp1252(const std::string& utf8, std::string* out);
// Writes a file unless it already holds exactly these bytes; false with a
// message on standard error.
bool write_generated_file(const std::string& path, const std::string& bytes);
