#include "model/store/table_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "model/project_slot.h"
#include "model/store/column_headings.h"
#include "model/store/indicator_cells.h"
#include "model/store/row_titles.h"
#include "model/store/table_records.h"
#include "model/store/shown_rows.h"
#include "model/store/work_files.h"
#include "model/text/texts.h"
#include "model/tree/result_tables.h"

namespace {

// The title texts of the return on total investment (tables 57 and 58)
// and of its comparison with another project (98 and 99).
constexpr std::int32_t returnOnInvestmentTitle = 414;
constexpr std::int32_t returnComparedTitle = 570;
// The title texts of the tables that keep a row's total, or the turnover,
// in the first of the two summary cells of a time table.
constexpr std::int32_t loansTitle = 311;
constexpr std::int32_t sourcesOfFinanceTitle = 561;
constexpr std::int32_t workingCapitalTitle = 559;
// The label of a cell that no column of the window shows and whose content
// no builder gives a name.
constexpr const char* notShown = "not shown";

std::string format_cell(double v) {
  if (v == 0.0) return "0";  // also -0
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// A title on one line, so that it cannot break the dump's layout.
std::string one_line(const char* text) {
  std::string s = text ? text : "";
  for (char& c : s) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return s;
}

// The title comment of a line; nothing for an empty title.
std::string title(const char* text) {
  std::string s = one_line(text);
  return s.empty() ? s : "  # " + s;
}

std::string path_element(const RowNode& node) {
  std::string s = std::to_string(node.key);
  if (node.subKey != 3) s += "/" + std::to_string(node.subKey);
  return s;
}

std::string pad_left(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// The label of a period's or a year's last day: the year alone when it
// closes in December, else month and year.
std::string end_label(const PackedDate& end) {
  char text[16];
  if (end.month == 12) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(end.year));
  } else {
    std::snprintf(text, sizeof text, "%02d/%d", static_cast<int>(end.month), static_cast<int>(end.year));
  }
  return text;
}

// What the two summary cells of a time table hold where no column of the
// window shows them: the row's total in the loan and sources-of-finance
// tables, the turnover in the working-capital tables.
std::string summary_cell_role(const TableRecord& record, int i, int n) {
  if (i != n + 2) return notShown;
  if (record.titleKey == loansTitle || record.titleKey == sourcesOfFinanceTitle) return "row total, not shown";
  if (record.titleKey == workingCapitalTitle) return "turnover, not shown";
  return notShown;
}

// What the cells of a table's value rows stand for, as a person reads the
// table: the periods or years by their last day (when the slot still holds
// its horizon), the entries before and after the horizon, the single
// columns that the table's column groups name (the phase sums, the row
// total, the opening balance), and in the tables of fixed columns the
// headings the window gives them. Every other cell is named for what it
// holds, or as a cell no column shows, so that every printed value stands
// under a name.
std::vector<std::string> cell_labels(const TableRecord& record, int slot) {
  const int width = std::max<int>(record.rowWidth, 0);
  const int n = width - 4;
  const int type = record.valueFileType;
  const bool timed = n >= 0 && type >= valuesPerPeriod && type <= valuesPerProductionYear;
  std::vector<std::string> labels(static_cast<std::size_t>(width));
  const ProjectData& data = slots[slot].data;
  const int periods = std::min<int>(data.periodCount(), static_cast<int>(data.periods.size()) - 2);
  const int c = data.constructionPeriods();
  // The accounting year of each planning period, counted from 1, as the
  // period maps of a run count them (the run has freed its own maps).
  std::vector<int> year(static_cast<std::size_t>(std::max(periods, 0)) + 1, 0);
  for (int e = 1, y = 1; e <= periods; ++e) {
    year[static_cast<std::size_t>(e)] = y;
    if (data.periods[static_cast<std::size_t>(e)].end.month == data.horizon().horizonStart.month) ++y;
  }
  auto year_of = [&](int e) { return e >= 1 && e <= periods ? year[static_cast<std::size_t>(e)] : -1; };
  // The label of the last planning period e in first..last for which
  // `belongs` holds, or nothing.
  auto last_period = [&](int first, int last, auto belongs) {
    std::string label;
    for (int e = std::max(first, 1); e <= last && e <= periods; ++e) {
      if (belongs(e)) label = end_label(data.periods[static_cast<std::size_t>(e)].end);
    }
    return label;
  };
  auto set = [&](int i, const std::string& label) {
    if (i >= 0 && i < width && !label.empty()) labels[static_cast<std::size_t>(i)] = label;
  };
  if (timed) {
    const bool production = type >= valuesPerProductionPeriod;
    // Tables whose first column shows cell 1 (the cost tables) keep the
    // first production period there.
    const ColumnGroup& g0 = record.columnGroups[0];
    const int shift = production && g0.firstColumn == 1 && g0.numberOffset > 0 ? g0.numberOffset : 0;
    if (!production) set(0, "before");
    set((production ? n : n + 1) + shift, "after");
    for (int i = production ? 0 : 1; i < (production ? n : n + 1); ++i) {
      std::string label;
      switch (type) {
        case valuesPerPeriod: label = last_period(i, i, [](int) { return true; }); break;
        case valuesPerYear: label = last_period(1, periods, [&](int e) { return year_of(e) == i; }); break;
        case valuesPerProductionPeriod: label = last_period(c + 1 + i, c + 1 + i, [](int) { return true; }); break;
        default: label = last_period(c + 1, periods, [&](int e) { return year_of(e) - year_of(c + 1) == i; }); break;
      }
      if (label.empty()) label = (type == valuesPerPeriod || type == valuesPerProductionPeriod ? "period " : "year ") +
                                 std::to_string(i + (production ? 1 : 0));
      set(i + shift, label);
    }
  }
  // Column kinds 3 to 6 are periods and years, which keep their dates.
  for (const ColumnGroup& g : record.columnGroups) {
    if (g.firstColumn > 0 && g.firstColumn == g.lastColumn && (g.columnKind < 3 || g.columnKind > 6)) {
      set(g.numberOffset, one_line(item_name(g.headingKey, 3, 0, slot)));
    }
  }
  // The returns on total investment (and their comparisons) show neither
  // of their last two cells: the rows taken from the investment keep their
  // construction-phase sum there, and each indicator row is marked with 1.
  if (timed && (record.titleKey == returnOnInvestmentTitle || record.titleKey == returnComparedTitle)) {
    set(n + 2, "construction sum");
    set(n + 3, "indicator mark");
  }
  if (!timed) {
    for (int column = 1; column <= record.columnCount; ++column) {
      const int i = column_value_index(record, column);
      if (i >= 0 && i < width && labels[static_cast<std::size_t>(i)].empty())
        set(i, one_line(fixed_column_heading(record, column, interfaceTexts, slot).c_str()));
    }
  }
  for (int i = 0; i < width; ++i) {
    if (!labels[static_cast<std::size_t>(i)].empty()) continue;
    const bool summary = type <= valuesPerYear && timed;
    labels[static_cast<std::size_t>(i)] = summary ? summary_cell_role(record, i, n) : std::string(notShown);
  }
  return labels;
}

// Whether a column group's heading names a time (a period, a year, the
// opening, after the horizon) rather than the sum its column holds.
constexpr std::int32_t openingHeading = 555;
bool time_column(const ColumnGroup& g) {
  return (g.columnKind >= 1 && g.columnKind <= 6) || g.headingKey == openingHeading;
}

// The name the window's heading gives grid column `column` when it names
// the sum the column holds (the present value, the total); else nothing.
std::string sum_column_name(const TableRecord& record, int column, int slot) {
  std::string name;
  for (const ColumnGroup& g : record.columnGroups) {
    if (g.firstColumn <= 0 || column < g.firstColumn || column > g.lastColumn) continue;
    // A later group that names the column again wins, as in the window.
    name = g.firstColumn == g.lastColumn && !time_column(g) ? one_line(item_name(g.headingKey, 3, 0, slot)) : "";
  }
  return name;
}

// The names of the cells of an indicator row: each figure under the heading
// of the column the window shows it in when that heading names a sum, else
// under what it holds; the cells it does not show as such.
std::vector<std::string> indicator_labels(const TableRecord& record, const RowNode& node, int slot) {
  std::vector<std::string> labels(static_cast<std::size_t>(std::max<int>(record.rowWidth, 0)), notShown);
  for (const IndicatorCell& c : indicator_cells(node.status, node.rowMark)) {
    if (c.cell < 0 || c.cell >= static_cast<int>(labels.size())) continue;
    const std::string name = sum_column_name(record, c.column, slot);
    labels[static_cast<std::size_t>(c.cell)] = name.empty() ? c.role : name;
  }
  return labels;
}

// The table line's title: the table's title text, what its cells are and
// which currency column it shows, and the product that the results tree
// gives the table's node, if any.
std::string table_title(std::uint32_t table, const TableRecord& record, int slot) {
  static const char* const cells[] = {"per period", "per year", "per production period", "per production year",
                                      "per product"};
  static const char* const columns[] = {"local", "foreign", "total"};
  std::string s = one_line(item_name(record.titleKey, 3, 0, slot));
  if (s.empty()) return s;
  std::string detail;
  if (record.valueFileType >= 0 && record.valueFileType <= valuesPerProduct) detail = cells[record.valueFileType];
  if (record.currencyColumn >= 0 && record.currencyColumn <= 2) {
    detail += (detail.empty() ? "" : ", ") + std::string(columns[record.currencyColumn]) + " column";
  }
  if (const int product = product_name_of(table_node_of(static_cast<int>(table), slot))) {
    const std::string name = one_line(item_name(product, userNamedProduct, 0, slot));
    if (!name.empty()) detail += ", " + name;
  }
  return detail.empty() ? s : s + ": " + detail;
}

// One row of a table as the dump shows it.
struct DumpLine {
  int depth = 0;
  std::string path;
  char status = '0';
  bool hasCells = false;
  std::vector<double> cells;
  std::string problem;  // an unreadable node or value row
  std::string title;
  std::vector<std::string> labels;  // the names of its cells, when not the table's
};

struct Dumper {
  int slot;
  std::uint32_t table;
  const TableRecord& record;
  std::vector<DumpLine>& lines;
  std::uint32_t stepsLeft;

  void rows(std::int32_t first, const std::string& parentPath, int depth, const RowNode* parent) {
    RowNode previous{};
    bool hasPrevious = false;
    for (std::int32_t n = first; n != 0;) {
      RowNode node;
      if (stepsLeft == 0 || n < 0 || !read_row_node(static_cast<std::uint32_t>(n), &node)) {
        DumpLine line;
        line.depth = depth;
        line.problem = "? node " + std::to_string(n) + " unreadable";
        lines.push_back(line);
        return;
      }
      --stepsLeft;
      DumpLine line;
      line.depth = depth;
      line.path = parentPath.empty() ? path_element(node) : parentPath + ">" + path_element(node);
      // A row is dumped as the results window shows it.
      const bool base = has_base_copy(node);
      const char status = base ? node.baseStatus : node.status;
      const std::int32_t valueRow = base ? node.baseValueRow : node.valueRow;
      line.status = status ? status : '0';
      if (valueRow != 0 && status != 'z' && record.rowWidth > 0) {
        line.cells.assign(static_cast<std::size_t>(record.rowWidth), 0.0);
        if (read_value_row(record.valueFileType, record.rowWidth, line.cells.data(), valueRow)) {
          line.hasCells = true;
          if (is_indicator_status(status)) line.labels = indicator_labels(record, node, slot);
        } else {
          line.problem = " ? value row " + std::to_string(valueRow) + " unreadable";
        }
      }
      RowNode next{};
      const bool hasNext = node.nextSibling > 0 && read_row_node(static_cast<std::uint32_t>(node.nextSibling), &next);
      const RowPlace place{static_cast<std::int32_t>(table), record.titleKey, parent, hasPrevious ? &previous : nullptr,
                           hasNext ? &next : nullptr};
      line.title = one_line(row_title_text(row_title_of(node, place), interfaceTexts, slot).c_str());
      const std::string path = line.path;
      lines.push_back(std::move(line));
      if (node.firstChild != 0) rows(node.firstChild, path, depth + 1, &node);
      previous = node;
      hasPrevious = true;
      n = node.nextSibling;
    }
  }
};

// The rows of one table, their cells right-aligned in columns under a
// heading line that names the cells; rows without values stay short. An
// indicator row's cells are named by a heading line of their own, and the
// table's heading comes again after such rows.
void write_table(std::ostringstream& out, const std::vector<DumpLine>& lines, const std::vector<std::string>& labels) {
  std::size_t prefix = 0;
  std::vector<std::size_t> widths(labels.size(), 0);
  auto widen = [&widths](const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size() && i < widths.size(); ++i)
      widths[i] = std::max(widths[i], names[i].size());
  };
  widen(labels);
  for (const DumpLine& line : lines) {
    if (!line.hasCells) continue;
    prefix = std::max(prefix, static_cast<std::size_t>(2 + 2 * line.depth) + line.path.size() + 2);
    for (std::size_t i = 0; i < line.cells.size() && i < widths.size(); ++i) {
      widths[i] = std::max(widths[i], format_cell(line.cells[i]).size());
    }
    widen(line.labels);
  }
  auto heading = [&](const std::vector<std::string>& names) {
    std::string text = "  #";
    text.resize(prefix, ' ');
    for (std::size_t i = 0; i < names.size() && i < widths.size(); ++i) text += "  " + pad_left(names[i], widths[i]);
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << '\n';
  };
  const std::vector<std::string>* headed = nullptr;
  if (prefix != 0) {
    heading(labels);
    headed = &labels;
  }
  for (const DumpLine& line : lines) {
    std::string text = std::string(static_cast<std::size_t>(2 + 2 * line.depth), ' ');
    if (line.path.empty()) {
      out << text << line.problem << '\n';
      continue;
    }
    text += line.path + ' ' + line.status;
    if (line.hasCells) {
      const std::vector<std::string>& names = line.labels.empty() ? labels : line.labels;
      if (!headed || *headed != names) heading(names);
      headed = &names;
      text.resize(std::max(prefix, text.size()), ' ');
      for (std::size_t i = 0; i < line.cells.size(); ++i) {
        text += "  " + pad_left(format_cell(line.cells[i]), i < widths.size() ? widths[i] : 0);
      }
    }
    out << text << line.problem << title(line.title.c_str()) << '\n';
  }
}

// ---- reading dumps back ---------------------------------------------------

struct DumpRow {
  std::string status;
  std::vector<double> cells;
  int line = 0;
};
struct DumpTable {
  std::map<std::string, std::string> fields;  // title, file, width, rows
  std::map<std::string, DumpRow> rows;        // by key path (#n for repeats)
  std::vector<std::string> order;
  int line = 0;
};
using Dump = std::map<int, DumpTable>;

Dump parse_dump(const std::string& text, std::string* errors) {
  Dump dump;
  DumpTable* table = nullptr;
  int tableNumber = 0;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream tokens(line);
    std::vector<std::string> t;
    for (std::string s; tokens >> s;) t.push_back(s);
    if (t.empty()) continue;
    if (t[0] == "table") {
      if (t.size() < 2) {
        *errors += "line " + std::to_string(lineNumber) + ": table without a number\n";
        table = nullptr;
        continue;
      }
      tableNumber = std::atoi(t[1].c_str());
      table = &dump[tableNumber];
      table->line = lineNumber;
      for (std::size_t i = 2; i + 1 < t.size(); i += 2) table->fields[t[i]] = t[i + 1];
      continue;
    }
    if (!table || t.size() < 2) {
      *errors += "line " + std::to_string(lineNumber) + ": a row outside a table\n";
      continue;
    }
    DumpRow row;
    row.status = t[1];
    row.line = lineNumber;
    for (std::size_t i = 2; i < t.size(); ++i) {
      char* end = nullptr;
      double v = std::strtod(t[i].c_str(), &end);
      if (!end || *end != '\0') {
        *errors += "line " + std::to_string(lineNumber) + ": \"" + t[i] + "\" is not a number\n";
        break;
      }
      row.cells.push_back(v);
    }
    std::string key = t[0];
    for (int n = 2; table->rows.count(key); ++n) key = t[0] + "#" + std::to_string(n);
    table->rows[key] = row;
    table->order.push_back(key);
  }
  return dump;
}

}  // namespace

std::string dump_open_tables(int slot) {
  std::ostringstream out;
  const std::uint32_t count = count_table_records();
  std::uint32_t steps = count_row_nodes();
  for (std::uint32_t t = 1; t <= count; ++t) {
    TableRecord record;
    if (!read_table_record(t, &record) || record.tableMark == 0) continue;  // never written
    out << "table " << t << " title " << record.titleKey << " file " << record.valueFileType << " width "
        << record.rowWidth << " rows " << record.rowCount << title(table_title(t, record, slot).c_str()) << '\n';
    std::vector<DumpLine> lines;
    Dumper dumper{slot, t, record, lines, steps};
    dumper.rows(record.rootNode, "", 0, nullptr);
    write_table(out, lines, cell_labels(record, slot));
  }
  return out.str();
}

std::string dump_table_store(int slot) {
  open_work_files(slot);
  std::string text = dump_open_tables(slot);
  close_work_files();
  return text;
}

int compare_table_dumps(const std::string& expected, const std::string& actual, double tolerance, bool complete,
                        std::string* report) {
  std::string notes;
  int differences = 0;
  auto note = [&](const std::string& text) {
    ++differences;
    notes += text + "\n";
  };
  std::string errors;
  Dump want = parse_dump(expected, &errors);
  if (!errors.empty()) note("expected: " + errors);
  errors.clear();
  Dump have = parse_dump(actual, &errors);
  if (!errors.empty()) note("actual: " + errors);

  for (const auto& [number, table] : want) {
    const std::string name = "table " + std::to_string(number);
    auto found = have.find(number);
    if (found == have.end()) {
      note(name + ": missing");
      continue;
    }
    for (const auto& [field, value] : table.fields) {
      auto other = found->second.fields.find(field);
      std::string got = other == found->second.fields.end() ? "nothing" : other->second;
      if (got != value) note(name + ": " + field + " is " + got + ", expected " + value);
    }
    for (const std::string& path : table.order) {
      const DumpRow& row = table.rows.at(path);
      auto it = found->second.rows.find(path);
      if (it == found->second.rows.end()) {
        note(name + " row " + path + ": missing");
        continue;
      }
      const DumpRow& got = it->second;
      if (got.status != row.status) {
        note(name + " row " + path + ": status " + got.status + ", expected " + row.status);
        continue;
      }
      if (got.cells.size() != row.cells.size()) {
        note(name + " row " + path + ": " + std::to_string(got.cells.size()) + " cells, expected " +
             std::to_string(row.cells.size()));
        continue;
      }
      for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const double e = row.cells[i];
        const double a = got.cells[i];
        if (!(std::fabs(a - e) <= tolerance * std::fmax(1.0, std::fabs(e)))) {
          note(name + " row " + path + ": cell " + std::to_string(i) + " is " + format_cell(a) + ", expected " +
               format_cell(e));
        }
      }
    }
    if (complete) {
      for (const std::string& path : found->second.order) {
        if (!table.rows.count(path)) note(name + " row " + path + ": not expected");
      }
    }
  }
  if (complete) {
    for (const auto& entry : have) {
      if (!want.count(entry.first)) note("table " + std::to_string(entry.first) + ": not expected");
    }
  }
  if (report) *report = notes;
  return differences;
}
