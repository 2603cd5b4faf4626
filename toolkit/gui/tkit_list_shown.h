// What a grid cell shows when its drawing paints the text itself (with
// colours of its own) instead of Tkit_ListDrawCellText: noted inside event
// 212, it is what Tkit_ListShownText reads back, as a user reads the cell.
#pragma once

struct VgmWidget;

void Tkit_ListNoteShownText(VgmWidget* list, const char* text);
