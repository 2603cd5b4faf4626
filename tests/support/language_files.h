// Fake language files for tests: a private server folder with the language
// files "V3_D<n>.DAT" of chosen languages, each holding texts 518 and 520
// and one entry naming the language, and a character table "UPPER.DAT".
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/folders.h"
#include "support/temp_folder.h"

// The text of entry 990 of language n's list.
inline std::string language_marker(int n) { return "language " + std::to_string(n); }

inline void write_language_file(const TempFolder& folder, int n) {
  const std::string source = "module V3_DIAL" + std::to_string(n) + "\nstrings Dialog {\n  518 \"Currency " +
                             std::to_string(n) + "\"\n  520 \"C" + std::to_string(n) + "\"\n  990 \"" +
                             language_marker(n) + "\"\n}\n";
  folder.writeFile("server/V3_D" + std::to_string(n) + ".DAT", source);
}

// Byte i of language n's record is (i + n) modulo 256, so that every record
// differs from the identity table and from every other record.
inline std::string upper_case_file(int records) {
  std::string bytes;
  for (int n = 1; n <= records; ++n)
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>((i + n) & 0xff));
  return bytes;
}

// Points the program at a private server folder of the temporary folder
// (its environment exported, the folder record read) holding a character
// table of 40 languages. Call it inside ASSERT_NO_FATAL_FAILURE.
inline void set_up_language_folder(TempFolder& folder) {
  folder.usePrivateServerFolder();
  folder.exportEnvironment();
  std::string error;
  ASSERT_EQ(load_folder_record(&error), 0) << error;
  folder.writeFile("server/UPPER.DAT", upper_case_file(40));
}

// A fatal error in a test: the hook throws instead of ending the program.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
inline void throw_fatal(const char* text) { throw FatalError(text); }
