// Tab through the loan window in the order a user reads it: the left
// column from the name down through the notebook's page, then the right
// column from the list of the periods down to its button, then OK and
// Cancel. The layout's order of children, which Tab follows by default,
// put the right column before the notebook, its button before the total
// above it, and on the interest page the capitalisation below before the
// depreciation button beside the share.
#include "layouts/win_loan.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/finance/win_loan.h"

namespace {

using namespace layout::win_loan::Win1;
using Source = SourcePanelChildren;
using Pages = NBookChildren;
using Int = NBookChildren::IntTemplateChildren;

}  // namespace

void set_loan_tab_order(VgmWidget* window) {
  VgmWidget* sourcePanel = Vgm_Child(window, SourcePanel);
  Vgm_SetTabOrder(Vgm_Child(sourcePanel, Source::ForeignRBut), Vgm_Child(window, NBook));
  Vgm_SetTabOrder(Vgm_Child(window, Total), Vgm_Child(window, CostBut));
  Vgm_SetTabOrder(loan_page_child(window, Pages::IntTemplate, Int::CapIntTEd),
                  loan_page_child(window, Pages::IntTemplate, Int::InterestDeprBut));
  // The lists are read, never typed into (the dated ones take their
  // entries through the panel above them): Tab goes on past them.
  Tkit_ListSetTabLeaves(Vgm_Child(window, LoanLBox), 1);
  for (DatedList list : {DatedList::drawings, DatedList::rates}) Tkit_ListSetTabLeaves(dated_list_box(window, list), 1);
}
