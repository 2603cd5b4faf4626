// What the printed forms of the input windows share.
#include "windows/common/form_page.h"

#include <cstdio>

#include "framework/text_numbers.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/win_print.h"
#include "windows/common/form_page_fit.h"

namespace {

constexpr int programSeparators = 0;

std::string text_with_colon(int number, int colon) {
  std::string text = text_by_number(number, reportLanguage);
  set_label_colon(text, colon, reportLanguage);
  return text;
}

}  // namespace

std::string page_text(int number) { return text_with_colon(number, 0); }
std::string page_label(int number) { return text_with_colon(number, 1); }

std::string page_item_name(const InputItem* item, int slot) {
  const char* name = item ? item_name(item->nameNumber, item->listKind, reportLanguage, slot) : nullptr;
  return name ? name : "";
}

std::string page_currency_name(int currency, int slot) {
  const ProjectData& data = slots[slot].data;
  if (currency < 0 || currency >= static_cast<int>(data.currencies.size())) return {};
  return data.currencies[static_cast<std::size_t>(currency)].image.name;
}

std::string page_number(double v, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text = buffer;
  format_number_text(text, programSeparators);
  return text;
}

void set_form_grid_size(VgmWidget* grid, int rows, int columns) {
  Tkit_ListSetRowCount(grid, rows);
  Tkit_ListSetColumnCount(grid, columns);
  VgmCellFormat printFont;
  printFont.set = VgmCellFormat::Font;
  printFont.font = "Font23";
  Tkit_ListSetRangeFormat(grid, 0, columns, 0, rows, printFont);
}

int finish_form_page(PrintPage* page, VgmWidget* window, VgmWidget* panel, const std::string& title) {
  fit_form_page_to_content(panel);
  page->document = panel;
  page->ownWindow = window;
  page->title = title;
  return 1;
}
