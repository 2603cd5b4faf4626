#include "model/data_blocks/depreciation_terms.h"

namespace {

// The straight line writes off 100 % over the life; the declining balance
// starts at twice its rate.
constexpr double straightLine = 100.0;
constexpr double doubleDeclining = 200.0;

}  // namespace

double coupled_depreciation_term(int method, DepreciationTerm given, double value, double other, TermChange change) {
  if (value == 0.0) return 0.0;
  if (method != methodDeclining) return straightLine / value;
  if (other == 0.0) return change == TermChange::typed ? doubleDeclining / value : other;
  const double rate = given == DepreciationTerm::rate ? value : other;
  const double life = given == DepreciationTerm::life ? value : other;
  // The rate against the straight line's rate as it is computed from the
  // life, so that a rate the straight line set counts as on it.
  return rate <= straightLine / life ? doubleDeclining / value : other;
}

bool enter_depreciation_rate(DepreciationParams& d, double rate) {
  if (!(rate >= 0.0)) return false;
  d.rate = rate;
  d.life = coupled_depreciation_term(d.method, DepreciationTerm::rate, rate, d.life, TermChange::typed);
  return true;
}

bool enter_depreciation_life(DepreciationParams& d, double life) {
  if (!(life >= 0.0)) return false;
  d.life = life;
  d.rate = coupled_depreciation_term(d.method, DepreciationTerm::life, life, d.rate, TermChange::typed);
  return true;
}

void choose_depreciation_method(DepreciationParams& d, int method) {
  d.method = static_cast<std::int16_t>(method);
  rate_follows_life(d);
}

void rate_follows_life(DepreciationParams& d) {
  d.rate = coupled_depreciation_term(d.method, DepreciationTerm::life, d.life, d.rate, TermChange::follows);
}

void life_follows_rate(DepreciationParams& d) {
  d.life = coupled_depreciation_term(d.method, DepreciationTerm::rate, d.rate, d.life, TermChange::follows);
}
