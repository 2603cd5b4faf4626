/*
 * Fills currency records with defaults and builds a project's currency table. All 20 records are
 * initialised, but only the first counts as present.
 */
#include "model/records/currency_record.h"

#include "model/data_blocks/item_data.h"
#include "model/project_data.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"

void init_currency_record(CurrencyRecord& record, int defaultFlag) {
  auto& r = record.image;
  // Goes first, since it overwrites the whole image, texts included.
  fill_image_with_ones(r);
  if (defaultFlag == 1) {
    // The settings texts may be wider than a currency's fields: cut them.
    const std::string name = field_text(settings.defaultCurrencyName, sizeof settings.defaultCurrencyName);
    const std::string code = field_text(settings.defaultCurrencyCode, sizeof settings.defaultCurrencyCode);
    set_field_text(r.name, 30, name.c_str());
    set_field_text(r.code, 6, code.c_str());
  } else {
    set_field_text(r.name, 30, "");
    set_field_text(r.code, 6, "");
  }
  // Equal rates make the factor rateB / rateA 1.0.
  r.rateA = 1.0;
  r.rateB = 1.0;
  r.constantInflation = 1;
  r.inflationRates = 0;
  r.useCount = 0;
  // One rate, as constantInflation 1 requires; clearing that flag calls for one rate per
  // accounting year.
  record.inflationRates.assign(1, 0.0);
}

void make_currency_table(ProjectData& data) {
  data.currencies.assign(maxCurrencies, CurrencyRecord{});
  for (int i = 0; i < maxCurrencies; ++i)
    init_currency_record(data.currencies[static_cast<std::size_t>(i)], i == 0 ? 1 : 0);
  data.image.currencyCount = 1;
}
