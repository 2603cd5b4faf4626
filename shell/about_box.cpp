#include "shell/about_box.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "framework/close_protocol.h"
#include "framework/dialog_placement.h"
#include "framework/message_box_window.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "model/folders.h"
#include "model/text/texts.h"
#include "shell/debug_pictures.h"
#include "shell/web_pages.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_links.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

enum AboutChild {
  childLogo = 0,
  childName = 1,
  childPurpose = 2,
  childVersion = 3,
  childCopyright = 4,
  childNotice = 5,
  childStatus = 7,
  childOk = 8
};
constexpr int readyTimer = aboutReadyTimer;

struct AboutBlock : PrivateBlock {
  int ready = 0;
};

AboutBlock* about_block(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<AboutBlock*>(ctx->privateData.get()) : nullptr;
}

long about_window_callback(VgmWidget* window, int event, void* data) {
  if (event == Ev_Timer && reinterpret_cast<std::intptr_t>(data) == readyTimer) {
    Vgm_KillTimer(window, readyTimer);
    Tkit_EditSetText(Vgm_Child(window, childStatus), text_by_number(1149, 0));
    if (AboutBlock* block = about_block(window)) block->ready = 1;
    Vgm_Enable(Vgm_Child(window, childOk), 1);
    save_debug_picture(window, "start-screen");
  }
  return Vgm_DefaultHandler(window, event, data);
}

long about_ok_callback(VgmWidget* button, int event, void* data) {
  if (event == Ev_ButtonPressed) {
    Vgm_EndModal(Vgm_WindowOf(button), 1);
    return 0;
  }
  return Vgm_DefaultHandler(button, event, data);
}

long about_link_callback(VgmWidget* link, int event, void* data) {
  if (event == Ev_Press) {
    Vgm_ReleasePointer();
    Vgm_OpenWebPage(Vgm_WidgetIndex(link) == childLogo ? makerWebAddress : productWebAddress);
    return 0;
  }
  return Vgm_DefaultHandler(link, event, data);
}

}  // namespace

void layout_about_box(VgmWidget* window) {
  VgmRect box;
  Vgm_GetRect(window, &box);
  const VgmRect measureArea{0, 0, 2000, 2000};
  int textWidth = 0, textHeight = 0;
  Vgm_MeasureTextInRect(Vgm_Child(window, childCopyright), text_by_number(4, 0), &measureArea,
                        VgmText_Left | VgmText_Top, &textWidth, &textHeight);
  const int width = std::max(box.width, textWidth + 20);

  int x, y, areaWidth, areaHeight;
  dialog_area(&x, &y, &areaWidth, &areaHeight);
  Vgm_SetWindowRect(window, x + (areaWidth - width) / 2, y + (areaHeight - box.height) / 2 - 50, width, box.height);

  for (int i = 0; i < Vgm_ChildCount(window); ++i) {
    VgmWidget* child = Vgm_Child(window, i);
    VgmRect r;
    Vgm_GetRect(child, &r);
    if (r.x <= 10)
      Vgm_MoveWidget(child, r.x, r.y, width - 20, r.height);
    else
      Vgm_MoveWidget(child, (width - r.width) / 2, r.y, r.width, r.height);
  }
}

int open_win_adv(int slot) {
  remember_active_child();
  VgmWidget* window = Vgm_LoadWindow("win_adv", "Win1");
  if (!window) {
    report_file_error(path_in_folder("win_adv.res", 0));
    return 0;
  }
  WindowContext* ctx = make_window_context(nullptr, kindAboutBox, window, slot);
  ctx->privateData = std::make_unique<AboutBlock>();
  Res_SetCallback(window, about_window_callback);
  Res_SetCallback(Vgm_Child(window, childOk), about_ok_callback);
  Res_SetCallback(Vgm_Child(window, childLogo), about_link_callback);
  Res_SetCallback(Vgm_Child(window, childVersion), about_link_callback);
  layout_about_box(window);

  set_static_text_direct(Vgm_Child(window, childName), text_by_number(0, 0));
  set_static_text_direct(Vgm_Child(window, childPurpose), text_by_number(1, 0));
  set_static_text_direct(Vgm_Child(window, childVersion), text_by_number(2, 0));
  set_static_text_direct(Vgm_Child(window, childCopyright), text_by_number(4, 0));
  set_static_text_direct(Vgm_Child(window, childNotice), text_by_number(5, 0));
  VgmWidget* ok = Vgm_Child(window, childOk);
  Tkit_ButtonSetLabel(ok, text_by_number(65, 0));
  Vgm_Enable(ok, 0);
  VgmWidget* status = Vgm_Child(window, childStatus);
  set_field_label(status, 7, 0);
  Tkit_EditSetText(status, text_by_number(385, 0));

  Tkit_StaticSetLink(Vgm_Child(window, childLogo), makerWebAddress);
  Tkit_StaticSetLink(Vgm_Child(window, childVersion), productWebAddress);

  Vgm_SetTimer(window, readyTimer, aboutReadyMilliseconds);
  Vgm_RunModal(window);

  int ready = 0;
  if (Vgm_WindowExists(window)) {
    if (AboutBlock* block = about_block(window)) ready = block->ready;
    free_window_context(window);
    Vgm_CloseWindow(window);
  }
  closeReason = closeIdle;
  return ready;
}
