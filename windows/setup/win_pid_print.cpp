// The printed form of the project identification ("WinPrint" of
// "win_pid"): the texts and every option of the project, in the report
// language.
#include <cstring>
#include <string>

#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_pid.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/printed_form.h"
#include "windows/setup/setup_windows.h"

namespace {

using namespace layout::win_pid::WinPrint;
using Form = PrintPanelChildren;


// Reads at most the field's size, so a text that fills the field without a terminating zero still
// ends there.
std::string field(const char* f, std::size_t size) { return std::string(f, strnlen(f, size)); }

// Sets label and tick together, with the label taken from the texts of the printed form.
void set_box(VgmWidget* panel, int child, int labelText, bool on) {
  VgmWidget* box = Vgm_Child(panel, child);
  Tkit_ButtonSetLabel(box, form_text(labelText).c_str());
  Tkit_ButtonSetChecked(box, on ? 1 : 0);
}

// Fills the page from the slot's stored data, so entries still open in the identification window
// do not appear. The bare numbers are text numbers. An option counts as on only when it is exactly
// 1.
void fill_page(VgmWidget* panel, const InputItem* item, int slot) {
  const ProjectData& data = slots[slot].data;
  const ProjectDataImage& image = data.image;
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name.c_str());
  set_form_field(panel, Form::TitleTEd, 401, field(image.title, sizeof image.title));
  set_form_field(panel, Form::SubtitleTEd, 403, field(image.subtitle, sizeof image.subtitle));
  // The field above the text area carries just the label; the description is too long for it and
  // goes into the area below.
  set_form_field(panel, Form::DescriptionTEd, 402, "");
  Tkit_EditSetText(Vgm_Child(panel, Form::DescriptionTArea), data.description.value_or("").c_str());
  // This option chooses between two wordings instead of a tick: 1 prints text 406, anything else
  // text 405.
  set_form_field(panel, Form::PlanningTEd, 404, form_text(image.stbEnabled == 1 ? 406 : 405));
  set_box(panel, Form::JointVentureCBut, 407, image.jvEnabled == 1);
  set_box(panel, Form::DerivedCBut, 438, image.lastProductDerived == 1);
  Tkit_StaticSetText(Vgm_Child(panel, Form::AnalysisStatic), form_label(408).c_str());
  // Ticked in every print: no option in the slot governs this box, unlike the economic one after
  // it.
  set_box(panel, Form::FinancialCBut, 409, true);
  set_box(panel, Form::EconomicCBut, 410, image.economicEnabled == 1);
  Tkit_StaticSetText(Vgm_Child(panel, Form::OptionsStatic), form_label(416).c_str());
  set_box(panel, Form::CostCentresCBut, 417, image.costCentresEnabled == 1);
  set_box(panel, Form::KeysCBut, 418, image.allocationKeysEnabled == 1);
  set_box(panel, Form::InflationCBut, 419, image.inflationEnabled == 1);
  set_box(panel, Form::OptionBCBut, 420, image.inflationOptionB == 1);
  // The number of years stands between two texts: with 2 lead years the line is text 421, "2",
  // text 422, parted by blanks.
  const std::string lead = std::string(text_by_number(421, reportLanguage)) + " " +
                           std::to_string(image.escalationLeadYears) + " " + text_by_number(422, reportLanguage);
  Tkit_StaticSetText(Vgm_Child(panel, Form::LeadYearsStatic), lead.c_str());
  const std::string label = form_label(423);
  // An option of 1 prints text 425, anything else text 424.
  const std::string value = text_by_number(image.costOptionC == 1 ? 425 : 424, reportLanguage);
  // The line is a single static text, so for a right-to-left report the label and value are
  // swapped by hand.
  const std::string cost = reportRtl ? value + " " + label : label + " " + value;
  Tkit_StaticSetText(Vgm_Child(panel, Form::CostStatic), cost.c_str());
}

}  // namespace

// Returns 0, with no page made, for a missing item, a slot out of range or a form that cannot be
// loaded. The slot is checked before it is used as an index.
int make_win_pid_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount) return 0;
  const PrintedForm form = load_printed_form("win_pid", "WinPrint", PrintPanel);
  if (!form.window) return 0;
  Vgm_ShowWindow(form.window);
  fill_page(form.panel, item, slot);
  // The page takes its name from the widget, so the form must be filled before it is handed over.
  return hand_printed_form(page, form, Tkit_StaticText(Vgm_Child(form.panel, Form::NameStatic)));
}
