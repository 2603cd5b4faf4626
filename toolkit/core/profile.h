// Private-profile (INI) files as Windows keeps them: sections and keys
// matched without regard to letter case; the file stays plain text that a
// person can edit. Writing rewrites the file safely (temporary file, rename).
#pragma once

#include <string>

std::string read_profile_string(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& fallback);
int read_profile_int(const std::string& file, const std::string& section,
                     const std::string& key, int fallback);
// Creates the file, the section and the key as needed. 1 when written.
int write_profile_string(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& value);
