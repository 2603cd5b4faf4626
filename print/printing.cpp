/*
 * Runs the registrations that printing depends on, so it has to be called before the first print
 * run.
 */
#include "print/printing.h"

#include "print/print_fonts.h"
#include "print/print_forms.h"
#include "print/input_listing.h"
#include "print/print_list.h"
#include "print/remark_page.h"

void install_printing() {
  install_paper_table();
  install_print_list_hooks();
  register_remark_page();
  set_print_page_builder(pageForm, build_input_form);
  register_listing_page();
}
