// The logo set-up dialog "Win4" of "win_pri": shows the logo of page heads,
// lets the user choose a picture file and stores it as the logo file.
#include <string>

#include "framework/message_box_window.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_pri.h"
#include "model/folders.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "print/print_fonts.h"
#include "print/win_pri.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_file_dialog.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_picture.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_pri::Win4;

constexpr int boxWidth = 320, boxHeight = 280, boxX = 20, boxY = 50;
constexpr int outcomeNotFound = 1, outcomeUnreadable = 7;

struct LogoDialogState : PrivateBlock {
  VgmPicture* picture = nullptr;
  VgmWidget* preview = nullptr;
  VgmImage* image = nullptr;
  int changed = 0;
  ~LogoDialogState() override {
    Vgm_FreePicture(picture);
    Vgm_FreeImage(image);
  }
};


std::string logo_path() { return path_in_folder("Q3_LOGO.DAT", 1); }

// Text 9 without its mnemonic marks: a group "(&X)" is cut out, then the
// first "&" left goes.
std::string without_mnemonic(std::string text) {
  std::size_t group = text.find("(&");
  if (group != std::string::npos) text.erase(group, 4);
  std::size_t amp = text.find('&');
  if (amp != std::string::npos) text.erase(amp, 1);
  return text;
}

void show_preview(LogoDialogState* st) {
  int w = 0, h = 0;
  Vgm_ImageSize(st->image, &w, &h);
  VgmRect place;
  if (st->preview && fit_logo_preview(w, h, &place)) {
    Vgm_MoveWidget(st->preview, place.x, place.y, place.width, place.height);
    Tkit_IconButtonSetPicture(st->preview, st->picture);
  }
}

// 0 loaded, 1 no such file, 7 no readable picture (messages 37 and 43
// without the fallback).
int load_logo_picture(VgmWidget* dialog, const char* path, int fallback) {
  LogoDialogState* st = recipe_state<LogoDialogState>(dialog);
  if (!st) return outcomeNotFound;
  int outcome = Core_FileExists(path) ? 0 : outcomeNotFound;
  VgmImage* image = nullptr;
  VgmPicture* picture = nullptr;
  if (outcome == 0) {
    image = Vgm_ReadImageFile(path);
    int w = 0, h = 0;
    Vgm_ImageSize(image, &w, &h);
    // A picture without width or height cannot be fitted: not readable.
    if (!image || w <= 0 || h <= 0) {
      Vgm_FreeImage(image);
      image = nullptr;
      outcome = outcomeUnreadable;
    } else {
      picture = Vgm_NewPicture();
      Vgm_PictureSetImage(picture, image);
    }
  }
  if (!image && fallback) {
    picture = default_logo_picture();
    image = Vgm_PictureImage(picture);
  }
  if (!image) {
    Vgm_FreePicture(picture);
    show_error_box(read_error_message(outcome), path);
    return outcome;
  }
  Vgm_PictureSetMode(picture, 1);
  Vgm_FreePicture(st->picture);
  Vgm_FreeImage(st->image);
  st->picture = picture;
  st->image = image;
  st->changed = fallback ? 0 : 1;
  show_preview(st);
  return outcome;
}

// A logo file that cannot be written is said (message 48 with its path)
// and the old one is left as it was: the program and its projects go on.
void write_logo_file(VgmWidget* dialog) {
  LogoDialogState* st = recipe_state<LogoDialogState>(dialog);
  if (!st || !st->image) return;
  const std::string path = logo_path();
  Vgm_ImageSetFormat(st->image, Vgm_DefaultImageFormat(st->image));
  if (!Vgm_WriteImageFile(path.c_str(), st->image)) {
    report_file_error(path.c_str());
    return;
  }
  load_print_logo();
}

long choose_pressed(VgmWidget* button, int, void*) {
  VgmWidget* dialog = Vgm_WindowOf(button);
  TkitFileDialogSpec files;
  files.filters.push_back({text_by_number(96, 0), "*"});
  files.title = text_by_number(312, 0);
  files.folder = settings.defaultFolder;
  std::string path;
  if (!Tkit_RunFileDialog(files, &path) || path.empty()) return 1;
  load_logo_picture(dialog, path.c_str(), 0);
  return 1;
}

}  // namespace

bool fit_logo_preview(int width, int height, VgmRect* place) {
  if (width <= 0 || height <= 0 || !place) return false;
  // The factor is kept in single precision, the product is not: 280 / 400
  // lies just below 0.7 and a picture of 100 x 400 previews 69 wide.
  float factor = static_cast<float>(boxHeight) / static_cast<float>(height);
  int w = static_cast<int>(width * static_cast<double>(factor));
  int h = boxHeight;
  if (w > boxWidth) {
    factor = static_cast<float>(boxWidth) / static_cast<float>(width);
    w = boxWidth;
    h = static_cast<int>(height * static_cast<double>(factor));
  }
  *place = VgmRect{(boxWidth - w) / 2 + boxX, (boxHeight - h) / 2 + boxY, w, h};
  return true;
}

namespace {

// Keys go to the common key handling only: the dialog ends by its buttons,
// which ask about a changed logo, and by Escape, which is its Cancel.
bool own_event(VgmWidget* window, int event, void*, long* result) {
  if (event != Ev_Key || Vgm_KeyKind() == KeyKind_Cancel) return false;
  handle_window_key(window);
  *result = 1;
  return true;
}

void set_callbacks(VgmWidget* dialog) {
  Vgm_SetEventHandler(Vgm_Child(dialog, ChooseBut), Ev_ButtonPressed, choose_pressed);
}

void fill(VgmWidget* dialog, const WindowRequest&) {
  recipe_state<LogoDialogState>(dialog)->preview = Vgm_Child(dialog, PreviewIBut);
  load_logo_picture(dialog, logo_path().c_str(), 1);
}

void set_texts(VgmWidget* dialog) {
  Tkit_ButtonSetLabel(Vgm_Child(dialog, ChooseBut), without_mnemonic(text_by_number(9, 0)).c_str());
}

// OK writes the logo shown; Cancel asks only after another picture was chosen.
int is_modified(VgmWidget* dialog, int beforeStoring, int* keepResults) {
  *keepResults = 1;
  const LogoDialogState* st = recipe_state<LogoDialogState>(dialog);
  return beforeStoring || (st && st->changed);
}

void store(VgmWidget* dialog, int) { write_logo_file(dialog); }

const WindowRecipe recipe = {
    .module = "win_pri",
    .window = "Win4",
    .kind = WindowKind::logo,
    .modal = true,
    .title = 312,
    .makeBlock = new_block<LogoDialogState>,
    .isModified = is_modified,
    .store = store,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
    .ownEvent = own_event,
};

}  // namespace

extern const WindowModule logoDialog = {.recipe = &recipe};
