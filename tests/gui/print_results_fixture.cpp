/*
 * Prepares the application for printing into a PDF file without a person at the dialog, and reads
 * that file back for the tests. SetUp builds on the results fixture and puts the output path and
 * the dialog hook in place; TearDown takes both away before the base class cleans up. The reading
 * methods pass the PDF's path to the pdf_reading helpers.
 */
#include "print_results_fixture.h"

#include "pdf_reading.h"

#include <cstdlib>
#include <filesystem>

#include "model/project_slot.h"
#include "model/settings_record.h"
#include "print/print_fonts.h"
#include "print/print_list.h"
#include "print/printing.h"
#include "toolkit/gui/vgm_print.h"

namespace {

// Accepts the dialog and leaves the request as it came, so the run keeps its own pages and paper.
int answer_dialog(VgmPrintDialogRequest*) { return 1; }

}  // namespace

void PrintResultsTest::SetUp() {
  ResultsTest::SetUp();
  install_printing();
  apply_page_setup(0);
  settings.footWarnings = 0;
  settings.printLogo = 0;
  settings.printEmblem = 0;
  Vgm_SetPrintOutputFile(pdfPath().c_str());
  Vgm_SetPrintDialogHook(answer_dialog);
}

void PrintResultsTest::TearDown() {
  Vgm_SetPrintOutputFile(nullptr);
  Vgm_SetPrintDialogHook(nullptr);
  for (int n = 0; n < slotCount; ++n) free_print_list(n);
  ResultsTest::TearDown();
}

void PrintResultsTest::calculate_loans_example() {
  settings.numberDecimals = 0;
  settings.groupThousands = 0;
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  calculate(0);
  ASSERT_EQ(slots[0].resultsValid, 1);
}

std::string PrintResultsTest::run_command(const std::string& command) { return pdf_reading::run_command(command); }

int PrintResultsTest::pdf_pages() const { return pdf_reading::page_count(pdfPath()); }

std::string PrintResultsTest::pdf_text(int page) const { return pdf_reading::page_text(pdfPath(), page); }

bool PrintResultsTest::keep_page_picture(int page, const std::string& name) const {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  if (!folder || !*folder) return true;
  std::filesystem::create_directories(folder);
  const std::string target = std::string(folder) + "/" + name;
  const std::string n = std::to_string(page);
  std::filesystem::copy_file(pdfPath(), target + ".pdf", std::filesystem::copy_options::overwrite_existing);
  // The option -singlefile keeps the page number out of the file name, which the check below
  // relies on.
  run_command("pdftoppm -png -r 150 -singlefile -f " + n + " -l " + n + " '" + pdfPath() + "' '" + target + "'");
  return std::filesystem::exists(target + ".png");
}
