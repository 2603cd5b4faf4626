// Listed as not yet converted, but it acts as a user.
TEST(Converted, Types) { user::enter(field, "1"); }
