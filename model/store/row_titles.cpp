#include "model/store/row_titles.h"

#include "model/text/texts.h"

namespace {

constexpr std::int16_t titledRow = 3;  // the subKey of a row titled by a text number

// The opening amounts of the existing plant stand under the receivables
// (row 367) and under the current liabilities (row 330) in one row key.
constexpr std::int32_t openingRow = 568;
constexpr std::int32_t liabilitiesRow = 330;
constexpr std::int32_t openingLiabilitiesTitle = 585;  // "Opening liabilities"

// A cost table gives its last cost item two rows under the item's key: the
// products' own part first, then the common part. The consolidated tables
// hold all of the common costs there, an allocated table the share that
// its product bears.
constexpr std::int32_t costTableTitle = 346;
constexpr std::int32_t firstConsolidatedTable = 23, lastConsolidatedTable = 32;
constexpr std::int32_t directPartTitle = 586;       // "%s: direct costs"
constexpr std::int32_t commonPartTitle = 587;       // "%s: costs common to all products"
constexpr std::int32_t commonSharePartTitle = 588;  // "%s: share of the common costs"

bool same_key(const RowNode& a, const RowNode* b) { return b && b->key == a.key && b->subKey == a.subKey; }

}  // namespace

RowTitle row_title_of(const RowNode& node, const RowPlace& place) {
  RowTitle title{node.key, node.subKey, 0};
  if (node.key == openingRow && node.subKey == titledRow && place.parent && place.parent->key == liabilitiesRow &&
      place.parent->subKey == titledRow) {
    title.number = openingLiabilitiesTitle;
    return title;
  }
  if (place.tableTitle == costTableTitle && !place.parent) {
    const bool consolidated = place.table >= firstConsolidatedTable && place.table <= lastConsolidatedTable;
    if (same_key(node, place.next)) title.partText = directPartTitle;
    if (same_key(node, place.previous)) title.partText = consolidated ? commonPartTitle : commonSharePartTitle;
  }
  return title;
}

std::string row_title_text(const RowTitle& title, int output, int slot) {
  std::string name = item_name(title.number, title.list, output, slot);
  if (title.partText == 0) return name;
  // The name fills the part's place by substitution: a text is no format.
  std::string text = item_name(title.partText, templateNamed, output, slot);
  const std::size_t place = text.find("%s");
  if (place == std::string::npos) return name;
  return text.replace(place, 2, name);
}
