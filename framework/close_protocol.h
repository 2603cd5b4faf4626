// What happens to an input window's working copy when the window closes:
// stored, asked about, or the window kept open; then the results of every
// loaded project are brought in line with the inputs. A change made
// elsewhere (a command, a dialog) brings them in line the same way.
#pragma once

#include <cstdint>

#include "model/results_validity.h"

struct VgmWidget;

// Why the next window closes: 0 OK (store when changed), 1 Cancel (ask when
// changed; also a close by the system), 2 idle (neither store nor close),
// 3 next/previous window (store when changed), 4 store all without asking,
// 5 a batch close was cancelled (neither store nor close).
extern std::int16_t& closeReason;
// Set while many windows are closed at once (closing projects) and while
// result trees are freed: the question offers "all", Cancel vetoes the rest
// of the batch, and closeReason is not reset between windows.
extern int& batchMode;

inline constexpr int closeOk = 0;
inline constexpr int closeCancel = 1;
inline constexpr int closeIdle = 2;
inline constexpr int closeNext = 3;
inline constexpr int closeStoreAll = 4;
inline constexpr int closeVetoed = 5;

// The callbacks of an input window module. MODIFIED(window, mode, &keep):
// non-zero when the working copy differs from the committed data (mode 1
// before storing, 0 before asking); keep = 1 when only texts changed and
// the results stay valid. SAVE(window, keep) commits (a store that the user
// cancels sets closeReason to closeVetoed: the window stays open); FREE(window) selects
// the item in the outline, frees the working copy and the context.
using ModifiedHook = int (*)(VgmWidget* window, int mode, int* keepResults);
using SaveHook = void (*)(VgmWidget* window, int keepResults);
using FreeHook = void (*)(VgmWidget* window);
// The table editors: EDITOR(window, 1) tells whether anything changed,
// EDITOR(window, 0) commits every changed item.
using EditorHook = int (*)(VgmWidget* window, int mode);

// On event 171 of an input window (the callback returns right after it).
// lastEvent is the module's last event other than 171 (205: closed by the
// system). Returns 1 when SAVE ran.
int close_with_save_prompt(VgmWidget* window, int* lastEvent, ModifiedHook modified, SaveHook save, FreeHook free);
void close_editor_with_save_prompt(VgmWidget* window, int* lastEvent, EditorHook editor, FreeHook free);

// Called by both protocols when a window closes: frees result trees and
// closes results windows that no longer match the inputs, and clears the
// comparison marks of those projects. A results window only clears its
// slot's lastActiveWindow.
void drop_stale_results(VgmWidget* window);
// The same for one project, when its data changed other than by an input
// window's close (a command of the outline or the menu, a dialog's button):
// nothing when its results still hold.
void drop_stale_results_of(int slot);
// The project's results no longer hold (model/results_validity.h says so,
// for the cause given): they are dropped at once, so that no window goes on
// showing a figure of a calculation that no longer holds, and the menus of
// the window in front no longer offer the windows closed.
void mark_results_stale(int slot, StaleCause cause = StaleCause::projectChanged);

// What the close protocol needs of the shell: switching a project window
// to a view mode (the input view when its results went stale).
struct CloseProtocolHooks {
  void (*setViewMode)(int slot, int viewMode);
};
void set_close_protocol_hooks(const CloseProtocolHooks& hooks);
