// The clipboard's text (ANSI code page).
#pragma once

#include <string>

struct VgmWidget;

void Vgm_ClipboardSetText(const char* text);
std::string Vgm_ClipboardText();
int Vgm_ClipboardHasText();
// The hook called whenever the clipboard's content changes, by this
// program or another (null: none).
void Vgm_SetClipboardChangeHook(void (*hook)());

// Puts the widget's own rendering on the clipboard as a picture, replacing
// what the clipboard held; 0 when there is no widget to render.
int Vgm_ClipboardSetWidgetPicture(VgmWidget* widget);
// The size of the clipboard's picture (0 and 0 without one).
void Vgm_ClipboardPictureSize(int* width, int* height);
