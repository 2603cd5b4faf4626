// Reading the data blocks of the input items, one reader per kind of block,
// and the choice among them.
#include <memory>

#include "model/data_blocks/data_blocks.h"
#include "model/project_file/project_file_readers.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/tree/cost_centre_refs.h"
#include "model/tree/input_tree.h"

namespace {

// Each reader here turns the file offset in item->dataOffset into a typed data block: it loads the
// fixed-size image, follows the offsets stored in that image to load the arrays, and attaches the
// block to the item only when all of it was read. Array lengths come from file.counts, which the
// project record sets, so that record has to be read before the blocks that depend on it.
// read_item_payload picks the reader for an item and adds the checks they share. Results are 0 for
// success and 1 for failure. resolve_cost_centres is a separate pass over the tree, because it
// looks up other items by their key paths.
std::size_t period_entries(const ProjectFileInput& file) {
  return static_cast<std::size_t>(file.counts.periods) + 1;  // periods 0 .. P
}

// Loads only the fixed-size part. The array fields of the returned image still hold file offsets,
// which the caller has to follow while the file is open. Null means the read failed.
template <class Block>
std::unique_ptr<Block> read_block_image(const InputItem* item, const ProjectFileInput& file) {
  auto block = std::make_unique<Block>();
  if (!file.read_at(item->dataOffset, block->imageBytes(), block->imageSize())) return nullptr;
  return block;
}

}  // namespace

// Takes no length from file.counts, which is why read_item_payload does not set countsUsed for it.
// The stored shareSets value is dropped, whatever the file holds.
int read_cost_centre_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<CostCentreData>(item, file);
  if (!block) return 1;
  block->image.shareSets = 0;
  item->data = std::move(block);
  return 0;
}

// The entries include period 0, so a project of 12 periods has 13 of them. On failure the new
// block is discarded and item->data keeps what it had.
int read_investment_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<InvestmentData>(item, file);
  if (!block || !file.read_array_at(block->image.entries, period_entries(file), &block->entries)) return 1;
  item->data = std::move(block);
  return 0;
}

int read_cost_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<CostData>(item, file);
  if (!block || !file.read_array_at(block->image.entries, period_entries(file), &block->entries)) return 1;
  item->data = std::move(block);
  return 0;
}

// Sales have one entry per unit of counts.production, with no extra entry for a period 0 as
// investments and costs have.
int read_sales_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<SalesData>(item, file);
  const auto entries = static_cast<std::size_t>(file.counts.production);
  if (!block || !file.read_array_at(block->image.entries, entries, &block->entries)) return 1;
  item->data = std::move(block);
  return 0;
}

int read_sales_programme_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<SalesProgrammeData>(item, file);
  if (!block) return 1;
  const auto entries = static_cast<std::size_t>(file.counts.production);
  // Without entries the share entries are not looked at either, even if their offset is set; both
  // arrays then stay empty and the block is still accepted.
  if (block->image.entries != 0) {
    if (!file.read_array_at(block->image.entries, entries, &block->entries) ||
        !file.read_array_at(block->image.shareEntries, entries, &block->shareEntries)) {
      return 1;
    }
  }
  item->data = std::move(block);
  return 0;
}

int read_loan_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<LoanData>(item, file);
  if (!block) return 1;
  const LoanDataImage& image = block->image;
  // The counts are checked before they serve as array lengths. drawingCount is signed, and a
  // negative value cast to size_t would become a huge length.
  if (image.drawingCount < 0 || image.drawingCount > maxLoanDrawings || image.rateChangeCount > maxLoanRateChanges) {
    return 1;
  }
  if (!file.read_array_at(image.periodDrawings, period_entries(file), &block->periodDrawings) ||
      !file.read_array_at(image.drawings, static_cast<std::size_t>(image.drawingCount), &block->drawings) ||
      !file.read_array_at(image.rateChanges, image.rateChangeCount, &block->rateChanges)) {
    return 1;
  }
  item->data = std::move(block);
  return 0;
}

int read_financing_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<FinancingData>(item, file);
  if (!block || !file.read_array_at(block->image.entries, period_entries(file), &block->entries)) return 1;
  item->data = std::move(block);
  return 0;
}

int read_tax_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<TaxData>(item, file);
  // lineCount comes from the file and indexes lineValues in the loop below, so a count above the
  // size of that table refuses the block.
  if (!block || block->image.lineCount > block->lineValues.size()) return 1;
  const int years = file.counts.productionYears;
  if (read_double_array_at(&block->yearValues, years, file, block->image.yearValues) != 0) return 1;
  // Lines from lineCount onwards are not read, and their offsets are ignored.
  for (std::size_t line = 0; line < block->image.lineCount; ++line) {
    if (read_double_array_at(&block->lineValues[line], years, file, block->image.lines[line].values) != 0) return 1;
  }
  item->data = std::move(block);
  return 0;
}

int read_year_pair_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<YearPairData>(item, file);
  const int rows = file.counts.production;
  if (!block || read_double_array_at(&block->firstRow, rows, file, block->image.firstRow) != 0 ||
      read_double_array_at(&block->secondRow, rows, file, block->image.secondRow) != 0) {
    return 1;
  }
  item->data = std::move(block);
  return 0;
}

// Here the length is the plain period count: 12 periods give 12 values, not the 13 that
// period_entries would give.
int read_econ_user_data(InputItem* item, ProjectFileInput& file, int) {
  auto block = read_block_image<EconUserData>(item, file);
  if (!block || read_double_array_at(&block->values, file.counts.periods, file, block->image.values) != 0) return 1;
  item->data = std::move(block);
  return 0;
}

int read_item_payload(InputItem* item, ProjectFileInput& file, int slot) {
  // The kind depends on the slot's project data as it stands now. For the identification item this
  // is the data before its own record is loaded.
  const FileBlock block = file_block_of(*item, slots[slot].data);
  // An item with offset 0 has no block to read and keeps its data as it is. The identification
  // item goes through regardless, and read_project_data itself accepts an offset of 0.
  if (item->kind == kindIdentification || item->dataOffset != 0) {
    int result = 0;
    switch (block) {
      case FileBlock::project: result = read_project_data(item, file, slot); break;
      case FileBlock::costCentre: result = read_cost_centre_data(item, file, slot); break;
      case FileBlock::investment: result = read_investment_data(item, file, slot); break;
      case FileBlock::cost: result = read_cost_data(item, file, slot); break;
      case FileBlock::sales: result = read_sales_data(item, file, slot); break;
      case FileBlock::salesProgramme: result = read_sales_programme_data(item, file, slot); break;
      case FileBlock::loan: result = read_loan_data(item, file, slot); break;
      case FileBlock::financing: result = read_financing_data(item, file, slot); break;
      case FileBlock::tax: result = read_tax_data(item, file, slot); break;
      case FileBlock::yearPair: result = read_year_pair_data(item, file, slot); break;
      case FileBlock::econUser: result = read_econ_user_data(item, file, slot); break;
      case FileBlock::none: break;
    }
    if (result != 0) return 1;
    // Every reader of the key number indexes the table of 50 keys with it.
    if (const ItemDataHeader* header = item->data ? item->data->header() : nullptr;
        header && block != FileBlock::project && header->allocationKeyNumber >= allocationKeyTableSize) {
      return 1;
    }
    // From now on arrays exist whose lengths follow the present counts, and read_project_data
    // refuses a later project record that would change them. Cost centres hold no such arrays, and
    // the project record sets the counts itself.
    if (block != FileBlock::none && block != FileBlock::project && block != FileBlock::costCentre) {
      file.countsUsed = true;
    }
  }
  // The economic record has its own offset and is read even for an item without a data block. The
  // reset comes first so that an item with offset 0 ends up with none.
  item->economicData.reset();
  if (item->economicDataOffset != 0) {
    auto record = std::make_unique<EconItemRecord>();
    if (!file.read_record_at(item->economicDataOffset, record.get())) return 1;
    item->economicData = std::move(record);
  }
  return 0;
}

// Walks siblings in the loop and children by recursion; a null first item ends it at once. The
// whole input tree must be in place before the call, since a path may lead to an item that comes
// later in the file.
void resolve_cost_centres(InputItem* first, int slot) {
  const ProjectData& data = slots[slot].data;
  for (InputItem* item = first; item; item = item->nextSibling) {
    if (names_cost_centre(*item, data)) {
      const ItemDataHeader* header = item->data->header();
      InputItem* centre = nullptr;
      // A path whose first element is 0 names no centre, so the lookup is skipped and the item
      // gets the default below.
      if (header->costCentre[0] != 0) centre = find_item(treeInput, kindCostCentres, header->costCentre, slot);
      // A path that names no centre, or a centre that its own path does not
      // lead back to, is saved as none, which reads back as the default
      // centre: it is read as that at once, so that the first save does not
      // change what the project calculates.
      if (centre && centre->kind == kindCostCentres &&
          find_item(treeInput, kindCostCentres, centre->key, slot) == centre) {
        item->data->costCentreItem = centre;
      } else {
        // The default is the top item of root type 22, but only while cost centres are switched on
        // for the project; otherwise the item has no centre.
        item->data->costCentreItem = data.image.costCentresEnabled != 0 ? data.itemRoots[22] : nullptr;
      }
    }
    resolve_cost_centres(item->firstChild, slot);
  }
}
