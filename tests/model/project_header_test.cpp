/*
 * Checks how a new project record and its discount block are filled in, byte by byte and field by
 * field. The expected record is built by hand as a byte image in which each covered byte is
 * written at its file offset and the rest keep the fill value 1. That exposes a write to a
 * reserved byte as well as a wrong default. Further tests dirty a slot's record and initialise it
 * again, and run the discount defaults through the date rule.
 */
#include <gtest/gtest.h>

#include "model/project_data.h"
#include "support/byte_image.h"
#include "support/slot_fixture.h"

namespace {

class ProjectHeaderTest : public SlotFixture {};

// The defaults of a new project record at their file offsets; every byte
// that no field covers (reserved bytes and the tails of the texts) is 1.
ByteImage new_project_image(float coverage) {
  ByteImage x(748);
  x.u8(0, 0).i32(52, 0).u8(56, 0).u8(107, 0);
  for (int off = 108; off <= 124; off += 2) x.i16(off, 0);  // template kind and the eight options
  // The one byte at 126 is the product count. The fill of 20 bytes from 138 runs up to the horizon
  // header at 158.
  x.u8(126, 0).i32(128, 0).u8(132, 0).i32(134, 0).fill(138, 20, 0);
  x.date(158, 31, 12, 0).fill(162, 16, 0).i16(178, 0).u8(180, 1).u8(181, 0).i16(182, 10);
  // Five bytes from 184 end at 188, so byte 189 is uncovered and must still read 1.
  x.fill(184, 5, 0).i16(190, 0).i16(192, 0).i32(194, 0);
  // Discounting: stbEnabled 0 takes the horizon start, moved into the year
  // of the construction start (0).
  x.f64(198, 0.0).f64(206, 0.0).f64(214, -1.0).f64(222, -1.0).f64(230, -1.0).f64(238, -1.0);
  x.i16(246, 1).date(248, 31, 12, 0).u8(252, 0);
  // Only the first byte of the texts at 276 and 307 is 0, because an empty text writes its
  // terminator and leaves its tail at 1.
  x.i16(254, 0).u8(269, 0).i32(270, 0).u8(274, 0).u8(275, 0).u8(276, 0).u8(307, 0);
  x.f32(338, coverage).f32(342, coverage).i32(346, 0).f32(350, 0).f32(354, 0);
  x.i32(358, 0).i32(362, 0).f32(366, 0).fill(370, 48, 0).i32(418, 0).i32(422, 0);
  x.fill(426, 44, 0).fill(470, 112, 0).i16(582, 0).fill(584, 96, 0).i32(680, 0).i16(684, 0);
  for (int i = 0; i < 6; ++i) x.i16(686 + 2 * i, -1);
  x.i32(698, 0).u8(702, 0).i32(704, 0).i32(708, 0).i16(712, 0).i16(714, 2);
  x.i32(716, 0).i32(720, 0).f64(724, 0.0).f64(732, 0.0).i32(740, 0).i32(744, 0);
  return x;
}

TEST_F(ProjectHeaderTest, NewRecordMatchesItsGoldenImage) {
  ProjectData data;
  settings.slotCurrency[2] = 7;
  // The setting 2.5 has an exact float value, so the comparison with 2.5f cannot fail through
  // rounding.
  settings.defaultCoverage = 2.5;
  init_project_header(data, 2);
  EXPECT_EQ(new_project_image(2.5f).differences(&data.image, sizeof data.image), "");
  EXPECT_EQ(settings.slotCurrency[2], 0) << "new item data of the slot take currency 0";
}

TEST_F(ProjectHeaderTest, ResetDropsEveryBlockAndRuntimePointer) {
  ProjectData& data = slots[1].data;
  data.description = "text";
  data.periods.resize(4);
  data.remarks[3] = "remark";
  data.economicSettings = std::make_unique<EconomicSettings>();
  data.groupWindow[2] = std::make_unique<GroupWindowRecord>();
  InputItem* marker = reinterpret_cast<InputItem*>(&data);
  data.itemRoots[22] = marker;
  init_project_header(data, 1);
  EXPECT_FALSE(data.description.has_value());
  EXPECT_TRUE(data.periods.empty());
  EXPECT_FALSE(data.remarks[3].has_value());
  EXPECT_EQ(data.economicSettings, nullptr);
  EXPECT_EQ(data.groupWindow[2], nullptr);
  EXPECT_EQ(data.itemRoot(22), nullptr);
  EXPECT_FALSE(slots[1].inUse());
}

TEST_F(ProjectHeaderTest, DiscountDateFollowsTheOptionAndTheConstructionYear) {
  struct Case {
    int stb;
    PackedDate horizonStart;
    PackedDate constructionStart;
    int base;
    PackedDate expected;
    const char* why;
  };
  const Case cases[] = {
      {1, PackedDate::make(31, 12, 2000), PackedDate::make(1, 3, 2001), 0, PackedDate::make(1, 3, 2001),
       "per-product group on: the construction start itself"},
      {0, PackedDate::make(31, 12, 2000), PackedDate::make(1, 3, 2001), 1, PackedDate::make(31, 12, 2001),
       "horizon start's day and month in the construction year (December is not before March)"},
      {0, PackedDate::make(28, 2, 2000), PackedDate::make(1, 3, 2001), 1, PackedDate::make(28, 2, 2002),
       "February comes before March: the year after the construction start"},
  };
  for (const Case& c : cases) {
    ProjectData data;
    data.image.stbEnabled = static_cast<std::int16_t>(c.stb);
    data.horizon().horizonStart = c.horizonStart;
    data.horizon().constructionStart = c.constructionStart;
    data.horizon().yearCount = 9;
    DiscountBlock block;
    init_discount_data(block, data);
    EXPECT_EQ(block.discountDateBase, c.base) << c.why;
    EXPECT_EQ(block.discountDate, c.expected) << c.why;
    EXPECT_EQ(block.discountYears, 9) << c.why;
    EXPECT_EQ(double(block.discountRate3), -1.0) << c.why;
    // Byte 55 of the block is byte 198 + 55 = 253 of the project record, which the golden image
    // also leaves at 1.
    EXPECT_EQ(block.reserved55, 1) << c.why;
  }
}

}  // namespace
