/*
 * Turns a template text into a user name; an unknown text number passes on an empty text, an
 * invalid slot returns 0 and stores nothing.
 */
#include "model/records/name_source.h"

#include <string>

#include "model/project_slot.h"
#include "model/text/texts.h"

int store_template_name(int n, int textNumber, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  const ProjectSlot& s = slots[slot];
  std::string text;
  if (textNumber >= 0 && textNumber < s.templateTextCount()) {
    text = s.templateTexts[static_cast<std::size_t>(textNumber)];
  }
  if (text.size() > 60) text.resize(60);
  return store_item_name(n, text.c_str(), slot);
}
