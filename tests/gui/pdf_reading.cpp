/*
 * Reads a PDF by running poppler's command-line tools through the shell and parsing what they
 * print. The page functions all go through run_command, which returns whatever output it got, so a
 * tool that fails without output gives 0 pages, empty text or no words.
 */
#include "pdf_reading.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

namespace pdf_reading {

std::string run_command(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

int page_count(const std::string& pdf) {
  std::string info = run_command("pdfinfo '" + pdf + "' 2>/dev/null");
  // The 6 skips the length of "Pages:"; atoi then passes over the blanks before the number.
  std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

std::string page_text(const std::string& pdf, int page) {
  std::string n = std::to_string(page);
  return run_command("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
}

std::vector<Word> page_words(const std::string& pdf, int page, double* pageWidth) {
  const std::string n = std::to_string(page);
  const std::string html = run_command("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
  if (pageWidth) {
    std::smatch m;
    *pageWidth = std::regex_search(html, m, std::regex(R"re(<page width="([0-9.]+)")re")) ? std::stod(m[1]) : 0.0;
  }
  std::vector<Word> words;
  // Groups 1 to 4 are the box and group 5 the text, which comes first in Word.
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}

}  // namespace pdf_reading
