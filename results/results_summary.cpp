/*
 * Condenses a project's stored result tables into a small grid of figures, then words that grid
 * and the project's own data as the cells of three display panels. The reading pass fetches table
 * rows by their title keys and stores three figures per summary line. The text pass takes one cell
 * at a time and maps its panel, row and column to a fixed label, a summary line or a project
 * field. Line numbers are the only link between the two passes, so a line moved in one must move
 * in the other. Panels 1 and 2 need the summary read first, while panel 0 draws on project data
 * alone.
 */
#include "results/results_summary.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "framework/text_helpers.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_data.h"
#include "model/project_slot.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/text/label_text.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"

namespace {

// One row of a table by its path of title keys (sub-key 3 each).
struct Fetched {
  bool found = false;
  std::vector<double> cells;
  int width = 0;
  // An index outside the row reads as 0.0, so a short or empty row yields zeros and callers need
  // no bounds checks of their own.
  double cell(int i) const {
    return i >= 0 && i < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(i)] : 0.0;
  }
};

// The path runs from the outermost title key inwards and may hold one to four keys, the size of
// the key arrays. The lookup gets the index of the last key, so {306, 307} passes 1.
Fetched fetch(int table, std::initializer_list<int> path) {
  std::int32_t keys[4] = {};
  std::int16_t subKeys[4] = {3, 3, 3, 3};
  int n = 0;
  for (int k : path) keys[n++] = k;
  Fetched f;
  RowNode node{};
  std::int16_t width = 0;
  f.found = fetch_table_row(table, keys, subKeys, n - 1, &node, &f.cells, &width) == 1;
  f.width = width;
  return f;
}

// A line of the investment and finance tables: the two phase totals.
void phase_totals(ResultsSummary& s, int line, int table, std::initializer_list<int> path) {
  // The totals stand behind the row's regular cells, at offsets counted from its width: with a
  // width of 12 they are cells 14 and 15.
  Fetched f = fetch(table, path);
  const double t1 = f.cell(f.width + 2), t2 = f.cell(f.width + 3);
  s.at(line, 0) = t1;
  s.at(line, 1) = t2;
  s.at(line, 2) = t1 + t2;
}

// A line of the sources of finance: construction, production, total.
void source_totals(ResultsSummary& s, int line, int table, std::initializer_list<int> path, int construction) {
  // Only positive cells from 0 up to and including the construction count enter the first figure.
  // The production figure is what remains of the stored total, so negative construction amounts
  // end up there. With cells 100, -20, 50, a construction count of 2 and a total of 90, the line
  // becomes 150, -60, 90.
  Fetched f = fetch(table, path);
  double positive = 0.0;
  for (int i = 0; i <= construction; ++i) positive += f.cell(i) > 0.0 ? f.cell(i) : 0.0;
  const double t1 = f.cell(f.width + 2);
  s.at(line, 0) = positive;
  s.at(line, 1) = t1 - positive;
  s.at(line, 2) = t1;
}

void three_cells(ResultsSummary& s, int line, int table, int row, int a, int b, int c) {
  Fetched f = fetch(table, {row});
  s.at(line, 0) = f.cell(a);
  s.at(line, 1) = f.cell(b);
  s.at(line, 2) = f.cell(c);
}

// Both operand lines must already be filled, so call this after the fetches that write them.
void difference(ResultsSummary& s, int line, int minuend, int subtrahend) {
  for (int c = 0; c < 3; ++c) s.at(line, c) = s.at(minuend, c) - s.at(subtrahend, c);
}

}  // namespace

// The slot indexes the project array directly, so the caller must pass a valid one. The work files
// are opened before the first fetch and closed after the last.
void read_results_summary(ResultsSummary& summary, int slot) {
  const ProjectData& d = slots[slot].data;
  const HorizonHeader& h = d.horizon();
  const bool yearly = h.yearlyTables != 0;
  // The project's yearly setting picks one variant of each table for the whole summary; table 65
  // and tables 39 to 41 are read either way.
  const int tableA = yearly ? 62 : 59, tableC = yearly ? 28 : 23, tableI = yearly ? 58 : 57, tableJ = yearly ? 68 : 67;
  const int r = h.referenceYearIndex, n = d.productionYears(), y = d.yearCount(), c = d.constructionPeriods();
  open_work_files(slot);
  for (int i = 0; i < 41 * 3; ++i) summary.values[static_cast<std::size_t>(i)] = 0.0;

  phase_totals(summary, 0, tableA, {299});
  phase_totals(summary, 1, tableA, {306});
  phase_totals(summary, 2, tableA, {306, 307});
  phase_totals(summary, 3, tableA, {306, 308});
  phase_totals(summary, 4, tableA, {310});
  phase_totals(summary, 5, tableA, {309});
  // Each block: the total (table 39), then its local part (table 40, the
  // line titled "local") and its foreign part (table 41).
  source_totals(summary, 6, 39, {326}, c);
  source_totals(summary, 9, 39, {552}, c);
  source_totals(summary, 12, 39, {580, 553}, c);
  // This source has only a total line, with no local or foreign part, which is why the block ends
  // at 15 instead of 17.
  source_totals(summary, 15, 39, {580, 330}, c);
  source_totals(summary, 7, 40, {326}, c);
  source_totals(summary, 10, 40, {552}, c);
  source_totals(summary, 13, 40, {580, 553}, c);
  source_totals(summary, 8, 41, {326}, c);
  source_totals(summary, 11, 41, {552}, c);
  source_totals(summary, 14, 41, {580, 553}, c);
  // Adds just the four total lines. Including the local and foreign lines would count the same
  // money twice.
  for (int col = 0; col < 3; ++col) {
    summary.at(16, col) = summary.at(6, col) + summary.at(9, col) + summary.at(12, col) + summary.at(15, col);
  }

  // Picks the first, the reference and the last production year. Table 65 holds the first year in
  // cell 0, but the cost tables are read one cell further on: with r = 4 and n = 10 the cells are
  // 0, 4, 9 here and 1, 5, 10 there.
  three_cells(summary, 17, 65, 345, 0, r, n - 1);
  const int costRows[] = {348, 349, 350, 351, 352, 353};
  const int costLines[] = {18, 20, 21, 22, 23, 25};
  for (int i = 0; i < 6; ++i) three_cells(summary, costLines[i], tableC, costRows[i], 1, r + 1, n);
  difference(summary, 19, 20, 18);
  difference(summary, 24, 25, 23);
  const int profitRows[] = {369, 375, 380, 381, 384, 532, 383, 377, 385, 376};
  for (int i = 0; i < 10; ++i) three_cells(summary, 26 + i, 65, profitRows[i], 0, r, n - 1);

  summary.at(36, 0) = d.discount().discountRate;
  summary.at(36, 1) = fetch(tableI, {442}).cell(y + 1);
  summary.at(36, 2) = 0.0;
  summary.at(37, 0) = fetch(tableI, {441}).cell(0);
  summary.at(38, 0) = fetch(tableI, {443}).cell(0);
  summary.at(39, 0) = d.discount().discountRate2;
  summary.at(39, 1) = fetch(tableJ, {442}).cell(y + 1);
  summary.at(39, 2) = 0.0;
  summary.at(40, 0) = fetch(tableJ, {441}).cell(0);
  summary.at(41, 0) = fetch(tableJ, {443}).cell(0);
  close_work_files();
}

namespace {

// Holds the summary by reference and is built for a single cell, so it must not outlive the call
// that creates it. A nonzero output selects the report's reading direction instead of the
// interface's.
struct CellWriter {
  const ResultsSummary& s;
  int output;
  int slot;
  const ProjectData& d() const { return slots[slot].data; }
  bool rtl() const { return output ? reportRtl != 0 : interfaceRtl != 0; }

  std::string text(int n) const { return text_by_number(n, output); }
  std::string item(int n) const { return item_name(n, 3, output, slot); }
  std::string upper(std::string t) const {
    upper_case_text(t, output);
    return t;
  }
  std::string label(int n) const {
    std::string t = text(n);
    set_label_colon(t, 1, output);
    return t;
  }
  std::string value(double v) const { return format_decimal(v, settings.numberDecimals, 0); }
  std::string percent(double v) const { return format_percent(v, 2, rtl() ? 1 : 0, 0, nullptr); }
  // Exactly -100.0 marks a rate to be shown as a fixed text; a nearby value such as -99.99 still
  // prints as a percentage.
  std::string rate(double v) const { return v == -100.0 ? text(978) : percent(v); }
  std::string month_year(PackedDate date) const { return format_month_year_text(date); }
  std::string currency(int index) const {
    if (index < 0 || index >= static_cast<int>(d().currencies.size())) return {};
    const auto& c = d().currencies[static_cast<std::size_t>(index)].image;
    const std::string name = field_text(c.name, sizeof c.name), code = field_text(c.code, sizeof c.code);
    return rtl() ? "(" + code + ") " + name : name + " (" + code + ")";
  }
  std::string number4(double v) const { return format_decimal(v, 4, 0); }
  // The period of production year k: the bare year for a calendar year.
  std::string production_year(int k) const {
    const HorizonHeader& h = d().horizon();
    PackedDate start = h.productionStart;
    // Year 0 begins at the production start itself. For later years the first step lands on the
    // last month of the preceding year, as in the end calculation below, and the second moves on
    // one month. From January 2025 with k = 1 this goes through December 2025 to January 2026.
    if (k != 0) {
      start = add_months_to_date(start, k, 0, 1, 1, slot);
      start = add_months_to_date(start, 0, 1, 0, 0, slot);
    }
    const PackedDate end = add_months_to_date(start, 1, 0, 1, 1, slot);
    if (start.month == 1 && end.month == 12) return std::to_string(start.year);
    return month_year(start) + "-" + month_year(end);
  }
  std::string line_value(int line, int column) const { return value(s.at(line, column)); }

  std::string panel0(int row, int column) const {
    const HorizonHeader& h = d().horizon();
    // A 0 marks a row without a label, and such rows must not reach the text lookup.
    static const int labels[15] = {401, 402, 403, 0, 404, 0, 452, 455, 459, 455, 0, 504, 505, 518, 503};
    if (row < 0 || row > 14 || column < 0 || column > 1) return {};
    if (column == 0) return labels[row] ? label(labels[row]) : std::string();
    const auto& image = d().image;
    switch (row) {
      case 0: return field_text(image.title, sizeof image.title);
      case 1: return d().description.value_or("");
      case 2: return field_text(image.subtitle, sizeof image.subtitle);
      case 4: {
        std::string t = text(image.stbEnabled == 0 ? 405 : 406);
        if (image.jvEnabled == 1) t += "\n" + text(407);
        return t;
      }
      case 6: return month_year(h.constructionStart) + " - " + month_year(h.constructionEnd);
      case 7: {
        const int years = h.constructionYears, months = h.constructionMonths;
        std::string t;
        // A zero part is dropped together with its separator, and two zeros give an empty text.
        // The right-to-left branch assembles the parts in reverse order.
        if (!rtl()) {
          if (years) t = std::to_string(years) + " " + text(456);
          if (months) t += (years ? ", " : "") + std::to_string(months) + " " + text(457);
        } else {
          if (months) t = text(457) + std::to_string(months);
          if (years) t += (months ? " ," : "") + text(456) + std::to_string(years);
        }
        return t;
      }
      case 8: return month_year(h.productionStart) + " - " + month_year(h.horizonEnd);
      case 9: {
        const int years = d().productionYears();
        return rtl() ? text(456) + " " + std::to_string(years) : std::to_string(years) + " " + text(456);
      }
      case 11: return currency(image.accountingCurrency);
      case 12: {
        // The unit texts are prefixes ("Thousands of"): name the currency they count.
        if (image.unitExponent > 9) return {};
        const int a = image.accountingCurrency;
        // Without a valid accounting currency the unit text stands alone.
        if (a < 0 || a >= static_cast<int>(d().currencies.size())) return text(506 + image.unitExponent);
        const auto& c = d().currencies[static_cast<std::size_t>(a)].image;
        return text(506 + image.unitExponent) + " " + field_text(c.name, sizeof c.name);
      }
      case 13: return currency(0);
      case 14: {
        // An empty currency list has to be caught first, because the clamp below subtracts one
        // from its size. An index past the end then falls back to the last currency.
        if (d().currencies.empty()) return {};
        const auto& a =
            d().currencies[std::min<std::size_t>(image.accountingCurrency, d().currencies.size() - 1)].image;
        const auto& first = d().currencies[0].image;
        return number4(a.rateA) + " " + field_text(a.code, sizeof a.code) + " = " + number4(a.rateB) + " " +
               field_text(first.code, sizeof first.code);
      }
      default: return {};
    }
  }

  // Column 0 holds labels and columns 1 to 3 the three figures of a summary line. Rows outside the
  // ranges tested here come out empty and act as spacing.
  std::string panel1(int row, int column) const {
    if (row < 0 || row > 47 || column < 0 || column > 3) return {};
    if (column == 0) {
      switch (row) {
        case 2: return upper(item(211));
        case 12: return upper(item(214));
        case 27: return text(969);
        case 28: return "\n";
        default: break;
      }
      if (row >= 4 && row <= 9) {
        static const int names[6] = {299, 306, 307, 308, 310, 309};
        return row == 9 ? upper(item(names[5])) : item(names[row - 4]);
      }
      if (row >= 14 && row <= 24) {
        static const int names[10] = {326, 220, 221, 552, 220, 221, 553, 220, 221, 330};
        // The name list covers rows 14 to 23 only, so the total row must be decided before the
        // list is indexed.
        return row == 24 ? text(968) : item(names[row - 14]);
      }
      if (row >= 29 && row <= 47) {
        static const int names[19] = {345, 348, 0,   349, 350, 351, 352, 405, 353, 369,
                                      375, 380, 381, 384, 532, 383, 377, 385, 376};
        static const bool upperCase[19] = {true, false, false, true,  false, false, true, false, true, false,
                                           true, false, false, false, true,  false, true, false, true};
        // This row shows a derived line and has just a placeholder 0 in the name list, so it
        // returns before the lookup.
        if (row == 31) return text(972);
        const std::string t = item(names[row - 29]);
        return upperCase[row - 29] ? upper(t) : t;
      }
      return {};
    }
    if (row == 3) {
      static const int heads[3] = {302, 303, 0};
      return column == 3 ? text(967) : item(heads[column - 1]);
    }
    if (row == 13) {
      static const int heads[3] = {302, 303, 323};
      return item(heads[column - 1]);
    }
    if (row == 28) {
      static const int heads[3] = {970, 804, 971};
      // These years must stay the same three that read_results_summary picks, or the headings
      // would no longer match the figures below them.
      const int years[3] = {0, d().horizon().referenceYearIndex, d().productionYears() - 1};
      return text(heads[column - 1]) + "\n" + production_year(years[column - 1]);
    }
    int line = -1;
    if (row >= 4 && row <= 9) line = row - 4;
    if (row >= 14 && row <= 24) line = row - 8;
    if (row >= 29 && row <= 47) line = row - 12;
    return line >= 0 ? line_value(line, column - 1) : std::string();
  }

  std::string discount_rate(int line) const {
    const std::string p = percent(s.at(line, 0));
    return rtl() ? p + " " + text(965) : text(965) + " " + p;
  }

  std::string panel2(int row, int column) const {
    if (row < 0 || row > 10 || column < 0 || column > 2) return {};
    if (column == 2) {
      if (row == 4) return line_value(36, 1);
      if (row == 7) return line_value(39, 1);
      return {};
    }
    switch (row) {
      case 2: return column == 0 ? text(973) : std::string();
      case 4: return column == 0 ? item(623) : discount_rate(36);
      case 5: return column == 0 ? text(974) : rate(s.at(37, 0));
      case 6: return column == 0 ? text(975) : rate(s.at(38, 0));
      case 7: return column == 0 ? item(624) : discount_rate(39);
      case 8: return column == 0 ? text(976) : rate(s.at(40, 0));
      case 9: return column == 0 ? text(977) : rate(s.at(41, 0));
      case 10: {
        // The date is worked out from the project data whenever the cell is asked for, not taken
        // from the summary.
        if (column == 1) return month_year(calculation_discount_date(d()));
        std::string t = text(564);
        set_label_colon(t, 0, output);
        return t;
      }
      default: return {};
    }
  }
};

}  // namespace

std::string summary_cell_text(const ResultsSummary& summary, int panel, int row, int column, int output, int slot) {
  // The writer indexes the project array without a check, so the slot has to be tested before any
  // panel runs.
  if (slot < 0 || slot >= slotCount) return {};
  CellWriter w{summary, output, slot};
  switch (panel) {
    case 0: return w.panel0(row, column);
    case 1: return w.panel1(row, column);
    case 2: return w.panel2(row, column);
    default: return {};
  }
}
