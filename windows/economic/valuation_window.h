// The body of the two valuation windows (outputs "win_eout", inputs
// "win_einp"): the same record, working copy, modes, recalculations and
// close protocol on two layouts. Each module describes where its children
// are in a ValuationLayout and hands its recipe hooks on to these.
#pragma once

#include <string>

#include "framework/window_context.h"
#include "windows/economic/valuation_record.h"

struct InputItem;
struct VgmWidget;
struct WindowRecipe;
struct WindowRequest;

inline constexpr int noChild = -1;

// A panel of a price mode: the currency combo, the price, the percent.
struct PriceModePanel {
  int mode = noChild;
  int panel = noChild;
  int currency = noChild;
  int price = noChild;
  int percent = noChild;  // noChild: the mode has none
};

struct ValuationLayout {
  bool isInput = false;
  int infoPanel, nameField, basisField, currencyField, foreignRadio, localRadio, referenceList;
  int modePanel, factorRadio, priceRadio, modeCombo;
  PriceModePanel priceModes[3];
  int factorPanel, financialRadio, typedRadio, typedField, factorCode;
  int factorPercent = noChild;  // outputs: the item percent, shown only
  int valuesPanel, financialField, factorField, economicField, tradedField, calculatorButton, financialCode,
      economicCode, handCheck;
  // What the hand mark means, the note shown for an item without a
  // financial unit value, and the one on what such an item is not offered.
  int handNote, unpricedNote, unitModesNote;
  // Inputs: the item percent and the three reductions with what remains.
  int percentPanel = noChild, itemPercent = noChild, reductions[3] = {noChild, noChild, noChild},
      remaining = noChild;
};

struct ValuationState : PrivateBlock {
  const ValuationLayout* layout = nullptr;
  ValuationWork work;
  InputItem* item = nullptr;
  int slot = 0;
  // The texts the typed fields showed last: a field whose text differs was
  // edited.
  std::string shownFactor, shownValue, shownTraded, shownReductions[3];
  // The record as the window first showed it, for an item that has none
  // stored yet (an area without valued items, an item never valued).
  EconItemRecord shownFirst{};
};

void set_valuation_callbacks(VgmWidget* window, const ValuationLayout& layout);
// The valuations' refusal: no item, or the financial data it reads stands
// open in a window (financialDataOpen, asked only when the valuation itself
// is not open yet): a notice says so, and nothing opens.
bool refuse_valuation(const WindowRequest& request, bool (*financialDataOpen)(const InputItem& item, int slot));
// Makes the working copy and fills the widgets (the module names the basis
// field's text itself).
void fill_valuation_window(VgmWidget* window, void* object, const ValuationLayout& layout);
void set_valuation_texts(VgmWidget* window);
int valuation_modified(VgmWidget* window, int mode, int* keepResults);
void store_valuation(VgmWidget* window, int keepResults);

// The reference list's cell (row 0 headings, rows 1 and 2 the first priced
// and the reference period), in the language given.
std::string valuation_reference_cell(const ValuationWork& w, int row, int column, int language, int slot);
