#include "shell/clipboard_command.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "framework/paste_refusals.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "model/text/clipboard_number.h"
#include "model/text/number_text.h"
#include "shell/start_resources.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr std::size_t scratchLimit = 5000;

// The slot of the command being carried out: its edit context describes
// the focused field.
int commandSlot = 0;

EditContext& edit_context() { return slots[commandSlot >= 0 && commandSlot < slotCount ? commandSlot : 0].editContext; }

// The field's number read with the program's separators.
bool field_value(VgmWidget* field, double* value) {
  std::string text = Tkit_EditText(field);
  if (text.size() > scratchLimit) text.resize(scratchLimit);
  return parse_number_text(text, value, programSeparators) != 0;
}

// An integer field holds a 16-bit number; a value beyond it is refused
// rather than wrapped.
constexpr double integerLeast = -32768.0;
constexpr double integerMost = 32767.0;
bool as_integer(double v, long* out) {
  const double t = std::trunc(v);
  if (!std::isfinite(t) || t < integerLeast || t > integerMost) return false;
  *out = static_cast<long>(t);
  return true;
}

std::string integer_text(long v, int separators) {
  std::string text = std::to_string(v);
  format_number_text(text, separators);
  return text;
}

std::string real_text(double v, int decimals, int separators, int fieldLength = 0) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals, v);
  std::string text = buffer;
  format_number_text(text, separators, fieldLength);
  return text;
}

// The copy text of a number field, or empty when its text is no number.
std::string field_copy_text(VgmWidget* field, double share) {
  double v = 0.0;
  if (!field_value(field, &v)) return {};
  const FieldKind kind = field_kind_of(edit_context());
  if (kind == FieldKind::integer) {
    long i = 0;
    if (!as_integer(v, &i)) return {};
    long part = 0;
    if (!as_integer(static_cast<double>(i) * share / 100.0, &part)) return {};
    return integer_text(part, localeSeparators);
  }
  if (kind == FieldKind::real) return real_text(v * share / 100.0, editDecimals, localeSeparators);
  return {};
}

void show_in_field(VgmWidget* field, const std::string& text) {
  Tkit_EditSetText(field, text.c_str());
  // The window stores the new value as if it was typed.
  Res_SendEventData(field, Ev_EditAccepted, reinterpret_cast<void*>(1));
}

bool is_edit(int cls) { return cls == VgmClass_Edit || cls == VgmClass_TextArea; }

const WindowModule* module_of(VgmWidget* target) {
  const WindowContext* ctx = context_of_window(Vgm_WindowOf(target));
  return ctx ? registered_window(ctx->kind) : nullptr;
}

void carry_out(VgmWidget* target, int cls, int mode) {
  if (mode == 4) {
    const std::string text = Vgm_ClipboardText();
    if (!text.empty()) paste_clipboard_text(target, cls, text.c_str());
    return;
  }
  const long n = measure_clipboard_text(target, cls);
  if (n < 1) return;
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
  if (copy_clipboard_text(target, cls, buffer.data(), mode) == 1) {
    buffer.back() = '\0';
    Vgm_ClipboardSetText(buffer.data());
  }
}

}  // namespace

void run_clipboard_command(VgmWidget* window, int mode, int slot, VgmWidget* focus) {
  if (slot < 0 || slot >= slotCount) return;
  commandSlot = slot;
  EditContext& ec = slots[slot].editContext;
  const WindowContext* ctx = context_of_window(window);
  VgmWidget* target = nullptr;
  if (ctx && ctx->kind == WindowKind::comparison) {
    VgmWidget* book = Vgm_ChildByName(window, "NBook");
    const int page = book ? Tkit_NotebookCurrentPage(book) : 0;
    if (page == 0 || page == 1) {
      target = Vgm_ChildByName(window, "OLBox");
    } else {
      target = Vgm_ChildByName(window, "Chart");
      ec.fieldKind = static_cast<std::int16_t>(FieldKind::chart);
    }
  } else {
    target = focus ? focus : focused_widget(window);
  }
  if (!target) return;
  if (field_kind_of(ec) == FieldKind::resultsSummary) {
    // The results summary goes as text, by the hooks of its window's kind.
    const WindowModule* module = ctx ? registered_window(ctx->kind) : nullptr;
    if (mode == 4 || !module || !module->measureSelection || !module->copySelection) return;
    const long n = module->measureSelection(window);
    if (n < 1) return;
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
    module->copySelection(window, buffer.data(), mode);
    buffer.back() = '\0';
    Vgm_ClipboardSetText(buffer.data());
    return;
  }
  if (field_kind_of(ec) == FieldKind::chart) {
    copy_chart_picture(window, ctx ? ctx->kind : WindowKind::main);
    return;
  }
  int cls = Vgm_WidgetClass(target);
  if (!is_edit(cls) && cls != VgmClass_List) return;
  // A grid's input line that holds no typed value of its own stands for
  // the grid: the command acts on the selected cells, and the line then
  // shows what its cell holds.
  VgmWidget* standIn = nullptr;
  if (is_edit(cls)) {
    VgmWidget* grid = nullptr;
    Res_SendEventData(target, Ev_ClipboardTarget, &grid);
    if (grid) {
      standIn = target;
      target = grid;
      cls = Vgm_WidgetClass(grid);
    }
  }
  carry_out(target, cls, mode);
  // What a grid's cells hold now shows in its input line too, whether the
  // focus is in the line or in the grid.
  if (cls == VgmClass_List) Res_SendEvent(standIn ? standIn : target, Ev_CommitEdit);
}

long measure_clipboard_text(VgmWidget* target, int widgetClass) {
  if (is_edit(widgetClass)) {
    if (field_kind_of(edit_context()) == FieldKind::text) return Tkit_EditTextLength(target);
    return static_cast<long>(field_copy_text(target, 100.0).size());
  }
  if (widgetClass != VgmClass_List) return 0;
  const WindowModule* module = module_of(target);
  return module && module->measureSelection ? module->measureSelection(Vgm_WindowOf(target)) : 0;
}

int copy_clipboard_text(VgmWidget* target, int widgetClass, char* buffer, int mode) {
  if (widgetClass == VgmClass_List) {
    const WindowModule* module = module_of(target);
    if (module && module->copySelection) module->copySelection(Vgm_WindowOf(target), buffer, mode);
    return 1;
  }
  EditContext& ec = edit_context();
  if (field_kind_of(ec) == FieldKind::text) {
    if (mode == 1)
      Tkit_EditCopy(target);
    else
      Tkit_EditCut(target);
    return 0;
  }
  const double share = mode == 3 ? ec.changePercent : 100.0;
  const std::string copied = field_copy_text(target, share);
  // The buffer was measured for the whole value; a share is never longer.
  std::strncat(buffer, copied.c_str(), copied.size());
  double v = 0.0;
  if (mode == 1 || !field_value(target, &v)) return 1;
  if (field_kind_of(ec) == FieldKind::integer) {
    long i = 0, rest = ec.cutInteger;
    if (mode == 3 && (!as_integer(v, &i) || !as_integer((100.0 - share) * static_cast<double>(i) / 100.0, &rest))) {
      return 1;
    }
    show_in_field(target, integer_text(rest, programSeparators));
  } else {
    const double rest = mode == 3 ? (100.0 - share) * v / 100.0 : ec.cutReal;
    show_in_field(target, real_text(rest, ec.cutDecimals, programSeparators));
  }
  return 1;
}

void paste_clipboard_text(VgmWidget* target, int widgetClass, const char* text) {
  if (!text) return;
  if (widgetClass == VgmClass_List) {
    const WindowModule* module = module_of(target);
    if (module && module->pasteSelection) module->pasteSelection(Vgm_WindowOf(target), text);
    return;
  }
  const EditContext& ec = edit_context();
  // A multi-line field takes the clipboard itself.
  if ((Tkit_EditOptions(target) & TkitEdit_SingleLine) == 0) {
    Tkit_EditPaste(target);
    return;
  }
  // The field reads its cell as a grid does: a cell longer than a paste
  // reads is left out and told, never read from its cut text.
  std::string cell;
  if (!read_paste_cell(text, 0, 0, &cell)) return;
  if (field_kind_of(ec) == FieldKind::text) {
    Tkit_EditPaste(target);
    return;
  }
  // A blank cell brings nothing.
  if (paste_cell_blank(cell)) return;
  const bool integer = field_kind_of(ec) == FieldKind::integer;
  const std::string name = entry_field_name(target);
  PasteRefusals refusals;
  double v = 0.0;
  if (paste_cell_cut(cell) || !parse_clipboard_number(cell, &v)) {
    // A text that is no number leaves the field as it was, with a word.
    refusals.refuse(integer ? count_rule(std::nullopt) : number_rule(), name, {}, text_left_out(cell));
    return refusals.tell();
  }
  v = v * ec.pastePercent / 100.0;
  // An integer field takes the scaled number truncated toward zero, and
  // then no more than a 16-bit integer holds (32767.5 goes in as 32767);
  // no field takes a number that is not finite.
  EntryRule rule = number_rule();
  if (integer) {
    if (std::isfinite(v)) v = std::trunc(v);
    rule.least = integerLeast;
    rule.most = integerMost;
  }
  if (!refusals.take(v, rule, name)) return refusals.tell();
  std::string shown;
  if (integer) {
    long i = 0;
    as_integer(v, &i);
    shown = integer_text(i, programSeparators);
  } else if (field_kind_of(ec) == FieldKind::real) {
    shown = real_text(v, ec.cutDecimals, programSeparators, Tkit_EditMaxLength(target));
  } else {
    return;
  }
  // A text longer than the field holds would be cut to another number,
  // and one longer than any number text is shown nowhere whole.
  const int room = pasted_number_room(target);
  if (shown.size() > static_cast<std::size_t>(room)) {
    refusals.refuse_longer(name, room);
    return refusals.tell();
  }
  show_in_field(target, shown);
}

void copy_chart_picture(VgmWidget* window, WindowKind kind) {
  if (!window) return;
  // The chart itself, all of it: its panel shows only what fits and
  // scrolls over the rest.
  VgmWidget* chart = Vgm_ChildByName(window, "Chart");
  if (kind != WindowKind::comparison && !(chart && Vgm_IsVisible(chart))) {
    chart = Vgm_ChildByName(window, "GraphicPanel");
  }
  Vgm_ClipboardSetWidgetPicture(chart);
}
