/*
 * Lets print tests run without a user or a printer: output goes to a PDF file, the print dialog is
 * answered from dialogAnswer, and message boxes are recorded in the running test. A test describes
 * its pages with add_form_item; during the run build_form looks the shape up by item and sizes a
 * panel to it, and form_contents stamps each page with its name and position. The PDF readers at
 * the end then show what was printed. The hooks share global state that SetUp prepares and
 * TearDown clears, so a test changes the answers after SetUp and before its run.
 */
#include "print_fixture.h"

#include "pdf_reading.h"

#include <cstdio>
#include <cstring>

#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "print/pages_pub.h"
#include "print/print_fonts.h"
#include "print/print_list.h"
#include "print/print_state.h"
#include "print/printing.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

DialogAnswer dialogAnswer;
// An item missing here gets no page from build_form.
std::map<const InputItem*, FormShape> formShapes;
std::function<void(int, int)> onPage;

namespace {

// The message hooks are plain functions and reach the running test through this pointer; while it
// is null, errors are dropped and questions answered with 1.
PrintTest* current = nullptr;
std::map<const VgmWidget*, std::string> pageNames;

const char* testPages = R"(module test_pages
window Form type=dialog width=600 height=400 {
  Panel FormPanel x=0 y=0 width=500 height=300 back="#FFFFFF" {
    Static NameStatic x=10 y=10 width=300 height=20
  }
}
)";

// Calls are counted even when the answer is to cancel.
int answer_dialog(VgmPrintDialogRequest* request) {
  ++dialogAnswer.calls;
  request->fromPage = dialogAnswer.from;
  request->toPage = dialogAnswer.to;
  request->paperWidth = dialogAnswer.paperWidth;
  request->paperHeight = dialogAnswer.paperHeight;
  return dialogAnswer.ok;
}

// The page's position, written into its body, so that the PDF shows which
// page of which item it is.
long form_contents(VgmWidget* page, int event, void* data) {
  if (event == Ev_PrintPageContents) {
    auto* e = static_cast<VgmPrintPageEvent*>(data);
    // The default handling comes first, so that the stamp is drawn over whatever it paints.
    long result = Vgm_DefaultHandler(page, event, data);
    PageLayoutRecord* record = page_layout_record(page);
    if (record && Vgm_BeginDraw(page, &record->body)) {
      Vgm_SetDrawColors(0x000000, 0xFFFFFF);
      Vgm_SetDrawFont("Font23");
      std::string text = pageNames[page] + " column " + std::to_string(e->column) + " row " + std::to_string(e->row);
      VgmRect line{record->body.x, record->body.y + 40, record->body.width, 30};
      Vgm_DrawText(&line, text.c_str(), VgmText_Left | VgmText_Top);
      Vgm_EndDraw(page);
    }
    // Runs for each contents event, even if the stamp could not be drawn.
    if (onPage) onPage(e->column, e->row);
    return result;
  }
  return Vgm_DefaultHandler(page, event, data);
}

int build_form(const PrintPageRequest& request, PrintPage* page) {
  auto* item = static_cast<const InputItem*>(request.object);
  auto it = formShapes.find(item);
  if (it == formShapes.end()) return 0;
  VgmWidget* window = Vgm_LoadWindow("test_pages", "Form");
  VgmWidget* panel = Vgm_ChildByName(window, "FormPanel");
  Tkit_StaticSetText(Vgm_ChildByName(window, "NameStatic"), it->second.name.c_str());
  const int unit = 20;
  const int bodyHeight = printRun.pageHeight - printRun.headHeight - printRun.footHeight;
  // Rounded down to whole lines: a body of 955 gives 47 lines, a step of 940.
  const int step = bodyHeight / unit * unit;
  // The last column and the last row are only half filled, which keeps the page count clear of
  // rounding at the edges. Two columns on a page 700 wide make 700 + 350 = 1050; three rows with a
  // step of 940 make 1880 + 470 = 2350.
  const int width = (it->second.columns - 1) * printRun.pageWidth + printRun.pageWidth / 2;
  const int height = (it->second.rows - 1) * step + step / 2;
  Vgm_MoveWidget(panel, 0, 0, width, height);
  pageNames[panel] = it->second.name;
  page->document = panel;
  page->ownWindow = window;
  page->title = it->second.name;
  page->lineHeight = unit;
  page->contents = form_contents;
  return 1;
}

int record_error(int message, const char* argument) {
  // A null argument is stored as an empty string, since a std::string must not be built from null.
  if (current) current->messages.push_back({message, argument ? argument : ""});
  return 0;
}

int record_question(int message, const char* argument) {
  if (!current) return 1;
  current->messages.push_back({message, argument ? argument : ""});
  return current->yesNoCancelAnswer;
}

}  // namespace

void PrintTest::SetUp() {
  FrameworkTest::SetUp();
  std::map<int, std::string> printTexts = standard_test_texts();
  printTexts[981] = "Page";
  printTexts[982] = "Printing";
  printTexts[983] = "Pages counted:";
  // The old texts are destroyed before the new ones are built; a plain assignment would build
  // first and destroy the old ones afterwards.
  texts.reset();
  texts = std::make_unique<TestTexts>(printTexts);
  current = this;
  temp.exportEnvironment();
  // Rebuilds the whole record, so the single settings below are changed only after it.
  rebuild_settings_record(settings, (temp.workFolder() + "/").c_str());
  std::snprintf(paths.workFolder, sizeof paths.workFolder, "%s/", temp.workFolder().c_str());
  std::strcpy(settings.pageNumberText, "Page");
  settings.footWarnings = 0;
  pages = std::make_unique<MemoryModules>(testPages);
  project = std::make_unique<TestProject>(0);
  slots[0].fileName = "PLAN.Q30";
  Vgm_SetPrintOutputFile(pdfPath().c_str());
  dialogAnswer = DialogAnswer{};
  Vgm_SetPrintDialogHook(answer_dialog);
  MessageBoxHooks hooks{};
  hooks.showErrorBox = record_error;
  hooks.askYesNoCancel = record_question;
  set_message_box_hooks(hooks);
  install_printing();
  // The forms of these tests stand in for every input window's.
  set_print_page_builder(pageForm, build_form);
  // Comes after the settings it works from, and gives printRun the page measures build_form reads.
  apply_page_setup(0);
}

void PrintTest::TearDown() {
  formShapes.clear();
  pageNames.clear();
  onPage = nullptr;
  set_print_page_builder(pageForm, nullptr);
  Vgm_SetPrintOutputFile(nullptr);
  Vgm_SetPrintDialogHook(nullptr);
  free_print_logo();
  // The list's entries point at items of the project, so it is freed while the project still
  // exists.
  free_print_list(0);
  project.reset();
  pages.reset();
  current = nullptr;
  Vgm_ProcessEvents();
  FrameworkTest::TearDown();
}

// Columns and rows count the pages the form is to cover, across and down. The project keeps the
// item.
InputItem* PrintTest::add_form_item(int kind, int columns, int rows, const std::string& name) {
  InputItem* item = project->add_item(nullptr, kind);
  formShapes[item] = FormShape{columns, rows, name};
  return item;
}

std::string PrintTest::run_command(const std::string& command) { return pdf_reading::run_command(command); }

int PrintTest::pdf_pages() const { return pdf_reading::page_count(pdfPath()); }

std::string PrintTest::pdf_text(int page) const { return pdf_reading::page_text(pdfPath(), page); }
