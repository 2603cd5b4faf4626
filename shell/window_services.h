// What the windows of the program add to the layers below them at start-up,
// apart from their modules in the window table: the results windows'
// services, the calculation window's hold on the backup timer and the
// right-to-left entry of text fields.
#pragma once

void install_window_services();
