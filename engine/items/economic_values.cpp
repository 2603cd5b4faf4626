/*
 * Derives an item's economic parameters, turns them into a premium on its financial value, and
 * posts yearly amounts to the run's economic arrays. The investment code takes the parameters once
 * per item and then applies the premium and postings entry by entry.
 */
#include "engine/items/economic_values.h"

#include <vector>

#include "model/project_data.h"
#include "model/records/econ_item_record.h"
#include "model/store/currency_factors.h"
#include "model/tree/input_item.h"

EconomicParams economic_params(const InputItem& item, const ProjectData& data) {
  EconomicParams ep;
  // The defaults F = 1 and s = 0 returned here make conversion_premium 0 in either of its
  // branches.
  if (data.image.economicEnabled == 0 || !item.data || !data.economicSettings) return ep;
  ep.factor = data.economicSettings->currencyFactors[0].factor;
  if (item.economicData) {
    ep.foreignShare = item.economicData->foreignShare / 100.0;
  } else {
    const ItemDataHeader* header = item.data->header();
    ep.foreignShare = header != nullptr && header->currencyColumn != 0 ? 1.0 : 0.0;
  }
  return ep;
}

double conversion_premium(double value, const EconomicParams& ep, const ProjectData& data) {
  const int mode = data.economicSettings ? data.economicSettings->valuationMode : 0;
  // With F = 0.8, s = 0.5 and value 100, mode 0 gives (1.25 - 1) x 100 x 0.5 = 12.5 on the foreign
  // share. The other modes weight the domestic share instead: -0.2 x 0.5 x 100 = -10. The zero
  // test guards the division.
  if (mode == 0) return ep.factor != 0.0 ? (1.0 / ep.factor - 1.0) * value * ep.foreignShare : 0.0;
  return (ep.factor - 1.0) * (1.0 - ep.foreignShare) * value;
}

void add_economic(ProjectData& data, int array, int year, double amount) {
  if (array >= static_cast<int>(data.economicArrays.size())) return;
  std::vector<double>& values = data.economicArrays[static_cast<std::size_t>(array)];
  if (year >= 0 && year < static_cast<int>(values.size())) values[static_cast<std::size_t>(year)] += amount;
}

double unit_valuation(const EconItemRecord& rec, double quantity, double escalation, std::int16_t y, int slot) {
  if (rec.valuationMode == 1) {
    return escalated_currency_factor(rec.unitCurrency, escalation, y, slot) *
           (rec.unitValueModes01 * rec.unitValueMode3B / 100.0 * quantity);
  }
  if (rec.valuationMode == 3) {
    return escalated_currency_factor(rec.unitCurrency, escalation, y, slot) *
           (rec.unitValueModes23 * rec.unitValueMode3A / 100.0 * quantity);
  }
  return 0.0;
}
