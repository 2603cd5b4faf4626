/*
 * Splits the yearly amount read from table 65 between claims and percentage shares, and writes the
 * outcome as child rows together with their sum. A Distribution object lives for one call: run
 * maps periods to paying periods, sums the claims on them, derives the paid fractions from both,
 * then writes the partners' rows and after them the remaining holders' row. Each step reads
 * vectors that an earlier one filled, so their order is fixed. What outlasts the call is the
 * scaled item arrays, the slot's distShareB and its distribution records.
 */
#include "engine/tables/distribution_rows.h"

#include <algorithm>
#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/financing_item.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"

namespace {

constexpr std::int32_t keyClaimPart = 328;
constexpr std::int32_t keySharePart = 327;
constexpr std::int32_t keyRemaining = 413;

// The smaller of the stored count and the vector's size, so that loops up to it can index partners
// directly even when the two disagree.
int partner_count(const ProjectData& d) {
  return std::min<int>(d.image.partnerCount, static_cast<int>(d.partners.size()));
}

// An index of -1 or one past the end reads as 0, so callers can pass a year index without testing
// it first.
double share_of(const std::vector<float>& series, int k) {
  return k >= 0 && k < static_cast<int>(series.size()) ? static_cast<double>(series[static_cast<std::size_t>(k)]) : 0.0;
}

// A row of table 65 (cells by production year from 0), zeros when missing.
std::vector<double> table_65_row(std::int32_t key) {
  const std::int32_t keys[1] = {key};
  const std::int16_t subKeys[1] = {3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  if (!fetch_table_row(65, keys, subKeys, 0, &node, &row, &width)) row.clear();
  return row;
}

double cell_at(const std::vector<double>& row, int k) {
  return k >= 0 && k < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(k)] : 0.0;
}

// Claims are read from the total column whatever column the table shows; by_column then derives
// the table's own column. The item arrays change in total-column runs alone.
class Distribution {
 public:
  Distribution(TimeTable& t, int slot) : t_(t), slot_(slot), s_(slots[slot]), d_(s_.data), dims_(financing_dims(slot)) {
    P_ = d_.periodCount();
    r_ = d_.constructionPeriods() + 1;
    total_ = t.column == columnTotal;
    // finish_records and add_record add to what a record already holds, so letting further spans
    // or columns through here would count amounts twice.
    records_ = !s_.distributionResults.empty() && t.span == perPeriod && total_;
    partners_ = partner_count(d_);
    r17_ = d_.itemRoot(rootEquity);
    r16_ = d_.itemRoot(rootRemainingEquity);
  }

  void run(double* row, std::int32_t first) {
    std::fill(row, row + t_.width, 0.0);
    // Reset on each run because write_rows subtracts the partners' shares from it; otherwise a
    // second run would start from the remainder of the first.
    d_.distShareB.assign(static_cast<std::size_t>(d_.productionYears()) + 2, 100.0f);
    // Without a production period pay_ stays empty, which write_rows takes as the sign to write
    // zeros and leave the fractions, which are not filled yet, alone.
    if (r_ > P_) {
      write_rows(row, first);
      return;
    }
    gather_periods();
    gather_claims();
    settle();
    write_rows(row, first);
    // Comes after write_rows because the totals are summed from the claim and paid cells stored
    // there.
    if (records_) finish_records();
  }

 private:
  bool closes_year(int i) const {
    return i >= 0 && i < static_cast<int>(d_.periods.size()) &&
           d_.periods[static_cast<std::size_t>(i)].end.month == d_.horizon().horizonStart.month;
  }
  // Counts years from that of the first production period, which is 0. An unusable index also
  // gives -1, which cell_at and share_of answer with 0 and record maps to record 0.
  int year_index(int i) const {
    if (i < 0 || i >= s_.periodYearCount() || r_ >= s_.periodYearCount()) return -1;
    return s_.periodYear[static_cast<std::size_t>(i)] - s_.periodYear[static_cast<std::size_t>(r_)];
  }
  // Records are shifted by one: production year 0 is record 1 and starts at element 95. Outside
  // the vector the result is null, and set_record and add_record then drop the value.
  double* record(int i, int cell) {
    const int k = year_index(i) + 1;
    if (k < 0 || k > P_ + 1) return nullptr;
    const std::size_t at = static_cast<std::size_t>(k) * distCellCount + static_cast<std::size_t>(cell);
    return at < s_.distributionResults.size() ? &s_.distributionResults[at] : nullptr;
  }
  void set_record(int i, int cell, double v) {
    if (double* p = record(i, cell)) *p = v;
  }
  void add_record(int i, int cell, double v) {
    if (double* p = record(i, cell)) *p += v;
  }
  int cell_of(int i) const {
    return i >= 0 && i < static_cast<int>(t_.cells.size()) ? t_.cells[static_cast<std::size_t>(i)] : -1;
  }
  double q(const InputItem* item, int i, int quantity) const {
    return calc_cell(item, dims_, i, quantity, columnTotal);
  }
  // Multiplies in place, so it must run once per cell, and after the last read of the unscaled
  // value.
  void scale(InputItem* item, int i, int quantity, double factor) {
    if (item == nullptr || item->calcArray.empty()) return;
    const std::size_t at = dims_.index(i, quantity, columnTotal);
    if (i < dims_.rows && at < item->calcArray.size()) item->calcArray[at] *= factor;
  }
  void assign(InputItem* item, int i, int quantity, double value) {
    if (item == nullptr || item->calcArray.empty()) return;
    const std::size_t at = dims_.index(i, quantity, columnTotal);
    if (i < dims_.rows && at < item->calcArray.size()) item->calcArray[at] = value;
  }

  // Claims of a period are paid with the distribution of the accounting
  // year it belongs to, in the period that closes that year; periods after
  // the last closing one keep their own (no amount is available there).
  void gather_periods() {
    // Scanning backwards carries the next closing period down to the periods before it. With r_ =
    // 5, P_ = 9 and closing periods 6 and 8, periods 5 to 9 are paid in 6, 6, 8, 8 and 9.
    pay_.assign(static_cast<std::size_t>(P_) + 2, -1);
    int next = -1;
    for (int i = P_; i >= r_; --i) {
      if (closes_year(i)) next = i;
      pay_[static_cast<std::size_t>(i)] = next >= 0 ? next : i;
    }
    const std::size_t size = static_cast<std::size_t>(P_) + 2;
    A_.assign(size, 0.0);
    const std::vector<double> available = table_65_row(386);
    const std::vector<double> profit = table_65_row(376);
    const std::vector<double> retained = table_65_row(387);
    for (int i = r_; i <= P_; ++i) {
      // The year's whole amount sits on its closing period and A_ stays 0 elsewhere, so positive
      // claims of a period after the last closing one get the fraction 0 in settle.
      if (!closes_year(i)) continue;
      const int k = year_index(i);
      A_[static_cast<std::size_t>(i)] = cell_at(available, k);
      if (records_) {
        set_record(i, distAvailable, A_[static_cast<std::size_t>(i)]);
        set_record(i, distProfit, cell_at(profit, k));
        set_record(i, distRetained, cell_at(retained, k));
      }
    }
  }

  // Claims summed per paying period before anything is scaled: all claims
  // less root 16's (K), root 16's (R), and the partners' (for the claims of
  // equity items that are neither a partner's nor root 16's).
  void gather_claims() {
    const std::size_t size = static_cast<std::size_t>(P_) + 2;
    K3_.assign(size, 0.0);
    K7_.assign(size, 0.0);
    R3_.assign(size, 0.0);
    R7_.assign(size, 0.0);
    L3_.assign(size, 0.0);
    L7_.assign(size, 0.0);
    for (int i = r_; i <= P_; ++i) {
      const std::size_t j = static_cast<std::size_t>(pay_[static_cast<std::size_t>(i)]);
      // Root 17's cells contain root 16's. Taking these out leaves the claims served first; root
      // 16 is served from what they leave over.
      K3_[j] += q(r17_, i, financingReturn) - q(r16_, i, financingReturn);
      K7_[j] += q(r17_, i, financingReturnCharge) - q(r16_, i, financingReturnCharge);
      R3_[j] += q(r16_, i, financingReturn);
      R7_[j] += q(r16_, i, financingReturnCharge);
      for (int p = 0; p < partners_; ++p) {
        const InputItem* L = d_.partners[static_cast<std::size_t>(p)].financingItem;
        L3_[j] += q(L, i, financingReturn);
        L7_[j] += q(L, i, financingReturnCharge);
      }
    }
    if (records_) {
      // Done before settle scales the arrays, so these two cells hold what was claimed, not what
      // was paid.
      for (int j = r_; j <= P_; ++j) {
        if (pay_[static_cast<std::size_t>(j)] != j) continue;
        set_record(j, distClaims, K3_[static_cast<std::size_t>(j)]);
        set_record(j, distRemainingEquityClaim, R3_[static_cast<std::size_t>(j)]);
      }
    }
  }

  // The paid fractions: E of the claims, G16 of root 16's claim; F the
  // residual to share. In the total run the arrays are scaled to what is
  // paid, root 17's sum lowered by every cut of its children.
  void settle() {
    const std::size_t size = static_cast<std::size_t>(P_) + 2;
    E_.assign(size, 1.0);
    G16_.assign(size, 1.0);
    F_.assign(size, 0.0);
    // With claims K3_ = 80 and R3_ = 30, an amount of 60 gives E_ = 0.75 and G16_ = 0; 100 pays
    // the 80 in full and 20 of the 30, so G16_ is 0.667; 150 pays both and leaves F_ = 40 to
    // share. Where there are no claims the fractions stay 1, which avoids a division by zero.
    for (int j = r_; j <= P_; ++j) {
      const std::size_t u = static_cast<std::size_t>(j);
      if (pay_[u] != j) continue;
      const double a = A_[u];
      if (a < K3_[u]) {
        E_[u] = K3_[u] != 0.0 ? a / K3_[u] : 0.0;
        G16_[u] = 0.0;
      } else {
        const double rest = a - K3_[u];
        if (rest > R3_[u]) {
          F_[u] = rest - R3_[u];
        } else if (R3_[u] != 0.0) {
          G16_[u] = rest / R3_[u];
        }
      }
    }
    // Foreign and local runs need the fractions, but the cells below belong to the total column
    // and must not be cut by these runs too.
    if (!total_) return;
    for (int i = r_; i <= P_; ++i) {
      const std::size_t j = static_cast<std::size_t>(pay_[static_cast<std::size_t>(i)]);
      const double e = E_[j];
      const double g = G16_[j];
      // Root 16's own values are read before they are scaled, as root 17 needs them uncut. For 110
      // in root 17, 30 of it root 16's, e = 1 and g = 0.667, the new sum is 80 + 20 = 100.
      const double own3 = q(r16_, i, financingReturn);
      const double own7 = q(r16_, i, financingReturnCharge);
      assign(r17_, i, financingReturn, (q(r17_, i, financingReturn) - own3) * e + own3 * g);
      assign(r17_, i, financingReturnCharge, (q(r17_, i, financingReturnCharge) - own7) * e + own7 * g);
      scale(r16_, i, financingReturn, g);
      scale(r16_, i, financingReturnCharge, g);
    }
  }

  // From 12 in all with 3 in column one, the foreign table shows 3, the local one 9 and the total
  // one 12.
  double by_column(double all, double columnOne) const {
    if (t_.column == columnForeign) return columnOne;
    if (t_.column == columnLocal) return all - columnOne;
    return all;
  }

  // Children take the numbers directly after their parent, hence firstChild = number + 1. The
  // argument next is the number of the following sibling, and 0 ends the chain.
  void write_part(std::int32_t number, std::int32_t key, std::int16_t subKey, int level, int depth,
                  std::vector<double>& values, std::int32_t next, int children = 0) {
    RowNode node{};
    init_row_node(&node, nullptr, 0, subKey, key);
    node.level = static_cast<std::uint8_t>(level);
    node.depth = static_cast<std::uint8_t>(depth);
    if (children > 0) {
      node.childCount = static_cast<std::int16_t>(children);
      node.firstChild = number + 1;
    }
    write_row(t_, number, node, values.data(), next);
  }

  // G = H + S, added to the row; the three go to the given cells of the
  // distribution records.
  void add_parts(double* row, const std::vector<double>& H, const std::vector<double>& S, std::vector<double>& G,
                 int claimCell, int shareCell, int paidCell) {
    // G is overwritten for each holder while row accumulates, so row must be zero before the first
    // call, as run leaves it.
    row_operate(H.data(), S.data(), G.data(), t_.width, '+');
    row_operate(row, G.data(), row, t_.width, '+');
    if (!records_) return;
    for (int i = r_; i <= P_; ++i) {
      const int c = cell_of(i);
      if (c < 0) continue;
      // Values are set, not added: where several periods fall in one year, the last of them with a
      // cell in the table decides.
      set_record(i, claimCell, H[static_cast<std::size_t>(c)]);
      set_record(i, shareCell, S[static_cast<std::size_t>(c)]);
      set_record(i, paidCell, G[static_cast<std::size_t>(c)]);
    }
  }

  void write_rows(double* row, std::int32_t first) {
    std::vector<double> H = t_.zero_row();
    std::vector<double> S = t_.zero_row();
    std::vector<double> G = t_.zero_row();
    const bool ready = !pay_.empty();
    std::int32_t number = first;
    for (int p = 0; p < partners_ && ready; ++p) {
      partner_parts(p, H, S);
      add_parts(row, H, S, G, distPartnerClaim + p, distPartnerShare + p, distPartnerPaid + p);
      const PartnerRecord& partner = d_.partners[static_cast<std::size_t>(p)];
      write_part(number, partner.image.nameNumber, 0, 3, 1, G, number + 3, 2);
      write_part(number + 1, keyClaimPart, 3, 4, 2, H, number + 2);
      write_part(number + 2, keySharePart, 3, 4, 2, S, 0);
      // Partners with 30 and 25 percent leave 45 here. remaining_parts reads this remainder, so it
      // has to follow the whole partner loop.
      for (std::size_t k = 0; k < d_.distShareB.size(); ++k) {
        d_.distShareB[k] -= static_cast<float>(share_of(partner.distShares, static_cast<int>(k)));
      }
      number += 3;
    }
    // The buffers still hold the last partner's parts, and remaining_parts adds to them.
    std::fill(H.begin(), H.end(), 0.0);
    std::fill(S.begin(), S.end(), 0.0);
    if (ready) remaining_parts(H, S);
    add_parts(row, H, S, G, distRemainingClaim, distRemainingShare, distRemainingPaid);
    // Without partners there is no group row 413; its two parts move up one level and stand
    // directly below row 386.
    if (partners_ > 0) {
      write_part(number, keyRemaining, 3, 3, 1, G, 0, 2);
      write_part(number + 1, keyClaimPart, 3, 4, 2, H, number + 2);
      write_part(number + 2, keySharePart, 3, 4, 2, S, 0);
    } else {
      write_part(number, keyClaimPart, 3, 3, 1, H, number + 1);
      write_part(number + 1, keySharePart, 3, 3, 1, S, 0);
    }
  }

  void partner_parts(int p, std::vector<double>& H, std::vector<double>& S) {
    std::fill(H.begin(), H.end(), 0.0);
    std::fill(S.begin(), S.end(), 0.0);
    const PartnerRecord& partner = d_.partners[static_cast<std::size_t>(p)];
    InputItem* L = partner.financingItem;
    const double columnOne = static_cast<double>(partner.image.columnOnePercent);
    for (int i = r_; i <= P_; ++i) {
      const int j = pay_[static_cast<std::size_t>(i)];
      const int c = cell_of(j);
      const double e = E_[static_cast<std::size_t>(j)];
      // Read before the scaling below, since H applies e itself. A claim of 50 with e = 0.75 gives
      // 37.5 both in H and in the array; read afterwards, it would be cut twice.
      const double claim = q(L, i, financingReturn);
      if (c >= 0) H[static_cast<std::size_t>(c)] += by_column(claim, q(L, i, financingReturnCharge)) * e;
      if (total_) {
        if (records_) add_record(j, distPartnerClaimBefore + p, claim);
        scale(L, i, financingReturn, e);
        scale(L, i, financingReturnCharge, e);
      }
    }
    if (partner.distShares.empty()) return;
    for (int j = r_; j <= P_; ++j) {
      const int c = cell_of(j);
      const double f = F_[static_cast<std::size_t>(j)];
      // F_ is non-zero at paying periods alone, so pay_ needs no test here. A share of 30 percent
      // in f = 40 is 12, of which a columnOne of 25 percent takes 3.
      if (c < 0 || f == 0.0) continue;
      const double all = share_of(partner.distShares, year_index(j)) * f / 100.0;
      S[static_cast<std::size_t>(c)] += by_column(all, all * columnOne / 100.0);
    }
  }

  // The remaining holders: the claims of the equity items that are not a
  // partner's (root 16's among them) and the share left by the partners.
  void remaining_parts(std::vector<double>& H, std::vector<double>& S) {
    // Works on the sums gathered before any scaling, so it does not matter that partner_parts has
    // meanwhile cut the partners' arrays. With K3_ = 80, L3_ = 50, R3_ = 30, e = 1 and g = 0.667
    // the claim part is 30 + 20 = 50.
    const double columnOne = static_cast<double>(d_.image.distValue);
    for (int j = r_; j <= P_; ++j) {
      const std::size_t u = static_cast<std::size_t>(j);
      if (pay_[u] != j) continue;
      const int c = cell_of(j);
      if (c < 0) continue;
      const double e = E_[u];
      const double g = G16_[u];
      const double all = (K3_[u] - L3_[u]) * e + R3_[u] * g;
      const double one = (K7_[u] - L7_[u]) * e + R7_[u] * g;
      H[static_cast<std::size_t>(c)] += by_column(all, one);
      const double f = F_[u];
      if (f != 0.0) {
        const int k = year_index(j);
        const double b = k >= 0 && k < static_cast<int>(d_.distShareB.size())
                             ? static_cast<double>(d_.distShareB[static_cast<std::size_t>(k)])
                             : 0.0;
        const double share = b * f / 100.0;
        S[static_cast<std::size_t>(c)] += by_column(share, share * columnOne / 100.0);
      }
    }
  }

  void finish_records() {
    for (int k = 0; k <= P_ + 1; ++k) {
      if ((static_cast<std::size_t>(k) + 1) * distCellCount > s_.distributionResults.size()) break;
      double* rec = &s_.distributionResults[static_cast<std::size_t>(k) * distCellCount];
      double claims = 0.0;
      double paid = 0.0;
      // The layout puts up to 20 partner cells before the remaining holders' cell, so the loop
      // spans 21 cells; those of partners that do not exist must be zero.
      for (int c = distPartnerClaim; c <= distRemainingClaim; ++c) claims += rec[c];
      for (int c = distPartnerPaid; c <= distRemainingPaid; ++c) paid += rec[c];
      rec[distClaimTotal] += claims;
      rec[distPaidTotal] += paid;
      // Needs the claim total just completed: 150 available less claims paid of 110 leaves 40.
      rec[distResidual] = rec[distAvailable] - rec[distClaimTotal];
    }
  }

  TimeTable& t_;
  int slot_;
  ProjectSlot& s_;
  ProjectData& d_;
  CalcDims dims_;
  int P_ = 0;
  int r_ = 1;
  bool total_ = false;
  bool records_ = false;
  int partners_ = 0;
  InputItem* r17_ = nullptr;
  InputItem* r16_ = nullptr;
  std::vector<int> pay_;
  // Indexed by period but meaningful at paying periods, so other periods go through pay_. The
  // endings 3 and 7 stand for the quantities financingReturn and financingReturnCharge.
  std::vector<double> A_, K3_, K7_, R3_, R7_, L3_, L7_, E_, G16_, F_;
};

}  // namespace

// Must stay in step with write_rows, which uses three numbers per partner and three for the
// remaining holders: two partners take 9. Otherwise the caller's next rows would collide with
// these or leave a gap.
int distribution_child_count(int slot) {
  const int partners = partner_count(slots[slot].data);
  return partners > 0 ? 3 * (partners + 1) : 2;
}

void fill_distribution_rows(double* row, TimeTable& t, std::int32_t first, int slot) {
  Distribution(t, slot).run(row, first);
}
