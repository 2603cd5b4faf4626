// The language dialog, "Win1" of "win_dsp": the interface language among
// the installed ones and the screen face of each language. A new language
// is switched to only after its files and every loaded project's item
// names in it have been read, so that a missing file leaves the program in
// the old language, whole.
//
// The dialog is the example window modules follow: its children go by the
// names of its layout, it keeps one state block, the framework runs it from
// its recipe (texts, OK and Cancel, the question about changes), and the
// module supplies small functions for what is its own.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/language_fonts.h"
#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_dsp.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/font_file.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "shell/help_commands.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/settings/settings_support.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_dsp::Win1;

struct LanguageState : PrivateBlock {
  std::vector<int> languages;  // language number at each list position
  int openPosition = 0;        // the list position when the dialog opened
  int facePosition = 0;        // the face position shown for the language last chosen
};


int chosen_language(VgmWidget* window) {
  const LanguageState* state = recipe_state<LanguageState>(window);
  const int i = Tkit_ComboSelected(Vgm_Child(window, LanguageCBox));
  if (!state || i < 0 || i >= static_cast<int>(state->languages.size())) return interfaceLanguage;
  return state->languages[static_cast<std::size_t>(i)];
}

// Shows the stored face of the chosen language.
void show_face_of_chosen_language(VgmWidget* window) {
  LanguageState* state = recipe_state<LanguageState>(window);
  if (!state) return;
  const int n = chosen_language(window);
  FontRecord record{};
  if (!read_font_record(n, record)) report_file_error(font_file_path().c_str());
  VgmWidget* faces = Vgm_Child(window, FaceCBox);
  fill_default_font_entry(faces, n);
  const int position = face_position(record.screenFaceName);
  Tkit_ComboSelect(faces, position);
  state->facePosition = position;
}

long language_combo_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  if (event == Ev_ComboChosen) show_face_of_chosen_language(Vgm_WindowOf(combo));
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

void switch_interface_language(int n) {
  std::vector<std::vector<std::string>> texts;
  std::string failedPath;
  if (!language_readable(n, &failedPath) || !read_all_template_texts(n, &texts, &failedPath)) {
    report_file_error(failedPath.c_str());
    return;
  }
  // The open viewer shows the old language's help file.
  quit_help();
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
}

// The chosen face becomes the stored screen face of the chosen language.
void store_face(int language, int face) {
  FontRecord record{};
  if (!read_font_record(language, record)) {
    report_file_error(font_file_path().c_str());
    return;
  }
  std::snprintf(record.screenFaceName, sizeof record.screenFaceName, "%s", face_at(face).c_str());
  if (!write_font_record(language, record)) report_file_error(font_file_path().c_str());
}

// A new face of the language in use shows at once in every outline.
void redraw_outlines() {
  for (const ProjectView& view : projectViews) {
    if (view.projectWindow && view.outline) Vgm_Redraw(view.outline);
  }
}

// ---- the recipe's hooks --------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, LanguageCBox), language_combo_event);
  Res_SetCallback(Vgm_Child(window, FaceCBox), face_combo_event);
}

void fill(VgmWidget* window, const WindowRequest&) {
  LanguageState* state = recipe_state<LanguageState>(window);
  VgmWidget* faces = Vgm_Child(window, FaceCBox);
  Tkit_ComboClear(faces);
  Tkit_ComboAddItem(faces, "", 0);
  int value = 1;
  for (const std::string& family : font_families()) Tkit_ComboAddItem(faces, family.c_str(), value++);
  state->languages = installed_languages();
  state->openPosition = fill_language_combo(Vgm_Child(window, LanguageCBox), state->languages, interfaceLanguage);
  show_face_of_chosen_language(window);
  set_grid_header_style(faces);
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 1;
  const LanguageState* state = recipe_state<LanguageState>(window);
  return state && (Tkit_ComboSelected(Vgm_Child(window, LanguageCBox)) != state->openPosition ||
                   Tkit_ComboSelected(Vgm_Child(window, FaceCBox)) != state->facePosition);
}

void store(VgmWidget* window, int) {
  const LanguageState* state = recipe_state<LanguageState>(window);
  const int n = chosen_language(window);
  const int face = Tkit_ComboSelected(Vgm_Child(window, FaceCBox));
  const bool faceChanged = face >= 0 && face != state->facePosition;
  if (faceChanged) store_face(n, face);
  if (n != interfaceLanguage) {
    switch_interface_language(n);
  } else if (faceChanged) {
    apply_language_fonts(n, 1);
    redraw_outlines();
  }
}

constexpr ChildText texts[] = {{LanguageStatic, 162}, {FaceStatic, 207}};

const WindowRecipe recipe = editing_recipe<LanguageState>(
    {.module = "win_dsp", .kind = WindowKind::language, .modal = true, .title = 161, .texts = texts},
    {is_modified, store, set_callbacks, fill});

// The command re-labels the menus and windows when the language changed.
int open_language_dialog(const WindowRequest& request) {
  const int before = interfaceLanguage;
  open_recipe(recipe, request);
  return interfaceLanguage != before ? 1 : 0;
}

}  // namespace

extern const WindowModule languageDialog = {.open = open_language_dialog, .recipe = &recipe};
