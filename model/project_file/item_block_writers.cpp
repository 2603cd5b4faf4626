// Writing the data blocks of the input items.
#include <algorithm>

#include "model/data_blocks/data_blocks.h"
#include "model/project_data.h"
#include "model/project_file/project_file_writers.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"

namespace {

// Writes the data block of an input item and returns the file offset at which its record was put,
// or 0 when there is nothing to write. write_item_block chooses the overload from the item's block
// kind. Each overload works on a copy of the image: it appends the arrays first, stores their
// offsets in the copy, and appends the copy last, because the record must already contain those
// offsets. The block in memory is not changed. Array lengths come from out.counts and have to
// match the lengths the readers use for the same kind of block.
std::size_t period_entries(const ProjectFileOutput& out) {
  return static_cast<std::size_t>(out.counts.periods) + 1;  // periods 0 .. P
}

// The header names its cost centre by the key path of the cost-centre item.
// All zero stands for none, or for the default cost centre (root type 22).
// A path is written only when the reader, following it from the first
// top-level cost-centre item, comes back to this very centre: a path it
// could not follow would read as none and be written as zero the next time.
// Such a centre is written as zero, which reads back as the default.
void write_cost_centre_path(const ItemData& block, InputItem* inputRoot, ItemDataHeader& header) {
  // The copied header may still carry the path it was read with. Clearing it first means that
  // every case that fails the test below leaves zeros, not an outdated path.
  std::fill(std::begin(header.costCentre), std::end(header.costCentre), std::uint8_t{0});
  const InputItem* centre = block.costCentreItem;
  // The comparison is between items, not keys: if the lookup ends at another centre with the same
  // key, the path is not written.
  if (centre && centre->kind == kindCostCentres && find_item_below(inputRoot, kindCostCentres, centre->key) == centre) {
    std::copy(std::begin(centre->key), std::end(centre->key), header.costCentre);
  }
}

// shareSets is cleared in the copy only; the reader clears it again after loading.
std::uint32_t write_block(const CostCentreData& block, ProjectFileOutput& out) {
  CostCentreDataImage image = block.image;
  image.shareSets = 0;
  return out.append_record(image);
}

// The cost centre path goes into the header of the copy, so it must be set before append_record.
// It is taken from costCentreItem, not from the path the image was loaded with.
std::uint32_t write_block(const InvestmentData& block, InputItem* inputRoot, ProjectFileOutput& out) {
  InvestmentDataImage image = block.image;
  image.entries = out.append_array(block.entries, period_entries(out));
  write_cost_centre_path(block, inputRoot, image.header);
  return out.append_record(image);
}

std::uint32_t write_block(const CostData& block, InputItem* inputRoot, ProjectFileOutput& out) {
  CostDataImage image = block.image;
  image.entries = out.append_array(block.entries, period_entries(out));
  write_cost_centre_path(block, inputRoot, image.header);
  return out.append_record(image);
}

// The length is the production count alone, as in read_sales_data. No cost centre path is built
// here; the header goes out as the image holds it.
std::uint32_t write_block(const SalesData& block, ProjectFileOutput& out) {
  SalesDataImage image = block.image;
  image.entries = out.append_array(block.entries, static_cast<std::size_t>(out.counts.production));
  return out.append_record(image);
}

std::uint32_t write_block(const SalesProgrammeData& block, ProjectFileOutput& out) {
  SalesProgrammeDataImage image = block.image;
  const auto count = static_cast<std::size_t>(out.counts.production);
  image.entries = out.append_array(block.entries, count);
  // The reader takes the share entries only together with the entries.
  image.shareEntries = image.entries != 0 ? out.append_array(block.shareEntries, count) : 0;
  return out.append_record(image);
}

std::uint32_t write_block(const LoanData& block, InputItem* inputRoot, ProjectFileOutput& out) {
  LoanDataImage image = block.image;
  // The reader refuses a loan whose counts are out of range, so they are brought into range here:
  // a drawingCount of -1 becomes 0, and one above maxLoanDrawings becomes that maximum. This must
  // come before the arrays are appended, since the same counts serve as their lengths.
  image.drawingCount = static_cast<std::int16_t>(std::clamp<int>(image.drawingCount, 0, maxLoanDrawings));
  image.rateChangeCount = static_cast<std::uint8_t>(std::min<int>(image.rateChangeCount, maxLoanRateChanges));
  image.periodDrawings = out.append_array(block.periodDrawings, period_entries(out));
  image.drawings = out.append_array(block.drawings, static_cast<std::size_t>(image.drawingCount));
  image.rateChanges = out.append_array(block.rateChanges, image.rateChangeCount);
  write_cost_centre_path(block, inputRoot, image.header);
  return out.append_record(image);
}

std::uint32_t write_block(const FinancingData& block, ProjectFileOutput& out) {
  FinancingDataImage image = block.image;
  image.entries = out.append_array(block.entries, period_entries(out));
  return out.append_record(image);
}

std::uint32_t write_block(const TaxData& block, ProjectFileOutput& out) {
  TaxDataImage image = block.image;
  const auto years = static_cast<std::size_t>(out.counts.productionYears);
  // The reader refuses a lineCount above the size of lineValues, so the stored count is capped at
  // that size.
  image.lineCount = static_cast<std::uint8_t>(std::min<std::size_t>(image.lineCount, block.lineValues.size()));
  image.yearValues = out.append_array(block.yearValues, years);
  for (std::size_t line = 0; line < block.lineValues.size(); ++line) {
    image.lines[line].values = line < image.lineCount ? out.append_array(block.lineValues[line], years) : 0;
  }
  return out.append_record(image);
}

std::uint32_t write_block(const YearPairData& block, InputItem* inputRoot, bool namesCostCentre,
                          ProjectFileOutput& out) {
  YearPairDataImage image = block.image;
  const auto rows = static_cast<std::size_t>(out.counts.production);
  image.firstRow = out.append_array(block.firstRow, rows);
  image.secondRow = out.append_array(block.secondRow, rows);
  // Whether this kind of block names a cost centre depends on the item, so the caller decides. If
  // it does not, the header keeps the path bytes it already has.
  if (namesCostCentre) write_cost_centre_path(block, inputRoot, image.header);
  return out.append_record(image);
}

// Writes one value per period without the extra one for period 0, the same length
// read_econ_user_data asks for.
std::uint32_t write_block(const EconUserData& block, ProjectFileOutput& out) {
  EconUserDataImage image = block.image;
  image.values = out.append_array(block.values, static_cast<std::size_t>(out.counts.periods));
  return out.append_record(image);
}

}  // namespace

std::uint32_t write_item_block(const InputItem& item, const ProjectData& data, ProjectFileOutput& out) {
  const FileBlock kind = file_block_of(item, data);
  ItemDataType type;
  // The order of the tests matters: type has no value until block_data_type has set it. The last
  // test makes the static_casts below valid, since an item whose data is of another type than its
  // kind calls for is written as having no block. The returned 0 is what read_item_payload takes
  // as no block.
  if (!item.data || !block_data_type(kind, &type) || item.data->type() != type) return 0;
  const ItemData& block = *item.data;
  switch (kind) {
    case FileBlock::costCentre: return write_block(static_cast<const CostCentreData&>(block), out);
    case FileBlock::investment: return write_block(static_cast<const InvestmentData&>(block), data.inputRoot, out);
    case FileBlock::cost: return write_block(static_cast<const CostData&>(block), data.inputRoot, out);
    case FileBlock::sales: return write_block(static_cast<const SalesData&>(block), out);
    case FileBlock::salesProgramme: return write_block(static_cast<const SalesProgrammeData&>(block), out);
    case FileBlock::loan: return write_block(static_cast<const LoanData&>(block), data.inputRoot, out);
    case FileBlock::financing: return write_block(static_cast<const FinancingData&>(block), out);
    case FileBlock::tax: return write_block(static_cast<const TaxData&>(block), out);
    case FileBlock::yearPair:
      return write_block(static_cast<const YearPairData&>(block), data.inputRoot, block_names_cost_centre(kind, item),
                         out);
    case FileBlock::econUser: return write_block(static_cast<const EconUserData&>(block), out);
    // The project record does not go through this function, so its kind gives 0 just as an item
    // without a block does.
    case FileBlock::none:
    case FileBlock::project: return 0;
  }
  return 0;
}
