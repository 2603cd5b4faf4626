// Reading the project record (the block of the project-identification item)
// with the blocks its offsets name.
#include <algorithm>
#include <cstring>

#include "model/project_file/project_file_readers.h"
#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/tree/input_item.h"

namespace {

constexpr std::size_t oldProductRecordSize = 44;  // versions below '4' have no derivation factor

bool read_text_block(ProjectFileInput& file, std::uint32_t offset, std::optional<std::string>* text) {
  text->reset();
  if (offset == 0) return true;
  std::string read;
  if (!read_file_text_at(file, offset, maxDescriptionLength, &read)) return false;
  *text = std::move(read);
  return true;
}

bool read_products(ProjectFileInput& file, ProjectData& data) {
  data.products.clear();
  data.products.resize(maxProducts);
  const std::uint32_t offset = data.image.products;
  // A product count without a product table would leave every product
  // beginning in period 0, which no file may store.
  if (offset == 0) return data.image.productCount == 0 || file.refuse(ProjectFileDamage::productTableMissing);
  const std::size_t size = file.version() >= '4' ? sizeof(ProductRecordImage) : oldProductRecordSize;
  for (int i = 0; i < data.image.productCount; ++i) {
    ProductRecord& product = data.products[static_cast<std::size_t>(i)];
    if (!file.read_at(offset + static_cast<std::uint64_t>(i) * size, &product.image, size)) return false;
    // Production periods count from 1: period 0 would cost a product in the
    // construction phase, before the rows its arrays have.
    if (product.image.firstPeriod == 0) return file.refuse(ProjectFileDamage::productFromPeriodZero);
    if (size < sizeof(ProductRecordImage)) product.image.derivationFactor = 0.0;
    product.image.costBranch = 0;
    product.image.salesItem = 0;
    if (product.image.parameters != 0) {
      auto parameters = std::make_unique<StbEntry>();
      if (!file.read_record_at(product.image.parameters, parameters.get())) return false;
      product.parameters = std::move(parameters);
    }
  }
  return true;
}

// Shares per production year; files of versions '0' and '1' have one
// element less, which is appended with the given value.
bool read_year_shares(ProjectFileInput& file, std::uint32_t offset, float appended, std::vector<float>* shares) {
  if (!file.read_array_at(offset, static_cast<std::size_t>(file.counts.shareYears), shares)) return false;
  if (offset != 0 && file.version() < '2') shares->push_back(appended);
  return true;
}

bool read_partners(ProjectFileInput& file, ProjectData& data) {
  data.partners.clear();
  const std::uint32_t offset = data.image.partners;
  // A partner count without a partner table would send every partner's
  // lookup past the table.
  if (offset == 0) return data.image.partnerCount == 0 || file.refuse(ProjectFileDamage::partnerTableMissing);
  data.partners.resize(maxPartners);
  for (int i = 0; i < data.image.partnerCount; ++i) {
    PartnerRecord& partner = data.partners[static_cast<std::size_t>(i)];
    if (!file.read_record_at(offset + static_cast<std::uint64_t>(i) * sizeof(PartnerRecordImage), &partner.image)) {
      return false;
    }
    partner.image.financingItem = 0;
    if (!read_year_shares(file, partner.image.distShares, 0.0f, &partner.distShares)) return false;
  }
  return true;
}

bool read_currencies(ProjectFileInput& file, ProjectData& data) {
  data.currencies.assign(maxCurrencies, CurrencyRecord{});
  const std::uint32_t offset = data.image.currencies;
  const int count = offset != 0 ? data.image.currencyCount : 0;
  for (int i = 0; i < maxCurrencies; ++i) {
    CurrencyRecord& currency = data.currencies[static_cast<std::size_t>(i)];
    if (i >= count) {
      init_currency_record(currency, count == 0 && i == 0 ? 1 : 0);
      continue;
    }
    if (!file.read_record_at(offset + static_cast<std::uint64_t>(i) * sizeof(CurrencyRecordImage), &currency.image)) {
      return false;
    }
    const int rates = currency.image.constantInflation != 0 ? 1 : file.counts.years;
    if (read_double_array_at(&currency.inflationRates, rates, file, currency.image.inflationRates) != 0) return false;
  }
  return true;
}

bool read_allocation_keys(ProjectFileInput& file, ProjectData& data) {
  data.allocationKeys.clear();
  const std::uint32_t offset = data.image.allocationKeys;
  if (data.image.allocationKeysEnabled == 0 || data.image.allocationKeyCount == 0 || offset == 0) return true;
  const auto products = static_cast<std::size_t>(data.image.productCount);
  data.allocationKeys.resize(allocationKeyTableSize);
  for (int n = 0; n < allocationKeyTableSize; ++n) {
    AllocationKey& key = data.allocationKeys[static_cast<std::size_t>(n)];
    if (!file.read_record_at(offset + static_cast<std::uint64_t>(n) * sizeof(AllocationKeyImage), &key.image)) {
      return false;
    }
    if (n >= 6) {
      if (!file.read_array_at(key.image.shares, products, &key.shares) ||
          !file.read_array_at(key.image.productFlags, products, &key.productFlags)) {
        return false;
      }
    } else if (n == 5) {
      // The key of equal shares is made anew for the products the file has.
      key.shares.assign(products, products ? 100.0 / static_cast<double>(products) : 0.0);
      key.productFlags.assign(products, 1);
    }
    key.image.shares = 0;
    key.image.productFlags = 0;
  }
  return true;
}

// The accounting years that the planning periods touch: a new year after
// every period that ends in the closing month.
int period_table_years(const ProjectData& data) {
  const HorizonHeader& horizon = data.image.horizon;
  int year = 1;
  int last = 0;
  for (int i = 1; i <= horizon.periodCount && i < static_cast<int>(data.periods.size()); ++i) {
    last = year;
    if (data.periods[static_cast<std::size_t>(i)].end.month == horizon.horizonStart.month) ++year;
  }
  return last;
}

}  // namespace

int read_project_data(InputItem* item, ProjectFileInput& file, int slot) {
  if (item->dataOffset == 0) return 0;
  ProjectData& data = slots[slot].data;
  ProjectDataImage image;
  if (!file.read_record_at(item->dataOffset, &image)) return 1;
  if (image.productCount > maxProducts || image.partnerCount > maxPartners || image.currencyCount > maxCurrencies) {
    return 1;
  }
  data.image = image;
  clear_project_runtime_fields(data.image);
  // The switching targets stay as saved: the user typed them for this
  // project, and a file read and written again keeps every byte.

  const HorizonHeader& horizon = data.image.horizon;
  data.periods.assign(static_cast<std::size_t>(horizon.periodCount) + 2, PeriodEntry{});
  if (data.image.periods != 0) {
    std::vector<PeriodEntry> periods;
    if (!file.read_array_at(data.image.periods, data.periods.size(), &periods)) return 1;
    data.periods = std::move(periods);
  }
  // Rows per accounting year have yearCount + 4 cells and take a cell for
  // every year of the period table: a horizon that counts fewer years than
  // its periods cannot be calculated.
  if (period_table_years(data) > horizon.yearCount) return 1;
  ProjectFileCounts counts;
  if (!count_project_arrays(horizon, data.periods, file.version(), &counts)) return 1;
  // Blocks read before this record took their array lengths from the counts
  // in force then (none before the first project record): a record that
  // changes them would leave those arrays shorter than the project's periods.
  if (file.countsUsed && !(counts == file.counts)) return 1;
  file.counts = counts;
  file.hasCounts = true;

  if (!read_text_block(file, data.image.description, &data.description)) return 1;
  if (!read_products(file, data)) return 1;
  if (!read_partners(file, data)) return 1;
  if (!read_currencies(file, data)) return 1;
  data.stbData.reset();
  if (data.image.stbData != 0) {
    auto stb = std::make_unique<StbData>();
    if (!file.read_record_at(data.image.stbData, stb.get())) return 1;
    data.stbData = std::move(stb);
  }
  if (!read_year_shares(file, data.image.distShareA, 0.0f, &data.distShareA)) return 1;
  if (!read_year_shares(file, data.image.distShareB, 100.0f, &data.distShareB)) return 1;
  for (int r = 0; r < remarkCount; ++r) {
    if (!read_text_block(file, data.image.remarks[r], &data.remarks[static_cast<std::size_t>(r)])) return 1;
  }
  if (!read_allocation_keys(file, data)) return 1;
  data.economicSettings.reset();
  if (data.image.economicSettings != 0) {
    auto settingsBlock = std::make_unique<EconomicSettings>();
    if (!file.read_record_at(data.image.economicSettings, settingsBlock.get())) return 1;
    data.economicSettings = std::move(settingsBlock);
  }
  return 0;
}
