// "The results no longer hold": written here alone. Whatever leaves a
// project's results out of date calls this (directly, or through the
// framework's mark_results_stale, framework/close_protocol.h, which then
// drops what shows them); the framework's drop reads what was written here
// and closes the windows of those results.
#pragma once

struct ProjectSlot;

// Why a project's results no longer hold.
enum class StaleCause {
  // The project changed: its last calculation is of another state of the
  // project, and the warnings of that calculation go with its results.
  projectChanged,
  // A run did not finish (stopped, refused, a table not written): it was
  // the last calculation of the project as it stands, and the warnings it
  // raised (why it did not finish among them) stay.
  runUnfinished,
};

void results_no_longer_hold(ProjectSlot& project, StaleCause cause);
void results_no_longer_hold(int slot, StaleCause cause);
