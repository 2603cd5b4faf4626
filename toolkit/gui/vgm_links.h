// Web links: static texts and pictures that the user can press to open a
// web page, and opening a page in the user's web browser.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

// Makes a static text or picture a link to the address: the pointer turns
// into a hand over it, the address is its tooltip, and a press of the left
// mouse button sends it event 104 (Ev_Press; the static's default handling
// of it does nothing). A static text is drawn in the colour of links.
void Tkit_StaticSetLink(VgmWidget* text, const char* address);
std::string Tkit_StaticLink(const VgmWidget* text);
// Gives the mouse back to the window system after a press (the press that
// opened a browser must not leave the pointer grabbed).
void Vgm_ReleasePointer();

// Opens the address with the desktop's web browser; 1 when handed over.
int Vgm_OpenWebPage(const char* address);
// Tests: every page that would be opened goes to the hook instead (null:
// the browser again); it gives 1 when the page was handed over, 0 when no
// browser could take it.
using VgmWebPageHook = int (*)(const char* address);
void Vgm_SetWebPageHook(VgmWebPageHook hook);
