/*
 * Answers questions about the key that current_key supplies and makes key bindings from a number,
 * a text or a resource. While current_key gives null, the queries answer 0 or an empty text.
 * Vgm_DiscardKey sets a flag on the current key, which Vgm_KeyDiscarded reads back.
 */
#include "toolkit/gui/vgm_key.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/widget_impl.h"

#include <QKeySequence>

bool doubleClickPending = false;  // set by the list while it handles a double click

int Vgm_KeyKind() {
  const VgmCurrentKey* key = current_key();
  return key ? key->kind : 0;
}

int Vgm_KeyWithControl() {
  const VgmCurrentKey* key = current_key();
  return key && (key->modifiers & Qt::ControlModifier) ? 1 : 0;
}

std::string Vgm_KeyText() {
  const VgmCurrentKey* key = current_key();
  return key ? ansi_text(key->text) : std::string();
}

// A number outside 0 to 5 gives key 0, which Vgm_KeyMatches refuses.
VgmKey Vgm_StandardKey(int n) {
  switch (n) {
    case 0: return {Qt::Key_Tab, 0};
    case 1: return {Qt::Key_Backtab, static_cast<int>(Qt::ShiftModifier)};
    case 2: return {Qt::Key_F1, 0};
    case 3: return {Qt::Key_X, static_cast<int>(Qt::ControlModifier)};
    case 4: return {Qt::Key_C, static_cast<int>(Qt::ControlModifier)};
    case 5: return {Qt::Key_V, static_cast<int>(Qt::ControlModifier)};
    default: return {};
  }
}

VgmKey Vgm_ParseKey(const char* text) {
  if (!text || !*text) return {};
  QKeySequence sequence(QString::fromLatin1(text), QKeySequence::PortableText);
  if (sequence.isEmpty()) return {};
  // Only the first chord counts: "Ctrl+K, Ctrl+C" becomes Ctrl+K.
  QKeyCombination combination = sequence[0];
  return {static_cast<int>(combination.key()), static_cast<int>(combination.keyboardModifiers())};
}

VgmKey Vgm_LoadKey(const char* module, const char* name) {
  ResHandle* handle = Res_LoadResource(module, name);
  const ResNode* node = Res_Definition(handle);
  VgmKey key;
  if (node && node->kind == "key") key = Vgm_ParseKey(node->attribute("sequence").c_str());
  // The binding holds plain numbers by now, so nothing in it refers to the released resource.
  Res_Free(handle);
  return key;
}

int Vgm_KeyMatches(const VgmKey& binding) {
  const VgmCurrentKey* key = current_key();
  if (!key || binding.key == 0) return 0;
  // Other flags, such as the one Qt sets for the number pad, must not keep a key from matching.
  const int relevant = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  int pressed = key->key;
  int modifiers = key->modifiers & relevant;
  // Shift+Tab arrives as Backtab with or without the Shift flag.
  if (pressed == Qt::Key_Backtab) modifiers |= Qt::ShiftModifier;
  // The binding is masked in the same way, so stray flags in it do no harm.
  return pressed == binding.key && modifiers == (binding.modifiers & relevant) ? 1 : 0;
}

int Vgm_IsDoubleClick() { return doubleClickPending ? 1 : 0; }

void Vgm_DiscardKey() {
  if (VgmCurrentKey* key = current_key()) key->discarded = true;
}

int Vgm_KeyDiscarded() {
  const VgmCurrentKey* key = current_key();
  return key && key->discarded ? 1 : 0;
}
