// The printed forms of the economic windows: every field, ancestor line and
// grid has lines of its own on paper.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gui_fixture.h"
#include "print/form_layout.h"
#include "print/print_grid.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using EconomicPrintLayout = FrameworkTest;

// A grid takes its heading's line and its first row's in the design; the
// further rows and heading lines move what follows it down when it is
// sized for print.
constexpr int designLinesOfGrid = 2;

int lines_taken(VgmWidget* child) {
  switch (Vgm_WidgetClass(child)) {
    case VgmClass_Edit:
    case VgmClass_TextArea:
    case VgmClass_Static: return 1;
    case VgmClass_List: return designLinesOfGrid;
    default: return 0;
  }
}

// A printed form puts a child on line (y - 55) / 20 of its design,
// truncated: fields designed at 50 and 70 shared a line and printed over
// each other (the item's name over its currency, its parent's name over
// its own).
TEST_F(EconomicPrintLayout, EveryChildOfTheFormsHasLinesOfItsOwn) {
  const char* const forms[] = {"win_eemp", "win_eglo", "win_eind", "win_einp", "win_eout", "win_etax"};
  for (const char* module : forms) {
    VgmWidget* window = Vgm_LoadWindow(module, "WinPrint");
    ASSERT_NE(window, nullptr) << module;
    VgmWidget* panel = Vgm_Child(window, 0);
    EXPECT_GT(Vgm_ChildCount(panel), 2) << module;
    std::map<int, std::string> lines;
    // The title, child 0, stands above the lines.
    for (int i = 1; i < Vgm_ChildCount(panel); ++i) {
      VgmWidget* child = Vgm_Child(panel, i);
      VgmRect r;
      Vgm_GetRect(child, &r);
      const std::string name = Vgm_WidgetName(child);
      EXPECT_GE(r.y, formFirstRowY) << module << ": " << name << " above the first line";
      const int first = (r.y - formFirstRowY) / designUnitsPerLine;
      for (int line = first; line < first + lines_taken(child); ++line) {
        EXPECT_TRUE(lines.emplace(line, name).second)
            << module << ": " << name << " on line " << line << " of " << lines[line];
      }
    }
    tear_down_window(window);
  }
}

}  // namespace
