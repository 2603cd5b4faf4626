/*
 * Switches a panel and its direct children between dimmed and enabled, the panel's own state
 * deciding whether there is anything to do. Dimming discards what the fields, buttons and combo
 * boxes held, and enabling brings none of it back.
 */
#include "framework/panels.h"

#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"

void disable_panel(VgmWidget* panel) {
  // A panel already dimmed is left alone, so values put into its children since then stay.
  if (!panel || !Vgm_IsEnabled(panel)) return;
  for (int i = 0; i < Vgm_ChildCount(panel); ++i) {
    VgmWidget* child = Vgm_Child(panel, i);
    Vgm_Enable(child, 0);
    switch (Vgm_WidgetClass(child)) {
      case VgmClass_Edit:
      case VgmClass_TextArea: Tkit_EditSetText(child, ""); break;
      case VgmClass_CheckButton:
      case VgmClass_RadioButton: Tkit_ButtonSetChecked(child, 0); break;
      case VgmClass_Combo: clear_list(child); break;
      default: break;
    }
  }
  Vgm_Enable(panel, 0);
}

void enable_panel(VgmWidget* panel) {
  if (!panel || Vgm_IsEnabled(panel)) return;
  Vgm_Enable(panel, 1);
  for (int i = 0; i < Vgm_ChildCount(panel); ++i) Vgm_Enable(Vgm_Child(panel, i), 1);
}

void clear_list(VgmWidget* combo) {
  Tkit_ComboClear(combo);
  Tkit_ComboSelect(combo, -1);
}
