/*
 * Supplies the texts, series styles and table numbers that filling a result chart needs. The two
 * fill functions resolve each row's source table here first, build the title and one label per
 * category, and hand the legends and styles to the chart widget; the read-out asks for category
 * labels through the same function with its pointer state. Project data comes from the slot given,
 * while the output flag picks the printing language and its reading direction over those of the
 * interface. Legend changes for curves without a rate or for a change set act on labels and series
 * numbers already laid out by the filling.
 */
#include "results/chart_fill.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "model/comparison_matrix.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "results/chart_series.h"
#include "results/result_table.h"

namespace {

const char* text(int n, int output) { return text_by_number(n, output); }
const char* item(int n, int output, int slot) { return item_name(n, 3, output, slot); }
bool rtl(int output) { return (output ? outputRtl : interfaceRtl) != 0; }

// What a curve of rates against a change without any rate of return adds to
// its label.
constexpr int textCurveWithoutRate = 1763;

std::string product_name(int p, int output, int slot) {
  const ProjectData& d = slots[slot].data;
  // Callers pass key bytes less an offset, so a missing key gives a negative index here; it yields
  // an empty name instead of reading outside the list.
  if (p < 0 || p >= static_cast<int>(d.products.size())) return std::string();
  return item_name(d.products[static_cast<std::size_t>(p)].image.nameNumber, 1, output, slot);
}

std::string partner_name(int p, int output, int slot) {
  const ProjectData& d = slots[slot].data;
  if (p < 0 || p >= static_cast<int>(d.partners.size())) return std::string();
  return item_name(d.partners[static_cast<std::size_t>(p)].image.nameNumber, 2, output, slot);
}

std::string month_year(PackedDate date) {
  std::string s;
  format_month_year(date, s);
  return s;
}

// "2005" for a calendar year, else " from\n-to".
std::string span_label(PackedDate from, PackedDate to, int lineBreak, const std::string& prefix) {
  // Only January to December of one and the same year shortens to the year, and only this form
  // carries the prefix. April 2005 to March 2006 gets both month texts, split before the dash when
  // lineBreak is set.
  if (from.month == 1 && to.month == 12 && from.year == to.year) return prefix + std::to_string(from.year);
  return " " + month_year(from) + (lineBreak ? "\n" : "") + "-" + month_year(to);
}

// The source node of an entry: its key bytes, a 0 taking the chart node's.
ResultNode* source_node(const ResultNode* chartNode, int group, const std::uint8_t sourceKey[4], int slot) {
  ResultKey key;
  // Bytes are merged one by one: source {0,3,0,0} with chart key {2,5,0,0} looks up {2,3,0,0}.
  for (int i = 0; i < 4; ++i) key.bytes[i] = sourceKey[i] != 0 ? sourceKey[i] : chartNode->key[i];
  // The key ends at the first byte neither gives.
  return find_result_node(resultTreeResults, group, key, slot);
}

}  // namespace

void accounting_year_dates(PackedDate start, int j, int slot, PackedDate* from, PackedDate* to) {
  *from = start;
  *to = add_months_to_date(start, 1, 0, 1, 1, slot);
  // Each year depends on the end of the one before, so the dates are stepped forward j - 1 times.
  // A j of 1 or less leaves the first year, and the bound of 200 stops at the 200th year for
  // larger j.
  for (int k = 1; k < j && k < 200; ++k) {
    *from = add_months_to_date(*to, 0, 1, 0, 0, slot);
    *to = add_months_to_date(*from, 1, 0, 1, 1, slot);
  }
}

int resolve_entry_table(const ResultNode* chartNode, int sourceGroup, const std::uint8_t sourceKey[4], int variant,
                        int slot) {
  const ResultNode* n = source_node(chartNode, sourceGroup, sourceKey, slot);
  if (!n) return 0;
  // A project without yearly tables falls back to the period table even for variant 2.
  const int number = variant == 1 || !slots[slot].data.horizon().yearlyTables ? n->periodTable : n->yearTable;
  // The base is added only to a real number, so 0 keeps meaning "no table"; the filling then takes
  // the row as empty, which becomes zeros.
  return number != 0 ? table_number_base(n, slot) + number : 0;
}

std::string chart_title(const ResultNode* node, int variant, const GraphDefinition& g, int multi, int output,
                        int slot) {
  std::string t = item(g.chartTitle, output, slot);
  const int code = g.graphCode;
  // A null node counts as key bytes of 0, which the name lookups below turn into empty names.
  const int k0 = node ? node->key[0] : 0, k1 = node ? node->key[1] : 0;
  const bool backwards = rtl(output);
  // " - " and an item after the title, or before it in right-to-left.
  auto with_item = [&](int number) {
    const std::string name = item(number, output, slot);
    t = backwards ? name + " - " + t : t + " - " + name;
  };
  switch (g.titleQualifier) {
    case 1:
      if (code >= 13 && code <= 16) {
        t += "\n" + product_name(k1 - 1, output, slot);
      } else if (code == 25 || code == 26) {
        // With several products the first key byte counts them from 2, with a single one from 1,
        // matching the keys written when a definition is expanded per product. In a project of
        // three, byte 3 is index 1, and byte 1 gives -1 and adds no line.
        const int p = slots[slot].data.productCount() > 1 ? k0 - 2 : k0 - 1;
        if (p >= 0) t += "\n" + product_name(p, output, slot);
      } else if (code == 68 || code == 69) {
        // Without a read-out state the label of category 1 is plain text for the variant, so it
        // can serve as part of the title.
        const std::string first = chart_category_label(nullptr, variant, g, 1, 0, output, slot);
        const std::string name = product_name(k1 - 2, output, slot);
        t += "\n" + (backwards ? name + " - " + first : first + " - " + name);
      } else if (code >= 70 && code <= 77 && !multi) {
        with_item(643);
        t += "\n" + product_name(k1 - 2, output, slot);
      }
      break;
    case 2:
      if (code == 49 || code == 50) t += "\n" + partner_name(k1 - 8, output, slot);
      break;
    case 3:
      if (code == 19 || code == 20) t += std::string("\n") + item(k1 + 158, output, slot);
      break;
    case 4:
    case 5:
      with_item(g.titleQualifier == 4 ? 643 : 644);
      if (g.valueColumnKind == 9) t += "\n" + chart_category_label(nullptr, variant, g, 1, 0, output, slot);
      break;
    case 6:
      // The table variant is named only in print, and only where yearly tables exist to tell it
      // apart from.
      if (output && slots[slot].data.horizon().yearlyTables) {
        t += std::string(" (") + text(variant == 2 ? 941 : 942, output) + ")";
      }
      break;
    default: break;
  }
  // The chosen set counts from 1, with 0 for none. Its variant 1 to 8 selects items 670 to 677.
  if (g.extraSeriesChosen >= 1 && g.extraSeriesChosen <= 5) {
    const int kind = g.extraSeriesSets[g.extraSeriesChosen - 1].seriesVariant;
    if (kind >= 1 && kind <= 8) t += std::string("\n") + item(669 + kind, output, slot);
  }
  if (g.unitLine == 11) {
    const ProjectData& d = slots[slot].data;
    int currency = d.image.accountingCurrency, exponent = d.image.unitExponent;
    std::string name;
    // These graph codes are stated in the report currency and unit when the project has economic
    // settings; otherwise the accounting ones stay.
    if ((code >= 91 && code <= 94) && d.economicSettings) {
      currency = d.economicSettings->reportCurrency;
      exponent = d.economicSettings->reportUnit;
    }
    if (currency >= 0 && currency < static_cast<int>(d.currencies.size())) {
      name = d.currencies[static_cast<std::size_t>(currency)].image.name;
    }
    t += "\n(";
    // Exponents 1 to 9 select texts 507 to 515; with any other value the brackets hold the
    // currency name alone.
    if (exponent >= 1 && exponent <= 9) t += std::string(text(506 + exponent, output)) + " ";
    t += name + ")";
  }
  return t;
}

std::string chart_category_label(const ChartReadoutState* readout, int variant, const GraphDefinition& g, int category,
                                 int lineBreak, int output, int slot) {
  const ProjectData& d = slots[slot].data;
  int kind = g.rangeColumnKind;
  // Kind 9 is a continuous scale only for the read-out. For a plain label it becomes production
  // periods (5) for variant 1 or production years (4) otherwise.
  if (kind == 9 && !readout) kind = variant == 1 ? 5 : 4;
  if (kind == 8 || kind == 9) {
    // A continuous scale has no fixed categories, so there is no label without a pointer; the
    // width test also keeps the division below from a zero divisor.
    if (!readout || readout->plotWidth <= 1) return std::string();
    const double share = (readout->pointerX - readout->plotX) / static_cast<double>(readout->plotWidth - 1);
    // The range is held in tens of percent. With plotX 100, plotWidth 201, a range of 0 to 5 and
    // the pointer at 150, the share is 50/200 = 0.25 and the text "12.5 %". Positions outside the
    // plot are clamped to its ends.
    const double percent = std::clamp(share, 0.0, 1.0) * (g.rangeTo - g.rangeFrom) * 10.0 + g.rangeFrom * 10.0;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.1f %%", percent);
    return buffer;
  }
  const int lead = chart_lead_column(g, slot);
  const int count = chart_column_count(kind, g, slot);
  if (kind <= 3) {
    if (lead && category == 1) return text(lineBreak ? 946 : 945, output);
    // The lead column occupies category 1, so later categories move down by one before they count
    // as years or periods.
    const int j = category - lead;
    // For kinds 2 and 3 the last counted column takes text 948: with lead 1 and count 6, category
    // 6 gives j = 5 = 6 - 1. For kinds 0 and 1 it is the category after the count.
    if (category == count + 1 || (kind >= 2 && j == count - lead)) return text(948, output);
    if (kind == 0 || kind == 2) {
      PackedDate from, to;
      accounting_year_dates(d.horizon().constructionStart, j, slot, &from, &to);
      return span_label(from, to, lineBreak, "");
    }
    // Entry 0 of the periods is never labelled here; numbering starts at 1.
    if (j < 1 || j >= static_cast<int>(d.periods.size())) return std::string();
    const PeriodEntry& p = d.periods[static_cast<std::size_t>(j)];
    return span_label(p.start, p.end, lineBreak, "");
  }
  // Production years and periods; bar triples label the middle of each.
  int j = category;
  std::string prefix;
  if (g.chartKind == 1) {
    // Each year or period spans three categories and only the middle one has a label: category 2
    // gives j = 1, category 5 gives j = 2, and the neighbours stay empty.
    if (category % 3 != 2) return std::string();
    j = (category + 1) / 3;
    prefix = "   ";
  }
  if (kind == 4 || kind == 6) {
    if (j > d.productionYears()) return text(948, output);
    PackedDate from, to;
    accounting_year_dates(d.horizon().productionStart, j, slot, &from, &to);
    return span_label(from, to, lineBreak, prefix);
  }
  // Production periods follow the construction periods in the same list, so their count is the
  // offset.
  const int period = j + d.constructionPeriods();
  if (j > d.productionPeriods() || period >= static_cast<int>(d.periods.size())) return text(948, output);
  const PeriodEntry& p = d.periods[static_cast<std::size_t>(period)];
  return span_label(p.start, p.end, lineBreak, prefix);
}

std::string numbered_text(int n, int number) {
  std::string s = text(n, 0);
  // The text is searched, not used as a format string, so a translation lacking "%d" still shows
  // its number.
  const std::size_t at = s.find("%d");
  if (at != std::string::npos)
    s.replace(at, 2, std::to_string(number));
  else
    s += " " + std::to_string(number);
  return s;
}

std::string multi_category_label(int matrixEntry, int firstYear, int lead, int rangeColumnKind, int category,
                                 int lineBreak, int readout, int slot) {
  (void)slot;
  const bool common = compareMatrix && matrixEntry >= 0 && matrixEntry < comparisonTableCount &&
                      (*compareMatrix)[static_cast<std::size_t>(matrixEntry)].calendarAligned;
  // Calendar years count from the earliest project's first year: with firstYear 2005, category 1
  // is 2005 and category 3 is 2007. Otherwise the labels are relative years.
  if (common && firstYear > 0) return std::to_string(firstYear - 1 + category);
  std::string t;
  if (rangeColumnKind == 0) {
    if (lead && category == 1) return text(readout ? 945 : 946, 0);
    t = numbered_text(readout ? 449 : 446, category - (lead ? 1 : 0));
  } else if (rangeColumnKind == 4 || rangeColumnKind == 5) {
    t = numbered_text(readout ? 448 : 444, category);
  }
  (void)lineBreak;
  return t;
}

void set_chart_series_styles(int output, VgmWidget* chart, const VgmSeriesStyle* styles, const GraphDefinition& g,
                             int added) {
  if (!chart || !styles) return;
  // In format 5 series 1 holds the values of the horizontal axis, so styling starts with the first
  // real curve.
  const int first = g.chartFormat == 5 ? 2 : 1;
  const int last = chart_series_count(g) + added;
  for (int s = first; s <= last; ++s) {
    int t = (s - first) % 8;
    if (g.chartFormat == 4 || g.chartFormat == 5) {
      // Line formats pass over style 3: positions 3 to 6 take styles 4 to 7, and position 7
      // returns to style 0.
      if (t > 2) t = t + 1 == 8 ? 0 : t + 1;
    }
    // A copy is changed, so the print settings leave the caller's styles as they were.
    VgmSeriesStyle style = styles[t];
    if (output && settings.chartPrintColours == 0) {
      // Black and white: line charts and overlay lines tell their series
      // apart by line style, the others by fill pattern; the first line
      // series swaps its colours.
      style.color = 0x000000;
      style.altColor = chartPrintAltFill;
      const bool line = g.chartFormat == 4 || g.chartFormat == 5 || (g.seriesCountAlt != 0 && s >= g.seriesCountAlt);
      if (line && t == 0) {
        std::swap(style.color, style.altColor);
        style.pen = 0;
        style.pattern = 0;
      } else if (line) {
        style.pen = settings.seriesPrintLine[t];
        style.pattern = 0;
      } else {
        style.pen = 0;
        style.pattern = settings.seriesPrintPattern[t];
      }
    }
    Tkit_ChartSetSeriesStyle(chart, s, style);
  }
}

void label_curves_without_rate(VgmWidget* chart, const double* values, int points, int series, int output) {
  if (!chart || !values || points <= 0) return;
  for (int s = 2; s <= series; ++s) {
    // The values must still lie series by series, before they are transposed for drawing; series s
    // then starts at (s - 1) * points. Series 1 holds the changes and is not tested.
    if (curve_has_rate(values + static_cast<std::ptrdiff_t>(s - 1) * points, points)) continue;
    // The note is joined to the label the chart has now, so the row legends have to be set first.
    const std::string label = Tkit_ChartSeriesLabel(chart, s);
    const std::string none = text(textCurveWithoutRate, output);
    const std::string named = rtl(output) ? none + " - " + label : label + " - " + none;
    Tkit_ChartSetSeriesLabel(chart, s, named.c_str());
  }
}

void sensitivity_legends(VgmWidget* chart, const GraphDefinition& g, int set, int percent, int first, int output,
                         int slot) {
  if (!chart || set < 1 || set > 5) return;
  const std::string label = item(g.extraSeriesSets[set - 1].labelNumber, output, slot);
  std::string plus = label, minus = label;
  // A percentage of 0 leaves both legends as the bare label. With 10, a label "Sales" becomes
  // "Sales + 10%" and "Sales - 10%", or "% 10 + Sales" right-to-left.
  if (percent != 0) {
    char p[32], m[32];
    if (rtl(output)) {
      std::snprintf(p, sizeof p, "%% %d + ", percent);
      std::snprintf(m, sizeof m, "%% %d - ", percent);
      plus = p + label;
      minus = m + label;
    } else {
      std::snprintf(p, sizeof p, " + %d%%", percent);
      std::snprintf(m, sizeof m, " - %d%%", percent);
      plus = label + p;
      minus = label + m;
    }
  }
  // This graph takes four series from first on, an "=" ahead of each changed one; the others take
  // two, the increase before the decrease.
  if (g.graphCode == 52) {
    Tkit_ChartSetSeriesLabel(chart, first, "=");
    Tkit_ChartSetSeriesLabel(chart, first + 1, plus.c_str());
    Tkit_ChartSetSeriesLabel(chart, first + 2, "=");
    Tkit_ChartSetSeriesLabel(chart, first + 3, minus.c_str());
  } else {
    Tkit_ChartSetSeriesLabel(chart, first, plus.c_str());
    Tkit_ChartSetSeriesLabel(chart, first + 1, minus.c_str());
  }
}
