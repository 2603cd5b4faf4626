// The words of a refused read: the message of the reader's result code, and
// what the reader found wrong where it can name it.
#include <string>

#include "model/project_file/project_file.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"

namespace {

// The texts that name a damage, one per ProjectFileDamage after none.
constexpr int productTableMissingText = 1890;
constexpr int partnerTableMissingText = 1891;
constexpr int productFromPeriodZeroText = 1892;
constexpr int rootTypeMisplacedText = 1893;

int damage_text(ProjectFileDamage damage) {
  switch (damage) {
    case ProjectFileDamage::productTableMissing: return productTableMissingText;
    case ProjectFileDamage::partnerTableMissing: return partnerTableMissingText;
    case ProjectFileDamage::productFromPeriodZero: return productFromPeriodZeroText;
    case ProjectFileDamage::rootTypeMisplaced: return rootTypeMisplacedText;
    case ProjectFileDamage::none: break;
  }
  return 0;
}

}  // namespace

std::string project_read_failure_text(int result, ProjectFileDamage damage, const std::string& file) {
  std::string text = message_text(read_error_message(result), file);
  const int named = damage_text(damage);
  const std::string line = named != 0 ? text_by_number(named, 0) : "";
  if (!line.empty()) text += "\n" + line;
  return text;
}
