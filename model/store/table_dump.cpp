#include "model/store/table_dump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "model/store/table_records.h"
#include "model/store/work_files.h"
#include "model/text/texts.h"

namespace {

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

struct Dumper {
  int slot;
  const TableRecord& record;
  std::ostringstream& out;
  std::uint32_t stepsLeft;

  void rows(std::int32_t first, const std::string& parentPath, int depth) {
    for (std::int32_t n = first; n != 0;) {
      RowNode node;
      if (stepsLeft == 0 || n < 0 || !read_row_node(static_cast<std::uint32_t>(n), &node)) {
        out << std::string(static_cast<std::size_t>(2 + 2 * depth), ' ') << "? node " << n << " unreadable\n";
        return;
      }
      --stepsLeft;
      std::string path = parentPath.empty() ? path_element(node) : parentPath + ">" + path_element(node);
      out << std::string(static_cast<std::size_t>(2 + 2 * depth), ' ') << path << ' '
          << (node.status ? node.status : '0');
      if (node.valueRow != 0 && node.status != 'z' && record.rowWidth > 0) {
        std::vector<double> cells(static_cast<std::size_t>(record.rowWidth));
        if (read_value_row(record.valueFileType, record.rowWidth, cells.data(), node.valueRow)) {
          for (double v : cells) out << ' ' << format_cell(v);
        } else {
          out << " ? value row " << node.valueRow << " unreadable";
        }
      }
      out << title(item_name(node.key, node.subKey, 0, slot)) << '\n';
      if (node.firstChild != 0) rows(node.firstChild, path, depth + 1);
      n = node.nextSibling;
    }
  }
};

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
  for (std::uint32_t t = 1; t <= count; ++t) {
    TableRecord record;
    if (!read_table_record(t, &record) || record.tableMark == 0) continue;  // never written
    out << "table " << t << " title " << record.titleKey << " file " << record.valueFileType << " width "
        << record.rowWidth << " rows " << record.rowCount << title(item_name(record.titleKey, 3, 0, slot))
        << '\n';
    Dumper dumper{slot, record, out, count_row_nodes()};
    dumper.rows(record.rootNode, "", 0);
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
