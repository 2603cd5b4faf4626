// Lays a built print form out on the page (page kinds 10 and 11): the title
// above, the labels in one column as wide as the widest, every field to the
// page's right edge, the design rows as print lines, and in a right-to-left
// report the fields from the right with each field's value at the left of
// its label.
#pragma once

struct VgmWidget;

// Measures the form's texts in the print fonts and moves its children on a
// page as wide as the run's; the form's panel becomes as high as what it
// holds. Returns the line unit.
int lay_out_print_form(VgmWidget* page);
