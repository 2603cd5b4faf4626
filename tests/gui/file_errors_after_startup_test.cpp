// A file the running program cannot write or read, once a project can be
// loaded, is said with message 48 naming it and the operation fails: the
// program goes on, the project stays loaded and the file stays as it was.
// The logo file made read-only ended the program after its message (its
// OK in Print > Print options... > Logo); the other rows are the further
// ways a file of the work or server folder fails the user while a project
// is open: the print options', the defaults' and the screen face's files,
// the project's backup, a dialog's resource module and a document window's,
// opened from its outline line (which opened nothing without a word).
#include <gtest/gtest.h>

#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_picture.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace fs = std::filesystem;

namespace {

constexpr mode_t readOnly = 0444;
constexpr mode_t writable = 0644;

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the user does in a dialog the command opened: its kind and the
// dialog.
using DialogSteps = std::function<void(WindowKind, VgmWidget*)>;

struct FileErrorCase {
  const char* what;
  const char* file;
  bool inServer;  // a module of the server folder taken away; else a work file made read-only
  int command;    // chosen from the project window's menu
  DialogSteps steps;
  bool backupFalls;  // the backup timer of the project window runs out afterwards
  // The item whose outline line is double-clicked in place of a command:
  // its document window's module is the file taken away.
  const char* outlineKey = nullptr;
};

// Print > Print options... > Logo > OK, then Cancel on the print options.
void logo_ok(WindowKind kind, VgmWidget* w) {
  if (kind == WindowKind::printOptions) {
    user::click(Vgm_ChildByName(w, "LogoBut"));
    user::cancel(w);
  } else if (kind == WindowKind::logo) {
    user::ok(w);
  }
}

void ok_only(WindowKind, VgmWidget* w) { user::ok(w); }

// A changed backup interval: the dialog stores on OK.
void new_backup_interval(WindowKind, VgmWidget* w) {
  user::enter(Vgm_ChildByName(w, "BackupTEd"), "7");
  user::ok(w);
}

// Another screen face for the language in use.
void other_face(WindowKind, VgmWidget* w) {
  VgmWidget* faces = Vgm_ChildByName(w, "FaceCBox");
  user::choose(faces, Tkit_ComboSelected(faces) == 1 ? 2 : 1);
  user::ok(w);
}

const FileErrorCase cases[] = {
    {"logo", "Q3_LOGO.DAT", false, commandPrintOptions, logo_ok, false},
    {"print-fonts", "Q4_FONTS.DAT", false, commandPrintOptions, ok_only, false},
    {"defaults", "Q3_DEFAU.LTS", false, commandDefaults, new_backup_interval, false},
    {"screen-face", "Q4_FONTS.DAT", false, commandLanguage, other_face, false},
    {"backup", nullptr, false, commandDefaults, new_backup_interval, true},
    {"module", "win_pri.res", true, commandPrintOptions, nullptr, false},
    {"document-window-module", "win_inv.res", true, 0, nullptr, false, "9.1"},
};

// The error boxes' texts; every box is confirmed by its OK button, every
// other window run modally gets the steps of the case in hand.
std::vector<std::string> errorTexts;
const FileErrorCase* current = nullptr;
std::string pictureName;

void answer_modal(VgmWidget* window) {
  QTimer::singleShot(0, [window] {
    if (!Vgm_WindowExists(window)) return;
    if (VgmWidget* text = Vgm_ChildByName(window, "MessageTEd")) {
      errorTexts.push_back(Tkit_EditText(text));
      render_test_picture(window, pictureName + "-message");
      user::click(Vgm_ChildByName(window, "OkBut"));
      return;
    }
    const WindowContext* ctx = context_of_window(window);
    render_test_picture(window, pictureName + "-dialog-" + std::to_string(ctx ? static_cast<int>(ctx->kind) : 0));
    if (ctx && current && current->steps) current->steps(ctx->kind, window);
    user::end_left_open(window, std::string("the steps of ") + (current ? current->what : "no case"));
  });
}

class FileErrorsAfterStartup : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // A server folder of the test's own, so that a module can go.
    folder->usePrivateServerFolder();
    fs::copy(VARNOK_TEST_SERVER_DIR, folder->serverFolder(), fs::copy_options::recursive);
    folder->exportEnvironment();
  }
  void TearDown() override {
    current = nullptr;
    StartupTest::TearDown();
  }
  std::string path_of(const FileErrorCase& c, int slot) const {
    if (!c.file) return backup_file_path(slot);
    return (c.inServer ? folder->serverFolder() : folder->workFolder()) + "/" + c.file;
  }
};

TEST_F(FileErrorsAfterStartup, TheFileIsNamedTheOperationFailsAndTheProjectStays) {
  runWithSteps([&] {
    const std::string sample = std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30";
    const int slot = open_project_file(sample.c_str(), 0);
    ASSERT_GE(slot, 0);
    VgmWidget* projectWindow = projectViews[slot].projectWindow;
    ASSERT_NE(projectWindow, nullptr);
    const std::string fileName = slots[slot].fileName;
    // A logo of the user's own, which a failed OK must leave whole.
    VgmImage* logo = Vgm_NewImage(40, 20, 0x3366CC);
    ASSERT_EQ(Vgm_WriteImageFile((folder->workFolder() + "/Q3_LOGO.DAT").c_str(), logo), 1);
    Vgm_FreeImage(logo);
    Vgm_SetModalHook(answer_modal);

    for (const FileErrorCase& c : cases) {
      SCOPED_TRACE(c.what);
      current = &c;
      pictureName = std::string("file-error-") + c.what;
      errorTexts.clear();
      const std::string path = path_of(c, slot);
      const std::string aside = path + ".aside";
      if (!c.file && !fs::exists(path)) std::ofstream(path, std::ios::binary) << "an older backup";
      const std::string before = c.inServer ? std::string() : file_bytes(path);
      if (c.inServer) {
        fs::rename(path, aside);
      } else {
        ASSERT_FALSE(before.empty()) << path << " is not there to be kept";
        ASSERT_EQ(::chmod(path.c_str(), readOnly), 0);
      }

      user::activate(projectWindow);
      if (c.outlineKey) {
        InputItem* item = unchanged::item_of_key(c.outlineKey, slot);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(outline_driver::double_click_item(item, slot));
        EXPECT_EQ(item->window, nullptr) << "a window opened without its module";
      } else {
        ASSERT_TRUE(user::choose_command(projectWindow, c.command));
      }
      // The timer of the backups, restarted by the defaults' OK, runs out.
      if (c.backupFalls) Vgm_FireTimer(projectWindow, backupTimerId);
      Vgm_ProcessEvents();

      EXPECT_EQ(errorTexts, std::vector<std::string>{message_text(messageFileError, path.c_str())});
      if (c.inServer) {
        EXPECT_FALSE(fs::exists(path));
        fs::rename(aside, path);
      } else {
        EXPECT_EQ(file_bytes(path), before) << "the file was changed";
        ::chmod(path.c_str(), writable);
      }
      // The program goes on with the project loaded.
      EXPECT_TRUE(Vgm_WindowExists(Vgm_MainWindow()));
      EXPECT_TRUE(slots[slot].inUse());
      EXPECT_TRUE(Vgm_WindowExists(projectWindow));
      EXPECT_EQ(slots[slot].fileName, fileName);
    }
    Vgm_SetModalHook(nullptr);
  });
}

}  // namespace
