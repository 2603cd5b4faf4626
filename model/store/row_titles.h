// The titles of result rows, as the results window, its printed page and
// varnok-tables show them. A row is titled by the text its key names;
// where one key serves two rows that hold different things, the row shows
// a title of its own and keeps its key, so that every reader finds it as
// before.
#pragma once

#include <cstdint>
#include <string>

#include "model/store/table_records.h"

// Where a row stands in its table: the table's number and title text, the
// row it hangs under (null at the top level) and its siblings right before
// and after it (null when there is none).
struct RowPlace {
  std::int32_t table = 0;
  std::int32_t tableTitle = 0;
  const RowNode* parent = nullptr;
  const RowNode* previous = nullptr;
  const RowNode* next = nullptr;
};

// A row's title: the name of text `number` of name list `list`, or, when
// `partText` is not 0, that template text with the name in its "%s".
struct RowTitle {
  std::int32_t number = 0;
  std::int16_t list = 0;
  std::int32_t partText = 0;
};

RowTitle row_title_of(const RowNode& node, const RowPlace& place);

// The title's text in the interface's language (output 0) or the report's (1).
std::string row_title_text(const RowTitle& title, int output, int slot);
