// Listed as not yet converted: its faults are not named.
TEST(Listed, SetsText) { Tkit_EditSetText(field, "1"); }
