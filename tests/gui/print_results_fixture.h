// The setting of the tests that print results: the loans example read and
// calculated (the results fixture), printing installed with its PDF output
// in the test's folder, the print dialog answered, and the PDF read back
// with poppler's tools. With VARNOK_TEST_PICTURES set, pages are kept there
// as PNGs for a person to look at.
#pragma once

#include <string>

#include "results_fixture.h"

class PrintResultsTest : public ResultsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The loans example in slot 0, calculated; numbers without decimals or
  // thousands groups.
  void calculate_loans_example();
  std::string pdfPath() const { return store->path("out.pdf"); }
  int pdf_pages() const;
  std::string pdf_text(int page) const;
  // Keeps page n of the PDF as NAME.png in $VARNOK_TEST_PICTURES; true when
  // the picture was made (or nobody asked for it).
  bool keep_page_picture(int page, const std::string& name) const;
  static std::string run_command(const std::string& command);
};
