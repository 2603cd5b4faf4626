// The program's ANSI code page, one setting for the whole program as on
// Windows (default 1252), and conversion to and from UTF-8 through iconv.
#pragma once

#include <string>

int ansi_code_page();
// Makes codePage the program's ANSI code page. Returns 1 when iconv knows
// the code page; otherwise returns 0 and keeps the current one.
int set_ansi_code_page(int codePage);
// The iconv name of a Windows code page ("CP1252", "CP1256", ...).
std::string code_page_charset(int codePage);

// UTF-8 to the ANSI code page; characters the code page lacks, and bytes
// that are not UTF-8, become '?'.
std::string utf8_to_ansi(const std::string& utf8);
// The ANSI code page to UTF-8; bytes the code page leaves undefined
// become '?'.
std::string ansi_to_utf8(const std::string& ansi);

// Converts between two iconv character sets with the same rule: what
// cannot be converted becomes '?'. False when iconv knows either set not.
bool convert_charset(const std::string& from, const std::string& to, const std::string& text, std::string* out);
