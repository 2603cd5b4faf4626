// The project files of the predecessor program: a head file (texts, the
// planning horizon, currency and discounting values, eight loan
// descriptions) and a value file of 213 records of 19 single-precision
// reals. The program only reads such a pair, to build a new project from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int predecessorHeadSize = 3148;
inline constexpr int predecessorRecordCount = 213;
inline constexpr int predecessorRecordValues = 19;
inline constexpr int predecessorRecordSize = 76;
inline constexpr int predecessorValueSize = predecessorRecordCount * predecessorRecordSize;  // 16188
inline constexpr int predecessorTextSize = 82;
inline constexpr int predecessorMaxTextLength = 81;
// The value file's name part has this many characters: the head file's
// name filled up with 'Z'.
inline constexpr int predecessorValueNameLength = 7;

// Offsets in the head file.
namespace predecessor_head {
inline constexpr int title = 0;
inline constexpr int subtitle = 82;
inline constexpr int description = 164;
inline constexpr int resultsCurrency = 246;
// Name of product column d (1..6); an empty name leaves the column unused.
constexpr int product_name(int d) { return 410 + 82 * (d - 1); }
inline constexpr int valueA = 1476;             // f32
inline constexpr int valueB = 1480;             // f32
inline constexpr int periodsPerYear = 1484;     // u8: 1 or 2
inline constexpr int constructionYears = 1485;  // u8
inline constexpr int discountRate = 1492;       // f32
// i16 first periods of the per-period value records 191, 192, 193, 198, 199, 200.
inline constexpr int firstPeriod191 = 1586;
inline constexpr int firstPeriod192 = 1588;
inline constexpr int firstPeriod193 = 1590;
inline constexpr int firstPeriod198 = 1592;
inline constexpr int firstPeriod199 = 1594;
inline constexpr int firstPeriod200 = 1596;
// Loan descriptions k = 0..7: local loans 1, 2, 3, local loan 4, foreign
// loans 1, 2, 3, foreign loan 4. The last one is cut by the end of the file.
inline constexpr int loanCount = 8;
inline constexpr int loanRecordSize = 196;
constexpr int loan_record(int k) { return 1600 + loanRecordSize * k; }
}  // namespace predecessor_head

// Offsets within a loan description.
namespace predecessor_loan {
inline constexpr int firstPeriod = 0;      // i16
inline constexpr int repaymentType = 2;    // text: "annuity", "profile", else
inline constexpr int repaymentYears = 84;  // i16
inline constexpr int frequency = 86;       // text: "yearly", "quarterly", else half-yearly
inline constexpr int graceYears = 168;     // i16
inline constexpr int stepCount = 3;
constexpr int step_rate(int s) { return 172 + 8 * s; }        // f32, s = 0..2; 0 = no step
constexpr int step_first_year(int s) { return 176 + 8 * s; }  // i16
constexpr int step_last_year(int s) { return 178 + 8 * s; }   // i16
}  // namespace predecessor_loan

// Results of opening a pair (and of the import).
enum PredecessorResult : int {
  predecessorDone = 0,
  predecessorCannotOpen = 1,  // a file cannot be opened, or the template cannot be loaded
  predecessorWrongSize = 5,   // a file has the wrong size, or the head is damaged
  predecessorBadPath = 6,     // the path names no head file
};

using PredecessorRecord = std::array<double, predecessorRecordValues>;

// An open pair: the head file's bytes and the value file, which stays open
// until the pair is destroyed.
class PredecessorPair {
 public:
  PredecessorPair() = default;
  ~PredecessorPair();
  PredecessorPair(const PredecessorPair&) = delete;
  PredecessorPair& operator=(const PredecessorPair&) = delete;

  // Opens the pair whose head file is at path: checks the path, reads the
  // head file (it must have exactly 3148 bytes), opens the value file beside
  // it (exactly 16188 bytes). Returns a PredecessorResult; on failure
  // nothing stays open.
  int open(const std::string& path);
  void close();
  bool isOpen() const { return valueFile_ >= 0; }

  const std::string& headPath() const { return headPath_; }
  const std::string& valuePath() const { return valuePath_; }

  // Head fields; bytes beyond the end of the file read as 0.
  int head_u8(int offset) const;
  int head_i16(int offset) const;
  double head_f32(int offset) const;
  // The length byte of a text field.
  int head_text_length(int offset) const;
  // A text field of the head (predecessor_text).
  std::string head_text(int offset) const;

  // Record n's 19 values widened into out: 1 when all 76 bytes were read,
  // 0 otherwise (out then unchanged). Any n may be asked for.
  int read_predecessor_record(int n, double* out) const;
  // The same into a cleared record: zeros when it cannot be read.
  PredecessorRecord record(int n) const;

 private:
  std::string head_;
  std::string headPath_;
  std::string valuePath_;
  int valueFile_ = -1;
};

// The characters of an 82-byte text field (at most 81 are taken, whatever
// its length byte says), byte for byte; the empty text when they begin
// with "+++++".
std::string predecessor_text(const unsigned char* field);

// The value file's name for a head file's path: the path with 'Z' appended
// until the name part has seven characters (the path itself when it
// already has seven or more).
std::string predecessor_value_path(const std::string& headPath);

// The head file's path for a file chosen in the open dialog: every 'Z' or
// 'z' at its end removed.
std::string predecessor_head_path(const std::string& chosenPath);
