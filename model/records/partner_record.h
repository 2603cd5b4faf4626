// A joint-venture partner of a project.
#pragma once

#include <cstdint>
#include <vector>

struct InputItem;

#pragma pack(push, 2)

struct PartnerRecordImage {
  std::int32_t nameNumber;
  std::int16_t defaultColumn;
  double discountRate;           // %
  double reinvestRate;           // -1.0 = not set
  double financeRate;            // -1.0 = not set
  std::uint8_t evaluationYears;  // yearCount when made
  std::uint8_t partnerNumber;
  std::uint32_t financingItem;  // runtime; 0 in a file
  std::uint32_t distShares;     // file offset of the shares
  float columnOnePercent;       // % of the share part booked in the foreign column
};
static_assert(sizeof(PartnerRecordImage) == 44);

#pragma pack(pop)

inline constexpr int maxPartners = 20;

struct PartnerRecord {
  PartnerRecordImage image;
  InputItem* financingItem = nullptr;  // item kind 13, key 1, n
  std::vector<float> distShares;       // per production year; empty = none
};

// newName: non-zero makes a new user name from template text 13 (else name 13).
void init_partner_record(PartnerRecord& record, int number, int newName, int slot);
