// The persisted records keep the byte layout of the files: these checks fail
// to compile when a field moves.
#include <gtest/gtest.h>

#include <cstddef>

#include "model/data_blocks/data_blocks.h"
#include "model/project_data.h"
#include "model/records.h"
#include "model/settings_record.h"
#include "model/text/font_file.h"

// The offsets in this group are the ones at which the golden image of a new project writes its
// defaults. A field that moves would no longer find its value in files already saved.
static_assert(offsetof(ProjectDataImage, subtitle) == 56);
static_assert(offsetof(ProjectDataImage, templateKind) == 108);
static_assert(offsetof(ProjectDataImage, productCount) == 126);
static_assert(offsetof(ProjectDataImage, partners) == 134);
// The horizon header has the 36 bytes from 158 to 193. Its own offsets, checked further down, add
// to this start: productionYears lies at 158 + 24 = 182.
static_assert(offsetof(ProjectDataImage, horizon) == 158);
static_assert(offsetof(ProjectDataImage, periods) == 194);
// The block starts with doubles at 198, which is no multiple of 8. The record therefore has to
// stay packed, as natural alignment would insert padding and move what follows.
static_assert(offsetof(ProjectDataImage, discount) == 198);
static_assert(offsetof(ProjectDataImage, lastProductDerived) == 254);
static_assert(offsetof(ProjectDataImage, currencyCount) == 269);
static_assert(offsetof(ProjectDataImage, currencyLabelA) == 276);
static_assert(offsetof(ProjectDataImage, nwcDaysA) == 338);
static_assert(offsetof(ProjectDataImage, distValue) == 366);
static_assert(offsetof(ProjectDataImage, itemRoots1to5) == 370);
// The image keeps four bytes for this root whatever the size of a pointer in the program. The live
// pointer is the separate inputRoot member of ProjectData.
static_assert(offsetof(ProjectDataImage, inputRoot) == 418);
static_assert(offsetof(ProjectDataImage, itemRoots21to27) == 442);
static_assert(offsetof(ProjectDataImage, resultGroupNodes) == 478);
static_assert(offsetof(ProjectDataImage, groupWindow) == 510);
static_assert(offsetof(ProjectDataImage, escalationLeadYears) == 582);
static_assert(offsetof(ProjectDataImage, remarks) == 584);
// The 12 bytes up to 698 are the six 16-bit values that a new record sets to -1.
static_assert(offsetof(ProjectDataImage, reserved686) == 686);
static_assert(offsetof(ProjectDataImage, allocationKeys) == 698);
static_assert(offsetof(ProjectDataImage, economicSettings) == 704);
static_assert(offsetof(ProjectDataImage, printOptionB) == 714);
static_assert(offsetof(ProjectDataImage, sensTargetA) == 724);
// Four bytes from here end the record at 748, the size of the golden image.
static_assert(offsetof(ProjectDataImage, sensListTail) == 744);
static_assert(offsetof(HorizonHeader, referenceYearIndex) == 20);
static_assert(offsetof(HorizonHeader, productionYears) == 24);
static_assert(offsetof(HorizonHeader, productionMonths) == 32);
// Within the project record this is 198 + 48 = 246, and discountYears is 198 + 54 = 252. The block
// ends at 254, where lastProductDerived begins, so one reserved byte remains at its end.
static_assert(offsetof(DiscountBlock, discountDateBase) == 48);
static_assert(offsetof(DiscountBlock, discountYears) == 54);

static_assert(offsetof(SettingsRecord, slotCurrency) == 62);
static_assert(offsetof(SettingsRecord, defaultEntryForm) == 68);
static_assert(offsetof(SettingsRecord, defaultCoverage) == 76);
static_assert(offsetof(SettingsRecord, defaultCapitalisedShare) == 88);
static_assert(offsetof(SettingsRecord, numberDecimals) == 98);
static_assert(offsetof(SettingsRecord, decimalSeparator) == 100);
static_assert(offsetof(SettingsRecord, groupThousands) == 106);
static_assert(offsetof(SettingsRecord, thousandsSeparator) == 108);
static_assert(offsetof(SettingsRecord, backupMinutes) == 114);
// The next checked field starts at 1140, which leaves 1024 bytes from here. A longer folder field
// would push the colours and all later settings out of place.
static_assert(offsetof(SettingsRecord, defaultFolder) == 116);
static_assert(offsetof(SettingsRecord, screenColours) == 1140);
static_assert(offsetof(SettingsRecord, chartPrintColours) == 1164);
static_assert(offsetof(SettingsRecord, seriesColour) == 1168);
static_assert(offsetof(SettingsRecord, seriesPattern) == 1184);
static_assert(offsetof(SettingsRecord, seriesPrintLine) == 1232);
// Listed out of order: it lies between screenColours at 1140 and chartPrintColours at 1164.
static_assert(offsetof(SettingsRecord, chartScreenColours) == 1160);
static_assert(offsetof(SettingsRecord, outputLanguageSetting) == 1248);
static_assert(offsetof(SettingsRecord, margins) == 1256);
static_assert(offsetof(SettingsRecord, pageNumberText) == 1288);
static_assert(offsetof(SettingsRecord, pageNumberOn) == 1304);
// Up to footTextOn there are 52 bytes, and footText has the same 52 up to headTextAlign at 1424.
static_assert(offsetof(SettingsRecord, headText) == 1318);
static_assert(offsetof(SettingsRecord, footTextOn) == 1370);
static_assert(offsetof(SettingsRecord, footText) == 1372);
static_assert(offsetof(SettingsRecord, headTextAlign) == 1424);
static_assert(offsetof(SettingsRecord, lengthUnit) == 1436);
static_assert(offsetof(SettingsRecord, paperSize) == 1440);
static_assert(offsetof(SettingsRecord, pageWidth) == 1444);
static_assert(offsetof(SettingsRecord, gridLines) == 1460);
// The reserved field is named after its offset and holds the place before storedLanguage; removing
// it would move the last two fields.
static_assert(offsetof(SettingsRecord, reserved1468) == 1468);
static_assert(offsetof(SettingsRecord, storedLanguage) == 1470);
static_assert(offsetof(SettingsRecord, languagePresent) == 1472);

static_assert(offsetof(ItemDataHeader, escalationRate) == 4);
static_assert(offsetof(ItemDataHeader, costCentre) == 12);
static_assert(offsetof(ItemDataHeader, allocationKeyNumber) == 20);
static_assert(offsetof(DepreciationParams, start) == 26);
static_assert(offsetof(InvestmentDataImage, entries) == 52);
static_assert(offsetof(InvestmentEntry, residualCurrency) == 32);
static_assert(offsetof(InvestmentEntry, disposalPeriod) == 36);
// Two bytes remain for the form before the entries at 74, so widening it would shift the rest of
// the cost record.
static_assert(offsetof(CostDataImage, form) == 72);
static_assert(offsetof(CostDataImage, entries) == 74);
static_assert(offsetof(CostDataImage, paymentCoverage) == 82);
static_assert(offsetof(SalesDataImage, entries) == 28);
static_assert(offsetof(SalesProgrammeDataImage, value) == 36);
static_assert(offsetof(FinancingDataImage, entries) == 26);
static_assert(offsetof(LoanDataImage, secondKind) == 82);
static_assert(offsetof(LoanDataImage, drawingCount) == 94);
static_assert(offsetof(LoanDataImage, rateChangeCount) == 100);
static_assert(offsetof(LoanDataImage, repaymentType) == 104);
static_assert(offsetof(LoanDataImage, startMonth) == 108);
static_assert(offsetof(LoanDataImage, lengthYears) == 112);
static_assert(offsetof(LoanDataImage, repayStartDate) == 114);
static_assert(offsetof(LoanDataImage, capitaliseUntil) == 126);
static_assert(offsetof(LoanDataImage, agencyPercent) == 130);
static_assert(offsetof(LoanDataImage, feeColumn) == 162);
static_assert(offsetof(TaxDataImage, lines) == 24);
static_assert(offsetof(TaxDataImage, yearValues) == 144);
static_assert(offsetof(TaxDataImage, taxPercent) == 152);
static_assert(offsetof(YearPairDataImage, secondRow) == 26);
static_assert(offsetof(CostCentreDataImage, shareSets) == 40);

// The name has bytes 0 to 30 and the code bytes 31 to 37, which leaves 30 and 6 characters beside
// the terminators. The currency test cuts its long defaults to just these lengths.
static_assert(offsetof(CurrencyRecordImage, code) == 31);
static_assert(offsetof(CurrencyRecordImage, rateA) == 38);
static_assert(offsetof(CurrencyRecordImage, constantInflation) == 54);
static_assert(offsetof(CurrencyRecordImage, useCount) == 60);
static_assert(offsetof(ProductRecordImage, startDate) == 12);
static_assert(offsetof(ProductRecordImage, firstPeriod) == 20);
static_assert(offsetof(ProductRecordImage, coverageDaysA) == 24);
// Four bytes in the image, set to 0 in a new record. The block itself hangs on the parameters
// pointer of ProductRecord.
static_assert(offsetof(ProductRecordImage, parameters) == 32);
static_assert(offsetof(ProductRecordImage, derivationFactor) == 44);
static_assert(offsetof(StbData, salesOpenDaysForeign) == 16);
static_assert(offsetof(StbData, liabilitiesOpenDaysForeign) == 96);
static_assert(offsetof(StbData, partnerValues) == 136);
// The 160 bytes from partnerValues at 136 end here, and the whole block is 298 bytes long.
static_assert(offsetof(StbData, stbFlag) == 296);
static_assert(offsetof(StbEntry, stockQuantity) == 16);
static_assert(offsetof(PartnerRecordImage, reinvestRate) == 14);
static_assert(offsetof(PartnerRecordImage, evaluationYears) == 30);
static_assert(offsetof(PartnerRecordImage, distShares) == 36);
static_assert(offsetof(AllocationKeyImage, nameNumber) == 2);
// The shares and the product flags take four bytes each in the image, which ends at 18. Their
// values are kept in vectors of AllocationKey, outside the image.
static_assert(offsetof(AllocationKeyImage, shares) == 10);
static_assert(offsetof(AllocationKeyImage, productFlags) == 14);
static_assert(offsetof(EconomicSettings, economicRate) == 4);
// Twenty currencies with two doubles each take 20 x 16 = 320 bytes, which leads from 12 to
// employmentCurrency at 332.
static_assert(offsetof(EconomicSettings, currencyFactors) == 12);
static_assert(offsetof(EconomicSettings, employmentCurrency) == 332);
// Ten doubles from 334 end the record at 334 + 80 = 414.
static_assert(offsetof(EconomicSettings, employmentAmounts) == 334);
static_assert(offsetof(EconItemRecord, conversionFactor) == 16);
static_assert(offsetof(EconItemRecord, splitPercent) == 72);
static_assert(offsetof(EconItemRecord, percentage) == 104);
static_assert(offsetof(EconItemRecord, calculatorRows) == 112);
static_assert(offsetof(EconItemRecord, followsFinancial) == 208);
static_assert(offsetof(EconItemRecord, unitCurrency) == 214);
static_assert(offsetof(EconItemRecord, valuationMode) == 216);
static_assert(offsetof(FontRecord, printFonts) == 100);
static_assert(offsetof(PrintFontEntry, size) == 100);

// With the year in the upper 16 bits, then the month, then the day, comparing two values as
// integers compares the dates. In one year 28 February gives 2 x 256 + 28 = 540 and 1 March gives
// 3 x 256 + 1 = 769, so February comes first.
TEST(RecordLayout, PackedDateValueIsYearMonthDay) {
  // hand computation: 2001 x 65536 + 3 x 256 + 1
  EXPECT_EQ(PackedDate::make(1, 3, 2001).value(), 2001 * 65536 + 3 * 256 + 1);
  // The way back must lose nothing, since a date is rebuilt from its value alone.
  EXPECT_EQ(PackedDate::from_value(2001 * 65536 + 3 * 256 + 1), PackedDate::make(1, 3, 2001));
}
