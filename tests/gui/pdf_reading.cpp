#include "pdf_reading.h"

#include <cstdio>
#include <cstdlib>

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
  std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

std::string page_text(const std::string& pdf, int page) {
  std::string n = std::to_string(page);
  return run_command("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
}

}  // namespace pdf_reading
