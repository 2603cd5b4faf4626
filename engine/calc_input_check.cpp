#include "engine/calc_input_check.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/records/product_record.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace {

// The magnitudes a run can calculate with. Below them every product, sum
// and compounding over the horizon that the tables make of the inputs stays
// far inside the range of a double; a larger number (1e308 from a damaged
// file) would give infinite or NaN cells, and is refused as a NaN is.
// Amounts, quantities, prices, days and years:
constexpr double largestAmount = 1e18;
// Rates and shares in percent (escalation, inflation, interest, fees, tax)
// and the factors of derived products, which compound or chain:
constexpr double largestPercent = 1e4;
// Exchange rates, which the conversions multiply and divide by:
constexpr double smallestCurrencyRate = 1e-12;
constexpr double largestCurrencyRate = 1e12;

bool usable(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

// The reals of a packed record at the given offsets (read by copy: the
// fields need not be aligned).
template <class Record>
bool usable_fields(const Record& record, double limit, std::initializer_list<std::size_t> offsets) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  for (std::size_t offset : offsets) {
    double value = 0.0;
    std::memcpy(&value, bytes + offset, sizeof value);
    if (!usable(value, limit)) return false;
  }
  return true;
}

bool usable_all(const std::vector<double>& values, double limit) {
  for (double v : values) {
    if (!usable(v, limit)) return false;
  }
  return true;
}

template <class Entry>
bool usable_entries(const std::vector<Entry>& entries, double limit, std::initializer_list<std::size_t> offsets) {
  for (const Entry& e : entries) {
    if (!usable_fields(e, limit, offsets)) return false;
  }
  return true;
}

bool usable_depreciation(const DepreciationParams& p) {
  return usable_fields(p, largestPercent, {offsetof(DepreciationParams, rate)}) &&
         usable_fields(p, largestAmount, {offsetof(DepreciationParams, salvage), offsetof(DepreciationParams, life)});
}

bool usable_dated(const std::vector<DatedAmount>& list, double limit) {
  return usable_entries(list, limit, {offsetof(DatedAmount, amount)});
}

bool usable_investment(const InvestmentData& b) {
  return usable_depreciation(b.image.depreciation) &&
         usable_entries(b.entries, largestAmount,
                        {offsetof(InvestmentEntry, quantity), offsetof(InvestmentEntry, unitPrice),
                         offsetof(InvestmentEntry, amount), offsetof(InvestmentEntry, residualValue)});
}

bool usable_cost(const CostData& b) {
  return usable_fields(b.image, largestAmount,
                       {offsetof(CostDataImage, quantity), offsetof(CostDataImage, unitPrice),
                        offsetof(CostDataImage, amount), offsetof(CostDataImage, fixedAmount)}) &&
         usable_fields(b.image, largestPercent,
                       {offsetof(CostDataImage, variablePercent), offsetof(CostDataImage, fixedPercent)}) &&
         usable(b.image.stockCoverage, largestAmount) && usable(b.image.paymentCoverage, largestAmount) &&
         usable_entries(b.entries, largestAmount,
                        {offsetof(CostEntry, extraQuantity), offsetof(CostEntry, unitPrice),
                         offsetof(CostEntry, extraAmount)}) &&
         usable_entries(b.entries, largestPercent,
                        {offsetof(CostEntry, variablePercent), offsetof(CostEntry, fixedPercent)});
}

bool usable_sales(const ItemData& data) {
  const std::vector<SalesEntry>& entries = data.type() == ItemDataType::Sales
                                               ? static_cast<const SalesData&>(data).entries
                                               : static_cast<const SalesProgrammeData&>(data).entries;
  if (!usable_entries(entries, largestAmount,
                      {offsetof(SalesEntry, quantity), offsetof(SalesEntry, unitPrice), offsetof(SalesEntry, amount),
                       offsetof(SalesEntry, furtherAmount)}) ||
      !usable_entries(entries, largestPercent,
                      {offsetof(SalesEntry, revenuePercentA), offsetof(SalesEntry, revenuePercentB)})) {
    return false;
  }
  if (data.type() == ItemDataType::Sales)
    return usable(static_cast<const SalesData&>(data).image.stockCoverage, largestAmount);
  const auto& p = static_cast<const SalesProgrammeData&>(data);
  return usable(p.image.stockCoverage, largestAmount) &&
         usable_entries(p.shareEntries, largestAmount, {offsetof(ShareEntry, available), offsetof(ShareEntry, carried)}) &&
         usable_entries(p.shareEntries, largestPercent, {offsetof(ShareEntry, share)});
}

bool usable_financing(const FinancingData& b) {
  return usable(b.image.returnRate, largestPercent) &&
         usable_entries(b.entries, largestAmount,
                        {offsetof(FinancingEntry, paidIn), offsetof(FinancingEntry, paidBack),
                         offsetof(FinancingEntry, fixedReturn)}) &&
         usable_entries(b.entries, largestPercent, {offsetof(FinancingEntry, returnRate)});
}

bool usable_loan(const LoanData& b) {
  return usable_depreciation(b.image.interestDepreciation) && usable_depreciation(b.image.feeDepreciation) &&
         usable_fields(b.image, largestPercent,
                       {offsetof(LoanDataImage, agencyPercent), offsetof(LoanDataImage, commissionPercent),
                        offsetof(LoanDataImage, otherFeePercent), offsetof(LoanDataImage, guaranteePercent)}) &&
         usable_all(b.periodDrawings, largestAmount) && usable_dated(b.drawings, largestAmount) &&
         usable_dated(b.rateChanges, largestPercent);
}

bool usable_tax(const TaxData& b) {
  if (!usable_fields(b.image, largestPercent, {offsetof(TaxDataImage, taxPercent)}) ||
      !usable_fields(b.image, largestAmount, {offsetof(TaxDataImage, valueD)}) ||
      !usable_all(b.yearValues, largestAmount)) {
    return false;
  }
  for (const std::vector<double>& line : b.lineValues) {
    if (!usable_all(line, largestAmount)) return false;
  }
  return true;
}

// Whether every real of a block that the calculation reads can be
// calculated with.
bool usable_block(const ItemData& data) {
  if (const ItemDataHeader* header = data.header();
      header && !usable_fields(*header, largestPercent, {offsetof(ItemDataHeader, escalationRate)})) {
    return false;
  }
  switch (data.type()) {
    case ItemDataType::Investment: return usable_investment(static_cast<const InvestmentData&>(data));
    case ItemDataType::Cost: return usable_cost(static_cast<const CostData&>(data));
    case ItemDataType::Sales:
    case ItemDataType::SalesProgramme: return usable_sales(data);
    case ItemDataType::Financing: return usable_financing(static_cast<const FinancingData&>(data));
    case ItemDataType::Loan: return usable_loan(static_cast<const LoanData&>(data));
    case ItemDataType::Tax: return usable_tax(static_cast<const TaxData&>(data));
    case ItemDataType::YearPair: {
      const auto& b = static_cast<const YearPairData&>(data);
      return usable_all(b.firstRow, largestAmount) && usable_all(b.secondRow, largestAmount);
    }
    case ItemDataType::EconUser: return usable_all(static_cast<const EconUserData&>(data).values, largestAmount);
    case ItemDataType::CostCentre: return true;
  }
  return true;
}

// The reals of an item's economic record: the 26 from its start.
bool usable_econ_record(const EconItemRecord& record) {
  constexpr std::size_t reals = offsetof(EconItemRecord, followsFinancial) / sizeof(double);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  for (std::size_t i = 0; i < reals; ++i) {
    double value = 0.0;
    std::memcpy(&value, bytes + i * sizeof(double), sizeof value);
    if (!usable(value, largestAmount)) return false;
  }
  return true;
}

// The product numbers the stock rule and the derived product compute with.
bool usable_product(const ProductRecord& product) {
  const ProductRecordImage& image = product.image;
  if (!usable_fields(image, largestAmount, {offsetof(ProductRecordImage, capacity)}) ||
      !usable_fields(image, largestPercent, {offsetof(ProductRecordImage, derivationFactor)}) ||
      !usable(image.coverageDaysA, largestAmount) || !usable(image.coverageDaysB, largestAmount)) {
    return false;
  }
  return !product.parameters ||
         (usable_fields(*product.parameters, largestAmount,
                        {offsetof(StbEntry, openAmountForeign), offsetof(StbEntry, openAmountLocal),
                         offsetof(StbEntry, stockQuantity), offsetof(StbEntry, stockUnitValue),
                         offsetof(StbEntry, stockValue)}) &&
          usable_fields(*product.parameters, largestPercent,
                        {offsetof(StbEntry, stockForeignPercent), offsetof(StbEntry, stockLocalPercent)}));
}

// A loan rate of -100 % or below would let the balance change sign in one
// period, and an annuity at it has no meaning.
bool loan_rates_usable(const ItemData& data) {
  if (data.type() != ItemDataType::Loan) return true;
  for (const DatedAmount& change : static_cast<const LoanData&>(data).rateChanges) {
    if (!(change.amount > -100.0)) return false;
  }
  return true;
}

std::string name_of(int nameNumber, int listKind, int slot) {
  const char* name = item_name(nameNumber, listKind, 0, slot);
  return name != nullptr ? name : "";
}

std::string name_of(const InputItem& item, int slot) { return name_of(item.nameNumber, item.listKind, slot); }

std::string name_of(const CurrencyRecord& currency) {
  return std::string(currency.image.name, strnlen(currency.image.name, sizeof currency.image.name));
}

class InputCheck {
 public:
  explicit InputCheck(int slot) : slot_(slot), data_(slots[slot].data) { used_.assign(data_.currencies.size(), false); }

  CalcInputCheck run() {
    if (!discount_date_usable()) return result_;
    use_currency(0);  // the reference of every inflation correction
    use_currency(data_.image.accountingCurrency);
    if (!check_report_currency()) return result_;
    if (data_.inputRoot != nullptr) visit(data_.inputRoot);
    // Trees whose roots hang nowhere else (a project in the making) count too.
    for (InputItem* root : data_.itemRoots) {
      if (root != nullptr && result_.message == calcInputsUsable) visit(root);
    }
    if (result_.message != calcInputsUsable) return result_;
    for (int p = 0; p < data_.productCount() && p < static_cast<int>(data_.products.size()); ++p) {
      const ProductRecord& product = data_.products[static_cast<std::size_t>(p)];
      if (!usable_product(product)) {
        // A product is named by its user name (list kind 0).
        result_ = {msgItemNumberUnusable, name_of(product.image.nameNumber, 0, slot_)};
        return result_;
      }
    }
    for (std::size_t c = 0; c < used_.size(); ++c) {
      if (used_[c] && !currency_usable(data_.currencies[c])) {
        result_ = {msgCurrencyRatesUnusable, name_of(data_.currencies[c])};
        break;
      }
    }
    return result_;
  }

 private:
  void use_currency(int c) {
    // A currency the table does not hold converts to 0 (and is no fault here).
    if (c >= 0 && c < data_.image.currencyCount && c < static_cast<int>(used_.size())) {
      used_[static_cast<std::size_t>(c)] = true;
    }
  }

  // Every present value is discounted to this date. Year 0 stands for a
  // record not set yet, for which the calculation takes the default date;
  // any other date must be one of the calendar.
  bool discount_date_usable() {
    const PackedDate date = data_.discount().discountDate;
    if (date.year == 0 || is_valid_date(date, 1) != 0) return true;
    std::string text;
    format_date(date, text);
    if (text.empty()) {
      text = std::to_string(date.day) + "." + std::to_string(date.month) + "." + std::to_string(date.year);
    }
    result_ = {msgDiscountDateUnusable, text};
    return false;
  }

  bool check_report_currency() {
    const EconomicSettings* econ = data_.economicSettings.get();
    if (data_.image.economicEnabled == 0 || econ == nullptr || econ->valuationMode < 2) return true;
    if (econ->reportCurrency >= data_.image.currencyCount || econ->reportCurrency >= data_.currencies.size()) {
      result_ = {msgReportCurrencyMissing, ""};
      return false;
    }
    use_currency(econ->reportCurrency);
    return true;
  }

  bool currency_usable(const CurrencyRecord& currency) const {
    const CurrencyRecordImage& image = currency.image;
    for (double rate : {image.rateA, image.rateB}) {
      if (!(rate >= smallestCurrencyRate && rate <= largestCurrencyRate)) return false;
    }
    if (data_.image.inflationEnabled == 0) return true;
    // A rate of -100 % or below makes the inflation index 0 or negative,
    // and the factors divide by it.
    for (double rate : currency.inflationRates) {
      if (!(usable(rate, largestPercent) && rate > -100.0)) return false;
    }
    return true;
  }

  // An item and everything below it.
  void visit(const InputItem* item) {
    if (result_.message != calcInputsUsable) return;
    if (item->data) check_item(*item);
    for (const InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) visit(child);
  }

  void check_item(const InputItem& item) {
    const ItemData& data = *item.data;
    if (!usable_block(data)) {
      result_ = {msgItemNumberUnusable, name_of(item, slot_)};
      return;
    }
    if (item.economicData && !usable_econ_record(*item.economicData)) {
      result_ = {msgItemNumberUnusable, name_of(item, slot_)};
      return;
    }
    if (!loan_rates_usable(data)) {
      result_ = {msgLoanRateTooLow, name_of(item, slot_)};
      return;
    }
    if (const ItemDataHeader* header = data.header()) use_currency(header->currency);
    // Unit values of valuation modes 1 and 3 are stated in a currency of their own.
    if (item.economicData && data_.image.economicEnabled != 0 &&
        (item.economicData->valuationMode == 1 || item.economicData->valuationMode == 3)) {
      use_currency(item.economicData->unitCurrency);
    }
    if (data.type() == ItemDataType::Investment) {
      for (const InvestmentEntry& e : static_cast<const InvestmentData&>(data).entries) {
        if (e.residualValue != -1.0) use_currency(e.residualCurrency);
      }
    }
  }

  int slot_;
  const ProjectData& data_;
  std::vector<bool> used_;
  CalcInputCheck result_;
};

}  // namespace

CalcInputCheck check_calculation_inputs(int slot) { return InputCheck(slot).run(); }
