/*
 * Shows the program's identification in a box whose OK button starts disabled and is enabled by a
 * timer. The recipe at the end hands the window framework its functions: fill lays out the box and
 * starts the timer, about_own_event answers the timer, and finish turns the box's state into its
 * result. The three meet in the ready flag, which starts at 0 and is set only by the timer event,
 * so the result tells whether the timer fired before the box closed.
 */
#include "shell/about_box.h"

#include <algorithm>
#include <cstdint>

#include "framework/dialog_placement.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "layouts/win_adv.h"
#include "model/text/texts.h"
#include "shell/debug_pictures.h"
#include "shell/web_pages.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_links.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_adv::Win1;

constexpr int readyTimer = aboutReadyTimer;

struct AboutState : PrivateBlock {
  int ready = 0;  // the OK button became usable
};


// The box becomes usable when its timer first fires.
bool about_own_event(VgmWidget* window, int event, void* data, long* result) {
  // The timer's number arrives in the data pointer itself, so it is compared as an integer and
  // must not be dereferenced.
  if (event != Ev_Timer || reinterpret_cast<std::intptr_t>(data) != readyTimer) return false;
  // Stopping the timer first keeps a second tick from repeating the steps below.
  Vgm_KillTimer(window, readyTimer);
  Tkit_EditSetText(Vgm_Child(window, StatusTEd), text_by_number(1149, 0));
  // Without a state block the button still becomes usable, but finish then answers 0.
  if (AboutState* state = recipe_state<AboutState>(window)) state->ready = 1;
  Vgm_Enable(Vgm_Child(window, OkBut), 1);
  // Return then closes the start screen as a click on OK would.
  Vgm_SetFocus(Vgm_Child(window, OkBut));
  save_debug_picture(window, "start-screen");
  *result = Vgm_DefaultHandler(window, event, data);
  return true;
}

// Both links share this callback: the logo opens the maker's page, any other widget given to it
// the product's. A press ends here and does not reach the default handler.
long about_link_callback(VgmWidget* link, int event, void* data) {
  if (event == Ev_Press) {
    Vgm_ReleasePointer();
    open_web_page(link == Vgm_Child(Vgm_WindowOf(link), LogoStatic) ? makerWebAddress : productWebAddress);
    return 0;
  }
  return Vgm_DefaultHandler(link, event, data);
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, LogoStatic), about_link_callback);
  Res_SetCallback(Vgm_Child(window, VersionStatic), about_link_callback);
}

void fill(VgmWidget* window, const WindowRequest&) {
  layout_about_box(window);
  // The button is disabled before the timer starts, so the timer event is what enables it.
  Vgm_Enable(Vgm_Child(window, OkBut), 0);
  Tkit_StaticSetLink(Vgm_Child(window, LogoStatic), makerWebAddress);
  Tkit_StaticSetLink(Vgm_Child(window, VersionStatic), productWebAddress);
  Vgm_SetTimer(window, readyTimer, aboutReadyMilliseconds);
}

// The program's identification comes as texts 0 to 5, shown as they stand.
void set_texts(VgmWidget* window) {
  set_static_text_direct(Vgm_Child(window, NameStatic), text_by_number(0, 0));
  set_static_text_direct(Vgm_Child(window, PurposeStatic), text_by_number(1, 0));
  set_static_text_direct(Vgm_Child(window, VersionStatic), text_by_number(2, 0));
  set_static_text_direct(Vgm_Child(window, CopyrightStatic), text_by_number(4, 0));
  set_static_text_direct(Vgm_Child(window, NoticeStatic), text_by_number(5, 0));
  VgmWidget* status = Vgm_Child(window, StatusTEd);
  set_field_label(status, 7, 0);
  Tkit_EditSetText(status, text_by_number(385, 0));
}

// Start-up ends the program when the box was closed before it was ready.
int finish(VgmWidget* window, int) {
  const AboutState* state = recipe_state<AboutState>(window);
  return state ? state->ready : 0;
}

const WindowRecipe recipe = {
    .module = "win_adv",
    .kind = WindowKind::about,
    .modal = true,
    .placement = DialogPlacement::byModule,
    .makeBlock = new_block<AboutState>,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
    .ownEvent = about_own_event,
    .finish = finish,
};

}  // namespace

void layout_about_box(VgmWidget* window) {
  VgmRect box;
  Vgm_GetRect(window, &box);
  const VgmRect measureArea{0, 0, 2000, 2000};
  int textWidth = 0, textHeight = 0;
  Vgm_MeasureTextInRect(Vgm_Child(window, CopyrightStatic), text_by_number(4, 0), &measureArea,
                        VgmText_Left | VgmText_Top, &textWidth, &textHeight);
  // The 20 pixels are a margin of 10 on each side. With a box 360 wide and a text of 380 the width
  // becomes 400; a text of 300 leaves it at 360.
  const int width = std::max(box.width, textWidth + 20);

  int x, y, areaWidth, areaHeight;
  dialog_area(&x, &y, &areaWidth, &areaHeight);
  Vgm_SetWindowRect(window, x + (areaWidth - width) / 2, y + (areaHeight - box.height) / 2 - 50, width, box.height);

  for (int i = 0; i < Vgm_ChildCount(window); ++i) {
    VgmWidget* child = Vgm_Child(window, i);
    VgmRect r;
    Vgm_GetRect(child, &r);
    // In a box 400 wide, a child at x 10 becomes 380 wide and ends at 390, while one 80 wide
    // further right keeps its size and moves to x 160.
    if (r.x <= 10)
      Vgm_MoveWidget(child, r.x, r.y, width - 20, r.height);
    else
      Vgm_MoveWidget(child, (width - r.width) / 2, r.y, r.width, r.height);
  }
}

extern const WindowModule aboutBox = {.recipe = &recipe};
