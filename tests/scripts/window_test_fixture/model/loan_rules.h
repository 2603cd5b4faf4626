// The program's calls a test may hand a state block: those that take it by
// a reference or pointer not const change it.
void make_loan_table_copy(LoanData& copy, const LoanData* committed, int secondRoot, int slot);
void init_loan_data(LoanData& block, int secondRoot, int slot);
std::vector<PackedDate> capitalisation_candidates(const LoanData& copy, int slot);
VgmWidget* editor_value_grid(const TableEditorState& s, int page);
int Vgm_CloseWindow(VgmWidget* window);
struct TableEditorModule {
  void (*apply)(TableEditorState& s, const ApplyBlock& block, double value, int choice);
};
