// The five project slots. A loaded project lives in one of them, addressed
// everywhere by its number 0..4; a slot is in use exactly while its
// data.inputRoot is non-null. The array is made once and never moves.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/gui_handles.h"
#include "model/project_data.h"

struct InputItem;
struct ResultNode;

inline constexpr int slotCount = 5;

// The focused field or grid block of a slot, as the clipboard commands see it.
struct EditContext {
  std::int16_t fieldKind = 0;   // 0 text, 1 integer, 2 real, 3 and 4 a chart
  std::int16_t cutInteger = 0;  // what an integer field keeps after a cut
  double cutReal = 0.0;         // what a real field keeps after a cut
  std::int16_t cutDecimals = 0;
  std::int16_t gridSelection[4] = {0, 0, 0, 0};  // first/last column, first/last row
  double changePercent = 100.0;                  // share a partial copy moves
  double pastePercent = 100.0;                   // scale of pasted values
  double dialogPercent = 100.0;                  // the value the two percent dialogs edit
  std::int16_t pasteOption = 0;                  // 1: a paste fills to the end of the table
  std::int16_t allowCopy = 0;
  std::int16_t allowCut = 0;
  std::int16_t allowCopyShare = 0;
  std::int16_t allowPaste = 0;
};

struct ProjectSlot {
  // Region 1: the nodes of the project window's current lines. The window
  // and its outline are the GUI's (its ProjectView).
  InputItem* currentInputItem = nullptr;
  ResultNode* currentResultNode = nullptr;

  // Region 2: the persisted project record.
  ProjectData data;

  // Region 3: four texts of at most 1023 characters.
  std::string fileName;  // a new project: "PROJECT<n+1>"
  std::string folder;
  std::string templateName;  // "Q3_IND"
  std::string templateText;  // the user template the project was made from

  // Region 4: runtime state.
  std::int16_t hasExtraRecords = 0;
  // The template's item names in the interface language (index = name number).
  std::vector<std::string> templateTexts;
  // The same names in the output language: null, &templateTexts when the
  // output language is the interface language, or &ownReportTexts.
  const std::vector<std::string>* reportTexts = nullptr;
  std::vector<std::string> ownReportTexts;
  // User names: entry 0 stays empty, entries 1..dynamicNameCount() hold names
  // of up to 60 characters. A deque, so that appending keeps the texts of
  // earlier entries where they are.
  std::deque<std::string> dynamicNames;
  std::int16_t viewMode = 1;  // 1 input, 2 results, 4 results after a calculation; 6..8 store views
  std::int16_t isNew = 0;
  std::int16_t modified = 0;
  std::int16_t resultsValid = 0;
  std::int16_t resultTreeValid = 0;
  std::int16_t templateKindNow = 3;
  std::int16_t fromRFile = 0;
  std::int16_t detailedWindows = 1;  // 1 classic input windows, 0 table editors
  EditContext editContext;
  std::uint32_t lastActivated = 0;  // tick of the last activation
  double calcMinutes = 0.0;
  std::array<std::int16_t, 20> calcWarnings{};  // 0 write error, 19 cancelled; text 1260 + i
  // Outcome of the last currency factor or internal-rate search: 0 ok,
  // 1 no such currency, 2 no rate found.
  std::int32_t calcStatus = 0;
  std::int16_t editTyped = 0;
  std::array<std::int16_t, 3> arrayDims{1, 1, 1};
  std::vector<std::int16_t> periodColumn;  // period-to-column map of a run
  std::vector<std::int16_t> periodYear;    // period-to-year map of a run
  std::array<std::uint8_t, 8> inputViewState{};
  std::array<std::uint8_t, 8> resultViewState{};
  std::int16_t resultOutlineFilled = 0;
  std::int16_t tableMarkA = 0;
  std::int16_t tableMarkB = 0;
  std::int16_t tableMarkC = 0;
  std::int16_t tableMarkD = 0;
  std::array<std::vector<double>, 6> calcBuffers;  // periodCount + 2 each during a run
  std::vector<double> distributionResults;         // (periodCount + 2) x 95
  // Production row of product p at index p (1..20); index 0 is not used.
  std::array<std::vector<double>, 21> productRows;

  bool inUse() const { return data.inputRoot != nullptr; }
  int templateTextCount() const { return static_cast<int>(templateTexts.size()); }
  int dynamicNameCount() const { return dynamicNames.empty() ? 0 : static_cast<int>(dynamicNames.size()) - 1; }
  int periodColumnCount() const { return static_cast<int>(periodColumn.size()); }
  int periodYearCount() const { return static_cast<int>(periodYear.size()); }
};

extern ProjectSlot slots[slotCount];
extern int& currentSlot;
extern std::int16_t (&compareSelected)[slotCount];
extern std::int16_t (&resultsRefreshed)[slotCount];
extern int& outlineRebuilding;

// The first free slot (result 1); with all five in use, the least recently
// activated one after asking message 36 (result 1 only on the first button).
int choose_free_slot(int* slot);
void reset_slot(int n);
// flag 1 also empties the outline widget.
void free_slot_data(int flag, int n);
void renumber_item_branch(InputItem* item, int position, int value, int slot);
void renumber_result_branch(ResultNode* node, int position, int value);

// What the GUI keeps beside a slot follows the slot: it is emptied when the
// slot is reset; the outline's lines are dropped when the slot's trees are
// freed (emptyOutline 1 also empties the outline, while outlineRebuilding
// mutes its callbacks); a removed result node's line stops being current.
// The GUI installs these; until then nothing happens (tests may record the
// calls).
struct SlotViewHooks {
  void (*resetView)(int slot);
  void (*dropOutlineLines)(int slot, int emptyOutline);
  void (*forgetResultLine)(int slot, OutlineLineHandle line);
};
void set_slot_view_hooks(const SlotViewHooks& hooks);
const SlotViewHooks& slot_view_hooks();
