// What every table editor's module holds alike: its private block (the
// frame's state on the member), the recipe that hands the window to the
// frame, the opener and the window module with the frame's clipboard
// hooks. A member names only its resource module and its own rules.
#pragma once

#include <memory>

#include "editors/table_editor.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"

// The private block of a member's editor.
template <const EditorMember& member>
std::unique_ptr<PrivateBlock> make_editor_state() {
  auto s = std::make_unique<TableEditorState>();
  s->member = &member;
  return s;
}

// The recipe of a member's editor in resource module `module`: the frame
// fills, saves and frees it; its kind and title are the member's.
template <const EditorMember& member>
WindowRecipe table_editor_recipe(const char* module) {
  WindowRecipe r;
  r.module = module;
  r.kind = member.kind;
  r.editsItem = false;
  // The frame handles its OK and Cancel itself.
  r.okButton = noButton;
  r.cancelButton = noButton;
  r.title = member.titleText;
  r.makeBlock = make_editor_state<member>;
  r.editor = table_editor_save;
  r.freeWorkCopy = table_editor_free;
  r.setCallbacks = table_editor_set_callbacks;
  r.fill = table_editor_fill;
  r.setTexts = table_editor_set_texts;
  return r;
}

// Opens a member's editor on a request (open_table_editor).
template <const EditorMember& member, const WindowRecipe& recipe>
int open_member_editor(const WindowRequest& request) {
  return open_table_editor(member, recipe, request);
}

// The window module of a member's editor, for the program's window table.
template <const EditorMember& member, const WindowRecipe& recipe>
constexpr WindowModule table_editor_module() {
  return {.open = open_member_editor<member, recipe>,
          .recipe = &recipe,
          .measureSelection = table_editor_measure,
          .copySelection = table_editor_copy,
          .pasteSelection = table_editor_paste};
}
