// Private-profile (INI) files as Windows keeps them: sections and keys
// matched without regard to letter case; the file stays plain text that a
// person can edit. Writing rewrites the file safely (temporary file, rename).
//
// Reading: blanks around keys and values are ignored, a value enclosed in
// one pair of double or single quotes loses them, a line starting with ';'
// is a comment, and the first of two equal sections or keys wins. A missing
// file, section or key gives the caller's fallback; a key written with an
// empty value gives the empty text.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::string read_profile_string(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& fallback);
// The leading decimal number of the value (sign allowed), 0 when the value
// does not start with one; fallback when the key is missing.
int read_profile_int(const std::string& file, const std::string& section, const std::string& key, int fallback);
// Creates the file, the section and the key as needed; keeps every other
// line (comments, blank lines, order) as it was. 1 when written; 0 when the
// file could not be written or the names or the value would break the file
// (a line break anywhere, '=' in the key, ']' in the section).
int write_profile_string(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& value);
// Several keys of one section written in one go: the file comes out as
// writing them one after the other would leave it, but is replaced once.
// 0 (nothing written) when one of them could not be written.
int write_profile_strings(const std::string& file, const std::string& section,
                          const std::vector<std::pair<std::string, std::string>>& keysAndValues);
// Removes a key; removing a missing key is done (1).
int delete_profile_key(const std::string& file, const std::string& section, const std::string& key);
