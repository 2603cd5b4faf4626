// A file allowed one call for a reason of its own.
TEST(ListColumns, FillColumnTakesTheRoom) { Vgm_MoveWidget(list, 10, 120, 400, 100); }
