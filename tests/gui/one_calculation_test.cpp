// The tables a user sees after a calculation are the ones varnok-tables
// prints for the saved project file, cell by cell: each sample and an
// extension of an enterprise whose opening stock makes its first year
// produce less than it sells, opened, calculated with F9 and Start, and
// then worked on with the windows that calculate on their own before they
// open (a production-cost window, the derived product's programme, the
// sensitivity). Every table of the results tree is then opened from the
// results outline, and both the rows its window loaded and the numbers its
// grid shows are held against the printout.
//
// Where the two parted: the cost tables show the costs of what each period
// produces (their rows' base copies), which the printout did not; and
// opening the derived product's programme wrote the store of its partial
// run over the full calculation's, behind the results windows.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_kinds.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "open_project_fixture.h"
#include "outline_driver.h"
#include "results/result_table.h"
#include "results/result_window_data.h"
#include "support/extension_project.h"
#include "support/tables_tool.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "user_driver.h"

namespace {

constexpr int keyF9 = 0x01000038;  // Qt::Key_F9, the Calculate command's key

// varnok-tables prints ten significant digits: half a unit of the last.
constexpr double printedPrecision = 5e-10;

// The economic summary's rows (net A, net B, X, net C) linked after the
// return table's last row.
constexpr int firstLinkedRow = 564;
constexpr int lastLinkedRow = 567;

// The results summary is a page of its own, not a table.
constexpr int summaryGroup = 20;

// ---- the printout read back ----------------------------------------------------------

// One row line of the printout, in the order the printout lists them
// (each row, then its children, then the next).
struct PrintedLine {
  std::string path;  // the key path (key, or key/subKey, joined by '>')
  std::string status;
  std::vector<double> cells;  // empty: the row has no values
};
using Printout = std::map<int, std::vector<PrintedLine>>;

Printout read_printout(const std::string& text) {
  Printout out;
  std::vector<PrintedLine>* table = nullptr;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line.erase(std::min(line.find('#'), line.size()));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0] == "?") continue;
    if (w[0] == "table" && w.size() > 1) {
      table = &out[std::atoi(w[1].c_str())];
      continue;
    }
    if (!table || w.size() < 2) continue;
    PrintedLine row{w[0], w[1], {}};
    for (std::size_t i = 2; i < w.size(); ++i) row.cells.push_back(std::strtod(w[i].c_str(), nullptr));
    table->push_back(row);
  }
  return out;
}

// A cell of a printed row (0 when the table or the row is not there).
double printed_cell(const Printout& printout, int table, const std::string& path, std::size_t cell) {
  const auto t = printout.find(table);
  if (t == printout.end()) return 0.0;
  for (const PrintedLine& line : t->second) {
    if (line.path == path) return cell < line.cells.size() ? line.cells[cell] : 0.0;
  }
  return 0.0;
}

// The last element of a printed key path, as a row node names itself.
std::string own_key(const RowNode& node) {
  return node.subKey == 3 ? std::to_string(node.key) : std::to_string(node.key) + "/" + std::to_string(node.subKey);
}
std::string last_key(const std::string& path) { return path.substr(path.rfind('>') + 1); }

// How far a number shown with the text's decimals may lie from the value.
double shown_precision(const std::string& text) {
  const std::size_t separator = text.find_last_of(".,");
  int decimals = 0;
  if (separator != std::string::npos) {
    for (std::size_t i = separator + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      ++decimals;
    }
  }
  return 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

// ---- the user ---------------------------------------------------------------------------

// The calculation window: Start, reached by Tab and pressed with the space
// bar once the window runs. Any other window run modally (a list of
// warnings) goes to the hook in place before.
VgmModalHook hookBefore = nullptr;
void start_in_modal_window(VgmWidget* window) {
  if (!Vgm_ChildByName(window, "StartBut")) {
    if (hookBefore) hookBefore(window);
    return;
  }
  QTimer::singleShot(0, [window] {
    if (!Vgm_WindowExists(window)) return;
    user::activate(window);
    if (user::tab_to(Vgm_ChildByName(window, "StartBut"))) user::press(keys::Space);
  });
}

// The kinds of the windows run modally while it is in place; each goes on
// to the hook in place before (which leaves it with OK).
std::vector<WindowKind> modalRuns;
void note_modal_run(VgmWidget* window) {
  if (const WindowContext* ctx = context_of_window(window)) modalRuns.push_back(ctx->kind);
  if (hookBefore) hookBefore(window);
}

struct Project {
  const char* name;
  const char* sample;  // in examples/; null: the extension built in code
};

void PrintTo(const Project& p, std::ostream* out) { *out << p.name; }

class OneCalculation : public OpenProjectTest, public ::testing::WithParamInterface<Project> {
 protected:
  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }

  // The project as a file: a sample as it is, the extension saved as the
  // program saves it.
  std::string project_file() {
    if (GetParam().sample) return std::string(VARNOK_SOURCE_DIR) + "/examples/" + GetParam().sample;
    const std::string bytes = samples::sample_bytes(extension_project::build, VARNOK_TEST_SERVER_DIR, 0);
    EXPECT_FALSE(bytes.empty());
    const std::string path = folder->path("extension.Q30");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // F9 in the project window, then Start.
  void calculate_by_keys() {
    user::activate(project_window());
    hookBefore = Vgm_ModalHook();
    Vgm_SetModalHook(start_in_modal_window);
    user::press(keyF9);
    Vgm_ProcessEvents();
    Vgm_SetModalHook(hookBefore);
    ASSERT_EQ(slots[slot].resultsValid, 1) << "the calculation did not end";
  }

  // The first item of the kind with data, depth first, without items below it.
  static InputItem* first_leaf(int kind, InputItem* from) {
    for (InputItem* i = from; i; i = i->nextSibling) {
      if (i->kind == kind && !i->firstChild && i->data) return i;
      if (InputItem* found = first_leaf(kind, i->firstChild)) return found;
    }
    return nullptr;
  }

  // The window in front of the work area.
  static VgmWidget* front_window() { return Tkit_MdiActiveWindow(); }

  // The item's window opened by Return on its line, and left again.
  void open_and_leave(InputItem* item, const char* what) {
    ASSERT_NE(item, nullptr) << what;
    ASSERT_TRUE(outline_driver::press_return_on(item, slot)) << what;
    VgmWidget* window = front_window();
    ASSERT_TRUE(window && window != project_window()) << what << " opened no window";
    user::leave(window);
  }

  // The windows that may calculate before they open: a production-cost
  // window, the derived last product's programme, the sensitivity.
  void open_the_windows_that_calculate() {
    user::activate(project_window());
    ASSERT_TRUE(user::choose_command(project_window(), commandViewInputs));
    Vgm_ProcessEvents();
    open_and_leave(first_leaf(kindProductionCosts, slots[slot].data.inputRoot), "a production-cost item");
    const ProjectData& d = slots[slot].data;
    if (d.image.lastProductDerived == 1) {
      InputItem* sales = d.products[static_cast<std::size_t>(d.productCount()) - 1].salesItem;
      open_and_leave(sales, "the derived product's programme");
    }
    user::activate(project_window());
    modalRuns.clear();
    hookBefore = Vgm_ModalHook();
    Vgm_SetModalHook(note_modal_run);
    EXPECT_TRUE(user::choose_command(project_window(), commandSensitivity));
    Vgm_ProcessEvents();
    Vgm_SetModalHook(hookBefore);
    EXPECT_NE(std::find(modalRuns.begin(), modalRuns.end(), WindowKind::sensitivity), modalRuns.end())
        << "the sensitivity opened no window";
  }

  // The table nodes a results window shows, depth first.
  std::vector<ResultNode*> table_nodes() const {
    std::vector<ResultNode*> nodes;
    std::function<void(ResultNode*)> walk = [&](ResultNode* n) {
      for (; n; n = n->nextSibling) {
        if (n->nodeKind == nodeKindTable && n->nodeState == nodeStateCreated && !n->firstChild &&
            n->group != summaryGroup) {
          nodes.push_back(n);
        }
        walk(n->firstChild);
      }
    };
    walk(slots[slot].data.resultRoot);
    return nodes;
  }

  // The table the window shows held against the printout: the differences,
  // each naming the table, the row and the cell.
  static std::vector<std::string> view_differences(VgmWidget* window, const ResultNode* node, const std::string& name,
                                                   const Printout& printout) {
    std::vector<std::string> out;
    const ResultWindowData* data = window_data_of(node);
    if (!data) return {name + ": the window holds no table"};
    const std::string table = "table " + std::to_string(data->tableNumber) + " (" + name + ")";
    const auto printed = printout.find(data->tableNumber);
    if (printed == printout.end()) return {table + ": not in the printout"};
    const std::vector<PrintedLine>& lines = printed->second;
    if (static_cast<int>(lines.size()) < data->rowsRead) {
      out.push_back(table + ": " + std::to_string(data->rowsRead) + " rows loaded, " + std::to_string(lines.size()) +
                    " printed");
    }
    // Only the economic summary's rows, which the economic return links
    // after the last row of the return table without counting them in its
    // record, lie outside the rows a window walks.
    for (std::size_t i = static_cast<std::size_t>(std::max(data->rowsRead, 0)); i < lines.size(); ++i) {
      const int key = std::atoi(last_key(lines[i].path).c_str());
      if (key < firstLinkedRow || key > lastLinkedRow) {
        out.push_back(table + " row " + lines[i].path + ": printed, not in the window");
      }
    }
    // Every row the window loaded, shown or folded, to the ten significant
    // digits the printout gives.
    for (int i = 0; i < data->rowsRead && i < static_cast<int>(lines.size()); ++i) {
      const ResultRow& row = data->rows[static_cast<std::size_t>(i)];
      const PrintedLine& line = lines[static_cast<std::size_t>(i)];
      if (own_key(row.node) != last_key(line.path)) {
        out.push_back(table + " row " + line.path + ": the window has row " + own_key(row.node) + " there");
        continue;
      }
      for (std::size_t c = 0; c < row.values.size(); ++c) {
        const double expected = c < line.cells.size() ? line.cells[c] : 0.0;
        if (std::fabs(row.values[c] - expected) > printedPrecision * std::max(1.0, std::fabs(expected))) {
          out.push_back(table + " row " + line.path + " cell " + std::to_string(c) + ": shown " +
                        std::to_string(row.values[c]) + ", printed " + std::to_string(expected));
        }
      }
    }
    // Every number the grid shows, to its last digit.
    VgmWidget* grid = Vgm_ChildByName(window, "ScheduleLBox");
    const int columns = static_cast<int>(data->columns.size()) - 1;
    for (int r = 1; grid && r <= data->visibleCount; ++r) {
      const int index = data->visibleRows[static_cast<std::size_t>(r - 1)];
      if (index >= static_cast<int>(lines.size()) || data->rows[static_cast<std::size_t>(index)].node.status != 'd') {
        continue;
      }
      const PrintedLine& line = lines[static_cast<std::size_t>(index)];
      for (int c = 1; c <= columns; ++c) {
        const std::string text = user::cell(grid, c, r);
        double shown = 0.0;
        if (!user::shown_number(text, &shown)) continue;
        const int cell = data->columns[static_cast<std::size_t>(c)].valueIndex;
        const double expected =
            cell >= 0 && cell < static_cast<int>(line.cells.size()) ? line.cells[static_cast<std::size_t>(cell)] : 0.0;
        if (std::fabs(shown - expected) > shown_precision(text) + printedPrecision * std::fabs(expected)) {
          out.push_back(table + " row " + line.path + " column " + std::to_string(c) + ": the grid shows " + text +
                        ", printed " + std::to_string(expected));
        }
      }
    }
    return out;
  }

  // The node's window opened from the results outline, its table held
  // against the printout, then its other view (per year or per period).
  std::vector<std::string> differences(ResultNode* node, const Printout& printout) {
    const std::string name = item_name(node->titleNumber, node->titleList, 0, slot);
    if (!outline_driver::show_node(node, slot) ||
        !outline_driver::double_click_line(outline_driver::outline_of(slot), node->outlineLine)) {
      return {name + ": no window opens"};
    }
    Vgm_ProcessEvents();
    auto* window = static_cast<VgmWidget*>(node->window);
    if (!window) return {name + ": no window opens"};
    std::vector<std::string> out = view_differences(window, node, name, printout);
    VgmWidget* variants = Vgm_ChildByName(window, "VariantPanel");
    for (const char* other : {"YearRBut", "PeriodRBut"}) {
      VgmWidget* button = variants ? Vgm_ChildByName(variants, other) : nullptr;
      if (!button || !user::shown(button) || !user::enabled(button) || user::checked(button)) continue;
      user::click(button);
      Vgm_ProcessEvents();
      for (const std::string& d : view_differences(window, node, name + ", the other view", printout)) {
        out.push_back(d);
      }
      break;
    }
    user::leave(window);
    return out;
  }
};

TEST_P(OneCalculation, EveryTableShownAfterACalculationIsThePrintoutOfTheSavedFile) {
  const std::string path = project_file();
  int status = 0;
  const Printout printout = read_printout(tables_tool::run_tool(path, "1-99999", &status));
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(printout.empty());
  if (!GetParam().sample) {
    // The extension's first year sells canned tuna out of its opening stock
    // (product table 101, per production period from cell 0): it produces
    // less than it sells.
    EXPECT_EQ(printed_cell(printout, 101, "334", 0), 100.0);
    EXPECT_LT(printed_cell(printout, 101, "335", 0), printed_cell(printout, 101, "337", 0));
  }
  run(path, [&] {
    ASSERT_NO_FATAL_FAILURE(calculate_by_keys());
    ASSERT_NO_FATAL_FAILURE(open_the_windows_that_calculate());
    ASSERT_EQ(slots[slot].resultsValid, 1);
    user::activate(project_window());
    ASSERT_TRUE(user::choose_command(project_window(), commandViewResults));
    Vgm_ProcessEvents();
    const std::vector<ResultNode*> nodes = table_nodes();
    ASSERT_FALSE(nodes.empty());
    constexpr std::size_t reported = 20;
    std::vector<std::string> all;
    for (ResultNode* node : nodes) {
      for (const std::string& d : differences(node, printout)) all.push_back(d);
    }
    for (std::size_t i = 0; i < all.size() && i < reported; ++i) ADD_FAILURE() << all[i];
    EXPECT_EQ(all.size(), 0u) << "differences in all";
  });
}

const Project projects[] = {
    {"BrickPlant", "brick_plant.Q30"},
    {"Dairy", "dairy.Q30"},
    {"FishCannery", "fish_cannery.Q30"},
    {"Extension", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Projects, OneCalculation, ::testing::ValuesIn(projects),
                         [](const ::testing::TestParamInfo<Project>& p) { return std::string(p.param.name); });

}  // namespace
