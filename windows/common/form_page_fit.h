// A printed form's page as large as what it shows: the layout leaves room
// for the longest contents, and a page of that size would print blank
// sheets after a short form.
#pragma once

struct VgmWidget;

// Sizes the page panel to the right and bottom edges of its children, with
// a margin.
void fit_form_page_to_content(VgmWidget* panel);
