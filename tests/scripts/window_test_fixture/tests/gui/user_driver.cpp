// The driver may set what it must.
void fill(VgmWidget* field) { Tkit_EditSetText(field, "1"); }
