#include "shell/window_openers.h"

#include <map>
#include <string>

#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"

namespace {

std::map<std::string, WindowOpener>& openers() {
  static std::map<std::string, WindowOpener> table;
  return table;
}

std::string request_name(const WindowRequest& r) {
  if (r.item) return item_name(r.item->nameNumber, r.item->listKind, 0, r.slot);
  if (r.node) return item_name(r.node->titleNumber, r.node->titleList, 0, r.slot);
  return {};
}

}  // namespace

void register_window_opener(const char* name, WindowOpener opener) {
  if (!name) return;
  if (opener) openers()[name] = opener;
  else openers().erase(name);
}

WindowOpener find_window_opener(const char* name) {
  auto it = name ? openers().find(name) : openers().end();
  return it == openers().end() ? nullptr : it->second;
}

void clear_window_openers() {
  openers().clear();
}

int window_available(const char* name) {
  return find_window_opener(name) ? 1 : 0;
}

int open_registered_window(const char* name, const WindowRequest& request) {
  if (WindowOpener opener = find_window_opener(name)) return opener(request);
  show_notice_box(messageNotAvailable, request_name(request).c_str());
  return 0;
}
