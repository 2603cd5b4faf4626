// The tax years dialog ("Win3" of "win_taxes"): the number of tax-holiday
// years, typed or chosen as the end of the last holiday year, and the
// number of years a loss is carried forward, each from 0 to the production
// years. It changes the taxes window's working copy only; a count that is
// not a whole number in range is refused with a word and stays in its
// field for correction.
#include <string>

#include "framework/entry_refusal.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_taxes.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/tax_work_copy.h"

namespace {

using namespace layout::win_taxes::Win3;

constexpr const char* noHoliday = "--";

struct YearsState : PrivateBlock {
  TaxWorkCopy* work = nullptr;
  int holidayChoice = 0;
  int reservedChoice = 0;
  int lossChoice = 0;
};

void show_count(VgmWidget* field, int count) { Tkit_EditSetText(field, std::to_string(count).c_str()); }

// The field's count, a whole number from 0 to the production years, into
// *count and shown back; a text that is none is refused (false).
bool take_count(VgmWidget* field, int* count, int yearRows) {
  double v = 0.0;
  if (!take_entry(field, count_rule(0.0, yearRows), &v)) return false;
  *count = static_cast<int>(v);
  show_count(field, *count);
  return true;
}

void take_holidays(VgmWidget* window) {
  YearsState* s = recipe_state<YearsState>(window);
  if (!s || !s->work) return;
  if (take_count(Vgm_Child(window, HolidayTEd), &s->holidayChoice, s->work->yearRows)) {
    Tkit_ComboSelect(Vgm_Child(window, HolidayCBox), s->holidayChoice);
  }
}

void take_loss_years(VgmWidget* window) {
  YearsState* s = recipe_state<YearsState>(window);
  if (s && s->work) take_count(Vgm_Child(window, LossTEd), &s->lossChoice, s->work->yearRows);
}

long count_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const int slot = slot_of(window);
  const bool holidays = field == Vgm_Child(window, HolidayTEd);
  switch (event) {
    case Ev_FocusGot: {
      const long result = handle_edit_event(field, event);
      set_edit_context(FieldKind::integer, 0, 0.0, 0, editAll, slot);
      return result;
    }
    case Ev_FocusLost:
    case Ev_EditAccepted: {
      const long result = event == Ev_FocusLost ? handle_edit_event(field, event) : 0;
      holidays ? take_holidays(window) : take_loss_years(window);
      if (event == Ev_FocusLost) set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      return result;
    }
    default: return handle_edit_event(field, event);
  }
}

long combo_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  YearsState* s = recipe_state<YearsState>(combo);
  if (event == Ev_ComboChosen && s) {
    const int position = Tkit_ComboSelected(combo);
    if (position >= 0) {
      s->holidayChoice = position;
      VgmWidget* field = Vgm_Child(Vgm_WindowOf(combo), HolidayTEd);
      show_count(field, position);
      accept_entry(field);
    }
  }
  return result;
}

// "--" and the end of each production year: position = holiday years.
void fill_year_combo(VgmWidget* window, const YearsState& s, int slot) {
  VgmWidget* combo = Vgm_Child(window, HolidayCBox);
  Tkit_ComboClear(combo);
  Tkit_ComboAddItem(combo, noHoliday, 0);
  const PackedDate start = slots[slot].data.horizon().productionStart;
  for (int i = 1; i <= s.work->yearRows; ++i) {
    std::string text;
    format_month_year(add_months_to_date(start, i, 0, 1, 1, slot), text);
    Tkit_ComboAddItem(combo, text.c_str(), i);
  }
  Tkit_ComboSelect(combo, s.holidayChoice);
  style_combo_box(combo);
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, HolidayTEd), count_event);
  Res_SetCallback(Vgm_Child(window, LossTEd), count_event);
  Res_SetCallback(Vgm_Child(window, HolidayCBox), combo_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  YearsState* s = recipe_state<YearsState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item || !item->workCopy) return;
  s->work = static_cast<TaxWorkCopy*>(item->workCopy);
  const TaxDataImage& image = s->work->data.image;
  s->holidayChoice = image.flagA;
  s->reservedChoice = image.flagB;
  s->lossChoice = image.flagC;
  show_count(Vgm_Child(window, HolidayTEd), s->holidayChoice);
  show_count(Vgm_Child(window, LossTEd), s->lossChoice);
  fill_year_combo(window, *s, slot_of(window));
}

// The settings changed: the year ends in the new date format.
bool own_event(VgmWidget* window, int event, void*, long*) {
  YearsState* s = recipe_state<YearsState>(window);
  if (event == Ev_Refresh && s && s->work) fill_year_combo(window, *s, slot_of(window));
  return false;
}

// The fields as they stand count, also while one still has the focus.
void take_fields(VgmWidget* window) {
  take_holidays(window);
  take_loss_years(window);
}

// The count a field's text gives, or the one taken before when it gives
// none: read, not taken, so that a Cancel asks no question about an entry
// it drops and shows no refusal of it.
int typed_count(VgmWidget* field, int taken, int yearRows) {
  double v = 0.0;
  return read_entry(Tkit_EditText(field), count_rule(0.0, yearRows), &v) ? static_cast<int>(v) : taken;
}

int is_modified(VgmWidget* window, int, int*) {
  YearsState* s = recipe_state<YearsState>(window);
  if (!s || !s->work) return 0;
  const int rows = s->work->yearRows;
  const TaxDataImage& image = s->work->data.image;
  return typed_count(Vgm_Child(window, HolidayTEd), s->holidayChoice, rows) != image.flagA ||
                 typed_count(Vgm_Child(window, LossTEd), s->lossChoice, rows) != image.flagC
             ? 1
             : 0;
}

void store(VgmWidget* window, int) {
  YearsState* s = recipe_state<YearsState>(window);
  if (!s || !s->work) return;
  take_fields(window);
  TaxDataImage& image = s->work->data.image;
  image.flagA = static_cast<std::uint8_t>(s->holidayChoice);
  image.flagB = static_cast<std::uint8_t>(s->reservedChoice);
  image.flagC = static_cast<std::uint8_t>(s->lossChoice);
}

constexpr ChildText texts[] = {{HolidayTEd, 719}, {EndStatic, 720}, {LossTEd, 721}, {LossStatic, 456}};

const WindowRecipe recipe = tax_dialog_recipe(editing_recipe<YearsState>({.window = "Win3",
                                                                          .kind = WindowKind::taxYears,
                                                                          .title = text_number::taxYearsTitle,
                                                                          .texts = texts,
                                                                          .ownEvent = own_event},
                                                                         {is_modified, store, set_callbacks, fill}));

}  // namespace

extern const WindowModule taxYearsDialog = {.recipe = &recipe};
