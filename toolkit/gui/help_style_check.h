// What a style sheet or a style attribute of the help file asks of Qt's
// layout, as the page check counts it (the bounds and why:
// help_file_check.h). Only Qt's core: the fuzz target builds it alone.
#pragma once

#include <QString>

struct HelpStyle {
  // The lengths the declarations give (margins, paddings, borders,
  // indents), added up in pixels: what one element they all fall on can
  // grow by on each side.
  double lengths = 0;
  // The largest font the declarations give, in pixels (0: none).
  double largestFont = 0;
  // Selectors and declarations: Qt matches each against every element
  // and every element around it.
  double rules = 0;
};

// Adds what the style sheet asks to the style; false when it holds
// anything the check does not read for certain (at-rules, escapes,
// functions, properties other than the few the help uses) or passes a
// bound.
bool read_help_style(const QString& sheet, HelpStyle& style);
// The same for a style attribute's declarations.
bool read_help_declarations(const QString& declarations, HelpStyle& style);
