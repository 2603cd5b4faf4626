// Reading a printed PDF back with poppler's tools, as the printing tests do.
#pragma once

#include <string>

namespace pdf_reading {

// The standard output of a shell command.
std::string run_command(const std::string& command);
// The pages of the PDF (0 when there is none).
int page_count(const std::string& pdf);
// The text of page n as pdftotext -layout gives it.
std::string page_text(const std::string& pdf, int page);

}  // namespace pdf_reading
