// A project slot with the standard template "Q3_IND" of the built server
// folder loaded, for tests of the trees and of everything built on them.
// Header-only: it calls the model, which the support library does not link.
// The constructor points the program's server folder at the built one,
// chooses language 1, resets the slot and loads the template's definitions
// and result definitions; the destructor frees the slot again.
#pragma once

#include <string>

#include <cstring>

#include "model/folders.h"
#include "model/project_slot.h"
#include "model/records/partner_record.h"
#include "model/records/product_record.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"

class TemplateSlot {
 public:
  explicit TemplateSlot(int slot = 0, const char* templateName = "Q3_IND");
  ~TemplateSlot();
  TemplateSlot(const TemplateSlot&) = delete;
  TemplateSlot& operator=(const TemplateSlot&) = delete;

  int slot() const { return slot_; }
  bool loaded() const { return loaded_; }
  // Makes count products (named "Product n") and sets productCount; with
  // derived the last one is the derived last product.
  void setProducts(int count, bool derived = false);
  // Switches joint venture on with count partners (named "Partner n").
  void setPartners(int count);
  // A planning horizon of the given periods (12 months each, accounting
  // years from January), so that blocks get their arrays.
  void setHorizon(int constructionPeriods, int productionPeriods);
  // The built server folder, ending with '/'.
  static std::string serverFolder();

 private:
  int slot_;
  bool loaded_ = false;
};

inline std::string TemplateSlot::serverFolder() {
  std::string folder = VARNOK_TEST_SERVER_DIR;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

inline TemplateSlot::TemplateSlot(int slot, const char* templateName) : slot_(slot) {
  const std::string folder = serverFolder();
  std::strncpy(paths.serverFolder, folder.c_str(), sizeof paths.serverFolder - 1);
  interfaceLanguage = 1;
  install_tree_free_hooks();
  free_slot_data(0, slot_);
  reset_slot(slot_);
  loaded_ = load_item_definitions(templateName, slot_) == 1 && load_result_definitions(templateName, slot_) == 1;
}

inline TemplateSlot::~TemplateSlot() {
  free_slot_data(0, slot_);
  reset_slot(slot_);
}

inline void TemplateSlot::setHorizon(int constructionPeriods, int productionPeriods) {
  ProjectData& data = slots[slot_].data;
  HorizonHeader& h = data.horizon();
  const int count = constructionPeriods + productionPeriods;
  h.horizonStart = PackedDate::make(31, 12, 2019);
  h.constructionStart = PackedDate::make(1, 1, 2020);
  h.constructionEnd = PackedDate::make(31, 12, 2019 + constructionPeriods);
  h.productionStart = PackedDate::make(1, 1, 2020 + constructionPeriods);
  h.horizonEnd = PackedDate::make(31, 12, 2019 + count);
  h.constructionYears = static_cast<std::uint8_t>(constructionPeriods);
  h.constructionMonths = 0;
  h.productionYears = static_cast<std::int16_t>(productionPeriods);
  h.constructionPeriods = static_cast<std::uint8_t>(constructionPeriods);
  h.productionPeriods = static_cast<std::uint8_t>(productionPeriods);
  h.periodCount = static_cast<std::uint8_t>(count);
  h.yearCount = static_cast<std::uint8_t>(count);
  data.periods.assign(static_cast<std::size_t>(count + 2), PeriodEntry{});
  for (int p = 0; p <= count + 1; ++p) {
    PeriodEntry& e = data.periods[static_cast<std::size_t>(p)];
    const int year = 2019 + p;
    e.start = PackedDate::make(1, 1, year);
    e.end = PackedDate::make(31, 12, year);
    e.months = p == 0 ? 0 : 12;
  }
}

inline void TemplateSlot::setProducts(int count, bool derived) {
  ProjectData& data = slots[slot_].data;
  data.products.clear();
  data.products.resize(maxProducts);
  for (int i = 0; i < count; ++i) {
    ProductRecord& record = data.products[static_cast<std::size_t>(i)];
    init_product_record(record, 0, 0, 0, slot_);
    const std::string name = "Product " + std::to_string(i + 1);
    record.image.nameNumber = store_item_name(0, name.c_str(), slot_);
  }
  data.image.productCount = static_cast<std::uint8_t>(count);
  data.image.lastProductDerived = derived ? 1 : 0;
}

inline void TemplateSlot::setPartners(int count) {
  ProjectData& data = slots[slot_].data;
  data.partners.clear();
  data.partners.resize(maxPartners);
  for (int i = 0; i < count; ++i) {
    PartnerRecord& record = data.partners[static_cast<std::size_t>(i)];
    init_partner_record(record, i + 1, 0, slot_);
    const std::string name = "Partner " + std::to_string(i + 1);
    record.image.nameNumber = store_item_name(0, name.c_str(), slot_);
  }
  data.image.partnerCount = static_cast<std::uint8_t>(count);
  data.image.jvEnabled = count > 0 ? 1 : 0;
}
