/*
 * Asks the toolkit to open an address in the browser and, if that fails, shows the address in a
 * notice.
 */
#include "shell/web_pages.h"

#include "framework/entry_refusal.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "toolkit/gui/vgm_links.h"

namespace {

constexpr int textNoBrowser = 1821;  // the address

}  // namespace

void open_web_page(const char* address) {
  if (Vgm_OpenWebPage(address)) return;
  show_notice_box(messageGivenText, text_with_places(textNoBrowser, {address}).c_str());
}
