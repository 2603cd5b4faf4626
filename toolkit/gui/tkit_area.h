// Drawing areas (DArea): a scrollable surface the window draws itself. The
// area holds a document of a size the window sets; the part that does not
// fit is reached with the scroll bars. Drawing coordinates are those of the
// document.
//
// Events: 110 paint (draw between Vgm_BeginDraw and Vgm_EndDraw; the
// default handling erases the visible part), 111 the area was shown with a
// new size, 112 its size changed.
#pragma once

#include "toolkit/gui/vgm_types.h"

// The document's size; smaller than the visible part, it is centred.
void Tkit_AreaSetDocument(VgmWidget* area, int width, int height);
void Tkit_AreaDocument(const VgmWidget* area, int* width, int* height);
// The visible part: its size (the client rectangle without scroll bars) and
// the document point at its top-left corner.
void Tkit_AreaClientRect(const VgmWidget* area, VgmRect* rect);
// Scrolls the document point (x, y) to the top-left corner.
void Tkit_AreaScrollTo(VgmWidget* area, int x, int y);
