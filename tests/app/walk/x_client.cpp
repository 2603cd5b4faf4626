#include "x_client.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace walk {

namespace {

// How long one look for an answer blocks before the deadline and the
// window's existence are looked at again.
constexpr int answerPollMilliseconds = 50;
// The most of the clipboard's text that is read: far more than a field holds.
constexpr std::uint32_t longestClipboardWords = 1 << 16;

template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
  return {reply, &std::free};
}

// A connection to the display DISPLAY names, closed when it goes.
class XConnection {
 public:
  XConnection() : connection_(xcb_connect(nullptr, &screenNumber_)) {}
  ~XConnection() { xcb_disconnect(connection_); }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  bool ok() const { return xcb_connection_has_error(connection_) == 0; }
  xcb_connection_t* get() const { return connection_; }
  xcb_screen_t* screen() const {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber_ && screens.rem; ++i) xcb_screen_next(&screens);
    return screens.data;
  }
  xcb_atom_t atom(const char* name) const {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    auto reply = owned(xcb_intern_atom_reply(connection_, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }
  // Waits for the next event until the deadline; null when none came.
  xcb_generic_event_t* next_event(Deadline deadline) const {
    while (true) {
      if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) return event;
      if (!ok() || std::chrono::steady_clock::now() >= deadline) return nullptr;
      pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
      poll(&p, 1, answerPollMilliseconds);
    }
  }

 private:
  int screenNumber_ = 0;
  xcb_connection_t* connection_;
};

xcb_window_t window_id(const std::string& window) {
  return window.empty() ? XCB_NONE : static_cast<xcb_window_t>(std::strtoul(window.c_str(), nullptr, 10));
}

bool exists(const XConnection& c, xcb_window_t window) {
  return window != XCB_NONE && owned(xcb_get_window_attributes_reply(
                                   c.get(), xcb_get_window_attributes(c.get(), window), nullptr)) != nullptr;
}

xcb_window_t input_focus(const XConnection& c) {
  auto reply = owned(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr));
  return reply ? reply->focus : static_cast<xcb_window_t>(XCB_NONE);
}

}  // namespace

std::string focused_window() {
  XConnection c;
  if (!c.ok()) return "";
  const xcb_window_t focus = input_focus(c);
  // 1 is PointerRoot: the keys go to whatever lies under the pointer.
  if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == c.screen()->root) return "";
  return std::to_string(focus);
}

bool has_focus(const std::string& window) {
  XConnection c;
  const xcb_window_t target = window_id(window);
  if (!c.ok() || target == XCB_NONE) return false;
  const xcb_window_t root = c.screen()->root;
  for (xcb_window_t w = input_focus(c); w != XCB_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT && w != root;) {
    if (w == target) return true;
    auto tree = owned(xcb_query_tree_reply(c.get(), xcb_query_tree(c.get(), w), nullptr));
    if (!tree) return false;
    w = tree->parent;
  }
  return false;
}

bool window_exists(const std::string& window) {
  XConnection c;
  return c.ok() && exists(c, window_id(window));
}

Ping ping(const std::string& window, Deadline deadline) {
  // A counter per process and the process id tell the walk's pings apart
  // from the window manager's own.
  static std::uint32_t pings = 0;
  XConnection c;
  const xcb_window_t target = window_id(window);
  if (!c.ok() || !exists(c, target)) return Ping::gone;
  // The program sends the answer to the screen's root, where this client
  // listens (Qt sends it to those that watch the root's own changes,
  // others to those that watch its children's).
  const xcb_window_t root = c.screen()->root;
  const std::uint32_t listen = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c.get(), root, XCB_CW_EVENT_MASK, &listen);
  const xcb_atom_t protocols = c.atom("WM_PROTOCOLS");
  const xcb_atom_t pingAtom = c.atom("_NET_WM_PING");
  const std::uint32_t token = (static_cast<std::uint32_t>(getpid()) << 16) + ++pings;

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = target;
  message.type = protocols;
  message.data.data32[0] = pingAtom;
  message.data.data32[1] = token;
  message.data.data32[2] = target;
  xcb_send_event(c.get(), 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(c.get());

  // The window's existence is looked at between the events: one that went
  // before it answered never will.
  while (true) {
    const auto step = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerPollMilliseconds * 10);
    while (auto event = owned(c.next_event(std::min(step, deadline)))) {
      if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE) continue;
      const auto* reply = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
      if (reply->type == protocols && reply->data.data32[0] == pingAtom && reply->data.data32[1] == token)
        return Ping::answered;
    }
    if (!c.ok() || !exists(c, target)) return Ping::gone;
    if (std::chrono::steady_clock::now() >= deadline) return Ping::unanswered;
  }
}

void clear_clipboard() {
  XConnection c;
  if (!c.ok()) return;
  xcb_set_selection_owner(c.get(), XCB_NONE, c.atom("CLIPBOARD"), XCB_CURRENT_TIME);
  // The request has reached the server once a reply to a later one came.
  owned(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr));
}

std::optional<std::string> clipboard_text(Deadline deadline) {
  XConnection c;
  if (!c.ok()) return std::nullopt;
  const xcb_atom_t clipboard = c.atom("CLIPBOARD"), utf8 = c.atom("UTF8_STRING");
  const xcb_atom_t property = c.atom("VARNOK_WALK_CLIPBOARD");
  auto owner = owned(xcb_get_selection_owner_reply(c.get(), xcb_get_selection_owner(c.get(), clipboard), nullptr));
  if (!owner || owner->owner == XCB_NONE) return std::nullopt;
  // The owner puts the text on a window of the asker's.
  const xcb_window_t requestor = xcb_generate_id(c.get());
  xcb_screen_t* screen = c.screen();
  xcb_create_window(c.get(), XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    screen->root_visual, 0, nullptr);
  xcb_convert_selection(c.get(), requestor, clipboard, utf8, property, XCB_CURRENT_TIME);
  xcb_flush(c.get());
  while (auto event = owned(c.next_event(deadline))) {
    if ((event->response_type & ~0x80) != XCB_SELECTION_NOTIFY) continue;
    const auto* notice = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
    if (notice->requestor != requestor) continue;
    if (notice->property == XCB_NONE) return std::nullopt;
    auto value = owned(xcb_get_property_reply(
        c.get(), xcb_get_property(c.get(), 1, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longestClipboardWords),
        nullptr));
    if (!value || value->type == c.atom("INCR")) return std::nullopt;
    return std::string(static_cast<const char*>(xcb_get_property_value(value.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(value.get())));
  }
  return std::nullopt;
}

struct StrayWindow::Connection : XConnection {
  xcb_window_t stray = XCB_NONE;
};

StrayWindow::StrayWindow() : connection_(new Connection) {
  if (!connection_->ok()) return;
  xcb_screen_t* screen = connection_->screen();
  connection_->stray = xcb_generate_id(connection_->get());
  // Unframed (override-redirect), so that the window manager leaves it be;
  // it takes the keys it is given and does nothing with them.
  const std::uint32_t values[] = {1, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
  constexpr int side = 2;
  xcb_create_window(connection_->get(), XCB_COPY_FROM_PARENT, connection_->stray, screen->root,
                    static_cast<std::int16_t>(screen->width_in_pixels - side),
                    static_cast<std::int16_t>(screen->height_in_pixels - side), side, side, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                    values);
  xcb_map_window(connection_->get(), connection_->stray);
  xcb_flush(connection_->get());
}

StrayWindow::~StrayWindow() { delete connection_; }

std::string StrayWindow::id() const { return std::to_string(connection_->stray); }

bool StrayWindow::take_focus() {
  if (!connection_->ok()) return false;
  xcb_set_input_focus(connection_->get(), XCB_INPUT_FOCUS_POINTER_ROOT, connection_->stray, XCB_CURRENT_TIME);
  // Events that came for the window are dropped as they come.
  while (auto event = owned(xcb_poll_for_event(connection_->get()))) {}
  return input_focus(*connection_) == connection_->stray;
}

}  // namespace walk
