#include "windows/common/number_field.h"

#include <cstdio>

#include "framework/widget_texts.h"
#include "model/text/number_text.h"
#include "toolkit/gui/tkit_edit.h"

std::string field_number_text(double v, int decimals, VgmWidget* field) {
  constexpr int programSeparators = 0;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text = buffer;
  format_number_text(text, programSeparators, field ? Tkit_EditMaxLength(field) : 0);
  return text;
}

void show_field_number(VgmWidget* field, double v, int decimals) {
  set_edit_text(field, field_number_text(v, decimals, field).c_str());
}
