// The readable description of a predecessor pair: one setting per line,
// head fields by name, loan fields by loan number, value records by number.
#include <cstdlib>
#include <sstream>
#include <vector>

#include "tools/predecessor_writer/predecessor_writer.h"

namespace {

// The text is itself parser input: its lines that begin with # and its empty lines give no words
// and are skipped, so the guide to the format travels inside the sample. A line number in an error
// counts from the first line of this text, and the guide's lines count too.
const char* const demoDescription = R"(# The demonstration pair "DEMO": a brickworks with two products, two
# construction years of two half-years each, and one item of each kind
# the import reads.
#
# Head fields by name:
#   title, subtitle, description, results-currency TEXT
#   product D TEXT            name of product column D (1..6)
#   value-a, value-b NUMBER   currency values (currency 1 rate A / B)
#   periods-per-year N, construction-years N, discount-rate NUMBER
#   first-period R N          first period of value record R (191, 192,
#                             193, 198, 199 or 200)
#   loan K FIELD ...          loan description K (1..8: local loans 1 to 4,
#                             foreign loans 1 to 4): first-period N,
#                             type TEXT, repayment-years N, frequency TEXT,
#                             grace-years N, step S RATE FIRST LAST
# Value records by number:
#   record N [at I] V...      values of record N (1..213) from v[I] on
#                             (from v[0] without "at")

title "Demo brickworks"
subtitle "Imported from the predecessor program"
description "Bricks and tiles from a plant built in two years"
results-currency "Dollar"
product 2 "Bricks"
product 4 "Tiles"
value-a 2
value-b 4
periods-per-year 2
construction-years 2
discount-rate 10

# Investment: land (category 1), buildings (3, local and foreign) and
# pre-production expenditures (11), in the construction periods.
record 1 0 1 0 0 20000
record 3 5 1 0 0 0 30000 30000
record 15 5 1 0 0 0 0 10000
record 11 20 2 0 5 0 0 0 4000

# Production costs: raw materials (category 1) and energy (category 4)
# with unit data for the product columns 2 and 4, and yearly energy costs
# common to both products.
record 64 at 2 2 100 0 0 3 100
record 65 at 2 1.5 100 0 0 2 100
record 69 at 2 0.5 40 0 0 0.8 40
record 55 2 500 500 500 500 500 500 500 500 500 500 500 500 500 500 500
record 190 30 60

# Sales of the two products, with deductions; capacities in the first
# foreign record of each column; coverage days and working capital.
record 116 0 600 800 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000
record 117 2 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20
record 118 0 500 500 500 500 500 500 500 500 500 500 500 500 500 500 500
record 128 0 400 600 800 800 800 800 800 800 800 800 800 800 800 800 800
record 129 0 35 35 35 35 35 35 35 35 35 35 35 35 35 35 35
record 130 0 300 300 300 300 300 300 300 300 300 300 300 300 300 300 300
record 152 1000
record 164 800
record 182 30 45 10 20

# Equity 1.21: local from period 1 with a withdrawal in period 11, and
# foreign from period 2.
first-period 191 1
record 191 30000 20000 0 0 0 0 0 0 0 0 -5000
first-period 198 2
record 198 10000

# Local loan 1: an annuity from period 2, one year of grace, five yearly
# repayments at 8 %.
loan 1 first-period 2
loan 1 type "annuity"
loan 1 frequency "yearly"
loan 1 repayment-years 5
loan 1 grace-years 1
loan 1 step 1 8 1 20
record 194 15000 15000

# Local loan 4 from period 3, repaid over three years, at 6 % and then 7 %.
loan 4 first-period 3
loan 4 repayment-years 3
loan 4 grace-years 0
loan 4 step 1 6 1 4
loan 4 step 2 7 5 20
record 197 5000

# Taxes: 30 % in every year, two tax-free years, losses carried five
# years; the yearly tax table.
record 205 0 30 2 5 0 0 5
record 206 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000
record 207 200 200 200 200 200 200 200 200 200 200 200 200 200 200 200
)";

// The words of a line: blanks separate them, double quotes hold a text.
bool split_words(const std::string& line, std::vector<std::string>* words) {
  // At the top of each round i stands on a blank or on the first character of a word. Because #
  // and the double quote are tested only there, they are plain characters inside an unquoted word:
  // a#b stays one word.
  std::size_t i = 0;
  while (i < line.size()) {
    // The carriage return counts as a blank because getline leaves it at the end of a line that
    // came with CR LF.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
    } else if (line[i] == '#') {
      break;
    } else if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      // A text cannot run on to the next line, and a quote without its partner fails the whole
      // line.
      if (end == std::string::npos) return false;
      // The quotes are dropped and there is no escape for a quote inside the text. A pair of
      // quotes with nothing between them gives an empty word, which is how a description clears a
      // text field.
      words->push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words->push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// strtod stops at the first character it cannot use, so the number counts only if the stop is the
// end of the word: 12x fails. An empty word would also stop at its end, hence the separate test.
// *value is written even when the result is false.
bool to_number(const std::string& word, double* value) {
  char* end = nullptr;
  *value = std::strtod(word.c_str(), &end);
  return !word.empty() && end && *end == '\0';
}

// Takes a number of any spelling whose value is whole: 3 and 3.0 both give 3, while 2.5 fails
// because 2.0 differs from it. On failure *value keeps what the caller put there.
bool to_int(const std::string& word, int* value) {
  double v;
  if (!to_number(word, &v) || v != static_cast<double>(static_cast<long>(v))) return false;
  *value = static_cast<int>(v);
  return true;
}

// One row ties a word of the description to a place in the head. The offset counts from a base
// that set_field gets: 0 for the head fields, the start of the loan's record for the loan fields.
struct NamedField {
  const char* name;
  int offset;
  char type;  // 't' text, 'b' byte, 'w' 16-bit, 'f' real
};

// parse_line searches this table last, after record, loan, product and first-period, so a field
// with one of those names would not be reached.
const NamedField headFields[] = {
    {"title", predecessor_head::title, 't'},
    {"subtitle", predecessor_head::subtitle, 't'},
    {"description", predecessor_head::description, 't'},
    {"results-currency", predecessor_head::resultsCurrency, 't'},
    {"value-a", predecessor_head::valueA, 'f'},
    {"value-b", predecessor_head::valueB, 'f'},
    {"periods-per-year", predecessor_head::periodsPerYear, 'b'},
    {"construction-years", predecessor_head::constructionYears, 'b'},
    {"discount-rate", predecessor_head::discountRate, 'f'},
};

// These names are looked up only after "loan K", so first-period here does not clash with the
// statement "first-period R N". The word step is taken before the search and cannot be a field
// name.
const NamedField loanFields[] = {
    {"first-period", predecessor_loan::firstPeriod, 'w'},       {"type", predecessor_loan::repaymentType, 't'},
    {"repayment-years", predecessor_loan::repaymentYears, 'w'}, {"frequency", predecessor_loan::frequency, 't'},
    {"grace-years", predecessor_loan::graceYears, 'w'},
};

// A text field takes the word as it stands, so digits are stored as characters there. The other
// types need a number, and one of the three tests below then picks the width to store. A new type
// letter needs its own line here, or the value would be accepted and not stored.
bool set_field(PredecessorPairImage* image, const NamedField& field, int base, const std::string& word) {
  const int offset = base + field.offset;
  if (field.type == 't') {
    image->set_text(offset, word);
    return true;
  }
  double value;
  if (!to_number(word, &value)) return false;
  if (field.type == 'b') image->set_u8(offset, static_cast<int>(value));
  if (field.type == 'w') image->set_i16(offset, static_cast<int>(value));
  if (field.type == 'f') image->set_f32(offset, value);
  return true;
}

// The result -1 means that the record has no first-period field; parse_line tests for it before it
// writes.
int first_period_offset(int record) {
  switch (record) {
    case 191: return predecessor_head::firstPeriod191;
    case 192: return predecessor_head::firstPeriod192;
    case 193: return predecessor_head::firstPeriod193;
    case 198: return predecessor_head::firstPeriod198;
    case 199: return predecessor_head::firstPeriod199;
    case 200: return predecessor_head::firstPeriod200;
    default: return -1;
  }
}

// For "record 64 at 2 2 100 0 0 3 100" the index starts at 2 and the values at word 4, so v[2] to
// v[7] become 2, 100, 0, 0, 3 and 100. Places that the line does not reach keep their values. If a
// later word fails, the values before it are already in the image.
bool parse_record(const std::vector<std::string>& w, PredecessorPairImage* image) {
  int record = 0;
  if (w.size() < 3 || !to_int(w[1], &record) || record < 1 || record > predecessorRecordCount) return false;
  std::size_t next = 2;
  int index = 0;
  if (w[2] == "at") {
    if (w.size() < 5 || !to_int(w[3], &index) || index < 0) return false;
    next = 4;
  }
  for (; next < w.size(); ++next, ++index) {
    double value;
    // The index is tested here because set_value drops a place out of range without a word; this
    // way a line with too many values is reported.
    if (index >= predecessorRecordValues || !to_number(w[next], &value)) return false;
    image->set_value(record, index, value);
  }
  return true;
}

// Two forms share the start "loan K": a rate step of exactly seven words and a named field of
// exactly four. Loans count from 1 in the text and from 0 in the image, hence loan - 1 in both
// calls.
bool parse_loan(const std::vector<std::string>& w, PredecessorPairImage* image) {
  int loan = 0;
  if (w.size() < 4 || !to_int(w[1], &loan) || loan < 1 || loan > predecessor_head::loanCount) return false;
  if (w[2] == "step") {
    int step = 0, first = 0, last = 0;
    double rate = 0.0;
    // The word count comes first because the tests after it read words 3 to 6.
    if (w.size() != 7 || !to_int(w[3], &step) || step < 1 || step > predecessor_loan::stepCount ||
        !to_number(w[4], &rate) || !to_int(w[5], &first) || !to_int(w[6], &last)) {
      return false;
    }
    // Only the loan number is shifted; set_rate_step takes steps from 1. "loan 4 step 2 7 5 20"
    // becomes loan 3, step 2, rate 7, years 5 to 20.
    image->set_rate_step(loan - 1, step, rate, first, last);
    return true;
  }
  if (w.size() != 4) return false;
  for (const NamedField& field : loanFields) {
    if (w[2] == field.name) return set_field(image, field, predecessor_head::loan_record(loan - 1), w[3]);
  }
  return false;
}

// Needs at least one word, which the caller ensures by skipping lines without any. The first word
// alone chooses the statement, and an unknown one ends in false.
bool parse_line(const std::vector<std::string>& w, PredecessorPairImage* image) {
  if (w[0] == "record") return parse_record(w, image);
  if (w[0] == "loan") return parse_loan(w, image);
  int number = 0;
  if (w[0] == "product") {
    if (w.size() != 3 || !to_int(w[1], &number) || number < 1 || number > 6) return false;
    image->set_text(predecessor_head::product_name(number), w[2]);
    return true;
  }
  if (w[0] == "first-period") {
    int first = 0;
    // The order matters: the record number must be read before its offset is looked up.
    if (w.size() != 3 || !to_int(w[1], &number) || first_period_offset(number) < 0 || !to_int(w[2], &first)) {
      return false;
    }
    image->set_i16(first_period_offset(number), first);
    return true;
  }
  for (const NamedField& field : headFields) {
    // Once the name matches, a wrong number of words fails the line at once; the search does not
    // go on.
    if (w[0] == field.name) return w.size() == 2 && set_field(image, field, 0, w[1]);
  }
  return false;
}

}  // namespace

// Lines are applied in order, so a later setting of the same field replaces the earlier one. The
// first bad line ends the work, and the settings before it stay in the image. error may be null.
bool parse_predecessor_description(const std::string& text, PredecessorPairImage* image, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Empty and comment lines are counted too, so the number in the message matches the one an
    // editor shows.
    ++number;
    std::vector<std::string> words;
    const bool split = split_words(line, &words);
    // The split result has to be part of this test: a line that opens with an unclosed quote also
    // has no words and would otherwise pass as empty.
    if (split && words.empty()) continue;
    if (!split || !parse_line(words, image)) {
      if (error) *error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
  }
  return true;
}

// The pointer is to a string literal, which lives as long as the program; the caller does not free
// it.
const char* demo_predecessor_description() { return demoDescription; }
