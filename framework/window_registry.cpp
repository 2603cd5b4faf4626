#include "framework/window_registry.h"

#include <map>

#include "model/text/message_boxes.h"

namespace {

std::map<int, WindowModule>& registry() {
  static std::map<int, WindowModule> modules;
  return modules;
}

}  // namespace

void register_window(int kind, const WindowModule& module) {
  if (!module.open) return;
  registry()[kind] = module;
}

const WindowModule* registered_window(int kind) {
  const auto found = registry().find(kind);
  return found == registry().end() ? nullptr : &found->second;
}

int open_window(const WindowRequest& request) {
  const WindowModule* module = registered_window(request.kind);
  if (!module) {
    show_notice_box(messageWindowNotAvailable, nullptr);
    return 0;
  }
  return module->open(request);
}

int open_window(int kind, void* object, int slot) {
  WindowRequest request;
  request.kind = kind;
  request.object = object;
  request.slot = slot;
  return open_window(request);
}

void clear_window_registry() { registry().clear(); }
