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
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_dsp.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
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

using namespace layout::win_dsp::Win2;

constexpr int elementCount = 10;
constexpr int colourCount = 9;

// The dialog's working copy. fill loads it from settings and currentLook, the events below change
// it, colours_dialog_changed compares it and apply_colours_dialog writes it back, so nothing
// outside the window changes before the store. element is the one that a chosen colour goes to;
// previousElement is the one last marked, which lets choose_element skip a repeated choice.
struct ColoursBlock : PrivateBlock {
  VgmWidget* framedLabel = nullptr;  // the current element's label
  VgmColor framedBack = 0;           // its own background, put back when it loses the mark
  int element = 0;
  int previousElement = 0;
  std::int16_t colourNumbers[elementCount] = {};
  int look = 0;
};

// An index outside 0..8 is taken as 0 before it is used on colours. The resource names count from
// 1, so index 0 loads "Color1" and index 8 "Color9".
VgmColor colour_number(int k) {
  if (k < 0 || k >= colourCount) k = 0;
  const std::string name = "Color" + std::to_string(k + 1);
  return Vgm_LoadColor("q3_colors", name.c_str(), colours[k]);
}

// The layout gives each element a label and a swatch, each colour a swatch
// and a radio button, in pairs after the panel's caption.
using Elements = ElementPanelChildren;
using Colours = ColourPanelChildren;
// The step from one pair to the next, measured on the element panel but used for the colour panel
// as well: both panels must keep the same spacing, and the children of a panel must stay in order.
constexpr int pair = Elements::Element1Static - Elements::Element0Static;
VgmWidget* element_label(VgmWidget* w, int e) {
  return dialog_child(w, ElementPanel, Elements::Element0Static + pair * e);
}
VgmWidget* element_swatch(VgmWidget* w, int e) {
  return dialog_child(w, ElementPanel, Elements::Shade0Static + pair * e);
}
VgmWidget* colour_swatch(VgmWidget* w, int k) {
  return dialog_child(w, ColourPanel, Colours::Swatch0Static + pair * k);
}
VgmWidget* colour_radio(VgmWidget* w, int k) { return dialog_child(w, ColourPanel, Colours::Colour0RBut + pair * k); }
// The element or colour of a widget of a pair.
int pair_of(VgmWidget* widget, int first) { return (Vgm_WidgetIndex(widget) - first) / pair; }

// Shows the block's colour number, not the stored one, so the block must be changed before this is
// called.
void paint_element(VgmWidget* w, const ColoursBlock& b, int e) {
  VgmWidget* swatch = element_swatch(w, e);
  Vgm_SetWidgetBackColor(swatch, colour_number(b.colourNumbers[e]));
  Vgm_Redraw(swatch);
}

// Brings the radio buttons in line with the current element; a number without a button leaves them
// as they are.
void check_colour_of_element(VgmWidget* w, const ColoursBlock& b) {
  const int k = b.colourNumbers[b.element];
  if (k >= 0 && k < colourCount) Tkit_ButtonSetChecked(colour_radio(w, k), 1);
}

// The element's label carries the mark of the current element.
void mark_element(VgmWidget* w, ColoursBlock& b, int e) {
  // The old label gets its colour back before the new label's is read. When both are the same
  // label, reading first would keep the selection colour as its own background and the mark would
  // never go away. On the first call there is no old label.
  if (b.framedLabel) Vgm_SetWidgetBackColor(b.framedLabel, b.framedBack);
  b.framedLabel = element_label(w, e);
  b.framedBack = Vgm_WidgetBackColor(b.framedLabel);
  Vgm_SetWidgetBackColor(b.framedLabel, Vgm_ColorSelection());
  Vgm_Redraw(b.framedLabel);
}

// An element outside 0..9 is ignored, which also ends the walk by keys: Down on element 9 asks for
// 10 and the mark stays where it is.
void choose_element(VgmWidget* w, int e) {
  ColoursBlock* b = recipe_block<ColoursBlock>(w);
  if (!b || e < 0 || e >= elementCount) return;
  b->element = e;
  if (e != b->previousElement) {
    mark_element(w, *b, e);
    check_colour_of_element(w, *b);
    b->previousElement = e;
  }
}

// Recolours the current element in the block and repaints its swatch. The radio buttons are left
// to the caller, since one of the callers is a radio button itself.
void give_colour(VgmWidget* w, int k) {
  ColoursBlock* b = recipe_block<ColoursBlock>(w);
  if (!b || k < 0 || k >= colourCount) return;
  b->colourNumbers[b->element] = static_cast<std::int16_t>(k);
  paint_element(w, *b, b->element);
}

void show_look(VgmWidget* w, int look) { select_combo_value(Vgm_Child(w, LookCBox), look); }

long element_event(VgmWidget* widget, int event, void* data) {
  if (event == Ev_Press) {
    // Label and swatch share this handler, and both are measured from the first label. The integer
    // division drops the swatch's offset within its pair: with a step of 2, children 6 and 7 after
    // the first label both give element 3.
    choose_element(Vgm_WindowOf(widget), pair_of(widget, Elements::Element0Static));
    return 0;
  }
  return Vgm_DefaultHandler(widget, event, data);
}

long colour_swatch_event(VgmWidget* swatch, int event, void* data) {
  if (event == Ev_Press) {
    VgmWidget* w = Vgm_WindowOf(swatch);
    const int k = pair_of(swatch, Colours::Swatch0Static);
    give_colour(w, k);
    // A press on the swatch does not go through the radio button, so the button is set here to
    // agree with it.
    Tkit_ButtonSetChecked(colour_radio(w, k), 1);
    return 0;
  }
  return Vgm_DefaultHandler(swatch, event, data);
}

long colour_radio_event(VgmWidget* radio, int event, void* data) {
  // The default handler runs first, so the button has handled its own press before the element is
  // recoloured; its result is passed on unchanged.
  const long result = Vgm_DefaultHandler(radio, event, data);
  if (event == Ev_ButtonPressed) give_colour(Vgm_WindowOf(radio), pair_of(radio, Colours::Colour0RBut));
  return result;
}

long look_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  if (event == Ev_ComboChosen) {
    const int i = Tkit_ComboSelected(combo);
    if (ColoursBlock* b = recipe_block<ColoursBlock>(Vgm_WindowOf(combo)); b && i >= 0) {
      // The look is the value attached to the entry, not its row in the list, so the list may be
      // in another order than the look numbers. With no entry selected the block keeps its look.
      b->look = static_cast<int>(Tkit_ComboItemValue(combo, i));
    }
  }
  return result;
}

// Puts the factory colours and look into the block and shows them. The settings stay as they are
// until the dialog is stored, so Cancel can still drop them.
void factory_settings(VgmWidget* w) {
  ColoursBlock* b = recipe_block<ColoursBlock>(w);
  if (!b) return;
  for (int e = 0; e < elementCount; ++e) {
    b->colourNumbers[e] = factoryScreenColours[e];
    paint_element(w, *b, e);
  }
  // The loop repaints the swatches only; the radio buttons must follow the current element's new
  // colour separately.
  check_colour_of_element(w, *b);
  b->look = factory_look(systemMajorVersion);
  show_look(w, b->look);
}

// Up and Down walk the screen elements wherever the focus is but in the
// look's list: the arrows would otherwise move the colour buttons and
// recolour the element chosen before.
bool colours_own_event(VgmWidget* w, int event, void*, long* result) {
  if (event != Ev_Key) return false;
  const int kind = Vgm_KeyKind();
  ColoursBlock* b = recipe_block<ColoursBlock>(w);
  const bool inLook = Vgm_FocusedChild(w) == Vgm_Child(w, LookCBox);
  // Keys refused here go on to the usual handling, so the look's list keeps its own arrows.
  if (!b || inLook || (kind != KeyKind_Up && kind != KeyKind_Down)) return false;
  // The key is used up even when the walk is at its end: Up on element 0 asks for -1, which
  // choose_element refuses, but the arrow still must not reach the radio buttons.
  Vgm_DiscardKey();
  choose_element(w, b->element + (kind == KeyKind_Down ? 1 : -1));
  *result = 0;
  return true;
}

// ---- the recipe's hooks --------------------------------------------------------------------

long factory_button_event(VgmWidget* button, int, void*) {
  factory_settings(Vgm_WindowOf(button));
  return 0;
}

void set_callbacks(VgmWidget* w) {
  for (int e = 0; e < elementCount; ++e) {
    Res_SetCallback(element_label(w, e), element_event);
    Res_SetCallback(element_swatch(w, e), element_event);
  }
  for (int k = 0; k < colourCount; ++k) {
    Res_SetCallback(colour_swatch(w, k), colour_swatch_event);
    Res_SetCallback(colour_radio(w, k), colour_radio_event);
  }
  Res_SetCallback(Vgm_Child(w, LookCBox), look_event);
  // This handler is set for the button press alone, which is why factory_button_event does not
  // look at its event.
  Vgm_SetEventHandler(Vgm_Child(w, FactoryBut), Ev_ButtonPressed, factory_button_event);
}

void fill(VgmWidget* w, const WindowRequest&) {
  ColoursBlock* b = recipe_block<ColoursBlock>(w);
  // The labels take their panel's colour, which the current one's mark gives back.
  const VgmColor panelBack = Vgm_WidgetBackColor(Vgm_Child(w, ElementPanel));
  // Must come before mark_element, which keeps the label's background of that moment as the one to
  // put back.
  for (int e = 0; e < elementCount; ++e) Vgm_SetWidgetBackColor(element_label(w, e), panelBack);
  for (int k = 0; k < colourCount; ++k) Vgm_SetWidgetBackColor(colour_swatch(w, k), colour_number(k));
  for (int e = 0; e < elementCount; ++e) {
    const int k = settings.screenColours[e];
    // A stored number outside 0..8 becomes 0, the colour that colour_number would show for it, so
    // the block holds only numbers that have a radio button.
    b->colourNumbers[e] = static_cast<std::int16_t>(k >= 0 && k < colourCount ? k : 0);
    paint_element(w, *b, e);
  }
  // Called directly because element and previousElement both start at 0: choose_element(w, 0)
  // would see no change and leave the first label without its mark.
  mark_element(w, *b, 0);
  check_colour_of_element(w, *b);
  b->look = currentLook;
  show_look(w, b->look);
  set_grid_header_style(Vgm_Child(w, LookCBox));
}

// The screen elements' names follow each other from text 214.
void set_element_texts(VgmWidget* w) {
  // Element 0 gets text 214 and element 9 text 223, so these ten texts must stay together and in
  // the order of the elements.
  for (int e = 0; e < elementCount; ++e) set_static_text(element_label(w, e), 214 + e, 0);
}

int is_modified(VgmWidget* w, int, int* keepResults) {
  *keepResults = 1;
  return colours_dialog_changed(w);
}

void store(VgmWidget* w, int) { apply_colours_dialog(w); }

// Texts with a fixed number; an entry with a third value belongs to a child of that panel. The
// element names are set by set_element_texts instead.
constexpr ChildText texts[] = {
    {IntroStatic, 211},
    {Colours::ColourStatic, 212, ColourPanel},
    {Elements::ElementStatic, 213, ElementPanel},
    {FactoryBut, 69},
};

const WindowRecipe recipe = editing_recipe<ColoursBlock>({.module = "win_dsp",
                                                          .window = "Win2",
                                                          .kind = WindowKind::colours,
                                                          .modal = true,
                                                          .title = 210,
                                                          .texts = texts,
                                                          .setTexts = set_element_texts,
                                                          .ownEvent = colours_own_event},
                                                         {is_modified, store, set_callbacks, fill});

}  // namespace

// Version 6 and later give look 7, version 5 gives 0 and anything earlier gives 1.
int factory_look(int majorVersion) { return majorVersion > 5 ? 7 : (majorVersion == 5 ? 0 : 1); }

// Compares the block with what is stored, so a colour changed and then changed back counts as no
// change. Without a block there is nothing to store and the answer is 0.
int colours_dialog_changed(VgmWidget* w) {
  const ColoursBlock* b = recipe_block<ColoursBlock>(w);
  if (!b) return 0;
  for (int e = 0; e < elementCount; ++e) {
    if (b->colourNumbers[e] != settings.screenColours[e]) return 1;
  }
  return b->look != currentLook ? 1 : 0;
}

// The colours are saved at each store, the look only when it differs from the current one.
// colours_dialog_changed compares with the same two places, so it answers 0 once this has run.
void apply_colours_dialog(VgmWidget* w) {
  const ColoursBlock* b = recipe_block<ColoursBlock>(w);
  if (!b) return;
  for (int e = 0; e < elementCount; ++e) settings.screenColours[e] = b->colourNumbers[e];
  save_settings_record();
  if (b->look != currentLook) {
    // The new look takes effect before its file is written, so it holds for the running program
    // even if the write fails.
    currentLook = b->look;
    Vgm_SetLook(currentLook);
    // The look file is kept on a best-effort basis: a failure is not reported.
    const std::int32_t look = currentLook;
    write_file_atomically(path_in_folder(lookFileName, 1), &look, sizeof look);
  }
}

// 1 after OK (or yes to the Cancel question): the caller repaints.
extern const WindowModule coloursDialog = {.recipe = &recipe};
