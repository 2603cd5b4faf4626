// Edit fields (TEd, TArea): a value with a label. Option bit value 1 marks a
// single-line field (fixed by the layout), bit value 2 a field that takes no
// typing of its own (read-only): its value sits on the window's ground, and
// Tab passes it (a click still gives it the keys, to copy the value).
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

void Tkit_EditSetText(VgmWidget* edit, const char* text);
std::string Tkit_EditText(const VgmWidget* edit);
// The reading direction of the value: 0 right to left (the text starts at
// the right edge, a scroll bar stands on the left), 1 left to right.
void Tkit_EditSetDirection(VgmWidget* edit, int leftToRight);
int Tkit_EditDirection(const VgmWidget* edit);
int Tkit_EditTextLength(const VgmWidget* edit);
// Whether the character (one byte of the program's code page) is a letter
// in that code page ("a", "é" in 1252, a Cyrillic letter in 1251).
bool Tkit_IsLetter(char c);
void Tkit_EditSetLabel(VgmWidget* edit, const char* label);
std::string Tkit_EditLabel(const VgmWidget* edit);
inline constexpr int TkitEdit_SingleLine = 1;
inline constexpr int TkitEdit_ReadOnly = 2;
// A single line the user reads but cannot change (the read-only views).
inline constexpr int TkitEdit_ReadOnlyLine = TkitEdit_SingleLine | TkitEdit_ReadOnly;
void Tkit_EditSetOptions(VgmWidget* edit, int options);
int Tkit_EditOptions(const VgmWidget* edit);
// The longest text the field takes (0: no limit).
void Tkit_EditSetMaxLength(VgmWidget* edit, int length);
int Tkit_EditMaxLength(const VgmWidget* edit);
// Alignment words of the label and of the value (VgmAlign_*). The value's
// is also the widget's Vgm_Alignment.
void Tkit_EditSetLabelAlign(VgmWidget* edit, int alignment);
int Tkit_EditLabelAlign(const VgmWidget* edit);
void Tkit_EditSetTextAlign(VgmWidget* edit, int alignment);
int Tkit_EditTextAlign(const VgmWidget* edit);
void Tkit_EditSetLabelFont(VgmWidget* edit, const char* fontName);
std::string Tkit_EditLabelFont(const VgmWidget* edit);
// The font of the value's characters from .. to (exclusive). A one-line
// value has one font: any range gives it to the whole value; a multi-line
// value takes it for the range only.
void Tkit_EditPartSizes(VgmWidget* edit, int from, int to, const char* fontName);
// The font given to the value by Tkit_EditPartSizes last (empty: the
// field's own).
std::string Tkit_EditValueFont(const VgmWidget* edit);
// Width of the label before the value (0: no label shown).
void Tkit_EditSetLabelWidth(VgmWidget* edit, int width);
int Tkit_EditLabelWidth(const VgmWidget* edit);
// The room the label takes: its width when it stands before the value, its
// height when it stands above it (resource key labelheight); 0 without one.
void Tkit_EditLabelPlacement(const VgmWidget* edit, int* size, int* above);
// The value part's rectangle inside the field.
void Tkit_EditValueRect(const VgmWidget* edit, VgmRect* rect);
void Tkit_EditSelectAll(VgmWidget* edit);
int Tkit_EditHasSelection(const VgmWidget* edit);
void Tkit_EditSetCaret(VgmWidget* edit, int position);
int Tkit_EditCaret(const VgmWidget* edit);
// The toolkit's own clipboard operations on a text field.
void Tkit_EditCut(VgmWidget* edit);
void Tkit_EditCopy(VgmWidget* edit);
void Tkit_EditPaste(VgmWidget* edit);
// 1 for a single-line field, 2 for a multi-line one.
int Tkit_EditType(const VgmWidget* edit);
