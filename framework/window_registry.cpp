/*
 * Maps each window kind to its own copy of a module and opens windows by looking the kind up; a
 * module's own opener goes before its recipe.
 */
#include "framework/window_registry.h"

#include <map>

#include "framework/window_recipe.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"

namespace {

std::map<WindowKind, WindowModule>& registry() {
  // Built on the first call, so a registration made during static initialisation finds the map
  // ready.
  static std::map<WindowKind, WindowModule> modules;
  return modules;
}

}  // namespace

void register_window(WindowKind kind, const WindowModule& module) {
  if (!module.open && !module.recipe) return;
  // Assigning over an entry keeps its address: a pointer from registered_window then shows the new
  // module and stays valid until clear_window_registry.
  registry()[kind] = module;
}

const WindowModule* registered_window(WindowKind kind) {
  const auto found = registry().find(kind);
  return found == registry().end() ? nullptr : &found->second;
}

int open_module(const WindowModule& module, const WindowRequest& request) {
  if (module.open) return module.open(request);
  if (module.recipe) return open_recipe(*module.recipe, request);
  return 0;
}

int open_window(const WindowRequest& request) {
  const WindowModule* module = registered_window(request.kind);
  if (!module) {
    show_notice_box(messageWindowNotAvailable, nullptr);
    return 0;
  }
  return open_module(*module, request);
}

int open_window(WindowKind kind, void* object, int slot) {
  WindowRequest request;
  request.kind = kind;
  request.object = object;
  request.slot = slot;
  return open_window(request);
}

void clear_window_registry() { registry().clear(); }
