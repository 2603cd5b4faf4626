// The graph definitions "q3_graph.dat" from resources/graphs/q3_graph.txt:
// record n of the file is the 1594-byte GraphDefinition of "graph n"; the
// records between two graphs stay zero. A graph is a list of fields
//   FIELD VALUE                 (the scalar fields below)
//   range FROM TO               (rangeFrom, rangeTo)
//   series NAME=VALUE ...       (one row entry)
//   extra NAME=VALUE ...        (one extra series set)
// Row entries and extra sets name label, group, key (a.b.c, "-" none), rows
// (a/b/c, the row keys by level), subkeys (likewise), occurrence, depth,
// first, columns; extra sets also percent, variant and formula.
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

#include "model/tree/graph_definition.h"
#include "tools/resgen/generator.h"
#include "tools/resgen/source_lines.h"

namespace fs = std::filesystem;

namespace {

using Setter = std::function<bool(GraphDefinition&, long)>;

// Makes the checked store for one member: the returned function keeps the member pointer and the
// limits, both inclusive, and leaves the graph alone when the value is outside them. The cast
// narrows without a check of its own, so the limits must fit the member's type.
template <class Field>
Setter setter(Field GraphDefinition::*field, long low, long high) {
  return [field, low, high](GraphDefinition& g, long v) {
    if (v < low || v > high) return false;
    g.*field = static_cast<Field>(v);
    return true;
  };
}

// The table is built at the first call and kept. A key is the word used in the text file and can
// differ from the member's name: overlay-from fills seriesCountAlt. A new scalar field needs only
// a row here, since generate_graphs looks each one up by its word.
const std::map<std::string, Setter>& scalar_fields() {
  static const std::map<std::string, Setter> fields = {
      {"chart-format", setter(&GraphDefinition::chartFormat, 0, 32767)},
      {"scale-kind", setter(&GraphDefinition::scaleKind, 0, 32767)},
      {"data-option", setter(&GraphDefinition::dataOption, -2147483647L, 2147483647L)},
      {"series-count", setter(&GraphDefinition::seriesCount, 0, 20)},
      {"value-columns", setter(&GraphDefinition::valueColumnKind, 0, 32767)},
      {"format-option-a", setter(&GraphDefinition::formatOptionA, -32768, 32767)},
      {"format-option-b", setter(&GraphDefinition::formatOptionB, -32768, 32767)},
      {"format-option-c", setter(&GraphDefinition::formatOptionC, -32768, 32767)},
      {"overlay-from", setter(&GraphDefinition::seriesCountAlt, 0, 20)},
      {"kind", setter(&GraphDefinition::chartKind, 0, 8)},
      {"curves", setter(&GraphDefinition::curveCount, 0, 20)},
      {"title", setter(&GraphDefinition::chartTitle, 0, 65535)},
      {"qualifier", setter(&GraphDefinition::titleQualifier, 0, 6)},
      {"axis-x", setter(&GraphDefinition::axisTitleX, 0, 65535)},
      {"axis-y", setter(&GraphDefinition::axisTitleY, 0, 65535)},
      {"range-columns", setter(&GraphDefinition::rangeColumnKind, 0, 32767)},
      {"option10", setter(&GraphDefinition::option10Allowed, 0, 1)},
      {"option8", setter(&GraphDefinition::option8Allowed, 0, 1)},
      {"unit-line", setter(&GraphDefinition::unitLine, 0, 32767)},
      {"lead-column", setter(&GraphDefinition::leadColumn, 0, 1)},
      {"comparable", setter(&GraphDefinition::comparableChart, 0, 1)},
      {"matrix-entry", setter(&GraphDefinition::matrixEntry, 0, 102)},
      {"change-series", setter(&GraphDefinition::changeSeriesCount, 0, 20)},
      {"change-rows", setter(&GraphDefinition::changeRowCount, 0, 20)},
  };
  return fields;
}

// Splits at the separator and reads every piece as an integer: "12/0/7" with a slash gives 12, 0
// and 7. A single "-" gives an empty list and counts as success.
bool parse_list(const std::string& text, char separator, std::vector<long>* out, std::size_t most) {
  out->clear();
  if (text == "-") return true;
  std::size_t start = 0;
  // With <= a separator at the end still yields a last, empty piece, which goes to parse_integer
  // like the others. After the final piece start is size + 1, and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    long v;
    // The limit is tested before the value is added. fill_common copies the lists into fixed
    // arrays without a check, so this limit is what keeps it inside them.
    if (out->size() == most || !parse_integer(text.substr(start, end - start), &v)) return false;
    out->push_back(v);
    start = end + 1;
  }
  return true;
}

// The fields a row entry and an extra set share, written into either.
struct SeriesFields {
  // These defaults stand for the names a line leaves out. The depth -1 means not given, and
  // parse_series replaces it. percent, variant and formula stay 0 for a row entry, because only
  // extra sets may name them.
  long label = 0, group = 0, occurrence = 1, depth = -1, first = 0, columns = 0, percent = 0, variant = 0, formula = 0;
  std::vector<long> key, rows, subkeys;
};

// Reads the words after the statement in any order; a name given twice keeps its last value. The
// checks that need the whole line, on rows, subkeys and depth, come after the loop.
bool parse_series(const SourceFile& file, const SourceLine& line, bool extra, SeriesFields* s) {
  for (std::size_t i = 1; i < line.tokens.size(); ++i) {
    const std::string& word = line.tokens[i].value;
    const std::size_t eq = word.find('=');
    if (eq == std::string::npos) return file.fail(line, "expected NAME=VALUE, not \"" + word + "\"");
    const std::string name = word.substr(0, eq), value = word.substr(eq + 1);
    // A null pointer here means either one of the list fields or an unknown name, which the
    // branches below tell apart. On a series line percent, variant and formula also end as null
    // and are reported as unknown fields.
    long* number = name == "label"              ? &s->label
                   : name == "group"            ? &s->group
                   : name == "occurrence"       ? &s->occurrence
                   : name == "depth"            ? &s->depth
                   : name == "first"            ? &s->first
                   : name == "columns"          ? &s->columns
                   : extra && name == "percent" ? &s->percent
                   : extra && name == "variant" ? &s->variant
                   : extra && name == "formula" ? &s->formula
                                                : nullptr;
    bool ok;
    if (number) {
      ok = parse_integer(value, number) && *number >= -32768 && *number <= 65535;
    } else if (name == "key") {
      ok = parse_list(value, '.', &s->key, 4);
    } else if (name == "rows") {
      ok = parse_list(value, '/', &s->rows, 5);
    } else if (name == "subkeys") {
      ok = parse_list(value, '/', &s->subkeys, 5);
    } else {
      return file.fail(line, "unknown field \"" + name + "\"");
    }
    if (!ok) return file.fail(line, "the value of \"" + name + "\" is not valid");
  }
  // Leaving rows out and writing rows=- both give an empty list, and both are refused.
  if (s->rows.empty()) return file.fail(line, "a series names its row (rows=KEY/KEY...)");
  // fill_common walks rows and subkeys with one index, so their lengths must agree: rows=4/7 needs
  // two subkeys, such as 0/0.
  if (s->subkeys.size() != s->rows.size()) return file.fail(line, "rows and subkeys need one value per level");
  // The default is the index of the deepest level: three row keys give depth 2. A negative depth
  // in the text is treated like a missing one.
  if (s->depth < 0) s->depth = static_cast<long>(s->rows.size()) - 1;
  return true;
}

// A template because row entries and extra sets are separate types that share these member names.
// Key places beyond the given ones are not touched; they are 0 because generate_graphs clears the
// whole record first.
template <class Entry>
void fill_common(Entry& e, const SeriesFields& s) {
  e.labelNumber = static_cast<std::int32_t>(s.label);
  e.sourceGroup = static_cast<std::int16_t>(s.group);
  for (std::size_t i = 0; i < s.key.size(); ++i) e.sourceKey[i] = static_cast<std::uint8_t>(s.key[i]);
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    e.rowKeys[i] = static_cast<std::int32_t>(s.rows[i]);
    e.rowSubKeys[i] = static_cast<std::int16_t>(s.subkeys[i]);
  }
  e.occurrence = static_cast<std::int16_t>(s.occurrence);
  e.keyDepth = static_cast<std::uint8_t>(s.depth);
  e.firstColumn = static_cast<std::int16_t>(s.first);
  e.columnKind = static_cast<std::int16_t>(s.columns);
}

// Each field line changes the graph that the last "graph N" line began. The counts are known only
// once a graph's lines are over, so finish stores them at the next graph line and again after the
// loop. The file is written only when every line was accepted.
bool generate_graphs(const GeneratorContext& context) {
  const fs::path source = fs::path(context.resourceFolder) / "graphs" / "q3_graph.txt";
  SourceFile file;
  if (!file.load(source.string())) return false;
  std::map<int, GraphDefinition> graphs;
  // Points into the map, whose elements do not move when others are added, so it stays valid until
  // the next graph line.
  GraphDefinition* current = nullptr;
  int rowEntries = 0, extraSets = 0;
  bool countGiven = false;
  // A series-count line wins over the number of series lines; without one, three series lines give
  // a count of 3. The number of extra sets always comes from the lines. Before the first graph
  // current is null and nothing happens.
  auto finish = [&]() {
    if (current && !countGiven) current->seriesCount = static_cast<std::int16_t>(rowEntries);
    if (current) current->extraSetCount = static_cast<std::int16_t>(extraSets);
    // A chart with changes offers the dialog that chooses among them.
    if (current) current->seriesDialogAllowed = static_cast<std::int16_t>(extraSets > 0 ? 1 : 0);
  };
  for (const SourceLine& line : file.lines) {
    const auto& w = line.tokens;
    const std::string& statement = w[0].value;
    if (statement == "graph" && w.size() == 2) {
      // This has to come before current and the counters change, or the counts would be lost for
      // the graph just read.
      finish();
      long n;
      if (!parse_integer(w[1].value, &n) || n < 1 || n > maxGraphRecords)
        return file.fail(line, "graphs are numbered 1 to 255");
      if (graphs.count(static_cast<int>(n))) return file.fail(line, "graph " + w[1].value + " is given twice");
      current = &graphs[static_cast<int>(n)];
      // The record goes to the file as raw bytes, so padding between members is written too.
      // Clearing the whole object keeps those bytes the same from run to run.
      std::memset(static_cast<void*>(current), 0, sizeof *current);
      current->graphCode = static_cast<std::uint8_t>(n);
      // A graph without a range line keeps the range 0 to -1.
      current->rangeTo = -1.0;
      rowEntries = extraSets = 0;
      countGiven = false;
    } else if (!current) {
      return file.fail(line, "a field belongs to a graph: start with \"graph N\"");
    } else if (statement == "range" && w.size() == 3) {
      long from, to;
      if (!parse_integer(w[1].value, &from) || !parse_integer(w[2].value, &to))
        return file.fail(line, "expected: range FROM TO");
      current->rangeFrom = static_cast<double>(from);
      current->rangeTo = static_cast<double>(to);
    } else if (statement == "series" || statement == "extra") {
      const bool extra = statement == "extra";
      SeriesFields s;
      if (!parse_series(file, line, extra, &s)) return false;
      if (extra) {
        // The limit is checked before the set is taken from the array; the same holds for the
        // twenty row entries below.
        if (extraSets == 5) return file.fail(line, "a graph has at most five extra sets");
        GraphExtraSet& e = current->extraSeriesSets[extraSets++];
        fill_common(e, s);
        e.changePercent = static_cast<std::int16_t>(s.percent);
        e.seriesVariant = static_cast<std::int16_t>(s.variant);
        e.formula = static_cast<std::int16_t>(s.formula);
      } else {
        if (rowEntries == 20) return file.fail(line, "a graph has at most twenty series");
        fill_common(current->rowEntries[rowEntries++], s);
      }
    } else if (w.size() == 2 && scalar_fields().count(statement)) {
      long v;
      // The setter runs only if the word was an integer, and it refuses a value outside its
      // limits, so both failures give the same message.
      if (!parse_integer(w[1].value, &v) || !scalar_fields().at(statement)(*current, v)) {
        return file.fail(line, "the value of \"" + statement + "\" is not valid");
      }
      // Once set, this stays true for the other fields of the graph; only the next graph line
      // resets it.
      countGiven |= statement == "series-count";
    } else {
      return file.fail(line, "unknown field \"" + statement + "\"");
    }
  }
  finish();
  // There is no line to blame here, so the message is given an empty line numbered 1.
  if (graphs.empty()) return file.fail(SourceLine{1, {}}, "no graph is defined");
  // The map is sorted, so its last key is the highest graph number and sets the length of the
  // file. With graphs 2 and 5 it holds five records, and 1, 3 and 4 stay zero.
  std::string bytes(static_cast<std::size_t>(graphs.rbegin()->first) * graphRecordSize, '\0');
  for (const auto& [n, graph] : graphs) {
    // Graph 3 starts at 2 x 1594 = 3188. The struct's size must not exceed graphRecordSize, or a
    // copy would run into the next record and, for the last graph, past the end of the string.
    std::memcpy(bytes.data() + static_cast<std::size_t>(n - 1) * graphRecordSize, &graph, sizeof graph);
  }
  if (!write_generated_file((fs::path(context.serverFolder) / graphFileName).string(), bytes)) return false;
  std::cout << "graph definitions: " << graphs.size() << " graphs\n";
  return true;
}

// The function is not called directly in these lines; this object passes it on under its name.
const GeneratorStep step("graph definitions", 20, generate_graphs);

}  // namespace
