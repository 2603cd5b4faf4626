/*
 * Formats a number in the program's separators and puts it into a field, which is also passed to
 * the formatter so the text fits its length.
 */
#include "windows/common/number_field.h"

#include "framework/text_helpers.h"
#include "framework/widget_texts.h"
#include "model/text/number_text.h"

std::string field_number_text(double v, int decimals, const VgmWidget* field) {
  return format_decimal(v, decimals, programSeparators, field);
}

void show_field_number(VgmWidget* field, double v, int decimals) {
  set_edit_text(field, field_number_text(v, decimals, field).c_str());
}
