// The rate and the life of a depreciation following each other, as every
// window and editor takes them.
#include "model/data_blocks/depreciation_terms.h"

#include <gtest/gtest.h>

namespace {

using Term = DepreciationTerm;

constexpr TermChange typed = TermChange::typed;
constexpr TermChange follows = TermChange::follows;

struct Case {
  const char* what;  // where the expectation comes from
  int method;
  Term given;
  double value;
  double other;
  TermChange change;
  double expected;
};

// Hand computation: 100 / value on the straight line, 200 / value on the
// declining balance while the rate is at most 100 / life.
const Case cases[] = {
    {"straight line on cost: a life of 8 gives 12.5 %", methodStraightOnCost, Term::life, 8.0, 3.0, typed, 12.5},
    {"straight line less salvage: a rate of 25 % gives 4 years", methodStraightLessSalvage, Term::rate, 25.0, 10.0,
     typed, 4.0},
    {"years' digits couple as the straight line", methodYearsDigits, Term::life, 5.0, 0.0, follows, 20.0},
    {"a rate of 0 gives a life of 0", methodStraightOnCost, Term::rate, 0.0, 10.0, typed, 0.0},
    {"a life of 0 gives a rate of 0, also when a method is chosen", methodDeclining, Term::life, 0.0, 12.0, follows,
     0.0},
    {"declining, life 10: a rate of 30 % lies above 10 %, the life stays", methodDeclining, Term::rate, 30.0, 10.0,
     typed, 10.0},
    {"declining, life 10: a rate of 8 % lies below 10 %, the life is 200 / 8", methodDeclining, Term::rate, 8.0, 10.0,
     typed, 25.0},
    {"declining, life 10: a rate of 25 % keeps it", methodDeclining, Term::rate, 25.0, 10.0, follows, 10.0},
    {"declining, life 10: a rate of 5 % pasted gives 40 years", methodDeclining, Term::rate, 5.0, 10.0, follows, 40.0},
    {"declining, rate 12.5 % of a life of 8 doubles", methodDeclining, Term::life, 8.0, 12.5, follows, 25.0},
    {"declining, a rate of 20 % above 12.5 % stays", methodDeclining, Term::life, 8.0, 20.0, follows, 20.0},
    {"declining, a typed life doubles a rate of 0", methodDeclining, Term::life, 8.0, 0.0, typed, 25.0},
    {"declining, a typed rate doubles a life of 0", methodDeclining, Term::rate, 8.0, 0.0, typed, 25.0},
    {"declining, a chosen method leaves a rate of 0", methodDeclining, Term::life, 8.0, 0.0, follows, 0.0},
    {"declining, a pasted rate leaves a life of 0", methodDeclining, Term::rate, 8.0, 0.0, follows, 0.0},
    // 100 / 11 as the straight line stored it: 100 / rate comes out a hair
    // below 11, so a comparison of the life with it kept the rate in some
    // windows while the loan editor doubled it.
    {"declining, the straight line's rate for 11 years doubles", methodDeclining, Term::life, 11.0, 100.0 / 11.0,
     follows, 200.0 / 11.0},
    {"declining, the straight line's rate for 11 years typed doubles the life", methodDeclining, Term::rate,
     100.0 / 11.0, 11.0, typed, 22.0},
};

TEST(DepreciationTerms, TheOtherTermFollows) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(coupled_depreciation_term(c.method, c.given, c.value, c.other, c.change), c.expected);
  }
}

// Choosing the declining balance for an asset written off on the straight
// line over 11 years doubles its rate, as it does for 10 or 12 years.
TEST(DepreciationTerms, ChoosingTheDecliningBalanceDoublesAStraightLineRate) {
  for (const double life : {10.0, 11.0, 12.0}) {
    SCOPED_TRACE(life);
    DepreciationParams d{};
    d.method = methodStraightOnCost;
    ASSERT_TRUE(enter_depreciation_life(d, life));
    choose_depreciation_method(d, methodDeclining);
    EXPECT_DOUBLE_EQ(d.rate, 200.0 / life);
    EXPECT_EQ(d.method, methodDeclining);
  }
}

TEST(DepreciationTerms, ANegativeRateOrLifeIsRefused) {
  DepreciationParams d{};
  d.method = methodStraightOnCost;
  d.rate = 10.0;
  d.life = 10.0;
  EXPECT_FALSE(enter_depreciation_rate(d, -5.0));
  EXPECT_FALSE(enter_depreciation_life(d, -1.0));
  EXPECT_DOUBLE_EQ(d.rate, 10.0);
  EXPECT_DOUBLE_EQ(d.life, 10.0);
}

TEST(DepreciationTerms, APastedRateOrLifeTakesTheOtherAlong) {
  DepreciationParams d{};
  d.method = methodStraightLessSalvage;
  d.rate = 20.0;
  life_follows_rate(d);
  EXPECT_DOUBLE_EQ(d.life, 5.0);
  d.life = 4.0;
  rate_follows_life(d);
  EXPECT_DOUBLE_EQ(d.rate, 25.0);
}

}  // namespace
