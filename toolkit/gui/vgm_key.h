// Keys: the kind of the key being handled, the toolkit's six standard keys
// and key bindings from resource modules ("q3_key").
#pragma once

#include <string>

// A key binding: a key and its modifiers.
struct VgmKey {
  int key = 0;
  int modifiers = 0;
};

// The kind (VgmKeyKind) of the key being handled; 0 outside a key event.
int Vgm_KeyKind();
// 1 when the key being handled comes with Ctrl held.
int Vgm_KeyWithControl();
// The character of the key being handled (ANSI code page), or empty.
std::string Vgm_KeyText();
// The standard keys: 0 next field (Tab), 1 previous field (Shift+Tab),
// 2 help (F1), 3 cut (Ctrl+X), 4 copy (Ctrl+C), 5 paste (Ctrl+V).
VgmKey Vgm_StandardKey(int n);
// Binding `name` of `module` ("KyLstSplit" of "q3_key"); an empty binding
// (key 0) when missing.
VgmKey Vgm_LoadKey(const char* module, const char* name);
// 1 when the key being handled is the binding.
int Vgm_KeyMatches(const VgmKey& binding);
// A binding from its text ("Ctrl+Shift+C"); key 0 when unreadable.
VgmKey Vgm_ParseKey(const char* text);
// Consumes the key being handled: its default handling (the widget's own)
// will not run, and no window around the widget gets it again.
void Vgm_DiscardKey();
// 1 when the key being handled has been consumed (by a handler of the
// window or, after the window's default handling, of the widget).
int Vgm_KeyDiscarded();
// 1 when the mouse press being handled is a double click.
int Vgm_IsDoubleClick();
