/*
 * Composes the messages that tell what a horizon refit changed and serves them as list rows and as
 * clipboard text. log_horizon_change appends to refit.work.changeMessages, and
 * change_list_row_text reads that vector with the heading put in front. A copy first reduces the
 * selection to a block of rows, then joins the same row texts that the list shows.
 */
#include "model/horizon/horizon_change_log.h"

#include <algorithm>

#include "model/clipboard_text.h"
#include "model/dates/date_text.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace {

constexpr const char* partSeparator = " - ";
constexpr int productBranchLevel = 2;

// Production-cost and sales items below a product's branch name the branch
// too, since their own names repeat from product to product.
const InputItem* named_ancestor(const InputItem* item) {
  // An item at level 2 or above has no product branch over it to name.
  if (item->level <= productBranchLevel) return nullptr;
  if (item->kind != kindProductionCosts && item->kind != kindSales) return nullptr;
  const InputItem* a = item->parent;
  while (a && a->level > productBranchLevel) a = a->parent;
  // The walk stops at the first ancestor of level 2 or less. If that is not exactly level 2, or
  // the parents run out, the message goes without a branch name.
  return a && a->level == productBranchLevel ? a : nullptr;
}

std::string name_of(const InputItem* item, int slot) { return item_name(item->nameNumber, item->listKind, 0, slot); }

}  // namespace

void log_horizon_change(HorizonRefit& refit, const InputItem* item, int m, int k) {
  if (!item) return;
  std::vector<std::string> parts;
  if (const InputItem* ancestor = named_ancestor(item)) parts.push_back(name_of(ancestor, refit.slot));
  parts.push_back(name_of(item, refit.slot));
  if (k > 0) {
    std::string period;
    format_month_year(refit.work.period(k).start, period);
    parts.push_back(period);
  }
  // m runs from 1 to 8 and gives texts 470 to 477, just below the heading's 478.
  parts.push_back(text_by_number(changeTextBase + m, 0));
  // Only the order of the parts is turned round, not the text inside them, so what happened comes
  // first and the item last.
  if (interfaceRtl) std::reverse(parts.begin(), parts.end());
  std::string message;
  for (const std::string& part : parts) {
    if (!message.empty()) message += partSeparator;
    message += part;
  }
  // The cut falls on the joined text, so overlong names cost the end of the message: what
  // happened, or the item's name in a right-to-left interface.
  if (message.size() > maxChangeMessageLength) message.resize(maxChangeMessageLength);
  refit.work.changeMessages.push_back(std::move(message));
}

std::string change_list_row_text(const HorizonWorkRecord& work, int r) {
  if (r < 0) return std::string();
  if (r == 0) return text_by_number(changeListHeadingText, 0);
  if (r <= static_cast<int>(work.changeMessages.size())) return work.changeMessages[static_cast<std::size_t>(r - 1)];
  return std::string();
}

ChangeListBlock change_list_block(const std::vector<int>& selectedRows) {
  ChangeListBlock block;
  for (int r : selectedRows) {
    if (r < 0) continue;
    // The rows may come in any order: 5, 2 and -1 give the block 2 to 5, with the unselected rows
    // 3 and 4 inside it.
    if (block.empty() || r < block.firstRow) block.firstRow = r;
    if (r > block.lastRow) block.lastRow = r;
  }
  return block;
}

std::size_t measure_change_rows(const HorizonWorkRecord& work, ChangeListBlock block) {
  return copy_change_rows(work, block).size();
}

std::string copy_change_rows(const HorizonWorkRecord& work, ChangeListBlock block) {
  std::string text;
  if (block.empty()) return text;
  for (int r = block.firstRow; r <= block.lastRow; ++r) {
    // Line breaks stand only between rows, so rows 2 to 4 get two of them and none follows the
    // last.
    if (r > block.firstRow) append_clipboard_newline(text);
    append_clipboard_text(text, change_list_row_text(work, r));
  }
  return text;
}
