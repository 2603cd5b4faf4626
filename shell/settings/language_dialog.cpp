// The language dialog, "Win1" of "win_dsp": the interface language among
// the installed ones and the screen face of each language. A new language
// is switched to only after its files and every loaded project's item
// names in it have been read, so that a missing file leaves the program in
// the old language, whole.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/language_fonts.h"
#include "framework/message_box_window.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/font_file.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/settings/settings_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

enum LanguageChild {
  childLanguageCaption = 0,
  childFaceCaption = 1,
  childLanguage = 2,
  childFace = 3,
  childOk = 4,
  childCancel = 5
};

struct LanguageBlock : PrivateBlock {
  std::vector<int> languages;  // language number at each list position
  int openPosition = 0;        // the list position when the dialog opened
  int facePosition = 0;        // the face position shown for the language last chosen
};

LanguageBlock* language_block(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<LanguageBlock*>(ctx->privateData.get()) : nullptr;
}

int chosen_language(VgmWidget* window) {
  const LanguageBlock* block = language_block(window);
  const int i = Tkit_ComboSelected(Vgm_Child(window, childLanguage));
  if (!block || i < 0 || i >= static_cast<int>(block->languages.size())) return interfaceLanguage;
  return block->languages[static_cast<std::size_t>(i)];
}

// Shows the stored face of the chosen language.
void language_chosen(VgmWidget* window) {
  LanguageBlock* block = language_block(window);
  if (!block) return;
  const int n = chosen_language(window);
  FontRecord record{};
  if (!read_font_record(n, record)) report_file_error(font_file_path().c_str());
  VgmWidget* faces = Vgm_Child(window, childFace);
  fill_default_font_entry(faces, n);
  const int position = face_position(record.screenFaceName);
  Tkit_ComboSelect(faces, position);
  block->facePosition = position;
}

long language_combo_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  if (event == Ev_ComboChosen) language_chosen(Vgm_WindowOf(combo));
  return result;
}

long face_combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

// The item names of every loaded project in language n, read before
// anything changes: 1 when all could be read, else 0 with the failing path.
int read_all_template_texts(int n, std::vector<std::vector<std::string>>* texts, std::string* failedPath) {
  texts->assign(slotCount, {});
  for (int slot = 0; slot < slotCount; ++slot) {
    const ProjectSlot& s = slots[slot];
    if (s.templateTexts.empty()) continue;
    if (!read_template_texts(s.templateName.c_str(), n, s.templateTexts.size(), &(*texts)[slot], failedPath)) return 0;
  }
  return 1;
}

// Language n can be loaded whole: its language file and character table.
int language_readable(int n, std::string* failedPath) {
  if (!language_file_exists(n)) {
    *failedPath = server_file_path("V3_D" + std::to_string(n) + ".DAT");
    return 0;
  }
  unsigned char table[256];
  if (!read_upper_case_record(n, table)) {
    *failedPath = server_file_path("UPPER.DAT");
    return 0;
  }
  return 1;
}

int switch_interface_language(int n) {
  std::vector<std::vector<std::string>> texts;
  std::string failedPath;
  if (!language_readable(n, &failedPath) || !read_all_template_texts(n, &texts, &failedPath)) {
    report_file_error(failedPath.c_str());
    return 0;
  }
  unload_interface_language();
  interfaceLanguage = n;
  settings.outputLanguageSetting = static_cast<std::int16_t>(n);
  settings.storedLanguage = static_cast<std::int16_t>(n);
  if (!load_interface_language(n, 1, &failedPath)) report_file_error(failedPath.c_str());
  if (VgmWidget* main = Vgm_MainWindow()) Vgm_SetWindowTitle(main, text_by_number(0, 0));
  save_settings_record();
  for (int slot = 0; slot < slotCount; ++slot) {
    ProjectSlot& s = slots[slot];
    set_outline_line_height(slot);
    if (s.templateTexts.empty()) continue;
    s.templateTexts = std::move(texts[static_cast<std::size_t>(slot)]);
    // The report language is now the interface language.
    if (s.reportTexts) {
      s.reportTexts = &s.templateTexts;
      s.ownReportTexts.clear();
    }
  }
  return 1;
}

bool language_dialog_changed(VgmWidget* window) {
  const LanguageBlock* block = language_block(window);
  return block && (Tkit_ComboSelected(Vgm_Child(window, childLanguage)) != block->openPosition ||
                   Tkit_ComboSelected(Vgm_Child(window, childFace)) != block->facePosition);
}

long language_button_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  int answer = 2;
  if (Vgm_WidgetIndex(button) == childCancel) {
    answer = language_dialog_changed(window) ? ask_yes_no_cancel(2, nullptr) : 3;
  }
  if (answer == 2)
    Vgm_EndModal(window, apply_language_dialog(window) ? 1 : 0);
  else if (answer == 3)
    Vgm_EndModal(window, 0);
  return 0;
}

}  // namespace

int apply_language_dialog(VgmWidget* window) {
  const LanguageBlock* block = language_block(window);
  if (!block) return 0;
  const int n = chosen_language(window);
  const int face = Tkit_ComboSelected(Vgm_Child(window, childFace));
  const bool faceChanged = face >= 0 && face != block->facePosition;
  if (faceChanged) {
    FontRecord record{};
    if (read_font_record(n, record)) {
      std::snprintf(record.screenFaceName, sizeof record.screenFaceName, "%s", face_at(face).c_str());
      if (!write_font_record(n, record)) report_file_error(font_file_path().c_str());
    } else {
      report_file_error(font_file_path().c_str());
    }
  }
  if (n != interfaceLanguage) return switch_interface_language(n);
  if (faceChanged) {
    apply_language_fonts(n, 1);
    for (int slot = 0; slot < slotCount; ++slot) {
      if (slots[slot].projectWindow && slots[slot].outline) Vgm_Redraw(static_cast<VgmWidget*>(slots[slot].outline));
    }
  }
  return 0;
}

int open_win_dsp(int slot) {
  VgmWidget* window = load_settings_dialog("win_dsp", "Win1", kindLanguageDialog, slot);
  if (!window) return 0;
  auto owned = std::make_unique<LanguageBlock>();
  LanguageBlock* block = owned.get();
  context_of_window(window)->privateData = std::move(owned);
  Res_SetCallback(Vgm_Child(window, childLanguage), language_combo_event);
  Res_SetCallback(Vgm_Child(window, childFace), face_combo_event);
  Res_SetCallback(Vgm_Child(window, childOk), language_button_event);
  Res_SetCallback(Vgm_Child(window, childCancel), language_button_event);

  Vgm_SetWindowTitle(window, text_by_number(161, 0));
  set_static_text(Vgm_Child(window, childLanguageCaption), 162, 0);
  set_static_text(Vgm_Child(window, childFaceCaption), 207, 0);
  VgmWidget* faces = Vgm_Child(window, childFace);
  Tkit_ComboClear(faces);
  Tkit_ComboAddItem(faces, "", 0);
  int value = 1;
  for (const std::string& family : font_families()) Tkit_ComboAddItem(faces, family.c_str(), value++);
  block->languages = installed_languages();
  block->openPosition = fill_language_combo(Vgm_Child(window, childLanguage), block->languages, interfaceLanguage);
  language_chosen(window);
  set_grid_header_style(faces);
  Tkit_ButtonSetLabel(Vgm_Child(window, childOk), text_by_number(65, 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, childCancel), text_by_number(66, 0));
  const int code = run_settings_dialog(window);
  return code == 1 ? 1 : 0;
}
