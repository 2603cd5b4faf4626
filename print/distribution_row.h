// The rows of the distribution table: the amounts the calculation leaves per
// distribution column in the slot's distributionResults, laid out as the
// distribution window shows them and the printed input listing prints them.
// Both build their rows here, so that the two never disagree on which
// record cell a row shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the result table. values holds productionYears + 2 amounts,
// one per results index (the first distribution column, one per production
// year, the last column); empty while no results were copied.
struct DistributionResultRow {
  std::vector<double> values;
  std::int32_t label = 0;      // a text number (textLabel 1) or a name number; 0 = unlabelled
  std::int16_t labelKind = 0;  // list kind for item_name
  std::int16_t indent = 0;     // blanks before the label
  std::int32_t markA = 0;      // 1 on the heading and sub-total rows
  std::int32_t textLabel = 0;  // 1: label is a text number for text_by_number
};

// Result row k of the table (its index in the row array) for P partners.
// The partner rows of a group follow their first row in partner order.
namespace distribution_rows {
constexpr int profit = 2;
constexpr int retained = 3;
constexpr int available = 4;
constexpr int claims = 5;
constexpr int firstPartnerClaim = 6;  // + j
inline int remainderClaim(int p) { return 6 + p; }
inline int residual(int p) { return 7 + p; }
inline int firstPartnerShare(int p) { return 8 + p; }  // + j
inline int remainderShare(int p) { return 8 + 2 * p; }
inline int paidTotal(int p) { return 10 + 2 * p; }
inline int firstPartnerPaid(int p) { return 11 + 2 * p; }  // + j
inline int remainderPaid(int p) { return 11 + 3 * p; }
inline int balance(int p) { return 13 + 3 * p; }
inline int count(int p) { return 3 * p + 14; }  // resultRowCount
}  // namespace distribution_rows

// Sets the row's label fields; when the slot has distributionResults, gives
// the row productionYears + 2 values (when it has none) and copies value i
// from cell resultsCell of results record i. Records the results do not
// hold give 0. Without results the values are left as they are.
void make_distribution_row(DistributionResultRow& row, int label, int labelKind, int resultsCell, int indent, int markA,
                           int textLabel, int slot);

// Resizes rows to the slot's result row count and lays out the whole table:
// every row unlabelled first, then the labelled rows with their labels,
// record cells, indents and marks.
void make_distribution_result_rows(std::vector<DistributionResultRow>& rows, int slot);

// The row's label as shown: indent blanks, then the text (output 0 the
// interface language, 1 the output language); empty for an unlabelled row.
std::string distribution_row_label(const DistributionResultRow& row, int output, int slot);
