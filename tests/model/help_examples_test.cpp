// The figures the help pages give as examples are the samples' own: every
// number of a page's "**Example**" paragraph that has a thousands
// separator or decimals is a cell of the tables that varnok-tables prints
// for the samples the paragraph names, rounded as the page writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/tables_tool.h"

namespace fs = std::filesystem;

namespace {

struct Example {
  std::string page;
  std::string text;
};

// The "**Example**" paragraphs of the help pages: from the marker to the
// next blank line.
std::vector<Example> examples_of_pages() {
  std::vector<Example> found;
  for (const auto& entry : fs::directory_iterator(std::string(VARNOK_SOURCE_DIR) + "/resources/help")) {
    if (entry.path().extension() != ".md") continue;
    std::ifstream in(entry.path());
    std::string line, paragraph;
    bool inside = false;
    while (std::getline(in, line)) {
      if (line.rfind("**Example**", 0) == 0) inside = true;
      if (inside && line.empty()) {
        found.push_back({entry.path().filename().string(), paragraph});
        paragraph.clear();
        inside = false;
      }
      if (inside) paragraph += line + " ";
    }
    if (inside) found.push_back({entry.path().filename().string(), paragraph});
  }
  return found;
}

// Every cell of every table of the sample's printout.
std::vector<double> cells_of_sample(const std::string& sample) {
  int status = -1;
  const std::string out =
      tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/examples/" + sample, "1-999", &status);
  EXPECT_EQ(status, 0) << sample << ": " << out.substr(0, 500);
  std::vector<double> cells;
  for (const auto& [number, table] : tables_tool::read_printout(out))
    for (const auto& [name, row] : table.rows) cells.insert(cells.end(), row.cells.begin(), row.cells.end());
  return cells;
}

}  // namespace

TEST(HelpExamples, EveryExampleFigureIsACellOfTheSampleTheExampleNames) {
  const std::vector<Example> examples = examples_of_pages();
  ASSERT_GE(examples.size(), 5u);
  std::map<std::string, std::vector<double>> samples;
  const std::regex sampleName(R"(([a-z_]+\.Q30))");
  // 2,439,039 and 17.46 and 0.434, not years or day counts.
  const std::regex figure(R"((\d{1,3}(?:,\d{3})+(?:\.\d+)?|\d+\.\d+))");
  for (const Example& example : examples) {
    SCOPED_TRACE(example.page + ": " + example.text);
    std::vector<std::string> named;
    for (std::sregex_iterator s(example.text.begin(), example.text.end(), sampleName), end; s != end; ++s) {
      named.push_back((*s)[1]);
      if (!samples.count((*s)[1])) samples[(*s)[1]] = cells_of_sample((*s)[1]);
    }
    ASSERT_FALSE(named.empty()) << "an example names the sample it comes from";
    for (std::sregex_iterator f(example.text.begin(), example.text.end(), figure), end; f != end; ++f) {
      std::string text = (*f)[1];
      const std::size_t point = text.find('.');
      const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
      text.erase(std::remove(text.begin(), text.end(), ','), text.end());
      const double value = std::stod(text);
      const double scale = std::pow(10.0, decimals);
      bool found = false;
      for (const std::string& sample : named)
        for (double cell : samples[sample])
          if (std::fabs(std::round(std::fabs(cell) * scale) / scale - value) < 0.5 / scale) found = true;
      EXPECT_TRUE(found) << (*f)[1] << " is in no table of the samples the example names";
    }
  }
}
