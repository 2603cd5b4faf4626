// A block that a file does not have (its offset 0) and an item that claims
// the place of another root item. The reader either refuses the file,
// naming what is wrong, or leaves what the writer writes back and the
// reader takes again: a project read and saved must open again. A product
// count without a product table was read as twenty products beginning in
// period 0, which the same reader refuses when a file stores it, so that the
// saved file could not be opened.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "model/data_blocks/data_blocks.h"
#include "model/project_file/project_file.h"
#include "support/damaged_seeds.h"
#include "support/project_file_fixture.h"

namespace {

using file_bytes::at;
using file_bytes::block_of;
using file_bytes::put;

class MissingBlocks : public ProjectFileTest {
 protected:
  // The result and the damage named of a read into the target slot, which
  // a failure leaves empty.
  int read_named(const std::string& bytes, ProjectFileDamage* damage) {
    std::string name;
    const int result = read_project_bytes(bytes, &name, target, damage);
    if (result != 0) free_target();
    return result;
  }
};

// The first record of a kind with a block (and a first key byte, when
// given).
std::size_t first_block(const std::string& bytes, int kind, int keyByte = 0) {
  for (const auto& r : file_bytes::records(bytes)) {
    if (r.record.kind == kind && r.record.dataOffset != 0 && (keyByte == 0 || r.record.key[0] == keyByte))
      return r.record.dataOffset;
  }
  ADD_FAILURE() << "no block of kind " << kind;
  return 0;
}

std::size_t project_field(const std::string& bytes, std::size_t field) {
  return file_bytes::project_record(bytes) + field;
}

// A field of a table the project record points at, in the element that
// begins element bytes into the table.
std::size_t table_field(const std::string& bytes, std::size_t tableField, std::size_t element, std::size_t field) {
  return at<std::uint32_t>(bytes, project_field(bytes, tableField)) + element + field;
}

struct MissingBlock {
  const char* what;
  std::function<std::size_t(const std::string&)> field;  // where its offset stands
  int expected;                                           // the read's result
  ProjectFileDamage damage;                               // what a refusal names
};

const MissingBlock missingBlocks[] = {
    {"the product table, with three products",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, products)); }, 4,
     ProjectFileDamage::productTableMissing},
    {"the partner table, with two partners",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, partners)); }, 4,
     ProjectFileDamage::partnerTableMissing},
    {"the period table", [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, periods)); },
     0, ProjectFileDamage::none},
    {"the description",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, description)); }, 0,
     ProjectFileDamage::none},
    {"the currency table, with two currencies",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, currencies)); }, 0,
     ProjectFileDamage::none},
    {"the per-product parameters",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, stbData)); }, 0,
     ProjectFileDamage::none},
    {"the first distribution shares",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, distShareA)); }, 0,
     ProjectFileDamage::none},
    {"the second distribution shares",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, distShareB)); }, 0,
     ProjectFileDamage::none},
    {"the first remark", [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, remarks)); },
     0, ProjectFileDamage::none},
    {"the allocation keys, with seven in use",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, allocationKeys)); }, 0,
     ProjectFileDamage::none},
    {"the economic settings",
     [](const std::string& b) { return project_field(b, offsetof(ProjectDataImage, economicSettings)); }, 0,
     ProjectFileDamage::none},
    {"product 1's parameter block",
     [](const std::string& b) {
       return table_field(b, offsetof(ProjectDataImage, products), 0, offsetof(ProductRecordImage, parameters));
     },
     0, ProjectFileDamage::none},
    {"partner 1's shares",
     [](const std::string& b) {
       return table_field(b, offsetof(ProjectDataImage, partners), 0, offsetof(PartnerRecordImage, distShares));
     },
     0, ProjectFileDamage::none},
    {"currency 2's inflation series",
     [](const std::string& b) {
       return table_field(b, offsetof(ProjectDataImage, currencies), sizeof(CurrencyRecordImage),
                          offsetof(CurrencyRecordImage, inflationRates));
     },
     0, ProjectFileDamage::none},
    {"the project record itself",
     [](const std::string& b) {
       return file_bytes::record_of(b, kindIdentification, ItemKey{}).position + offsetof(InputItemRecord, dataOffset);
     },
     0, ProjectFileDamage::none},
    {"an investment item's block",
     [](const std::string& b) {
       return file_bytes::record_of(b, kindInvestment, ItemKey{1}).position + offsetof(InputItemRecord, dataOffset);
     },
     0, ProjectFileDamage::none},
    {"an economic record",
     [](const std::string& b) {
       for (const auto& r : file_bytes::records(b)) {
         if (r.record.economicDataOffset != 0) return r.position + offsetof(InputItemRecord, economicDataOffset);
       }
       return std::size_t{0};
     },
     0, ProjectFileDamage::none},
    {"an investment item's entries",
     [](const std::string& b) { return block_of(b, kindInvestment, ItemKey{1}) + offsetof(InvestmentDataImage, entries); },
     0, ProjectFileDamage::none},
    {"a production-cost item's entries",
     [](const std::string& b) { return first_block(b, kindProductionCosts) + offsetof(CostDataImage, entries); }, 0,
     ProjectFileDamage::none},
    {"a sales item's entries",
     [](const std::string& b) { return block_of(b, kindSales, ItemKey{1}) + offsetof(SalesDataImage, entries); }, 0,
     ProjectFileDamage::none},
    {"the derived product's sales programme",
     [](const std::string& b) {
       return block_of(b, kindSales, ItemKey{3}) + offsetof(SalesProgrammeDataImage, entries);
     },
     0, ProjectFileDamage::none},
    {"a loan's drawings per period",
     [](const std::string& b) {
       return block_of(b, kindFinancing, ItemKey{2, 21}) + offsetof(LoanDataImage, periodDrawings);
     },
     0, ProjectFileDamage::none},
    {"a loan's drawings, with their count",
     [](const std::string& b) { return block_of(b, kindFinancing, ItemKey{2, 21}) + offsetof(LoanDataImage, drawings); },
     0, ProjectFileDamage::none},
    {"a loan's rate changes, with their count",
     [](const std::string& b) {
       return block_of(b, kindFinancing, ItemKey{2, 21}) + offsetof(LoanDataImage, rateChanges);
     },
     0, ProjectFileDamage::none},
    {"an equity item's entries",
     [](const std::string& b) { return first_block(b, kindFinancing, 1) + offsetof(FinancingDataImage, entries); }, 0,
     ProjectFileDamage::none},
    {"the taxes' yearly values",
     [](const std::string& b) { return block_of(b, kindTaxes, ItemKey{1}) + offsetof(TaxDataImage, yearValues); }, 0,
     ProjectFileDamage::none},
    {"the first tax line's values",
     [](const std::string& b) {
       return block_of(b, kindTaxes, ItemKey{1}) + offsetof(TaxDataImage, lines) + offsetof(YearValues, values);
     },
     0, ProjectFileDamage::none},
    {"a yearly tax table's first row",
     [](const std::string& b) { return block_of(b, kindTaxes, ItemKey{2}) + offsetof(YearPairDataImage, firstRow); }, 0,
     ProjectFileDamage::none},
    {"an economic user item's values",
     [](const std::string& b) {
       return block_of(b, kindEconomic, ItemKey{5, 1}) + offsetof(EconUserDataImage, values);
     },
     0, ProjectFileDamage::none},
};

TEST_F(MissingBlocks, EachIsRefusedWithItsDamageOrSavedAsItOpensAgain) {
  const std::string good = full_project_file();
  for (const MissingBlock& m : missingBlocks) {
    SCOPED_TRACE(m.what);
    const std::size_t field = m.field(good);
    ASSERT_GT(field, 0u);
    ASSERT_NE(at<std::uint32_t>(good, field), 0u) << "the example has the block";
    std::string bytes = good;
    put(bytes, field, std::uint32_t{0});
    ProjectFileDamage damage = ProjectFileDamage::none;
    ASSERT_EQ(read_named(bytes, &damage), m.expected);
    EXPECT_EQ(damage, m.damage);
    if (m.expected != 0) continue;
    // Saved, it opens again and is saved the same.
    const std::string saved = project_file_bytes(target);
    free_target();
    ASSERT_EQ(read_named(saved, &damage), 0);
    EXPECT_EQ(project_file_bytes(target), saved);
    free_target();
  }
}

// A value the reader refuses where a file stores it names its damage; a
// count of 0 without its table reads.
TEST_F(MissingBlocks, ValuesTheReaderRefusesNameTheirDamage) {
  const std::string good = full_project_file();
  const struct {
    const char* what;
    void (*apply)(std::string& bytes);
    int expected;
    ProjectFileDamage damage;
  } cases[] = {
      {"product 1 beginning in period 0",
       [](std::string& b) {
         b[table_field(b, offsetof(ProjectDataImage, products), 0, offsetof(ProductRecordImage, firstPeriod))] = 0;
       },
       4, ProjectFileDamage::productFromPeriodZero},
      {"no products and no product table",
       [](std::string& b) {
         b[project_field(b, offsetof(ProjectDataImage, productCount))] = 0;
         put(b, project_field(b, offsetof(ProjectDataImage, products)), std::uint32_t{0});
       },
       0, ProjectFileDamage::none},
      {"no partners and no partner table",
       [](std::string& b) {
         b[project_field(b, offsetof(ProjectDataImage, partnerCount))] = 0;
         put(b, project_field(b, offsetof(ProjectDataImage, partners)), std::uint32_t{0});
       },
       0, ProjectFileDamage::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.apply(bytes);
    ProjectFileDamage damage = ProjectFileDamage::none;
    EXPECT_EQ(read_named(bytes, &damage), c.expected);
    EXPECT_EQ(damage, c.damage);
    free_target();
  }
}

// Root types 1 to 27 make an item the project's root item of that type,
// which the calculation computes for the part it heads. An item with the
// type of another place was computed for both: a cost item that claimed
// the investment's type had its array overwritten between two of its own
// computations, and the calculation took the overwritten one for its own.
TEST_F(MissingBlocks, AnItemInAnotherRootItemsPlaceIsRefused) {
  const std::string good = full_project_file();
  const std::size_t costItem =
      file_bytes::record_of(good, kindProductionCosts, ItemKey{1, 1}).position + offsetof(InputItemRecord, rootType);
  const std::size_t investment =
      file_bytes::record_of(good, kindInvestment, ItemKey{}).position + offsetof(InputItemRecord, rootType);
  const std::size_t centre =
      file_bytes::record_of(good, kindCostCentres, ItemKey{1}).position + offsetof(InputItemRecord, rootType);
  ASSERT_EQ(good[costItem], 48) << "a cost item of class 48";
  ASSERT_EQ(good[investment], 1);
  ASSERT_EQ(good[centre], 22);
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t rootType;
    int expected;
  } cases[] = {
      {"a cost item as the investment root", costItem, 1, 4},
      {"a cost item as the default cost centre", costItem, 22, 4},
      {"a cost item as the production costs' root", costItem, 3, 4},
      {"a cost item of another class", costItem, 40, 0},
      {"a cost item of no class", costItem, 0, 0},
      {"the investment root as the sales root", investment, 9, 4},
      {"the first cost centre as the second", centre, 23, 4},
      {"the first cost centre as it is", centre, 22, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    bytes[c.at] = static_cast<char>(c.rootType);
    ProjectFileDamage damage = ProjectFileDamage::none;
    EXPECT_EQ(read_named(bytes, &damage), c.expected);
    EXPECT_EQ(damage, c.expected == 0 ? ProjectFileDamage::none : ProjectFileDamage::rootTypeMisplaced);
    free_target();
  }
}

// The two files the fuzzing found, refused with the result code and the
// words the program shows: the message of result 4 with the file's name,
// and a line naming what is wrong.
TEST_F(MissingBlocks, TheFuzzFindingsAreRefusedWithTheirDamageNamed) {
  const struct {
    const char* what;
    std::string bytes;
    ProjectFileDamage damage;
  } cases[] = {
      {"products without a table", damaged_seeds::products_without_table(), ProjectFileDamage::productTableMissing},
      {"a cost item as the investment root", damaged_seeds::cost_item_as_investment_root(),
       ProjectFileDamage::rootTypeMisplaced},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    const std::string path = folder.writeFile("damaged.Q30", c.bytes);
    std::string name;
    ProjectFileDamage damage = ProjectFileDamage::none;
    EXPECT_EQ(read_project_file(path.c_str(), &name, target, &damage), 4);
    free_target();
    EXPECT_EQ(damage, c.damage);
  }
}

}  // namespace

namespace {

// varnok-tables refuses both with the result code and the program's words.
TEST(DamagedSeedsInTheTool, AreRefusedWithWhatIsWrong) {
  const struct {
    const char* what;
    std::string bytes;
    const char* named;
  } cases[] = {
      {"products without a table", damaged_seeds::products_without_table(),
       "The project counts products but holds no table of them."},
      {"a cost item as the investment root", damaged_seeds::cost_item_as_investment_root(),
       "An item is marked as the top item of a part of the project that the template gives to another item."},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    const std::string path = folder.writeFile("damaged.Q30", c.bytes);
    int status = 0;
    const std::string out = tables_tool::run("VARNOK_SERVER_DIR='" + std::string(VARNOK_TEST_SERVER_DIR) + "' '" +
                                                 tables_tool::tool_path() + "' '" + path + "' 2>&1",
                                             &status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("(result 4)"), std::string::npos) << out;
    EXPECT_NE(out.find(path + " cannot be read completely"), std::string::npos) << out;
    EXPECT_NE(out.find(c.named), std::string::npos) << out;
    EXPECT_TRUE(out.rfind("table ", 0) == std::string::npos && out.find("\ntable ") == std::string::npos)
        << "no table printed";
  }
}

}  // namespace
