// The tables of typed fields, a table per folder of input windows: the ways
// to its windows and its rows, in groups that each work on one project. The
// coverage check reads them all.
#pragma once

#include <vector>

#include "typed_fields_fixture.h"

namespace typed {

struct Group {
  const char* name;
  const char* file;  // below the source folder
  std::vector<Row> rows;
};

struct Table {
  std::vector<Way> ways;
  std::vector<Group> groups;
};

const Table& set_up_table();
const Table& invest_table();
const Table& finance_table();
const Table& economic_table();

}  // namespace typed
