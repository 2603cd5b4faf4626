// Label texts in the writing direction and the character table of a
// language: the interface language, or with the output flag the output
// language (the language of printed texts).
#pragma once

#include <string>

// The output language's direction (1 for languages 24 and 34) and its
// 256-byte upper-case table. Left to right and no table (all bytes 0) until
// an output language is loaded.
extern int reportRtl;
extern unsigned char outputUpperTable[256];

// Upper-cases a text in place: the toolkit's upper-casing, then every byte b
// becomes byte b of the language's upper-case table (a table entry of 0
// leaves the byte). Texts of languages 24, 25, 26, 29 and 34 stay as they are.
void upper_case_text(char* text, int outputFlag);
void upper_case_text(std::string& text, int outputFlag);

// Left to right: addFlag appends a ':' unless the text ends with one;
// without it a final ':' is removed. Right to left (a non-empty text): every
// ':' is removed and addFlag puts one in front.
void set_label_colon(std::string& text, int addFlag, int outputFlag);
