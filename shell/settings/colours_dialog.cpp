// The colours dialog, "Win2" of "win_dsp": one of the nine program colours
// for each of the ten screen elements, and the look of the windows. The
// colours go into the SettingsRecord, the look into the look file.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/message_box_window.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "shell/look.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/settings/settings_support.h"
#include "shell/start_resources.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

enum ColoursChild {
  childIntro = 0,
  panelColours = 1,
  panelElements = 2,
  childLook = 3,
  childOk = 4,
  childCancel = 5,
  childFactory = 6
};
constexpr int elementCount = 10;
constexpr int colourCount = 9;

struct ColoursBlock : PrivateBlock {
  VgmWidget* framedLabel = nullptr;  // the current element's label
  VgmColor framedBack = 0;           // its own background, put back when it loses the mark
  int element = 0;
  int previousElement = 0;
  std::int16_t colourNumbers[elementCount] = {};
  int look = 0;
};

ColoursBlock* colours_block(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<ColoursBlock*>(ctx->privateData.get()) : nullptr;
}

VgmColor colour_number(int k) {
  if (k < 0 || k >= colourCount) k = 0;
  const std::string name = "Color" + std::to_string(k + 1);
  return Vgm_LoadColor("q3_colors", name.c_str(), colours[k]);
}

VgmWidget* element_label(VgmWidget* w, int e) { return dialog_child(w, panelElements, 2 * e + 1); }
VgmWidget* element_swatch(VgmWidget* w, int e) { return dialog_child(w, panelElements, 2 * e + 2); }
VgmWidget* colour_swatch(VgmWidget* w, int k) { return dialog_child(w, panelColours, 2 * k + 1); }
VgmWidget* colour_radio(VgmWidget* w, int k) { return dialog_child(w, panelColours, 2 * k + 2); }

void paint_element(VgmWidget* w, const ColoursBlock& b, int e) {
  VgmWidget* swatch = element_swatch(w, e);
  Vgm_SetWidgetBackColor(swatch, colour_number(b.colourNumbers[e]));
  Vgm_Redraw(swatch);
}

void check_colour_of_element(VgmWidget* w, const ColoursBlock& b) {
  const int k = b.colourNumbers[b.element];
  if (k >= 0 && k < colourCount) Tkit_ButtonSetChecked(colour_radio(w, k), 1);
}

// The element's label carries the mark of the current element.
void mark_element(VgmWidget* w, ColoursBlock& b, int e) {
  if (b.framedLabel) Vgm_SetWidgetBackColor(b.framedLabel, b.framedBack);
  b.framedLabel = element_label(w, e);
  b.framedBack = Vgm_WidgetBackColor(b.framedLabel);
  Vgm_SetWidgetBackColor(b.framedLabel, Vgm_ColorSelection());
  Vgm_Redraw(b.framedLabel);
}

void choose_element(VgmWidget* w, int e) {
  ColoursBlock* b = colours_block(w);
  if (!b || e < 0 || e >= elementCount) return;
  b->element = e;
  if (e != b->previousElement) {
    mark_element(w, *b, e);
    check_colour_of_element(w, *b);
    b->previousElement = e;
  }
}

void give_colour(VgmWidget* w, int k) {
  ColoursBlock* b = colours_block(w);
  if (!b || k < 0 || k >= colourCount) return;
  b->colourNumbers[b->element] = static_cast<std::int16_t>(k);
  paint_element(w, *b, b->element);
}

// Up and Down walk the screen elements wherever the focus is but in the
// look's list: the arrows would otherwise move the colour buttons and
// recolour the element chosen before.
long colours_key_event(VgmWidget* w, int event, void* data) {
  const int kind = Vgm_KeyKind();
  ColoursBlock* b = colours_block(w);
  const bool inLook = Vgm_FocusedChild(w) == Vgm_Child(w, childLook);
  if (b && !inLook && (kind == KeyKind_Up || kind == KeyKind_Down)) {
    Vgm_DiscardKey();
    choose_element(w, b->element + (kind == KeyKind_Down ? 1 : -1));
    return 0;
  }
  return settings_window_event(w, event, data);
}

void show_look(VgmWidget* w, int look) { select_combo_value(Vgm_Child(w, childLook), look); }

long element_event(VgmWidget* widget, int event, void* data) {
  if (event == Ev_Press) {
    choose_element(Vgm_WindowOf(widget), (Vgm_WidgetIndex(widget) - 1) / 2);
    return 0;
  }
  return Vgm_DefaultHandler(widget, event, data);
}

long colour_swatch_event(VgmWidget* swatch, int event, void* data) {
  if (event == Ev_Press) {
    VgmWidget* w = Vgm_WindowOf(swatch);
    const int k = (Vgm_WidgetIndex(swatch) - 1) / 2;
    give_colour(w, k);
    Tkit_ButtonSetChecked(colour_radio(w, k), 1);
    return 0;
  }
  return Vgm_DefaultHandler(swatch, event, data);
}

long colour_radio_event(VgmWidget* radio, int event, void* data) {
  const long result = Vgm_DefaultHandler(radio, event, data);
  if (event == Ev_ButtonPressed) give_colour(Vgm_WindowOf(radio), (Vgm_WidgetIndex(radio) - 2) / 2);
  return result;
}

long look_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  if (event == Ev_ComboChosen) {
    const int i = Tkit_ComboSelected(combo);
    if (ColoursBlock* b = colours_block(Vgm_WindowOf(combo)); b && i >= 0) {
      b->look = static_cast<int>(Tkit_ComboItemValue(combo, i));
    }
  }
  return result;
}

void factory_settings(VgmWidget* w) {
  ColoursBlock* b = colours_block(w);
  if (!b) return;
  for (int e = 0; e < elementCount; ++e) {
    b->colourNumbers[e] = factoryScreenColours[e];
    paint_element(w, *b, e);
  }
  check_colour_of_element(w, *b);
  b->look = factory_look(systemMajorVersion);
  show_look(w, b->look);
}

long colours_button_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* w = Vgm_WindowOf(button);
  switch (Vgm_WidgetIndex(button)) {
    case childOk:
      if (colours_dialog_changed(w)) apply_colours_dialog(w);
      Vgm_EndModal(w, 1);
      return 0;
    case childCancel: {
      if (!colours_dialog_changed(w)) {
        Vgm_EndModal(w, 0);
        return 0;
      }
      const int answer = ask_yes_no_cancel(2, nullptr);
      if (answer == 2) {
        apply_colours_dialog(w);
        Vgm_EndModal(w, 1);
      } else if (answer == 3) {
        Vgm_EndModal(w, 0);
      }
      return 0;
    }
    case childFactory: factory_settings(w); return 0;
    default: return Vgm_DefaultHandler(button, event, data);
  }
}

void set_colours_texts(VgmWidget* w) {
  Vgm_SetWindowTitle(w, text_by_number(210, 0));
  set_static_text(Vgm_Child(w, childIntro), 211, 0);
  set_static_text(dialog_child(w, panelColours, 0), 212, 0);
  set_static_text(dialog_child(w, panelElements, 0), 213, 0);
  for (int e = 0; e < elementCount; ++e) set_static_text(element_label(w, e), 214 + e, 0);
  Tkit_ButtonSetLabel(Vgm_Child(w, childFactory), text_by_number(69, 0));
  Tkit_ButtonSetLabel(Vgm_Child(w, childOk), text_by_number(65, 0));
  Tkit_ButtonSetLabel(Vgm_Child(w, childCancel), text_by_number(66, 0));
}

}  // namespace

int factory_look(int majorVersion) { return majorVersion > 5 ? 7 : (majorVersion == 5 ? 0 : 1); }

int colours_dialog_changed(VgmWidget* w) {
  const ColoursBlock* b = colours_block(w);
  if (!b) return 0;
  for (int e = 0; e < elementCount; ++e) {
    if (b->colourNumbers[e] != settings.screenColours[e]) return 1;
  }
  return b->look != currentLook ? 1 : 0;
}

void apply_colours_dialog(VgmWidget* w) {
  const ColoursBlock* b = colours_block(w);
  if (!b) return;
  for (int e = 0; e < elementCount; ++e) settings.screenColours[e] = b->colourNumbers[e];
  save_settings_record();
  if (b->look != currentLook) {
    currentLook = b->look;
    Vgm_SetLook(currentLook);
    // The look file is kept on a best-effort basis: a failure is not reported.
    const std::int32_t look = currentLook;
    write_file_atomically(path_in_folder(lookFileName, 1), &look, sizeof look);
  }
}

int open_win_dsp_win2() {
  VgmWidget* w = load_settings_dialog("win_dsp", "Win2", kindColoursDialog, currentSlot);
  if (!w) return 0;
  auto owned = std::make_unique<ColoursBlock>();
  ColoursBlock* b = owned.get();
  context_of_window(w)->privateData = std::move(owned);
  // The labels take their panel's colour, which the current one's mark gives back.
  const VgmColor panelBack = Vgm_WidgetBackColor(Vgm_Child(w, panelElements));
  for (int e = 0; e < elementCount; ++e) {
    Vgm_SetWidgetBackColor(element_label(w, e), panelBack);
    Res_SetCallback(element_label(w, e), element_event);
    Res_SetCallback(element_swatch(w, e), element_event);
  }
  for (int k = 0; k < colourCount; ++k) {
    VgmWidget* swatch = colour_swatch(w, k);
    Vgm_SetWidgetBackColor(swatch, colour_number(k));
    Res_SetCallback(swatch, colour_swatch_event);
    Res_SetCallback(colour_radio(w, k), colour_radio_event);
  }
  Res_SetCallback(Vgm_Child(w, childLook), look_event);
  Vgm_SetEventHandler(w, Ev_Key, colours_key_event);
  for (int child : {childOk, childCancel, childFactory}) Res_SetCallback(Vgm_Child(w, child), colours_button_event);

  for (int e = 0; e < elementCount; ++e) {
    const int k = settings.screenColours[e];
    b->colourNumbers[e] = static_cast<std::int16_t>(k >= 0 && k < colourCount ? k : 0);
    paint_element(w, *b, e);
  }
  mark_element(w, *b, 0);
  check_colour_of_element(w, *b);
  set_colours_texts(w);
  b->look = currentLook;
  show_look(w, b->look);
  set_grid_header_style(Vgm_Child(w, childLook));
  return run_settings_dialog(w) == 1 ? 1 : 0;
}
