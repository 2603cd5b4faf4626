// The program's ANSI code page, one setting for the whole program as on
// Windows (default 1252), and conversion to and from UTF-8 through iconv.
#pragma once

#include <string>

int ansi_code_page();
void set_ansi_code_page(int codePage);
// The iconv name of a Windows code page ("CP1252", "CP1256", ...).
std::string code_page_charset(int codePage);

// UTF-8 to the ANSI code page; characters the code page lacks become '?'.
std::string utf8_to_ansi(const std::string& utf8);
std::string ansi_to_utf8(const std::string& ansi);
