#include "model/text/texts.h"

#include <cstring>

#include "model/project_slot.h"
#include "toolkit/core/res.h"

ResHandle* commonStrings = nullptr;
ResHandle* interfaceStrings = nullptr;
ResHandle* outputStrings = nullptr;

const char emptyText[1] = {'\0'};

const char* text_by_number(int n, int output) {
  const ResHandle* list = nullptr;
  int index = n;
  if (n < 6) {
    if (n < 0) return emptyText;
    list = commonStrings;
    index = n == 0 ? 3 : n + 5;
  } else {
    list = output == 1 ? outputStrings : interfaceStrings;
  }
  if (list == nullptr) return emptyText;
  const char* text = Res_ListString(list, index);
  return text != nullptr ? text : emptyText;
}

namespace {

// A user name holds at most 60 characters (a 61-byte buffer in the file).
constexpr std::size_t userNameLength = 60;

}  // namespace

const char* item_name(int n, int listKind, int output, int slot) {
  if (slot < 0 || slot >= slotCount) return emptyText;
  const ProjectSlot& s = slots[slot];
  switch (listKind) {
    case 0:
    case 1:
    case 2:
      if (n >= 1 && n <= s.dynamicNameCount()) return s.dynamicNames[static_cast<std::size_t>(n)].c_str();
      return emptyText;
    case 5:
      // The file name of slot n, whether or not that slot holds a project.
      if (n >= 0 && n < slotCount) return slots[n].fileName.c_str();
      return emptyText;
    default: {
      const std::vector<std::string>* texts = output == 1 ? s.reportTexts : &s.templateTexts;
      if (texts == nullptr || n < 0 || n >= static_cast<int>(texts->size())) return emptyText;
      return (*texts)[static_cast<std::size_t>(n)].c_str();
    }
  }
}

int store_item_name(int n, const char* text, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  ProjectSlot& s = slots[slot];
  if (s.dynamicNames.empty()) s.dynamicNames.emplace_back();  // entry 0 stays empty
  if (n == 0) {
    s.dynamicNames.emplace_back();
    n = s.dynamicNameCount();
  } else if (n < 0 || n > s.dynamicNameCount()) {
    return 0;  // neither a new entry nor an existing one: nothing is stored
  }
  const char* source = text != nullptr ? text : "";
  s.dynamicNames[static_cast<std::size_t>(n)].assign(source, strnlen(source, userNameLength));
  return n;
}
