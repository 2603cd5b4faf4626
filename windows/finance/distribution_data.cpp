// The distribution window's working copy and its rules.
#include "windows/finance/distribution_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <cstdio>
#include <string>
#include "engine/tables/distribution_rows.h"
#include "framework/entry_refusal.h"
#include "framework/item_store.h"
#include "framework/text_numbers.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/partner_record.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "windows/common/number_field.h"

namespace {

// Room for "%.*f" of any double: up to 309 digits before the point, the
// sign, the point and the decimals.
constexpr int numberTextRoom = 400;
// Stands in a result cell that belongs to a labelled row but has no amount.
constexpr const char* notAvailable = "#N/A";

constexpr float full = 100.0f;
constexpr int partnerListKind = 2;
constexpr int templateListKind = 3;

// Turns a signed index into a container index. A negative one would become a huge number, so the
// sign has to be tested before the call or together with it.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The default first part: everything in the production years, nothing in
// the last column.
float default_row_a(const DistributionData& d, int v) { return v == d.valueCount() - 1 ? 0.0f : full; }

// A stored array, or the fill value where it is absent or short.
std::vector<float> shares_or(const std::vector<float>& stored, int n, float fill) {
  // A stored array longer than n is cut: with n = 6, the last two of 8 stored values are dropped.
  std::vector<float> values(at(n), fill);
  if (!stored.empty()) std::copy_n(stored.begin(), std::min(stored.size(), values.size()), values.begin());
  return values;
}

// Adds up the partners alone. The remainder sits in the row after the last partner and must stay
// out, because init_distribution_data computes it from this sum.
float partner_sum(const DistributionData& d, int v) {
  float sum = 0.0f;
  for (int j = 0; j < d.partners; ++j) sum += d.shareRows[at(j)].values[at(v)];
  return sum;
}

bool in_percent(double x) { return x >= 0.0 && x <= 100.0; }

// Sets one of the two parts and derives the other, so that rowA and rowB add up to 100. Entering
// 30 for the second part gives 70 in rowA and 30 in rowB. In the last column x is ignored and the
// split stays at 0 and 100. The result tells whether rowA changed; a refused entry also gives
// false.
bool set_first_part(DistributionData& d, int v, double x, bool secondPart) {
  float a = 0.0f;
  if (v == d.valueCount() - 1) {
    a = 0.0f;
  } else {
    if (!in_percent(x)) return false;
    a = secondPart ? full - static_cast<float>(x) : static_cast<float>(x);
  }
  const bool changed = d.rowA[at(v)] != a;
  d.rowA[at(v)] = a;
  d.rowB[at(v)] = full - a;
  return changed;
}

// Moves percentage points between a partner and the remainder, leaving the other partners alone
// and the year's total the same. With a share of 20 and a remainder of 50, an entry of 60 leaves
// 10 as remainder, while 80 is refused because just 70 are available. An unchanged value returns
// false too.
bool set_partner_share(DistributionData& d, int j, int v, double x) {
  float& share = d.shareRows[at(j)].values[at(v)];
  float& rest = d.remainder().values[at(v)];
  const float old = share;
  const float value = static_cast<float>(x);
  if (x < 0.0 || value > old + rest || value == old) return false;
  rest = old + rest - value;
  share = value;
  return true;
}

// First column shares are independent of each other: nothing is taken from the remainder, and the
// range of 0 to 100 is the sole limit.
bool set_first_column(ShareRow& row, double x) {
  if (!in_percent(x)) return false;
  const float value = static_cast<float>(x);
  const bool changed = row.firstColumnShare != value;
  row.firstColumnShare = value;
  return changed;
}

bool is_partner_row(const DistributionData& d, int row) {
  return row >= firstPartnerRow && row < firstPartnerRow + d.partners;
}

// Compares bytes, not numbers, so 0.0 and -0.0 count as different.
bool same_shares(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

std::string number_text(double v, int decimals, int separators) {
  char buffer[numberTextRoom];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  // The sign is tested before format_number_text runs, while the text has nothing but digits, sign
  // and point. With two decimals -0.004 becomes "-0.00" and loses its sign; -0.006 becomes "-0.01"
  // and keeps it.
  std::string text = buffer;
  // A sum that misses zero by a rounding error shows as 0, never "-0.00".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  format_number_text(text, separators);
  return text;
}

// "text (%)", or "(%) text" while the interface is written right to left.
std::string percent_label(const std::string& text) { return interfaceRtl ? "(%) " + text : text + " (%)"; }

std::string column_heading(const DistributionData& d, int column, int slot) {
  if (column == columnFirst) return text_by_number(text_number::firstColumn, interfaceTexts);
  if (column == d.lastColumn) return text_by_number(text_number::afterHorizon, interfaceTexts);
  if (column < firstValueColumn || column > d.lastColumn) return {};
  // The first day after the accounting year that ends before the start of
  // production plus the column's years.
  const PackedDate start = slots[slot].data.horizon().productionStart;
  PackedDate date = start;
  // The first value column shows the start of production itself, without the step to an accounting
  // year.
  if (column > firstValueColumn) {
    date = add_months_to_date(add_months_to_date(start, column - firstValueColumn, 0, 1, 1, slot), 0, 1, 0, 0, slot);
  }
  std::string text;
  format_month_year(date, text);
  return text;
}

std::string row_heading(const DistributionData& d, int row, int slot) {
  if (row == rowFirstPart || row == rowSecondPart) {
    return percent_label(text_by_number(
        row == rowFirstPart ? text_number::retained : text_number::availableForDistribution, interfaceTexts));
  }
  if (row == rowClaimsLabel) return text_by_number(text_number::fixedClaims, interfaceTexts);
  if (row == rowResidualLabel) return text_by_number(text_number::residualForSharing, interfaceTexts);
  // The remainder is stored in shareRows behind the partners, so its name is found in the same way
  // as theirs.
  if (row >= firstPartnerRow && row <= d.remainderRow) {
    const ShareRow& share = d.shareRows[static_cast<std::size_t>(row - firstPartnerRow)];
    return percent_label(item_name(share.nameNumber, share.listKind, interfaceTexts, slot));
  }
  const int k = row - d.firstResultRow();
  if (k < 0 || k >= static_cast<int>(d.resultRows.size())) return {};
  return distribution_row_label(d.resultRows[static_cast<std::size_t>(k)], interfaceTexts, slot);
}

}  // namespace

// Builds the working copy from the project. The counts come first, since the row and column limits
// and all array sizes follow from them; the remainder comes after the partners because it is what
// they leave of 100. The result rows are made last. The functions below expect this to have run.
void init_distribution_data(DistributionData& d, int slot) {
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  // Takes the smaller of the stored count and the records present, so no loop over the partners
  // runs past the records.
  d.partners = std::min<int>(data.image.partnerCount, static_cast<int>(data.partners.size()));
  d.years = data.productionYears();
  d.remainderRow = firstPartnerRow + d.partners;
  // The value columns hold one value per production year and one more for the last column: with 5
  // years, values 0 to 4 are the years and value 5 is the last.
  d.lastColumn = d.years + firstValueColumn;
  const int n = d.valueCount();

  d.rowA.assign(at(n), 0.0f);
  for (int v = 0; v < n; ++v) d.rowA[at(v)] = default_row_a(d, v);
  // Stored shares replace the default as a whole; where they are too short, the gap is filled with
  // 0, not with the default of 100.
  if (!data.distShareA.empty()) d.rowA = shares_or(data.distShareA, n, 0.0f);
  d.rowB.resize(at(n));
  for (int v = 0; v < n; ++v) d.rowB[at(v)] = full - d.rowA[at(v)];

  d.shareRows.assign(at(d.partners + 1), ShareRow{});
  for (int j = 0; j < d.partners; ++j) {
    const PartnerRecord& p = data.partners[at(j)];
    ShareRow& row = d.shareRows[at(j)];
    row.nameNumber = p.image.nameNumber;
    row.listKind = partnerListKind;
    row.firstColumnShare = p.image.columnOnePercent;
    row.values = shares_or(p.distShares, n, 0.0f);
  }
  ShareRow& rest = d.remainder();
  const InputItem* root = data.itemRoot(rootRemainingEquity);
  rest.nameNumber = root ? root->nameNumber : 0;
  rest.listKind = root ? root->listKind : templateListKind;
  rest.firstColumnShare = data.image.distValue;
  rest.values.assign(at(n), 0.0f);
  // The remainder is derived instead of read from the stored array: partners with 30 and 20 leave
  // 50.
  for (int v = 0; v < n; ++v) rest.values[at(v)] = full - partner_sum(d, v);

  make_distribution_result_rows(d.resultRows, slot);
}

// Routes an entered percentage to the row it belongs to. It returns true just when something
// changed, so false covers a refused value, an unchanged one and a cell that takes none. The
// remainder's yearly shares are among the last, as they follow from the partners' entries. Results
// are not recomputed here; that is left to the caller.
bool apply_distribution_value(DistributionData& d, int row, int column, double x) {
  const int v = column - firstValueColumn;
  if (column > d.lastColumn || row < rowFirstPart || row > d.remainderRow) return false;
  if (row == rowFirstPart || row == rowSecondPart) {
    return v >= 0 && set_first_part(d, v, x, row == rowSecondPart);
  }
  if (is_partner_row(d, row)) {
    ShareRow& partner = d.shareRows[at(row - firstPartnerRow)];
    if (column == columnFirst) return set_first_column(partner, x);
    return v >= 0 && set_partner_share(d, row - firstPartnerRow, v, x);
  }
  if (row == d.remainderRow && column == columnFirst) return set_first_column(d.remainder(), x);
  return false;
}

namespace {

// A result cell edited through a share: the input row and the amount that
// stands for 100 % there (false: the cell takes nothing, or that amount is
// not above 0).
bool result_share_base(const DistributionData& d, int row, int column, int* inputRow, double* base) {
  namespace r = distribution_rows;
  const int k = row - d.firstResultRow();
  const int i = column - 1;
  // Results are stored one index below their grid column, which is why i is column - 1 while the
  // shares use column - firstValueColumn.
  if (k < 0 || at(k) >= d.resultRows.size() || column < firstValueColumn || column > d.lastColumn) return false;
  int target = 0, baseRow = 0;
  // Retained and available amounts are parts of the profit; a partner's share is a part of the
  // residual. Other result rows have no single percentage behind them and take no entry.
  if (k == r::retained || k == r::available) {
    target = k == r::retained ? rowFirstPart : rowSecondPart;
    baseRow = r::profit;
  } else if (k >= r::firstPartnerShare(d.partners) && k < r::firstPartnerShare(d.partners) + d.partners) {
    target = firstPartnerRow + k - r::firstPartnerShare(d.partners);
    baseRow = r::residual(d.partners);
  } else {
    return false;
  }
  const std::vector<double>& v = d.resultRows[at(baseRow)].values;
  const double b = at(i) < v.size() ? v[at(i)] : 0.0;
  // Written as a negation so that a NaN is refused as well as zero and negative amounts; the base
  // is later used as a divisor.
  if (!(b > 0.0)) return false;
  *inputRow = target;
  *base = b;
  return true;
}

// The greatest share an input cell takes: 100, or for a partner's year
// the partner's share and the remainder's together.
double greatest_share(const DistributionData& d, int row, int column) {
  const int v = column - firstValueColumn;
  if (!is_partner_row(d, row) || v < 0 || v >= d.valueCount()) return full;
  const double most = static_cast<double>(d.shareRows[at(row - firstPartnerRow)].values[at(v)]) +
                      static_cast<double>(d.remainder().values[at(v)]);
  // As the cell shows it: a bound of 100 less a share of 33.3 reads 66.7.
  constexpr double hundredths = 100.0;
  return std::round(most * hundredths) / hundredths;
}

}  // namespace

// Turns an amount typed into a result cell into the percentage behind it: 250 on a base of 1000 is
// a share of 25. The percentage is not limited here, so one above the allowed range is left for
// apply_distribution_value to refuse. On false the two outputs are not written.
bool distribution_result_target(const DistributionData& d, int row, int column, double x, int* inputRow,
                                double* share) {
  int target = 0;
  double base = 0.0;
  if (!result_share_base(d, row, column, &target, &base)) return false;
  *inputRow = target;
  *share = x / base * 100.0;
  return true;
}

// Picks the limits that the entry of a cell is checked against: a percentage for the share rows,
// an amount for the result cells that can be edited, and a plain number elsewhere.
EntryRule distribution_entry_rule(const DistributionData& d, int row, int column) {
  const bool lastColumn = column == d.lastColumn;
  if ((row == rowFirstPart || row == rowSecondPart) && column >= firstValueColumn && !lastColumn)
    return percentage_rule(0.0, full);
  if (is_partner_row(d, row) || (row == d.remainderRow && column == columnFirst))
    return percentage_rule(0.0, greatest_share(d, row, column));
  int target = 0;
  double base = 0.0;
  if (result_share_base(d, row, column, &target, &base)) {
    EntryRule rule = amount_rule();
    // The inverse of the conversion in distribution_result_target: if a partner can have at most
    // 40 percent of a residual of 5000, the highest amount is 2000.
    rule.most = greatest_share(d, target, column) * base / full;
    return rule;
  }
  // The cells whose value is fixed (the last column of the two parts, the
  // remainder's years): a number changes nothing there.
  return number_rule();
}

// Takes a typed number for a share row or a result row and refreshes the results if a share
// changed. Heading row and heading column are refused. Share rows can be edited without results,
// but a result row needs them, since its amount is converted through them.
bool apply_distribution_cell(DistributionData& d, int row, int column, double x, int slot) {
  if (row < 1 || column < 1) return false;
  if (row <= d.remainderRow) {
    const bool changed = apply_distribution_value(d, row, column, x);
    if (changed) recompute_distribution_results(d, slot);
    return changed;
  }
  if (slots[slot].distributionResults.empty()) return false;
  int target = 0;
  double share = 0.0;
  if (!distribution_result_target(d, row, column, x, &target, &share)) return false;
  // The converted amount passes through the same checks as a directly typed percentage.
  const bool changed = apply_distribution_value(d, target, column, share);
  if (changed) recompute_distribution_results(d, slot);
  return changed;
}

bool reset_distribution_cell(DistributionData& d, int row, int column, int slot) {
  if (row > d.remainderRow) {
    // A result cell resets the share it is edited through.
    if (slots[slot].distributionResults.empty()) return false;
    int target = 0;
    double share = 0.0;
    // The amount of 1.0 is a mere probe: the call is made for the row it finds, and the computed
    // share is dropped.
    if (!distribution_result_target(d, row, column, 1.0, &target, &share)) return false;
    row = target;
  }
  const int v = column - firstValueColumn;
  bool changed = false;
  if ((row == rowFirstPart || row == rowSecondPart) && v >= 0 && v < d.valueCount()) {
    const float a = default_row_a(d, v);
    changed = d.rowA[at(v)] != a;
    d.rowA[at(v)] = a;
    d.rowB[at(v)] = full - a;
  } else if (is_partner_row(d, row)) {
    ShareRow& partner = d.shareRows[at(row - firstPartnerRow)];
    if (column == columnFirst) {
      changed = partner.firstColumnShare != 0.0f;
      partner.firstColumnShare = 0.0f;
    } else if (v >= 0 && v < d.valueCount()) {
      float& share = partner.values[at(v)];
      changed = share != 0.0f;
      // The share goes back to the remainder before it is cleared. The variable is a reference
      // into the partner's row, so in the opposite order 0 would be added and the year's total
      // would shrink.
      d.remainder().values[at(v)] += share;
      share = 0.0f;
    }
  } else if (row == d.remainderRow && column == columnFirst) {
    changed = d.remainder().firstColumnShare != 0.0f;
    d.remainder().firstColumnShare = 0.0f;
  }
  if (changed) recompute_distribution_results(d, slot);
  return changed;
}

// Recalculates the result rows from the slot's stored results and the edited shares. A year runs
// in order: profit is split, claims are met from the available part, the residual is shared, and
// the payments and balance follow. The last column comes after the years because it needs their
// final balance. Without stored results nothing happens.
void recompute_distribution_results(DistributionData& d, int slot) {
  namespace r = distribution_rows;
  const std::vector<double>& results = slots[slot].distributionResults;
  if (results.empty()) return;
  const int p = d.partners;
  const int y = d.years;
  // The stored results form a flat array with distCellCount cells per record. R gives 0 for a
  // record outside it, so a short array does not lead to a read past its end.
  const std::size_t records = results.size() / distCellCount;
  auto R = [&](int i, int cell) { return i >= 0 && at(i) < records ? results[at(i) * distCellCount + at(cell)] : 0.0; };
  // Every row has its values once results exist (make_distribution_row);
  // one made without them gets zeros here.
  for (DistributionResultRow& made : d.resultRows) {
    // Two more values than years: index 0 lies before the first year and gives the balance its
    // start, 1 to y are the years, and y + 1 is the last column.
    if (made.values.size() != at(y + 2)) made.values.assign(at(y + 2), 0.0);
  }
  auto row = [&](int k) -> std::vector<double>& { return d.resultRows[at(k)].values; };
  auto S = [&](int j, int v) { return static_cast<double>(d.shareRows[at(j)].values[at(v)]); };

  for (int i = 1; i <= y; ++i) {
    const std::size_t c = at(i);
    std::vector<double>& profit = row(r::profit);
    std::vector<double>& available = row(r::available);
    // Where the profit is not above zero there is nothing to split, and the retained and available
    // amounts already in the rows are kept and used below.
    if (profit[c] > 0.0) {
      row(r::retained)[c] = profit[c] * d.rowA[at(i - 1)] / 100.0;
      available[c] = profit[c] - row(r::retained)[c];
    }
    const double claims = R(i, distClaims);
    // If the available amount does not cover the claims, the partners' claims are cut in
    // proportion: 60 available for claims of 80 gives a factor of 0.75. Testing for zero claims
    // first avoids a division by zero.
    const double f = claims == 0.0 || available[c] >= claims ? 1.0 : available[c] / claims;
    double& claimTotal = row(r::claims)[c];
    claimTotal = 0.0;
    for (int j = 0; j < p; ++j) {
      row(r::firstPartnerClaim + j)[c] = f * R(i, distPartnerClaimBefore + j);
      claimTotal += row(r::firstPartnerClaim + j)[c];
    }
    // The remaining equity comes after the partners: it gets its claim or what they left,
    // whichever is smaller.
    const double remainderClaim = std::min(available[c] - claimTotal, R(i, distRemainingEquityClaim));
    row(r::remainderClaim(p))[c] = remainderClaim;
    claimTotal += remainderClaim;
    double& residual = row(r::residual(p))[c];
    residual = available[c] - claimTotal;
    double shared = 0.0;
    for (int j = 0; j < p; ++j) {
      row(r::firstPartnerShare(p) + j)[c] = S(j, i - 1) * residual / 100.0;
      shared += row(r::firstPartnerShare(p) + j)[c];
    }
    // Taken as a difference instead of from its percentage, so that the shares add up to the
    // residual without a rounding gap.
    row(r::remainderShare(p))[c] = residual - shared;
    double paid = 0.0;
    for (int j = 0; j < p; ++j) {
      row(r::firstPartnerPaid(p) + j)[c] = row(r::firstPartnerClaim + j)[c] + row(r::firstPartnerShare(p) + j)[c];
      paid += row(r::firstPartnerPaid(p) + j)[c];
    }
    row(r::remainderPaid(p))[c] = row(r::remainderClaim(p))[c] + row(r::remainderShare(p))[c];
    paid += row(r::remainderPaid(p))[c];
    row(r::paidTotal(p))[c] = paid;
    std::vector<double>& balance = row(r::balance(p));
    // Carries forward what the edited split pays out less than the stored results did, plus the
    // year's change in the final balance. From a balance of 0, a final balance rising from 100 to
    // 120 and an available amount going from 50 to 40 give 20 + 10 = 30. Each year builds on the
    // one before, so the loop has to go upwards.
    balance[c] =
        balance[c - 1] + R(i, distFinalBalance) - R(i - 1, distFinalBalance) + R(i, distAvailable) - available[c];
  }

  const int a = y + 1;
  const std::size_t c = at(a);
  double& last = row(r::available)[c];
  // The last column pays out the balance built up over the years plus the last change in the final
  // balance: a balance of 30 and a rise from 120 to 150 give 60. There is no profit split or claim
  // here, so the whole amount becomes the residual.
  last = R(a, distFinalBalance) + row(r::balance(p))[c - 1] - R(a - 1, distFinalBalance);
  row(r::residual(p))[c] = last;
  double shared = 0.0;
  for (int j = 0; j < p; ++j) {
    const double share = S(j, a - 1) * last / 100.0;
    row(r::firstPartnerShare(p) + j)[c] = share;
    row(r::firstPartnerPaid(p) + j)[c] = share;
    shared += share;
  }
  row(r::remainderShare(p))[c] = last - shared;
  row(r::paidTotal(p))[c] = last;
}

// Compares the working copy with the project, filling absent or short arrays as
// init_distribution_data does for rowA and the partners, so that a missing array does not count as
// an edit in itself. The remainder is compared with its own stored array, where gaps count as 100.
bool distribution_changed(const DistributionData& d, int slot) {
  const ProjectData& data = slots[slot].data;
  const int n = d.valueCount();
  std::vector<float> defaultA(at(n));
  for (int v = 0; v < n; ++v) defaultA[at(v)] = default_row_a(d, v);
  if (!same_shares(d.rowA, data.distShareA.empty() ? defaultA : shares_or(data.distShareA, n, 0.0f))) return true;
  if (!same_shares(d.remainder().values, shares_or(data.distShareB, n, full))) return true;
  if (d.remainder().firstColumnShare != data.image.distValue) return true;
  for (int j = 0; j < d.partners; ++j) {
    const PartnerRecord& p = data.partners[at(j)];
    const ShareRow& row = d.shareRows[at(j)];
    if (!same_shares(row.values, shares_or(p.distShares, n, 0.0f))) return true;
    if (row.firstColumnShare != p.image.columnOnePercent) return true;
  }
  return false;
}

// Writes the working copy back. The second part is not stored, since it follows from rowA when the
// data is loaded again.
void store_distribution_data(const DistributionData& d, int slot) {
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  data.distShareA = d.rowA;
  data.distShareB = d.remainder().values;
  data.image.distValue = d.remainder().firstColumnShare;
  for (int j = 0; j < d.partners; ++j) {
    PartnerRecord& p = data.partners[at(j)];
    const ShareRow& row = d.shareRows[at(j)];
    // A partner without a share above zero gets an empty array; it is read back as zeros, so the
    // comparison in distribution_changed still finds no difference.
    const bool any = std::any_of(row.values.begin(), row.values.end(), [](float v) { return v > 0.0f; });
    if (any) {
      p.distShares = row.values;
    } else {
      p.distShares.clear();
    }
    p.image.columnOnePercent = row.firstColumnShare;
  }
  finish_item_store(slot);
  // The stored results rest on the former shares and are dropped. While they are empty, result
  // cells take no entry and recomputing does nothing.
  s.distributionResults.clear();
}

// Points into the working copy, so the pointer lasts no longer than the row arrays it refers to.
// Null means the cell has no percentage: a label or result row, a column out of range, or the
// first column of the two parts.
const float* distribution_share(const DistributionData& d, int row, int column) {
  const int v = column - firstValueColumn;
  if (column > d.lastColumn || column < columnFirst) return nullptr;
  if (row == rowFirstPart || row == rowSecondPart) {
    if (v < 0) return nullptr;
    return &(row == rowFirstPart ? d.rowA : d.rowB)[at(v)];
  }
  if (row >= firstPartnerRow && row <= d.remainderRow) {
    const ShareRow& share = d.shareRows[at(row - firstPartnerRow)];
    return column == columnFirst ? &share.firstColumnShare : &share.values[at(v)];
  }
  return nullptr;
}

const double* distribution_amount(const DistributionData& d, int row, int column) {
  const int k = row - d.firstResultRow();
  if (k < 0 || at(k) >= d.resultRows.size() || column < firstValueColumn || column > d.lastColumn) return nullptr;
  const DistributionResultRow& r = d.resultRows[at(k)];
  // A label of 0 marks a result row without amounts, whose cells stay blank.
  if (r.label == 0 || at(column - 1) >= r.values.size()) return nullptr;
  return &r.values[at(column - 1)];
}

// The text of a cell (distribution_cell_text): decimals for the screen (2),
// the input line (4) or the clipboard.
std::string distribution_cell_text(const DistributionData& d, int column, int row, int decimals, int separators,
                                   int slot) {
  // These limits also protect the access to resultRows at the end, which relies on the row not
  // being past the last one.
  if (row < 0 || column < 0 || column > d.lastColumn || row > d.lastRow()) return {};
  if (row == 0) return column == 0 ? std::string() : column_heading(d, column, slot);
  if (column == 0) return row_heading(d, row, slot);
  if ((row == rowFirstPart || row == rowSecondPart) && column == columnFirst) return noValueText;
  if (const float* share = distribution_share(d, row, column)) {
    return number_text(static_cast<double>(*share), decimals, separators);
  }
  const int k = row - d.firstResultRow();
  // Rows above the results that got this far are the two label rows, which have a heading but no
  // values.
  if (k < 0 || column < firstValueColumn) return {};
  if (const double* amount = distribution_amount(d, row, column)) return number_text(*amount, decimals, separators);
  return d.resultRows[static_cast<std::size_t>(k)].label != 0 ? notAvailable : std::string();
}
