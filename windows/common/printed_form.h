// What the printed forms of the input windows share: the form's window
// loaded with its panel on the printer's callback, its grid drawn from a
// cell-text function over the record kept with the page, its labels in the
// output language (form_texts.h), and the page handed back to the printer.
#pragma once

#include <memory>
#include <string>

#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/form_texts.h"

struct PrintedForm {
  VgmWidget* window = nullptr;
  VgmWidget* panel = nullptr;
};

// The window of the module with its child panel on the printer's callback;
// both null when the window does not load.
PrintedForm load_printed_form(const char* module, const char* window, int panel);

// A field of a form: its label (text, with the colon; none for 0) and its
// value.
void set_form_field(VgmWidget* panel, int child, int label, const std::string& value);
// A widget of a form moved up (the lines above it that stay empty close up).
void move_form_widget_up(VgmWidget* widget, int by);

// A printed grid's callback: its cells drawn with cellText's texts.
long draw_printed_cell(VgmWidget* list, int event, void* data, PrintCellText cellText);
template <PrintCellText cellText>
long printed_grid_event(VgmWidget* list, int event, void* data) {
  return draw_printed_cell(list, event, data, cellText);
}

// The grid's cells 0..lastColumn x 0..lastRow in the print font that its
// rows are measured in.
void set_print_font(VgmWidget* grid, int lastColumn, int lastRow);

// The form's grid of rows, drawn by cellText from the record the page keeps
// (the grid's user data), sized once the form shows.
template <PrintCellText cellText, class Record>
VgmWidget* show_printed_grid(PrintPage* page, const PrintedForm& form, int list, int rows,
                             std::unique_ptr<Record> record) {
  VgmWidget* grid = Vgm_Child(form.panel, list);
  Res_SetCallback(grid, printed_grid_event<cellText>);
  Tkit_ListSetRowCount(grid, rows);
  Vgm_ShowWindow(form.window);
  keep_page_record(page, grid, std::move(record));
  size_print_grid(grid, cellText);
  return grid;
}

// The page handed to the printer: the form's panel printed under title, its
// window closed afterwards. Returns 1, a page built.
int hand_printed_form(PrintPage* page, const PrintedForm& form, std::string title);
