// The equity window ("Win1" of "win_equ"): one equity contribution's
// currency, local or foreign column, the rate applied to its returns and,
// per planning period, what is paid in, paid back, returned as a fixed
// amount and returned in percent of the balance. Returns can be given only
// in production periods that close an accounting year. No edit, typed,
// pasted or cut, may leave the running balance of paid in less paid back
// below zero, nor put a negative number into any column: after every event
// that changed the working copy the window checks both rules and takes back
// what broke them. A paste leaves negatives out and says so.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_paste.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_equ.h"
#include "model/data_blocks/equity_balance.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/number_field.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/financing_window.h"

namespace {

using namespace layout::win_equ::Win1;
using Panel = CurrencyPanelChildren;

constexpr FinancingChildren children = {NameTEd,
                                        CurrencyPanel,
                                        Panel::CurrencyCBox,
                                        Panel::LocalRBut,
                                        {EquLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut}};

constexpr int columnPaidIn = 1;
constexpr int columnPaidBack = 2;
constexpr int columnFixedReturn = 3;
constexpr int columnReturnRate = 4;
constexpr double maxRate = 100.0;
// The foreign part of the returns is a share of them, not a yearly rate:
// its unit is a plain percent.
constexpr int textShareUnit = 668;

VgmWidget* rate_field(VgmWidget* window) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), Panel::RateTEd); }

// A period closes a year when its end falls in the month the horizon starts
// after; only such production periods carry returns.
bool carries_returns(int entry, int slot) {
  const ProjectData& data = slots[slot].data;
  if (entry <= data.constructionPeriods() || entry >= static_cast<int>(data.periods.size())) return false;
  return data.periods[static_cast<std::size_t>(entry)].end.month == data.horizon().horizonStart.month;
}

double* equity_value(FinancingWindowState& s, int column, int row, int slot) {
  const int entry = entry_of_row(s, row);
  if (entry < 0 || entry >= static_cast<int>(s.work.entries.size())) return nullptr;
  FinancingEntry& e = s.work.entries[static_cast<std::size_t>(entry)];
  switch (column) {
    case columnPaidIn: return &e.paidIn;
    case columnPaidBack: return &e.paidBack;
    case columnFixedReturn: return carries_returns(entry, slot) ? &e.fixedReturn : nullptr;
    case columnReturnRate: return carries_returns(entry, slot) ? &e.returnRate : nullptr;
    default: return nullptr;
  }
}

// ---- the two rules ------------------------------------------------------------------------

// Wraps every event of the widgets that can change values. Only the
// outermost one checks: the message box of a refusal can itself cause
// events.
struct RuleGuard {
  FinancingWindowState* s;
  std::vector<FinancingEntry> before;
  explicit RuleGuard(FinancingWindowState* state) : s(state) {
    if (s && s->ruleDepth++ == 0) before = s->work.entries;
  }
  ~RuleGuard() {
    if (s && --s->ruleDepth == 0 && before.size() == s->work.entries.size()) enforce();
  }
  RuleGuard(const RuleGuard&) = delete;
  RuleGuard& operator=(const RuleGuard&) = delete;

  // Only what the event changed is checked: a value the item already held
  // (a negative one the table editor stored, a balance already below 0)
  // stays as it is until the user changes it.
  void enforce() {
    bool changed = false;
    bool paidChanged = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
      FinancingEntry& now = s->work.entries[i];
      const FinancingEntry& was = before[i];
      for (auto field : {&FinancingEntry::paidIn, &FinancingEntry::paidBack, &FinancingEntry::fixedReturn,
                         &FinancingEntry::returnRate}) {
        if (now.*field < 0.0 && now.*field != was.*field) {
          now.*field = was.*field;
          changed = true;
        }
      }
      paidChanged = paidChanged || now.paidIn != was.paidIn || now.paidBack != was.paidBack;
    }
    bool refused = false;
    if (paidChanged && !equity_balance_ok(s->work.entries)) {
      // The returns of the same edit stay.
      for (std::size_t i = 0; i < before.size(); ++i) {
        s->work.entries[i].paidIn = before[i].paidIn;
        s->work.entries[i].paidBack = before[i].paidBack;
      }
      refused = changed = true;
    }
    if (changed && s->bar.grid) Tkit_ListRedraw(s->bar.grid);
    if (refused) show_error_box(messageNegativeBalance, " ");
  }
};

// ---- widgets ------------------------------------------------------------------------------

void show_rate(VgmWidget* window, const FinancingWindowState& s) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(s.work.image.returnRate));
  std::string text = buffer;
  format_number_text(text, 0);
  Tkit_EditSetText(rate_field(window), text.c_str());
}

// A rate outside 0..100 or no number is refused with a word and stays in
// the field for correction.
void take_rate(VgmWidget* window) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  if (!s) return;
  double v = 0.0;
  if (!take_entry(rate_field(window), percentage_rule(0.0, maxRate), &v)) return;
  s->work.image.returnRate = static_cast<float>(v);
  show_rate(window, *s);
}

long rate_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const int slot = slot_of(window);
  const long result = handle_edit_event(field, event);
  switch (event) {
    case Ev_FocusLost:
      take_rate(window);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      update_edit_menu(window);
      break;
    case Ev_EditAccepted: take_rate(window); break;
    case Ev_FocusGot:
      set_edit_context(FieldKind::real, 0, 0.0, 2, editAll, slot);
      update_edit_menu(window);
      break;
    default: break;
  }
  return result;
}

// ---- the clipboard ------------------------------------------------------------------------

// A pasted negative leaves its cell as it was and is told once the paste is
// done, as a typed one is refused; the balance rule then checks what was
// taken.
void paste_equity(VgmWidget* window, const char* text) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  if (!s) return;
  RuleGuard rules(s);
  const InputGrid& g = s->bar;
  paste_at_selection(
      s->bar, text, [](int) { return amount_rule(); }, [&g](int column) { return grid_column_name(g, column); });
}

// ---- the recipe's hooks -------------------------------------------------------------------

bool all_zero(const FinancingWindowState& s) {
  for (std::size_t e = static_cast<std::size_t>(s.leadingEntryShown == 1 ? 0 : 1); e < s.work.entries.size(); ++e) {
    const FinancingEntry& v = s.work.entries[e];
    if (v.paidIn != 0.0 || v.paidBack != 0.0 || v.fixedReturn != 0.0 || v.returnRate != 0.0) return false;
  }
  return true;
}

void set_equity_callbacks(VgmWidget* window) {
  set_financing_callbacks<RuleGuard>(window, children);
  Res_SetCallback(rate_field(window), rate_event);
}

void fill_equity(VgmWidget* window, const WindowRequest&) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  InputGrid& g = s->bar;
  g.allowed = allowedUnsigned;
  g.lineDecimals = inputLineDecimals;
  g.lastColumn = columnReturnRate;
  g.value = [s, slot](int column, int row) { return equity_value(*s, column, row, slot); };
  g.heading = [s, slot](int column, int row) -> std::string {
    if (row == 0) return column == 0 ? std::string() : text_by_number(text_number::paidInHeading + column - 1, 0);
    return financing_row_label(*s, row, slot);
  };
  g.screenText = [s, slot](int column, int row) -> std::string {
    if (row > s->bar.lastRow) return {};
    const double* v = equity_value(*s, column, row, slot);
    return v ? financing_screen_number(*v) : std::string(noValueText);
  };
  fill_financing_window(window, children, true);
  show_rate(window, *s);
}

int equity_modified(VgmWidget* window, int, int* keepResults) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  return s ? financing_modified(window, children, all_zero(*s), true, keepResults) : 0;
}

void store_equity(VgmWidget* window, int keepResults) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  if (!s) return;
  store_financing_window(window, children, all_zero(*s), true, keepResults);
}

constexpr ChildText texts[] = {
    {NameTEd, 146},
    {Panel::CurrencyStatic, 105, CurrencyPanel},
    {Panel::RateTEd, textForeignReturnsLabel, CurrencyPanel},
    {Panel::ColumnStatic, textShareUnit, CurrencyPanel},
    {Panel::LocalRBut, 110, CurrencyPanel},
    {Panel::ForeignRBut, 111, CurrencyPanel},
};

const WindowRecipe recipe = editing_recipe<FinancingWindowState>(
    {.module = "win_equ", .kind = WindowKind::equity, .title = 660, .texts = texts},
    {equity_modified, store_equity, set_equity_callbacks, fill_equity});

}  // namespace

extern const WindowModule equityWindow = {.recipe = &recipe,
                                          .measureSelection = measure_financing_selection,
                                          .copySelection = copy_financing_selection<RuleGuard>,
                                          .pasteSelection = paste_equity,
                                          .printForm = make_win_equ_print_page};
