// A pair cut at every length: each cut is refused with a result code, and
// the slot keeps the project it held.
#include <unistd.h>

#include <fstream>

#include "predecessor_fixture.h"

namespace {

using CutPairTest = PredecessorTest;

TEST_F(CutPairTest, EveryCutOfEitherFileIsRefused) {
  const PredecessorPairImage demo = demo_predecessor_pair();
  const std::string head = demo.head;
  const std::string values = demo.value_bytes();
  ASSERT_EQ(import(demo, "DEMO"), 0);
  const std::string title = data().image.title;
  const std::string headPath = path("CUT");
  const std::string valuePath = predecessor_value_path(headPath);

  // Each file is cut from its end, one byte at a time.
  write_bytes(valuePath, values);
  write_bytes(headPath, head);
  for (std::size_t n = head.size(); n-- > 0;) {
    ASSERT_EQ(::truncate(headPath.c_str(), static_cast<off_t>(n)), 0);
    ASSERT_EQ(import_predecessor_project(headPath.c_str(), slot), 5) << "head cut at " << n;
  }
  write_bytes(headPath, head);
  for (std::size_t n = values.size(); n-- > 0;) {
    ASSERT_EQ(::truncate(valuePath.c_str(), static_cast<off_t>(n)), 0);
    ASSERT_EQ(import_predecessor_project(headPath.c_str(), slot), 5) << "value file cut at " << n;
  }
  EXPECT_EQ(std::string(data().image.title), title);
  write_bytes(valuePath, values);
  EXPECT_EQ(import_predecessor_project(headPath.c_str(), slot), 0);
}

}  // namespace
