// What the printed forms of the finance windows ("WinPrint") share beside
// printed_form.h and their texts (form_texts.h): the item's block, the grid
// in the print font, and the page's last steps.
#pragma once

#include <memory>
#include <string>

#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/form_texts.h"
#include "windows/common/printed_form.h"

// The grid's rows and columns, every cell and heading in the print font.
void set_form_grid_size(VgmWidget* grid, int rows, int columns);

// The committed block of type Block of the request's item; null without an
// item of a valid slot, or when the item holds no such block.
template <class Block>
const Block* form_block(const PrintPageRequest& request) {
  const auto* item = static_cast<const InputItem*>(request.object);
  if (!item || request.slot < 0 || request.slot >= slotCount) return nullptr;
  return dynamic_cast<const Block*>(item->data.get());
}
// The grid drawn by `cell` from the record the page keeps for it, sized in
// the print font, its window shown.
template <PrintCellText cell, class Record>
void show_form_grid(PrintPage* page, VgmWidget* window, VgmWidget* grid, std::unique_ptr<Record> record, int rows,
                    int columns) {
  Res_SetCallback(grid, printed_grid_event<cell>);
  set_form_grid_size(grid, rows, columns);
  Vgm_ShowWindow(window);
  keep_page_record(page, grid, std::move(record));
}
// The page as large as what it shows, its document, window and title.
int finish_form_page(PrintPage* page, VgmWidget* window, VgmWidget* panel, const std::string& title);
