// Listed as not yet migrated, but nothing here leaves the pattern.
void nothing() {}
