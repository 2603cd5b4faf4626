#include "table_identities.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

namespace {

using Tables = std::map<int, DumpTable>;

// Rows that are no amounts of a period: shares in percent, unit prices and
// unit costs
// (no sums of anything), balances and stocks (levels at a period's end or
// start), indicator rows.
const std::set<int> ratioRows = {300, 301, 338, 347, 354, 374, 389, 390, 444, 554, 582};
const std::set<int> endLevelRows = {314, 336, 408, 439, 442};
const std::set<int> startLevelRows = {334};

// A row of a ratio, or below one (the parts of a unit price).
bool ratio_row(const DumpRow& r) {
  std::size_t from = 0;
  while (from <= r.path.size()) {
    std::size_t to = r.path.find('>', from);
    if (to == std::string::npos) to = r.path.size();
    if (ratioRows.count(std::atoi(r.path.c_str() + from))) return true;
    from = to + 1;
  }
  return false;
}

bool amount_row(const DumpRow& r) { return r.status == 'd' && !ratio_row(r); }

// Equal within what printing ten significant digits of each term leaves.
bool near(double expected, double found, double scale) {
  return std::fabs(found - expected) <= std::max(1e-6, 2e-9 * scale);
}

// The label of a time cell as an ordered month number: before and after
// at the ends, "2027" as December, "03/2027" as March; -2 for a cell that
// is no time (a sum, an unnamed cell).
long order_of(const std::string& label) {
  if (label == "before") return -1;
  if (label == "after" || label == "After the horizon") return 1L << 30;
  const bool year = label.size() == 4 && std::all_of(label.begin(), label.end(), ::isdigit);
  const bool month = label.size() == 7 && label[2] == '/' && ::isdigit(label[0]) && ::isdigit(label[1]) &&
                     std::all_of(label.begin() + 3, label.end(), ::isdigit);
  if (year) return std::atol(label.c_str()) * 12 + 12;
  if (month) return std::atol(label.c_str() + 3) * 12 + std::atol(label.c_str());
  return -2;
}

// Cells that hold amounts: the times and the sums, and the cells no column
// shows unless their name says what else they hold; not a column of rates
// (the turnover of the working-capital tables) or other named figures.
bool amount_cell(const DumpTable& t, std::size_t c) {
  if (c >= t.labels.size() || t.labels[c].empty() || t.labels[c] == "not shown") return true;
  const std::string& label = t.labels[c];
  return order_of(label) != -2 || label.find("otal") != std::string::npos;
}

// A cell summed over every row of a path: a table may list a key more than
// once (the royalties of the products' branches and of the others), where
// the tables it sums list it once.
double path_cell(const DumpTable& t, const std::string& path, std::size_t c) {
  double sum = 0.0;
  for (const DumpRow& r : t.rows) {
    if (r.path == path) sum += r.cell(c);
  }
  return sum;
}

bool path_has_values(const DumpTable& t, const std::string& path) {
  for (const DumpRow& r : t.rows) {
    if (r.path == path && r.status == 'd') return true;
  }
  return false;
}

struct Checker {
  const Tables& tables;
  std::vector<IdentityFault> faults;
  std::set<std::string> applied;

  const DumpTable* table(int n) const {
    auto it = tables.find(n);
    return it == tables.end() ? nullptr : &it->second;
  }

  void expect(const char* identity, const DumpTable& t, const DumpRow& r, std::size_t cell, double expected,
              double found, double scale) {
    if (near(expected, found, scale)) return;
    faults.push_back(
        {identity, t.number, r.path + (r.title.empty() ? "" : " (" + r.title + ")"), t.label(cell), expected, found});
  }

  // Total column = local + foreign, cell by cell (or another split of a
  // table into two).
  void currency_columns(int total, int local, int foreign, const char* identity = "total column = local + foreign") {
    const DumpTable* t = table(total);
    const DumpTable* l = table(local);
    const DumpTable* f = table(foreign);
    if (!t || !l || !f) return;
    applied.insert(identity);
    for (const DumpRow& r : t->rows) {
      if (ratio_row(r) || r.status == 'h' || t->occurrence(r) != 0) continue;
      const bool inL = l->row(r.path) != nullptr;
      const bool inF = f->row(r.path) != nullptr;
      if (!inL && !inF) continue;  // a row of the total table alone
      if (!path_has_values(*t, r.path) && !path_has_values(*l, r.path) && !path_has_values(*f, r.path)) continue;
      for (std::size_t c = 0; c < static_cast<std::size_t>(t->width); ++c) {
        if (!amount_cell(*t, c)) continue;
        // The sources of finance sum only the increases of the current
        // liabilities in each column's own total cell.
        if (total >= 39 && total <= 44 && order_of(t->label(c)) == -2) continue;
        const double x = path_cell(*l, r.path, c);
        const double y = path_cell(*f, r.path, c);
        expect(identity, *t, r, c, x + y, path_cell(*t, r.path, c), std::fabs(x) + std::fabs(y));
      }
    }
  }

  // The production tables of all products (33 to 38) are the sums of the
  // products' tables (from 101: per file type the totals, the local and the
  // foreign columns of the products in turn).
  void product_sums() {
    for (int file : {2, 3}) {
      std::vector<int> products;
      for (const auto& [n, t] : tables) {
        if (n > 100 && t.title == 333 && t.file == file) products.push_back(n);
      }
      if (products.size() < 3 || products.size() % 3 != 0) continue;
      const std::size_t count = products.size() / 3;
      for (std::size_t v = 0; v < 3; ++v) {
        const DumpTable* all = table((file == 2 ? 33 : 36) + static_cast<int>(v));
        if (!all) continue;
        applied.insert("all products = sum of the products");
        for (const DumpRow& r : all->rows) {
          if (!amount_row(r) || all->occurrence(r) != 0) continue;
          for (std::size_t c = 0; c < static_cast<std::size_t>(all->width); ++c) {
            double sum = 0.0, scale = 0.0;
            for (std::size_t p = 0; p < count; ++p) {
              const double v2 = path_cell(*table(products[v * count + p]), r.path, c);
              sum += v2;
              scale += std::fabs(v2);
            }
            expect("all products = sum of the products", *all, r, c, sum, path_cell(*all, r.path, c), scale);
          }
        }
      }
    }
  }

  // The cost tables of the project (23 to 27, per year 28 to 32) are the
  // sums of the cost tables by product (from 101, after the production
  // tables: per variant the common costs and each product's), and, with
  // allocation keys, of each product's full costs (per variant each
  // product's).
  void cost_sums() {
    std::size_t products = 0;
    for (const auto& [n, t] : tables) products += n > 100 && t.title == 333 && t.file == 2;
    products /= 3;
    if (products < 2) return;
    for (int file : {2, 3}) {
      std::vector<int> costs;
      for (const auto& [n, t] : tables) {
        if (n > 100 && t.title == 346 && t.file == file) costs.push_back(n);
      }
      const std::size_t own = 5 * (products + 1);
      const bool allocated = costs.size() == own + 5 * products;
      if (costs.size() != own && !allocated) continue;
      for (std::size_t v = 0; v < 5; ++v) {
        const DumpTable* all = table((file == 2 ? 23 : 28) + static_cast<int>(v));
        if (!all) continue;
        std::vector<std::vector<int>> splits{{costs.begin() + static_cast<long>(v * (products + 1)),
                                              costs.begin() + static_cast<long>((v + 1) * (products + 1))}};
        if (allocated) {
          splits.push_back({costs.begin() + static_cast<long>(own + v * products),
                            costs.begin() + static_cast<long>(own + (v + 1) * products)});
        }
        for (const std::vector<int>& parts : splits) {
          const char* identity = parts.size() > products ? "project costs = common costs + the products' costs"
                                                         : "project costs = the products' full costs";
          applied.insert(identity);
          for (const DumpRow& r : all->rows) {
            if (!amount_row(r) || all->occurrence(r) != 0) continue;
            for (std::size_t c = 0; c < static_cast<std::size_t>(all->width); ++c) {
              double sum = 0.0, scale = 0.0;
              for (int p : parts) {
                const double v2 = path_cell(*table(p), r.path, c);
                sum += v2;
                scale += std::fabs(v2);
              }
              expect(identity, *all, r, c, sum, path_cell(*all, r.path, c), scale);
            }
          }
        }
      }
    }
  }

  // A loan's balance: the one before plus drawings, capitalised interest and
  // revaluation less repayment, in every time cell.
  void loan_balances() {
    for (int n = 7; n <= 16; ++n) {
      const DumpTable* t = table(n);
      if (!t) continue;
      applied.insert("loan balance moves by drawings and repayments");
      for (const DumpRow& balance : t->rows) {
        if (balance.key != 314 || balance.status != 'd') continue;
        const std::string parent = balance.path.substr(0, balance.path.rfind('>') + 1);
        auto part = [&](int key, std::size_t c) {
          const DumpRow* r = t->row(parent + std::to_string(key));
          return r ? r->cell(c) : 0.0;
        };
        double before = 0.0;
        for (std::size_t c = 0; c < t->timeCells(); ++c) {
          const double in = part(312, c) + part(315, c) + part(453, c);
          const double out = part(313, c);
          expect("loan balance moves by drawings and repayments", *t, balance, c, before + in - out, balance.cell(c),
                 std::fabs(before) + std::fabs(in) + std::fabs(out));
          before = balance.cell(c);
        }
      }
    }
  }

  // Per-year table = the per-period table summed over each accounting year.
  void yearly_sums(int perPeriod, int perYear) {
    const DumpTable* p = table(perPeriod);
    const DumpTable* y = table(perYear);
    if (!p || !y || p->labels.empty() || y->labels.empty()) return;
    applied.insert("per-year table = sum of its periods");
    // The year cell of every period cell, by the names of the cells: an
    // unnamed cell before the first named one (an opening cell) stands for
    // itself.
    const std::size_t none = static_cast<std::size_t>(-1);
    std::vector<std::size_t> yearOf(static_cast<std::size_t>(p->width), none);
    for (std::size_t c = 0; c < yearOf.size(); ++c) {
      const long at = order_of(p->label(c));
      if (at == -2) {
        if (c == 0 && order_of(y->label(0)) == -2 && p->labels.size() > 1 && !p->labels[1].empty()) yearOf[c] = 0;
        continue;
      }
      for (std::size_t j = 0; j < static_cast<std::size_t>(y->width); ++j) {
        const long end = order_of(y->label(j));
        if (end != -2 && end >= at) {
          yearOf[c] = j;
          break;
        }
      }
    }
    for (const DumpRow& yr : y->rows) {
      if (!amount_row(yr)) continue;
      const DumpRow* pr = p->row(yr.path, 0, y->occurrence(yr));
      for (std::size_t j = 0; j < static_cast<std::size_t>(y->width); ++j) {
        double sum = 0.0, scale = 0.0;
        bool first = true;
        for (std::size_t c = 0; c < yearOf.size(); ++c) {
          if (yearOf[c] != j) continue;
          const double v = pr ? pr->cell(c) : 0.0;
          if (endLevelRows.count(yr.key)) {
            sum = v;
          } else if (startLevelRows.count(yr.key)) {
            if (first) sum = v;
          } else {
            sum += v;
          }
          scale += std::fabs(v);
          first = false;
        }
        if (first) continue;  // a year cell no period falls in
        expect("per-year table = sum of its periods", *y, yr, j, sum, yr.cell(j), scale);
      }
    }
  }

  // Row = the sum of the rows of keys, cell by cell.
  void row_sum(const char* identity, int n, const std::string& path, std::initializer_list<const char*> parts) {
    const DumpTable* t = table(n);
    if (!t) return;
    const DumpRow* r = t->row(path);
    if (!r) return;
    applied.insert(identity);
    for (std::size_t c = 0; c < static_cast<std::size_t>(t->width); ++c) {
      double sum = 0.0, scale = 0.0;
      for (const char* part : parts) {
        const DumpRow* q = t->row(part, 'd');
        sum += q ? q->cell(c) : 0.0;
        scale += q ? std::fabs(q->cell(c)) : 0.0;
      }
      expect(identity, *t, *r, c, sum, r->cell(c), scale);
    }
  }

  // Row cumulative of flow: cell 0 the flow's, then each the one before
  // plus the flow.
  void cumulative(const char* identity, int n, const std::string& cumulativePath, const std::string& flowPath,
                  char flowStatus = 0) {
    const DumpTable* t = table(n);
    if (!t) return;
    const DumpRow* sum = t->row(cumulativePath);
    const DumpRow* flow = t->row(flowPath, flowStatus);
    if (!sum || !flow) return;
    applied.insert(identity);
    double before = 0.0;
    for (std::size_t c = 0; c < t->timeCells(); ++c) {
      expect(identity, *t, *sum, c, before + flow->cell(c), sum->cell(c), std::fabs(before) + std::fabs(flow->cell(c)));
      before = sum->cell(c);
    }
  }

  // The net present value (cell 1 of the indicator row 440) = the sum of
  // the discounted net flows.
  void net_present_value(int n) {
    const DumpTable* t = table(n);
    if (!t) return;
    const DumpRow* flows = t->row("440", 'd');
    const DumpRow* value = t->row("440", 'n');
    if (!flows || !value) return;
    applied.insert("net present value = sum of the discounted flows");
    double sum = 0.0, scale = 0.0;
    for (std::size_t c = 0; c < t->timeCells(); ++c) {
      sum += flows->cell(c);
      scale += std::fabs(flows->cell(c));
    }
    expect("net present value = sum of the discounted flows", *t, *value, 1, sum, value->cell(1), scale);
  }

  // Total assets (row 417) = equity and liabilities (row 427).
  void balance_sheet() {
    const DumpTable* t = table(69);
    if (!t) return;
    const DumpRow* assets = t->row("417");
    const DumpRow* liabilities = t->row("427");
    if (!assets || !liabilities) return;
    applied.insert("the balance sheet balances");
    for (std::size_t c = 0; c < t->timeCells(); ++c) {
      expect("the balance sheet balances", *t, *liabilities, c, assets->cell(c), liabilities->cell(c),
             std::fabs(assets->cell(c)));
    }
  }
};

void run(Checker& k) {
  for (int first : {1, 4, 11, 14, 17, 20, 23, 28, 33, 36, 39, 42, 51, 54, 59, 62})
    k.currency_columns(first, first + 1, first + 2);
  // The working-capital tables list the total column last.
  k.currency_columns(45, 46, 47);
  k.currency_columns(48, 49, 50);
  // The costs split into their variable and fixed parts.
  k.currency_columns(23, 26, 27, "total costs = variable + fixed");
  k.currency_columns(28, 31, 32, "total costs = variable + fixed");
  // The products' own tables: total, local and foreign of product p.
  for (int file : {2, 3}) {
    std::vector<int> products;
    for (const auto& [n, t] : k.tables) {
      if (n > 100 && t.title == 333 && t.file == file) products.push_back(n);
    }
    if (products.size() % 3 != 0) continue;
    const std::size_t count = products.size() / 3;
    for (std::size_t p = 0; p < count; ++p) {
      k.currency_columns(products[p], products[count + p], products[2 * count + p]);
    }
  }
  k.product_sums();
  k.cost_sums();
  k.loan_balances();
  const std::pair<int, int> years[] = {{1, 4},   {2, 5},   {3, 6},   {7, 9},   {8, 10},  {11, 14}, {12, 15},
                                       {13, 16}, {17, 20}, {18, 21}, {19, 22}, {33, 36}, {34, 37}, {35, 38},
                                       {23, 28}, {24, 29}, {25, 30}, {26, 31}, {27, 32}};
  for (const auto& [p, y] : years) k.yearly_sums(p, y);
  {
    std::vector<int> periods, yearsOf;
    for (const auto& [n, t] : k.tables) {
      if (n > 100 && t.title == 333) (t.file == 2 ? periods : yearsOf).push_back(n);
    }
    if (periods.size() == yearsOf.size()) {
      for (std::size_t i = 0; i < periods.size(); ++i) k.yearly_sums(periods[i], yearsOf[i]);
    }
  }
  for (int n = 39; n <= 44; ++n) {
    k.row_sum("sources of finance add up", n, "329", {"326", "552"});
    k.row_sum("sources of finance add up", n, "325", {"326", "552", "580"});
  }
  for (int n = 51; n <= 56; ++n) k.cumulative("cumulative cash balance", n, "408", "407");
  for (int n : {57, 58}) {
    k.cumulative("cumulative net flow", n, "439", "438");
    k.cumulative("cumulative discounted net flow", n, "442", "440", 'd');
    k.net_present_value(n);
  }
  k.balance_sheet();
}

}  // namespace

std::vector<IdentityFault> check_table_identities(const std::map<int, DumpTable>& tables) {
  Checker k{tables, {}, {}};
  run(k);
  return k.faults;
}

std::vector<std::string> applied_identities(const std::map<int, DumpTable>& tables) {
  Checker k{tables, {}, {}};
  run(k);
  return {k.applied.begin(), k.applied.end()};
}
