// The rows the help's results pages name are the rows of their tables: each
// name in a page's "Row" table or in bold is a row title of a table that
// the page's help context shows, as varnok-tables prints the samples'
// tables; the names of a "Row" table stand in the order of the table's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/window_context.h"
#include "framework/window_kinds.h"
#include "help_page_figures.h"
#include "help_page_reading.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "results/result_table.h"
#include "results_fixture.h"
#include "support/tables_tool.h"

namespace {

// The help contexts of the results pages (the results summary to the
// economic charts).
constexpr int firstResultsContext = 210;
constexpr int lastResultsContext = 248;
// The marker of a page's worked example, which names no row.
constexpr const char* exampleMarker = "Example";
// The headings of the tables of a page whose first cells name rows.
const std::set<std::string> rowTableHeadings = {"Row", "Rows", "Ratio"};

const char* const samples[] = {"examples/brick_plant.Q30", "examples/dairy.Q30", "examples/fish_cannery.Q30",
                               "tests/data/example_full_project.Q30"};

// A printed table's row titles as the results window names its rows: each
// level of a row's name ("Fees > Agency fee" gives both), made comparable.
std::vector<std::string> row_titles(const tables_tool::PrintedTable& table) {
  std::vector<std::string> titles;
  for (const std::string& name : table.order) {
    std::size_t from = 0;
    for (std::size_t at = name.find(" > ");; at = name.find(" > ", from)) {
      titles.push_back(
          help_page::comparable(name.substr(from, at == std::string::npos ? std::string::npos : at - from)));
      if (at == std::string::npos) break;
      from = at + 3;
    }
  }
  return titles;
}

// Every sample's tables by the help context of the node that shows them:
// per context, the row titles of each table in table order.
using TablesOfContext = std::map<int, std::vector<std::vector<std::string>>>;

class HelpRows : public ResultsTest {
 protected:
  TablesOfContext tables_of_contexts() {
    TablesOfContext found;
    for (const char* sample : samples) {
      SCOPED_TRACE(sample);
      // The tables of the nodes made per product, partner or cost centre
      // are numbered from where the calculation put them.
      load_project(sample, 0);
      calculate(0);
      int status = -1;
      const std::string out = tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/" + sample, "1-999", &status);
      EXPECT_EQ(status, 0) << out.substr(0, 500);
      const std::map<int, tables_tool::PrintedTable> printed = tables_tool::read_printout(out);
      for (ResultNode* node : table_nodes(0)) {
        WindowContext ctx;
        ctx.kind = WindowKind::results;
        ctx.object = node;
        ctx.slot = 0;
        const int context = help_context_of(&ctx);
        std::set<int> numbers = {shown_table_number(node, false, 0)};
        if (node->hasYearVariant) numbers.insert(shown_table_number(node, true, 0));
        for (int t : numbers) {
          const auto table = printed.find(t);
          if (table != printed.end()) found[context].push_back(row_titles(table->second));
        }
      }
    }
    return found;
  }
};

// Where the names stand in the table's rows, each after the one before;
// -1 at the first name out of order or missing.
int first_out_of_order(const std::vector<std::string>& names, const std::vector<std::string>& rows) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto at = std::find(rows.begin() + static_cast<long>(from), rows.end(), names[i]);
    if (at == rows.end()) return static_cast<int>(i);
    from = static_cast<std::size_t>(at - rows.begin());
  }
  return -1;
}

}  // namespace

TEST_F(HelpRows, EveryRowAResultsPageNamesIsARowOfItsTableInTheTablesOrder) {
  const TablesOfContext tables = tables_of_contexts();
  ASSERT_GT(tables.size(), 25u);
  int pagesWithRows = 0;
  for (const help_page::Page& page : help_page::read_pages()) {
    const bool results = std::any_of(page.contexts.begin(), page.contexts.end(),
                                     [](int c) { return c >= firstResultsContext && c <= lastResultsContext; });
    if (!results) continue;
    SCOPED_TRACE(page.file);
    std::vector<std::string> listed;
    for (const std::string& name : help_page::first_cells(page.text, rowTableHeadings))
      listed.push_back(help_page::comparable(name));
    std::vector<std::string> named = listed;
    for (const std::string& name : help_page::bold_spans(page.text))
      if (name != exampleMarker) named.push_back(help_page::comparable(name));
    if (named.empty()) continue;
    ++pagesWithRows;
    std::vector<const std::vector<std::string>*> own;
    for (int context : page.contexts) {
      const auto t = tables.find(context);
      if (t != tables.end())
        for (const auto& rows : t->second) own.push_back(&rows);
    }
    ASSERT_FALSE(own.empty()) << "no sample has a table of the page's contexts";
    for (const std::string& name : named) {
      const bool found = std::any_of(own.begin(), own.end(), [&](const std::vector<std::string>* rows) {
        return std::find(rows->begin(), rows->end(), name) != rows->end();
      });
      EXPECT_TRUE(found) << "\"" << name << "\" is no row of the page's tables";
    }
    // The rows a table of the page lists: in the order of one of its tables.
    if (listed.empty()) continue;
    int best = 0;
    for (const std::vector<std::string>* rows : own) {
      const int wrong = first_out_of_order(listed, *rows);
      if (wrong < 0)
        best = static_cast<int>(listed.size());
      else
        best = std::max(best, wrong);
    }
    EXPECT_EQ(best, static_cast<int>(listed.size()))
        << "the page's rows stand in no table's order; out of order from \"" << listed[static_cast<std::size_t>(best)]
        << "\"";
  }
  EXPECT_GT(pagesWithRows, 8);
}

namespace {

// Every name a page gives a row: in bold or in the first cells of its
// tables of rows and ratios, made comparable.
std::set<std::string> names_on(const help_page::Page& page) {
  std::set<std::string> names;
  for (const std::string& name : help_page::first_cells(page.text, rowTableHeadings))
    names.insert(help_page::comparable(name));
  for (const std::string& name : help_page::bold_spans(page.text)) names.insert(help_page::comparable(name));
  return names;
}

const help_page::Page* page_named(const std::vector<help_page::Page>& pages, const std::string& file) {
  for (const help_page::Page& p : pages)
    if (p.file == file) return &p;
  return nullptr;
}

// A page and the table of a sample that it explains: it names the rows of
// that table (at every level, the top-level rows, or none of them besides
// those listed), and the rows of other numbers it must name besides (rows
// a sample need not show, such as the deficit financing).
enum class Rows { everyLevel, topLevel, listedOnly };
struct ExplainedTable {
  const char* page;
  const char* sample;
  int table;
  Rows rows;
  std::vector<int> alsoRows;
};

const std::vector<ExplainedTable> explainedTables = {
    {"241-value-added.md", "examples/fish_cannery.Q30", 73, Rows::everyLevel, {}},
    {"242-foreign-exchange-effect.md", "examples/fish_cannery.Q30", 72, Rows::listedOnly, {493, 494, 496}},
    {"230-cash-flow.md", "examples/brick_plant.Q30", 51, Rows::topLevel, {547, 408}},
    {"226-sources-of-finance.md", "examples/brick_plant.Q30", 39, Rows::topLevel, {456, 457}},
    {"236-balance-sheet.md", "examples/brick_plant.Q30", 69, Rows::listedOnly, {421, 327, 581}},
};

}  // namespace

TEST_F(HelpRows, TheValueAddedCashFlowSourcesAndBalanceSheetPagesNameEveryRowAsTheTableDoes) {
  const std::vector<help_page::Page> pages = help_page::read_pages();
  for (const ExplainedTable& c : explainedTables) {
    SCOPED_TRACE(c.page);
    const help_page::Page* page = page_named(pages, c.page);
    ASSERT_NE(page, nullptr);
    const std::set<std::string> named = names_on(*page);
    load_project(c.sample, 0);
    int status = -1;
    const std::string out = tables_tool::run_tool(std::string(VARNOK_SOURCE_DIR) + "/" + c.sample,
                                                  std::to_string(c.table) + "-" + std::to_string(c.table), &status);
    ASSERT_EQ(status, 0) << out.substr(0, 500);
    const std::map<int, tables_tool::PrintedTable> printed = tables_tool::read_printout(out);
    ASSERT_EQ(printed.count(c.table), 1u);
    std::vector<std::string> rows;
    for (const std::string& name : printed.at(c.table).order) {
      const std::size_t last = name.rfind(" > ");
      if (c.rows == Rows::everyLevel) rows.push_back(last == std::string::npos ? name : name.substr(last + 3));
      if (c.rows == Rows::topLevel && last == std::string::npos) rows.push_back(name);
    }
    ASSERT_FALSE(rows.empty() && c.alsoRows.empty());
    for (int key : c.alsoRows) rows.emplace_back(item_name(key, templateNamed, interfaceTexts, 0));
    for (const std::string& row : rows) {
      ASSERT_FALSE(row.empty());
      EXPECT_TRUE(named.count(help_page::comparable(row))) << "the page does not name the row \"" << row << "\"";
    }
  }
}

// Pages name a table as the outline does; the numbers of the table store
// are the program's own.
TEST_F(HelpPageTexts, NoPageCitesATableByItsNumber) {
  const std::regex tableNumber(R"((^|[^A-Za-z])[Tt]ables? [0-9]+)");
  for (const help_page::Page& page : help_page::read_pages()) {
    std::smatch found;
    EXPECT_FALSE(std::regex_search(page.text, found, tableNumber)) << page.file << " cites \"" << found.str() << "\"";
  }
}

// Where a project runs short of cash, the pages of the cash flow, the
// sources of finance, the balance sheet and the results summary each say
// which basis they cover the shortfall on (each period or each year) and
// what the user does about it, or lead to the page that says so.
TEST_F(HelpPageTexts, TheDeficitPagesSayTheBasisOfTheCoverAndTheRemedy) {
  struct Case {
    const char* page;
    std::vector<const char*> phrases;
  };
  const std::vector<Case> cases = {
      {"230-cash-flow.md", {"by planning period", "by year", "more equity or a loan", "359,600", "335,600"}},
      {"226-sources-of-finance.md", {"by planning period", "by year", "more equity or a loan", "359,600", "335,600"}},
      {"236-balance-sheet.md", {"planning period", "by year", "more", "equity or a loan"}},
      {"210-results-summary.md", {"by planning period", "tables by year", "(230-cash-flow.md)", "359,600"}},
  };
  const std::vector<help_page::Page> pages = help_page::read_pages();
  for (const Case& c : cases) {
    const help_page::Page* page = page_named(pages, c.page);
    ASSERT_NE(page, nullptr) << c.page;
    std::string text;
    for (char ch : page->text) text += ch == '\n' ? ' ' : ch;
    for (const char* phrase : c.phrases)
      EXPECT_NE(text.find(phrase), std::string::npos) << c.page << " does not say \"" << phrase << "\"";
  }
}

namespace {

// What a page says of a computation: the phrases it must hold, the claims
// it once made that the program never did, and the check that holds its
// sentences against what the program computes.
struct PageClaims {
  const char* page;
  std::vector<const char*> says;
  std::vector<const char*> saysNot;
  void (HelpPageTexts::*figures)() = nullptr;
};

void check_page_claims(HelpPageTexts& fixture, const std::vector<PageClaims>& cases) {
  const std::vector<help_page::Page> pages = help_page::read_pages();
  for (const PageClaims& c : cases) {
    SCOPED_TRACE(c.page);
    const help_page::Page* page = page_named(pages, c.page);
    ASSERT_NE(page, nullptr);
    // Line breaks and the indent of a list item's lines read as one space.
    std::string text;
    for (char ch : page->text) {
      const char read = ch == '\n' ? ' ' : ch;
      if (read != ' ' || text.empty() || text.back() != ' ') text += read;
    }
    for (const char* phrase : c.says)
      EXPECT_NE(text.find(phrase), std::string::npos) << "it does not say \"" << phrase << "\"";
    for (const char* phrase : c.saysNot)
      EXPECT_EQ(text.find(phrase), std::string::npos) << "it still says \"" << phrase << "\"";
    if (c.figures) {
      (fixture.*c.figures)();
      fixture.release_slots();
    }
  }
}

}  // namespace

// Each page that says how a figure is computed, from what, or in which
// table it stands says it as the calculation does it: the phrases a page
// must hold, and the claims it once made that the program never did. Each
// row was held against the engine or a varnok-tables printout of a sample;
// where a row names a check, the check holds the sentence against what the
// program computes each time.
TEST_F(HelpPageTexts, ThePagesSayWhatTheCalculationComputes) {
  const std::vector<PageClaims> cases = {
      // Each row of the page of receivables and cash: the table it enters.
      {"027-opening-values.md",
       {"| **Receivables** | the accounts receivable of the net working capital tables",
        "| **Cash in hand** | the opening column of the cash in hand of the net working capital tables",
        "| **Cash invested, local** | added to that same opening cell of the cash in hand; the balance sheet shows it "
        "apart",
        "| **Opening cash balance** | the cash the cash flow for financial planning starts from",
        "the opening balance sheet counts it as its cash balance", "lowers the opening loss"},
       {"no table uses them", "Other values"}},
      // The other fee: 0.5 % of 300,000 EUR drawn and 9,000 capitalised is
      // charged on 309,000, not on the drawings alone.
      {"020-loan.md",
       {"| Other fees (%) | once, in the period of the first drawing, on the loan's drawn total: all its drawings "
        "together with the capitalised interest |"},
       {"on the loan amount"}},
      // The defaults of a new loan (rate and length 0) write nothing off.
      {"039-loan-depreciation.md",
       {"A new loan starts with a rate and a length of 0",
        "comes back as residual value in the column after the horizon"},
       {"written off like an investment"}},
      // A paste fills no cell twice: past the clipboard's last line the
      // cells keep their values.
      {"062-paste-percent.md", {"nothing is repeated", "keep their values"}, {"are repeated"}},
      // The turnover column of the brick plant: 12 on the raw materials, 0
      // on the accounts receivable and the sums; the cash 8 and 12 in the
      // local and foreign tables, 0 in the total.
      {"214-net-working-capital-tables.md",
       {"The accounts receivable, the sums and totals, the net working capital and its increase show 0.00",
        "only where the local and the foreign cash take the same days"},
       {"gives 360 divided by the days of each row"}},
      // The brick plant's bank loan: its cells add up to 0, its Total is
      // 1,100,000 drawn and 120,930 capitalised.
      {"226-sources-of-finance.md",
       {"The *Total* column is not the sum of those cells", "its Total reads 1,220,930",
        "the opening liabilities included"},
       {"everything the project received"}},
      // The cash flow's rows 404 and 406 and its hidden opening column. Its
      // residual value after the brick plant's horizon, 1,758,700, is
      // 222,810 above the return table's, 1,535,890: the current
      // liabilities that the cash flow repays there.
      {"230-cash-flow.md",
       {"| Increase in working capital | the growth of the current assets",
        "| Loan repayment | the principal paid back, and every fall of the current liabilities |",
        "The cash flow has no opening column", "Units sold from an opening stock are charged here at the year's costs",
        "| Residual value | in the column after the horizon: what the assets are still worth, and the current assets",
        "as stacked bars. Chart > Show further series adds the outstanding balance as a line"},
       {"the growth of the net working capital",
        "| Residual value | what the assets are still worth after the horizon |"}},
      // The summary's revenue and profit come from the income statement, its
      // costs from the production-cost tables (the brick plant's 2029:
      // 23,750 made, 22,800 sold); its financing from the Total cells.
      {"210-results-summary.md",
       {"the costs as the [production costs of the project](217-production-costs.md) give them (the costs of what is "
        "produced)",
        "the first production year, the reference year and the last production year",
        "the financing counts what came in"},
       {"and the income statement from the total revenue down to the profit after tax"}},
      // The cost blocks chart's four series (the graph definitions), the
      // second of which holds the first.
      {"222-cost-blocks-chart.md",
       {"The bars of a period stand side by side, not stacked"},
       {"split into their blocks"}},
      // The investment chart and the sources of finance chart draw the total
      // investment's rows and the sources' three blocks (the graph
      // definitions); their legends are held by the chart test.
      {"216-investment-chart.md",
       {"drawn from the [total investment](215-total-investment.md)"},
       {"drawn from the [investment tables](212-investment-tables.md)"}},
      {"229-sources-of-finance-chart.md",
       {"its three blocks stacked"},
       {"equity, subsidies, loans and current liabilities"}},
      {"223-production-and-sales.md", {"the share of six lines of the"}, {"costs split into their parts"}},
      {"231-returns.md", {"what the assets are still worth, and the net working capital set free"}, {}},
      {"213-pre-production.md",
       {"written off as their loan's [depreciation](039-loan-depreciation.md) sets"},
       {"total investment](215-total-investment.md) and is depreciated."}},
      {"013-investment.md", {"an inflow after the horizon in the [cash flow](230-cash-flow.md)"}, {}},
      // The working capital's liabilities are no part of the cash flow's
      // increase in working capital.
      {"017-working-capital.md",
       {"pays out the growth of the current assets, and takes a rise of the current liabilities as short-term "
        "financing"},
       {"its increase is an outflow of the [cash flow]"}},
      // The supplier credit's balance in 2029: 831,680 drawn, 169,598
      // repaid and 16,307 of revaluation leave 678,390.
      {"227-loans-by-group.md", {"less repayments, with the revaluation of the balance added"}, {}},
      // The opening loss is offset against the first production years.
      {"232-income-statement.md", {"also the loss the project starts with"}, {}},
      {"024-taxes.md", {"may start with a loss", "as many as the carry-forward years"}, {}},
      // The debt service: repayment, interest and fees of the long-term
      // loans, against their balance of the year before.
      {"238-financial-ratios.md",
       {"the debt service is the repayment, interest and fees of the long-term loans",
        "balance of the long-term loans at the end of the year before", "and the \"Cumulative cash balance\""},
       {}},
      // A product without costs of its own takes its part of the common
      // costs; only beside a product with costs (and no keys) it has none.
      {"017-working-capital.md",
       {"the costs of its own cost items and its part of the costs common to all products",
        "without them each product takes the part its own costs have among all products' own costs, or an equal "
        "part where no product has costs of its own",
        "as one of several without allocation keys while another product has costs of its own"},
       {"gets no share of the common costs either, unless the allocation keys give it one"},
       &HelpPageTexts::common_costs_reach_products_without_costs},
      // A carried loss is set against a holiday year's profit too.
      {"024-taxes.md",
       {"and so does the profit of a holiday year", "the fixed amount is added, in the holiday years too",
        "a loss is set against a holiday year's profit as well, although the holiday leaves no tax to save there",
        "its loss of 377,908 in 2028 is set against the profit of 2029, a holiday year, so 2030 is taxed on its "
        "whole profit of 3,659,304"},
       {"A loss of a year reduces the taxable profit of the following carry-forward years"},
       &HelpPageTexts::holiday_years_take_carried_losses},
      {"026-tax-years.md",
       {"a loss is set against the taxable profit, holiday years among them",
        "A holiday year within those years takes its part of the loss too, although it saves no tax there"},
       {"lowers the taxable profit of the following carry-forward years"},
       &HelpPageTexts::holiday_years_take_carried_losses},
      {"232-income-statement.md",
       {"| Taxable profit | what the tax is worked out on; in a holiday year it is shown as it is, but only the "
        "fixed amount is due |"},
       {"| Taxable profit | what the tax is worked out on |"},
       &HelpPageTexts::holiday_years_take_carried_losses},
      // A user template keeps names and places of the user's own items
      // in the areas it walks, and no data.
      {"181-save-as-template.md",
       {"keeps the project's structure, not its data",
        "in the production costs common to all products, those of the first product (a new project gives them to "
        "every product)",
        "none of the items you added to the cost centres, to the joint-venture partners' equity or to the costs and "
        "sales of the second and later products"},
       {"starts with the template's items, structure and data"},
       &HelpPageTexts::user_template_keeps_the_structure},
      {"048-template-chooser.md",
       {"A user template brings the items it keeps and no data"},
       {"brings its own items and data"},
       &HelpPageTexts::user_template_keeps_the_structure},
      // The paybacks, the modified rate and the ratio of the return
      // tables.
      {"231-returns.md",
       {"from the start of the first year or period whose running sum is negative",
        "By year every accounting year counts whole, a short first one too; by planning period the months count"},
       {"the years until the running sum of the net flows turns positive"},
       &HelpPageTexts::payback_counts_years_or_months},
      {"231-returns.md",
       {"a rate that is [not set](012-discounting.md) is the internal rate of return, so with neither set the two "
        "rates are the same"},
       {"the same with the outflows discounted at the finance rate"},
       &HelpPageTexts::modified_rate_without_rates_is_the_internal_rate},
      {"012-discounting.md",
       {"a rate not set is the internal rate of return of its line, so with neither rate set the modified rate of "
        "return equals the internal rate of return"},
       {},
       &HelpPageTexts::modified_rate_without_rates_is_the_internal_rate},
      {"231-returns.md",
       {"the net present value divided by the present value of the investment and the increase in net working "
        "capital",
        "its ratio divides by the present value of the equity paid in"},
       {"divided by the present value of the investment |"},
       &HelpPageTexts::ratio_counts_the_working_capital},
      // The charts of a rate compute 41 points and list every fourth.
      {"231-returns.md",
       {"its Values page lists every fourth of them, 11 rows from 0 % to 200 % in steps of 20 %",
        "its Values page lists every fourth point, 11 rows from -20 % to +20 % in steps of 4 %"},
       {},
       &HelpPageTexts::brick_plant_rate_charts_list_every_fourth_point},
      {"029-results-window.md",
       {"list every fourth of their 41 points"},
       {"with the numbers it draws; hold"},
       &HelpPageTexts::brick_plant_rate_charts_list_every_fourth_point},
      {"237-partner-returns.md",
       {"of which its Values page lists every fourth (11 rows, in steps of 20 %)"},
       {},
       &HelpPageTexts::fish_cannery_rate_charts_list_every_fourth_point},
      // The returns owed to equity come out of the year's dividends.
      {"018-equity.md",
       {"A year whose dividends fall short of the returns owed pays them in part, and a year with a loss pays no "
        "dividends and so none of its returns; what is not paid is not carried into a later year",
        "Until the distribution pays out a share of the profit (at first it retains the whole profit), no return is "
        "paid"},
       {},
       &HelpPageTexts::returns_of_a_year_without_dividends_are_lost},
      {"021-distribution.md",
       {"the partners' before the others'",
        "where the amount paid out falls short of the claims they are paid in part, in a year with a loss not at "
        "all, and what is not paid is not carried into a later year"},
       {"first the equity items' fixed claims, then the partners' shares."},
       &HelpPageTexts::returns_of_a_year_without_dividends_are_lost},
      {"021-distribution.md",
       {"then the partners' shares of what is left, the rest going to the other holders"},
       {},
       &HelpPageTexts::partners_share_what_the_returns_leave},
      {"009-partners.md",
       {"which share of the profit paid out each partner receives once the equity items' returns are paid"},
       {"which share of the distributed profit each partner receives"},
       &HelpPageTexts::partners_share_what_the_returns_leave},
      // The years of the discounting window reach the equity's and the
      // partners' tables only.
      {"012-discounting.md",
       {"the **Years** over which the return on equity and each partner's return table also give the present value "
        "reached so far",
        "the return on total investment gives none, and the line of the total capital shows the project's years"},
       {"the **Years** over which the return tables also give"},
       &HelpPageTexts::present_value_over_years_in_equity_tables},
      // Only the targets are saved; the entries live while the sensitivity
      // window is open and go with it, and its Apply leaves both (the
      // sensitivity test SensitivityWindowsOpenOnTheSalesPage holds it).
      {"075-switching-values.md",
       {"Only the target is saved with the project",
        "the entries and their figures last as long as the [sensitivity analysis](074-sensitivity.md) stays open, "
        "and closing it lets them go",
        "Applying the changes there leaves both the entries and the target as they are"},
       {"OK keeps the entries and the target with the project"}},
  };
  check_page_claims(*this, cases);
}

// The pages on prices, depreciation, the working capital's receivables and
// the value added, as the ones above.
TEST_F(HelpPageTexts, ThePagesOnPricesCostsAndValueAddedSayWhatTheCalculationComputes) {
  const std::vector<PageClaims> cases = {
      // An amount bought in the period depreciation starts, or later, is
      // depreciated from the period after its purchase.
      {"013-investment.md",
       {"an amount bought in that period or later is depreciated from the period after its purchase (with monthly "
        "periods, an amount bought in March with depreciation from January is depreciated from April)"},
       {"| Depreciation from | the production period in which depreciation starts |"},
       &HelpPageTexts::investment_depreciated_after_its_purchase},
      // The first accounting year carries its inflation already; only the
      // opening column is at the start's prices. The first year escalates
      // only over the years before the start.
      {"011-inflation.md",
       {"those of the opening column before the first accounting year: the first year's amounts already carry that "
        "year's rate",
        "its insurance of 15,000 a year is charged 16,872.96 in 2029, its third accounting year (15,000 × 1.04 × 1.04 "
        "× 1.04)",
        "in the first year only the escalation of the years before the start counts",
        "the brick plant's land, 150,000 in 2027 at an escalation of 4 %, costs 156,000 and its buildings of 2028, "
        "450,000, cost 450,000 × 1.04 × 1.08 = 505,440"},
       {"Amounts are entered at the prices of the start. In the calculation an item's amounts grow each year by its "
        "currency's rate added to the item's own escalation rate,"},
       &HelpPageTexts::inflation_raises_the_first_year_already},
      // The same rule of the first year, held by the row above.
      {"013-investment.md",
       {"| Escalation | price escalation in percent per year, added to the inflation; in the first accounting year "
        "only the escalation of the years before the start counts"},
       {}},
      {"212-investment-tables.md",
       {"The first accounting year already carries its inflation, but its escalation only over the years before the "
        "start",
        "the brick plant's land, 150,000 in 2027, stands at 156,000"},
       {}},
      // Receivables: the fixed costs and the variable costs of the
      // quantity sold over the days.
      {"017-working-capital.md",
       {"Accounts receivable are valued at the operating costs of the quantity sold",
        "the product's fixed operating costs and its variable costs of the units sold, not of the units made",
        "15 days of 751,409 fixed and 936,112 variable costs of the bricks sold give receivables of 70,313, not 15 "
        "days of the year's operating costs of 1,726,526 (71,939)"},
       {"Accounts receivable are valued at operating costs, not at the sales price: the product's operating costs"},
       &HelpPageTexts::receivables_at_the_costs_of_the_quantity_sold},
      // The same valuation in the working capital's tables, held by the
      // row above.
      {"214-net-working-capital-tables.md",
       {"valued at the operating costs of the quantity sold and not at sales prices: the product's fixed operating "
        "costs and its variable costs of the units sold (not of the units made)"},
       {"valued at operating costs and not at sales prices: the product's operating costs in the proportion"}},
      // The value added counts the gross sales and, of the working
      // capital, the stocks alone.
      {"241-value-added.md",
       {"| Output | the gross sales, indirect taxes included",
        "what a fall of the stocks sets free beyond the fall of the finished products' stock, and the residual values",
        "| Investment and working capital | the investment and the growth of the stocks; where the stocks fall "
        "together with the finished products' stock, the smaller of the two falls counts here, below zero |",
        "Of the working capital only the stocks count here",
        "the output of 2028 is its gross sales of 22,170,750, the 15,750 of indirect taxes on the fish meal included",
        "investment and working capital of 2028 is the growth of its stocks, 728,324, where its net working capital "
        "grows by 1,363,492",
        "In 2031 its stocks fall by 460 and its output is 36,951,710",
        "after the horizon its stocks of 1,197,917 are set free, of which the finished products' 83,681 count below "
        "zero"},
       {"| Output | the sales revenue", "the growth of the working capital |"},
       &HelpPageTexts::value_added_counts_gross_sales_and_stocks},
  };
  check_page_claims(*this, cases);
}
