// Which window opens for a tree node or a command: the window modules
// register their opening functions by name ("open_win_pid", ...). A name
// without a registered opener gives the "not available in this version"
// notice naming the item, and nothing else happens.
#pragma once

struct InputItem;
struct ResultNode;
struct VgmWidget;

struct WindowRequest {
  InputItem* item = nullptr;     // the item whose window opens
  ResultNode* node = nullptr;    // the result node whose window opens
  InputItem* first = nullptr;    // an overview grid's first item
  int entry = 0;                 // the group window entry (1..9)
  int itemCount = 0;
  int rowCount = 0;
  int perLeaf = 0;
  int value = 0;                 // a count or option of the caller
  VgmWidget* window = nullptr;   // the window the request comes from
  int slot = 0;
};

using WindowOpener = int (*)(const WindowRequest& request);

void register_window_opener(const char* name, WindowOpener opener);
WindowOpener find_window_opener(const char* name);
void clear_window_openers();
// 1 when a window module registered the name.
int window_available(const char* name);
// The registered opener's result; 0 after the notice when there is none.
int open_registered_window(const char* name, const WindowRequest& request);
// The notice of a window this version does not have.
inline constexpr int messageNotAvailable = 299;
