// The setting of the printing tests: a project of three input items whose
// print forms are test pages of a chosen size in page columns and rows,
// the PDF output in a temporary folder, the print dialog and the message
// boxes answered by the test, and the PDF read back with poppler's tools.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui_fixture.h"
#include "support/temp_folder.h"
#include "test_project.h"

struct InputItem;
struct VgmWidget;

// The answers of the print dialog.
struct DialogAnswer {
  int ok = 1;
  int from = 0;
  int to = 0;
  int calls = 0;
  double paperWidth = 0;  // another paper chosen (points)
  double paperHeight = 0;
};
extern DialogAnswer dialogAnswer;

class PrintTest : public FrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An input item of the kind whose form prints columns x rows pages.
  InputItem* add_form_item(int kind, int columns, int rows, const std::string& name);
  std::string pdfPath() const { return temp.path("out.pdf"); }
  // Pages of the PDF (0 when there is none), and the text of page n.
  int pdf_pages() const;
  std::string pdf_text(int page) const;
  static std::string run_command(const std::string& command);

  TempFolder temp;
  std::unique_ptr<TestProject> project;
  std::unique_ptr<MemoryModules> pages;

 public:
  std::vector<std::pair<int, std::string>> messages;  // message boxes shown
  int yesNoCancelAnswer = 3;
};

// The size of each test item's form, in pages, and its name.
struct FormShape {
  int columns = 1;
  int rows = 1;
  std::string name;
};
extern std::map<const InputItem*, FormShape> formShapes;
// Called on every printed page with its column and row (may be empty).
extern std::function<void(int column, int row)> onPage;
