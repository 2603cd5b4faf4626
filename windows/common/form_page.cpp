// What the printed forms of the input windows share.
#include "windows/common/form_page.h"

#include "print/win_print.h"
#include "windows/common/form_page_fit.h"

// The format range includes both of its ends and starts at 0: with 5 rows it covers the heading
// row 0 and rows 1 to 5.
void set_form_grid_size(VgmWidget* grid, int rows, int columns) {
  Tkit_ListSetRowCount(grid, rows);
  Tkit_ListSetColumnCount(grid, columns);
  VgmCellFormat printFont;
  printFont.set = VgmCellFormat::Font;
  printFont.font = "Font23";
  Tkit_ListSetRangeFormat(grid, 0, columns, 0, rows, printFont);
}

int finish_form_page(PrintPage* page, VgmWidget* window, VgmWidget* panel, const std::string& title) {
  // The panel gets its final size before the page takes it as its document.
  fit_form_page_to_content(panel);
  page->document = panel;
  page->ownWindow = window;
  page->title = title;
  return 1;
}
