// The user's side of the modal windows a case brings up, as a user meets
// them in the running program: a message box is read, pictured and
// answered by the button a reading user takes; a dialog of a kind gets the
// step the case queued for it, then is left as a user leaves it. Installed
// as the modal hook (Vgm_SetModalHook(modal_script::on_modal_run)).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/window_kinds.h"
#include "typed_fields_fixture.h"

struct InputItem;
struct VgmWidget;

namespace modal_script {

// What the user does in a modal window of a kind when it comes up.
struct ModalStep {
  WindowKind kind;
  std::function<void(VgmWidget*)> act;
};
extern std::deque<ModalStep> modalSteps;
// The message boxes shown, their texts as the user reads them, and the
// names their pictures are kept under.
extern std::vector<std::string> boxesShown;
extern std::string boxPicture;
// What the user looks at while a box is shown (null: nothing).
extern std::function<void(VgmWidget* box)> whileBoxShown;

bool is_message_box(WindowKind kind);
// A box is read, pictured and answered as a user who only reads it does:
// No, else Cancel, else OK.
void answer_box(VgmWidget* box);
// A dialog left as a user leaves it: Escape, else its Cancel, else its
// close box, each only while its run goes on.
void leave_dialog(VgmWidget* w);
// The modal hook: a box is answered at once; a dialog's step runs once its
// modal run has begun, as the user's clicks come, then it is left.
void on_modal_run(VgmWidget* w);
// The box texts shown while the action ran, their pictures under the name.
std::vector<std::string> boxes_during(const std::string& picture, const std::function<void()>& action);
// The one text of the boxes (a test failure when there are more or none).
std::string only(const std::vector<std::string>& texts);

// The window's child of the name (a test failure when it has none).
VgmWidget* child(VgmWidget* window, const char* name);
// Every window of the project but its own left as a user leaves it.
void leave_windows(VgmWidget* projectWindow);
// The first item of the kind whose name the project shows as given.
InputItem* item_named(InputItem* node, int kind, const std::string& name, int slot);
// The item's table editor, as the table-editor mode opens it from the
// item's line.
VgmWidget* table_editor_of(const typed::Program& p, InputItem* item);

// A row of a table of cases: the sample project it opens, what the user
// does there (giving what the user reads at the end), and what is to be read.
struct Case {
  const char* what;
  const char* project;
  std::function<std::string(const typed::Program&)> seen;
  std::string reads;
};
// Each case on its project opened afresh, with on_modal_run as the modal
// hook; afterwards every window but the project's is left as a user
// leaves it and the projects are closed unsaved.
void run_cases(const std::vector<Case>& cases);

}  // namespace modal_script
