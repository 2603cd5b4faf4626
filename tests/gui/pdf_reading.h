// Reading a printed PDF back with poppler's tools, as the printing tests do.
#pragma once

#include <string>
#include <vector>

namespace pdf_reading {

// The standard output of a shell command.
std::string run_command(const std::string& command);
// The pages of the PDF (0 when there is none).
int page_count(const std::string& pdf);
// The text of page n as pdftotext -layout gives it.
std::string page_text(const std::string& pdf, int page);

// A word of a page and its box, in points from the page's top left corner
// (pdftotext -bbox); the page's width beside it.
struct Word {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<Word> page_words(const std::string& pdf, int page, double* pageWidth = nullptr);

}  // namespace pdf_reading
