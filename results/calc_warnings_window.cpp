// The warnings list of a calculation ("win_cal", "Win2"). It is opened by
// the calculation window after a run that raised warnings, by its warnings
// button, by the warnings command and after a silent calculation; its
// print button prints the list (the run prints the warnings listing for
// it). Each
// raised warning flag i of the slot shows as text 1260 + i; the column
// widens for a text longer than the layout gives it.
#include "results/calc_warnings_window.h"

#include <algorithm>
#include <vector>

#include "framework/grid_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "layouts/win_cal.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "print/win_pri.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_cal::Win2;

constexpr int textTitle = 934;
constexpr int textPrint = 242;
constexpr int warningFlagCount = 20;
// The layout's width of the text column; a longer text widens it.
constexpr int layoutColumnWidth = 570;
constexpr int textMargin = 2 + 20;

struct WarningsBlock : PrivateBlock {
  int count = 0;
  std::vector<int> flags;  // the raised flags, ascending
};

long warning_list_event(VgmWidget* list, int event, void* data) {
  if (event != Ev_DrawCell) return Tkit_ListDefaultEvent(list, event, data);
  const WarningsBlock* block = recipe_block<WarningsBlock>(Vgm_WindowOf(list));
  const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
  if (!block || column != 1 || row > block->count) {
    paint_blank_cell(list);
    return 0;
  }
  const int number = row == 0 ? text_number::warningsHeading
                              : text_number::firstCalculationWarning + block->flags[static_cast<std::size_t>(row - 1)];
  Tkit_ListDrawCellText(list, text_by_number(number, 0));
  return 0;
}

// The list prints itself: the progress box runs the print run for it.
long print_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  open_win_pri_win3(window, slot_of(window));
  return 1;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, WarningsLBox), warning_list_event);
  Vgm_SetEventHandler(Vgm_Child(window, PrintBut), Ev_ButtonPressed, print_pressed);
}

// The raised flags of the slot, at most the count the caller gave, and the
// list sized for their texts. The count comes as the dialog's object.
void fill(VgmWidget* window, const WindowRequest& request) {
  WarningsBlock* block = recipe_block<WarningsBlock>(window);
  if (!block) return;
  const int slot = slot_of(window);
  const int count = *request.object_as<const int>();
  for (int i = 0; i < warningFlagCount; ++i) {
    if (slots[slot].calcWarnings[static_cast<std::size_t>(i)] != 0) block->flags.push_back(i);
  }
  block->count = std::min<int>(count, static_cast<int>(block->flags.size()));
  VgmWidget* list = Vgm_Child(window, WarningsLBox);
  int widest = 0;
  for (int i = 0; i < block->count; ++i) {
    const char* text =
        text_by_number(text_number::firstCalculationWarning + block->flags[static_cast<std::size_t>(i)], 0);
    widest = std::max(widest, Vgm_TextWidth(Vgm_WidgetFont(list), text));
  }
  if (widest + textMargin > layoutColumnWidth) Tkit_ListSetColumnWidth(list, 1, widest + textMargin);
  Tkit_ListResetArea(list);
  Tkit_ListMarkEndCell(list, 1, block->count, 1);
}

// The title names the project.
void set_texts(VgmWidget* window) { set_project_caption(window); }

const WindowRecipe warningsRecipe = [] {
  WindowRecipe r;
  r.module = "win_cal";
  r.window = "Win2";
  r.kind = WindowKind::warnings;
  r.modal = true;
  r.title = textTitle;
  r.showBeforeFill = true;
  // The layout's OK only ends the list: there is nothing to store.
  r.focus = {OkBut};
  static constexpr ChildText texts[] = {{PrintBut, textPrint}};
  r.texts = texts;
  r.makeBlock = new_block<WarningsBlock>;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  return r;
}();

int open_warnings_list(const WindowRequest& request) {
  const int count = count_calc_warnings(request.slot);
  if (count > 0) open_win_cal_win2(request.slot, count);
  return count > 0 ? 1 : 0;
}

}  // namespace

int count_calc_warnings(int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  int count = 0;
  for (std::int16_t flag : slots[slot].calcWarnings) count += flag != 0 ? 1 : 0;
  return count;
}

void open_win_cal_win2(int slot, int count) {
  if (slot < 0 || slot >= slotCount || count <= 0) return;
  run_recipe_dialog(warningsRecipe, &count, slot);
}

extern const WindowModule warningsList = {.open = open_warnings_list, .recipe = &warningsRecipe};
