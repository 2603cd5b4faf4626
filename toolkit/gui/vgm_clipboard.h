// The clipboard's text (ANSI code page).
#pragma once

#include <string>

void Vgm_ClipboardSetText(const char* text);
std::string Vgm_ClipboardText();
int Vgm_ClipboardHasText();
