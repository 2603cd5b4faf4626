// The template chooser of a new project: the built-in templates present in
// the server folder and the user templates of the work folder.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_load.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "model/tree/template_files.h"
#include "shell/file_dialogs.h"
#include "shell/project_files.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_load::Win1;
using Kinds = KindPanelChildren;

constexpr int confirmedTemplate = 6;  // its choice is confirmed with message 54

// The kinds of project the two radio buttons choose: a project takes the
// template's items up to its kind's list kind, so an extension of an
// enterprise also takes the optional items.
constexpr int newInvestment = 3;
constexpr int extension = 4;

struct TemplateListEntry {
  std::string fileName;
  std::string templateName;
  int captionText = 0;
  int builtIn = 0;
  int templateNumber = 0;
  // A user template: the kind its items make of a project.
  int kind = newInvestment;
};

struct ChooserBlock : PrivateBlock {
  std::vector<TemplateListEntry> entries;
  int kind = newInvestment;  // chosen for the built-in templates
};

bool built_in_present(int k) {
  const std::string file = template_base_name(k) + ".N";
  std::string path = path_in_folder(file.c_str(), 0);
  std::string folder, name;
  split_path(path, &folder, &name);
  std::string found = Core_FindFileNoCase(folder, name);
  std::error_code ec;
  return !found.empty() && std::filesystem::is_regular_file(found, ec);
}

// The kind of project a user template's item records make: a project
// made from it takes the optional items among them (list kind 4), as an
// extension of an enterprise does; the head names no kind. Reads the
// records that follow the head and the empty record, as many as the head
// counts and the file holds.
int user_template_kind(std::FILE* f, int itemCount) {
  if (std::fseek(f, 2L * templateFileRecordSize, SEEK_SET) != 0) return newInvestment;
  TemplateFileItem item{};
  for (int r = 0; r < itemCount && std::fread(&item, sizeof item, 1, f) == 1; ++r) {
    if (item.definition.listKind > newInvestment) return extension;
  }
  return newInvestment;
}

// The head of a user template and the kind its items show; false when it
// cannot be read or names no usable template.
bool read_user_template_head(const std::string& path, TemplateListEntry* entry) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  TemplateFileHead head{};
  const bool read = std::fread(&head, sizeof head, 1, f) == 1;
  if (read) entry->kind = user_template_kind(f, head.itemCount);
  std::fclose(f);
  if (!read) return false;
  const int n = head.templateKind;
  if (n < 1 || n > 20) return false;
  char name[sizeof head.description + 1] = {};
  std::memcpy(name, head.description, sizeof head.description);
  if (!is_template_base_name(name)) return false;
  entry->captionText = 338 + n;
  entry->templateNumber = n & 0xff;
  entry->templateName = name;
  return true;
}

void add_user_templates(std::vector<TemplateListEntry>* entries) {
  std::string folder = path_in_folder("", 1);
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = file.path().filename().string();
    if (name.size() < 5 || name.substr(name.size() - 4) != ".Q3N") continue;
    if (!file.is_regular_file(ec)) continue;
    TemplateListEntry entry;
    entry.fileName = name;
    if (read_user_template_head(file.path().string(), &entry)) entries->push_back(entry);
  }
}

std::string row_text(const TemplateListEntry& e) {
  const std::string caption = text_by_number(e.captionText, 0);
  if (e.builtIn) return caption;
  return interfaceRtl ? "(" + caption + ") " + e.fileName : e.fileName + " (" + caption + ")";
}

const TemplateListEntry* entry_at(VgmWidget* widget, int row) {
  ChooserBlock* block = recipe_state<ChooserBlock>(widget);
  if (!block || row < 1 || row > static_cast<int>(block->entries.size())) return nullptr;
  return &block->entries[static_cast<std::size_t>(row - 1)];
}

void update_kind_panel(VgmWidget* list) {
  VgmWidget* window = Vgm_WindowOf(list);
  VgmWidget* panel = Vgm_Child(window, KindPanel);
  const TemplateListEntry* e = entry_at(list, Tkit_ListCursorRow(list));
  ChooserBlock* block = recipe_state<ChooserBlock>(list);
  if (!e || !block) return;
  // A user template's kind is that of its items and cannot be changed: the
  // dimmed panel shows it. A built-in one shows the kind chosen for it.
  Vgm_Enable(panel, e->builtIn);
  const int kind = e->builtIn ? block->kind : e->kind;
  Tkit_ButtonSetChecked(Vgm_Child(panel, Kinds::KindA), kind == newInvestment ? 1 : 0);
  Tkit_ButtonSetChecked(Vgm_Child(panel, Kinds::KindB), kind == newInvestment ? 0 : 1);
}

void fill_list(VgmWidget* window, const WindowRequest&) {
  ChooserBlock* block = recipe_state<ChooserBlock>(window);
  for (int k = 1; k <= 20; ++k) {
    if (!built_in_present(k)) continue;
    TemplateListEntry e;
    e.builtIn = 1;
    e.templateName = template_base_name(k);
    e.captionText = 338 + k;
    e.templateNumber = k;
    block->entries.push_back(e);
  }
  add_user_templates(&block->entries);
  const int count = static_cast<int>(block->entries.size());
  VgmWidget* list = Vgm_Child(window, TemplateList);
  VgmRect area;
  Vgm_GetRect(list, &area);
  Tkit_ListSetColumnWidth(list, 1, area.width - 4);
  Tkit_ListSetRowCount(list, count > 0 ? count : 1);
  Tkit_ListMarkEndCell(list, 1, count > 0 ? count : 1, 1);
  // The first template is chosen from the start, so that OK makes a
  // project at once; the list starts with the built-in ones.
  Tkit_ListSetCursor(list, 1, 1);
  if (count > 0) Tkit_ListSelectCursor(list);
  align_grid_for_rtl(list);
  Tkit_ListRedraw(list);
  update_kind_panel(list);
}

long list_callback(VgmWidget* list, int event, void* data) {
  switch (event) {
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(list, data);
      if (column != 1) return 0;
      Tkit_ListDrawCellText(list, template_list_text(Vgm_WindowOf(list), row).c_str());
      return 0;
    }
    case Ev_CellClick:
    case Ev_Key:
    case Ev_FocusCellMoved: {
      long r = Vgm_DefaultHandler(list, event, data);
      update_kind_panel(list);
      return r;
    }
    case Ev_ItemActivated:
    case Ev_ItemActivated2: {
      // A double click or Return on a template chooses it, as selecting it
      // and pressing OK does.
      long r = Vgm_DefaultHandler(list, event, data);
      if (entry_at(list, Tkit_ListCursorRow(list))) {
        Tkit_ListSelectCursor(list);
        Tkit_ButtonPress(Vgm_Child(Vgm_WindowOf(list), OkBut));
      }
      return r;
    }
    default: return Vgm_DefaultHandler(list, event, data);
  }
}

long kind_callback(VgmWidget* button, int event, void* data) {
  long r = Vgm_DefaultHandler(button, event, data);
  if (event == Ev_ButtonPressed) {
    if (ChooserBlock* block = recipe_state<ChooserBlock>(button))
      block->kind = Vgm_WidgetIndex(button) == Kinds::KindA ? newInvestment : extension;
  }
  return r;
}

// OK ends the run with the chosen template's number and sets the slot's
// template; without a chosen row it sets an empty template, says why it
// waits and stays. Only a project that is made takes a number, so that
// new projects are numbered 1, 2, 3 in the order they are made.
long ok_callback(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  ProjectSlot& s = slots[slot_of(window)];
  VgmWidget* list = Vgm_Child(window, TemplateList);
  const int row = Tkit_ListCursorRow(list);
  const TemplateListEntry* e = Tkit_ListIsCursorSelected(list) ? entry_at(list, row) : nullptr;
  if (!e) {
    s.templateName.clear();
    s.templateText.clear();
    s.hasExtraRecords = 0;
    s.templateKindNow = newInvestment;
    show_notice_box(messageChooseTemplate, nullptr);
    return 0;
  }
  if (e->builtIn && e->templateNumber == confirmedTemplate && ask_ok_cancel(messageEmptyTemplate, nullptr) != 0)
    return 0;
  ++newProjectCounter;
  s.fileName = "PROJECT" + std::to_string(newProjectCounter) + ".Q30";
  ChooserBlock* block = recipe_state<ChooserBlock>(button);
  s.hasExtraRecords = e->builtIn ? 0 : 1;
  if (e->builtIn) {
    s.templateText.clear();
    s.templateKindNow = static_cast<std::int16_t>(block ? block->kind : newInvestment);
  } else {
    // What the user template's items hold decides what the project gets,
    // whatever kind the project records.
    s.templateText = e->fileName;
    s.templateKindNow = newInvestment;
  }
  s.templateName = e->templateName;
  end_recipe_dialog(window, e->templateNumber, closeOk);
  return 0;
}

void set_callbacks(VgmWidget* window) {
  VgmWidget* panel = Vgm_Child(window, KindPanel);
  Res_SetCallback(Vgm_Child(window, TemplateList), list_callback);
  Res_SetCallback(Vgm_Child(panel, Kinds::KindA), kind_callback);
  Res_SetCallback(Vgm_Child(panel, Kinds::KindB), kind_callback);
  Vgm_SetEventHandler(Vgm_Child(window, OkBut), Ev_ButtonPressed, ok_callback);
}

constexpr ChildText texts[] = {
    {ListStatic, 80}, {KindStatic, 87}, {Kinds::KindA, 88, KindPanel}, {Kinds::KindB, 89, KindPanel}, {OkBut, textOk},
};

// Cancel ends the run with 0, no template.
const WindowRecipe recipe = {
    .module = "win_load",
    .kind = WindowKind::templateChooser,
    .modal = true,
    .showBeforeFill = true,
    .title = 79,
    .texts = texts,
    .okButton = noButton,  // its own: it opens the chosen template
    .makeBlock = new_block<ChooserBlock>,
    .setCallbacks = set_callbacks,
    .fill = fill_list,
};

}  // namespace

std::string template_list_text(VgmWidget* chooser, int row) {
  const TemplateListEntry* e = entry_at(Vgm_Child(chooser, TemplateList), row);
  return e ? row_text(*e) : std::string();
}

std::string template_base_name(int k) {
  static const char* const named[] = {"Q3_IND", "Q3_MAR", "Q3_AGR", "Q3_INF", "Q3_TOU", "Q3_MIN"};
  if (k >= 1 && k <= 6) return named[k - 1];
  if (k >= 7 && k <= 20) {
    char name[8];
    std::snprintf(name, sizeof name, "Q3_S%02d", k);
    return name;
  }
  return std::string();
}

extern const WindowModule templateChooser = {.recipe = &recipe};
