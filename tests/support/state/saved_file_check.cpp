// The state after a save, over every test of the program that links it (the
// window tests): each project file a test saves is read back into a free
// slot and written again, and must give the same bytes. A save that reads
// back otherwise, or not at all, changes the project for whoever opens it.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "support/empty_slot.h"

namespace {

// The last slot that holds nothing, other than the one saved; -1 when all
// are taken.
int free_slot(int saved) {
  for (int n = slotCount - 1; n >= 0; --n) {
    if (n != saved && !slots[n].inUse() && !slots[n].data.templateRoot && !slots[n].data.resultRoot) return n;
  }
  return -1;
}

std::size_t first_difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

void check_saved_file(const std::string& bytes, int saved) {
  const int slot = free_slot(saved);
  if (slot < 0) return;
  std::string templateName;
  const int result = read_project_bytes(bytes, &templateName, slot);
  // As opening takes it: the name of the template without its extension.
  slots[slot].templateName = templateName.substr(0, templateName.find('.'));
  if (result != 0) {
    ADD_FAILURE() << "the project saved from slot " << saved << " is refused on reading (result " << result << ")";
  } else if (const std::string again = project_file_bytes(slot); again != bytes) {
    ADD_FAILURE() << "the project saved from slot " << saved << " reads back to other bytes: " << bytes.size()
                  << " and " << again.size() << " bytes, the first difference at offset "
                  << first_difference(bytes, again);
  }
  empty_project_slot(slot);
}

class SavedFileCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { set_project_file_written_hook(check_saved_file); }
  void OnTestEnd(const ::testing::TestInfo&) override { set_project_file_written_hook(nullptr); }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SavedFileCheck);
  return true;
}();

}  // namespace
