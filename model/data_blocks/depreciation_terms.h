// A depreciation's rate and useful life follow each other, in every window,
// editor and paste alike: a straight line (and the sum of the years' digits)
// writes the asset off over its life, so the rate is 100 / life and the life
// 100 / rate; the declining balance doubles that, 200 / the other, while
// the rate lies at or below the straight line's rate for the life.
#pragma once

#include "model/data_blocks/item_data.h"

enum class DepreciationTerm { rate, life };

// How a term came to change. A typed term always gives a declining
// balance's other term of 0 its double value; a term that follows a method
// chosen, or a rate or life pasted, cut or shared, leaves an other of 0 as
// it is.
enum class TermChange { typed, follows };

// The other term once term `given` became `value` under `method`: 0 for a
// value of 0; 100 / value for a method other than the declining balance;
// for the declining balance 200 / value when the rate is at most 100 / the
// life (an other of 0 counting so only when typed), else the other as it
// was.
double coupled_depreciation_term(int method, DepreciationTerm given, double value, double other, TermChange change);

// A rate or life typed: the other term follows. A negative value is refused
// (false) and changes nothing.
bool enter_depreciation_rate(DepreciationParams& d, double rate);
bool enter_depreciation_life(DepreciationParams& d, double life);
// A method chosen: the rate follows the life.
void choose_depreciation_method(DepreciationParams& d, int method);
// After the rate or the life was set otherwise (pasted, cut, shared).
void rate_follows_life(DepreciationParams& d);
void life_follows_rate(DepreciationParams& d);
