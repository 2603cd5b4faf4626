// Writing the project record with its blocks.
#include <algorithm>
#include <cstring>

#include "model/project_data.h"
#include "model/project_file/project_file_header.h"
#include "model/project_file/project_file_writers.h"

namespace {

// An absent text becomes offset 0, while a present but empty one still gets the offset of a single
// zero byte, so the two stay distinct in the file.
std::uint32_t write_text_block(const std::optional<std::string>& text, ProjectFileOutput& out) {
  return text ? out.append_text(*text, maxDescriptionLength) : 0;
}

// A product count without a product table is written as no products: the
// reader refuses a count whose table is missing.
std::uint32_t write_products(const ProjectData& data, ProjectDataImage& image, ProjectFileOutput& out) {
  const std::size_t count = std::min<std::size_t>(image.productCount, data.products.size());
  // The lowered count goes back into the caller's image, which is appended last, so that count and
  // table agree in the file. With a count of 3 and two products in memory, both become 2.
  image.productCount = static_cast<std::uint8_t>(count);
  if (count == 0) return 0;
  std::vector<ProductRecordImage> records;
  for (std::size_t i = 0; i < count; ++i) {
    const ProductRecord& product = data.products[i];
    ProductRecordImage record = product.image;
    // The parameters are appended before the table, because the record has to hold their offset
    // when it is copied out.
    record.parameters = product.parameters ? out.append_record(*product.parameters) : 0;
    record.costBranch = 0;
    record.salesItem = 0;
    records.push_back(record);
  }
  // The table follows all the blocks its records point to, so the records lie next to each other
  // and one offset finds them all.
  return out.append_array(records, count);
}

std::uint32_t write_partners(const ProjectData& data, ProjectDataImage& image, ProjectFileOutput& out) {
  // A partner count without a partner table is written as no partners: the
  // reader refuses a count whose table is missing.
  const std::size_t count = std::min<std::size_t>(image.partnerCount, data.partners.size());
  image.partnerCount = static_cast<std::uint8_t>(count);
  if (count == 0) return 0;
  std::vector<PartnerRecordImage> records;
  for (std::size_t i = 0; i < count; ++i) {
    const PartnerRecord& partner = data.partners[i];
    PartnerRecordImage record = partner.image;
    record.financingItem = 0;
    // The length comes from out.counts, so prepare_project_counts must have run on this output
    // first. Missing shares are filled up with zeros.
    record.distShares = out.append_array(partner.distShares, static_cast<std::size_t>(out.counts.shareYears));
    records.push_back(record);
  }
  return out.append_array(records, count);
}

std::uint32_t write_currencies(const ProjectData& data, const ProjectDataImage& image, ProjectFileOutput& out) {
  const std::size_t count = std::min<std::size_t>(image.currencyCount, data.currencies.size());
  if (count == 0) return 0;
  std::vector<CurrencyRecordImage> records;
  for (std::size_t i = 0; i < count; ++i) {
    const CurrencyRecord& currency = data.currencies[i];
    CurrencyRecordImage record = currency.image;
    // Constant inflation needs a single rate, any other one rate per accounting year: a horizon of
    // 5 years gives 5 rates.
    const int rates = record.constantInflation != 0 ? 1 : out.counts.years;
    record.inflationRates = out.append_array(currency.inflationRates, static_cast<std::size_t>(rates));
    records.push_back(record);
  }
  return out.append_array(records, count);
}

std::uint32_t write_allocation_keys(const ProjectData& data, const ProjectDataImage& image, ProjectFileOutput& out) {
  if (image.allocationKeysEnabled == 0 || image.allocationKeyCount == 0 || data.allocationKeys.empty()) return 0;
  // This is the count as write_products left it, so these arrays match the product table in the
  // file.
  const auto products = static_cast<std::size_t>(image.productCount);
  // The table has its full fixed size however many keys exist; entries beyond the keys in memory
  // stay zeroed.
  std::vector<AllocationKeyImage> records(allocationKeyTableSize, AllocationKeyImage{});
  for (std::size_t n = 0; n < records.size() && n < data.allocationKeys.size(); ++n) {
    const AllocationKey& key = data.allocationKeys[n];
    records[n] = key.image;
    // The built-in keys get their arrays anew when read.
    records[n].shares = n >= 6 ? out.append_array(key.shares, products) : 0;
    records[n].productFlags = n >= 6 ? out.append_array(key.productFlags, products) : 0;
  }
  return out.append_array(records, records.size());
}

}  // namespace

std::vector<PeriodEntry> prepare_project_counts(const ProjectData& data, ProjectFileOutput& out) {
  // The table covers periods 0 to P + 1, so 10 planning periods give 12 entries. A longer table in
  // memory is cut and a shorter one filled up with empty entries.
  const std::size_t size = static_cast<std::size_t>(data.periodCount()) + 2;
  std::vector<PeriodEntry> periods(
      data.periods.begin(), data.periods.begin() + static_cast<std::ptrdiff_t>(std::min(size, data.periods.size())));
  periods.resize(size, PeriodEntry{});
  if (!count_project_arrays(data.image.horizon, periods, projectFileVersion, &out.counts)) {
    // A failed count leaves out.counts untouched, so values from earlier use are cleared here.
    // With the year counts at 0, the arrays they size are written as offset 0.
    out.counts = ProjectFileCounts{};
    out.counts.periods = data.periodCount();
  }
  return periods;
}

// Appends the blocks first and collects their offsets in a copy of the project record, which goes
// out last. Needs out.counts and the period table from prepare_project_counts; the result is the
// offset of the record itself.
std::uint32_t write_project_data(const ProjectData& data, const std::vector<PeriodEntry>& periods,
                                 ProjectFileOutput& out) {
  ProjectDataImage image = data.image;
  // Clearing comes before the first offset is stored and works on the copy, so the project in
  // memory keeps its pointers.
  clear_project_runtime_fields(image);
  image.periods = out.append_array(periods, periods.size());
  image.description = write_text_block(data.description, out);
  // Products must come before the allocation keys, whose arrays take their length from the product
  // count that this call may lower.
  image.products = write_products(data, image, out);
  image.partners = write_partners(data, image, out);
  image.currencies = write_currencies(data, image, out);
  image.stbData = data.stbData ? out.append_record(*data.stbData) : 0;
  const auto shares = static_cast<std::size_t>(out.counts.shareYears);
  image.distShareA = out.append_array(data.distShareA, shares);
  image.distShareB = out.append_array(data.distShareB, shares);
  for (int r = 0; r < remarkCount; ++r)
    image.remarks[r] = write_text_block(data.remarks[static_cast<std::size_t>(r)], out);
  image.allocationKeys = write_allocation_keys(data, image, out);
  image.economicSettings = data.economicSettings ? out.append_record(*data.economicSettings) : 0;
  return out.append_record(image);
}
