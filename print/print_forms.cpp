/*
 * Finds the printed form for an input item and builds its page. The item's kind and key bytes give
 * a window kind, the registered module of that kind gives the builder, and the builder fills the
 * page. build_input_form then adds a window context where the form has its own window, and lays
 * the form out.
 */
#include "print/print_forms.h"

#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "print/form_page_layout.h"

namespace {

// Key byte 0 of a sales item is compared with the product count, so with 4 products only the item
// with key 4 can count as derived. The slot indexes the array unchecked: print_form_window tests
// its range first.
bool derived_last_product_sales(const InputItem* item, int slot) {
  const ProjectData& data = slots[slot].data;
  return data.image.lastProductDerived == 1 && item->key[0] == data.productCount();
}

}  // namespace

std::optional<WindowKind> print_form_window(const InputItem* item, int slot) {
  using enum WindowKind;
  if (!item || slot < 0 || slot >= slotCount) return std::nullopt;
  const int k0 = item->key[0];
  const int k1 = item->key[1];
  switch (item->kind) {
    case kindIdentification: return identification;
    case kindHorizon: return planningHorizon;
    case kindProducts: return productList;
    case kindCurrencies: return currencies;
    case kindPartners: return partners;
    case kindDiscounting: return discounting;
    case kindInvestment: return investment;
    case kindProductionCosts: return productionCost;
    case kindSales: return derived_last_product_sales(item, slot) ? derivedProductSales : sales;
    case kindFinancing:
      // Within key 1 the second byte divides the items: 21 still prints as equity, 22 as
      // subsidies.
      if (k0 == 1) return k1 > 21 ? subsidies : equity;
      if (k0 == 2 || k0 == 3) return loan;
      return std::nullopt;
    case kindTaxes:
      if (k0 == 2) return taxAllowances;
      if (k0 == 3) return depreciationAdditions;
      return std::nullopt;
    case kindEconomic:
      switch (k0) {
        case 1: return economicSettings;
        case 2: return economicOutput;
        case 3:
          return k1 == 1 || k1 == 2 ? std::optional(economicInput)
                 : k1 == 3          ? std::optional(economicTaxes)
                                    : std::nullopt;
        case 4: return linkedLoans;
        // Under key 5 only second byte 5 is employment; other values print as a user item.
        case 5: return k1 == 5 ? employment : economicUserItem;
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

PrintPageBuilder print_form_builder(WindowKind window) {
  const WindowModule* module = registered_window(window);
  return module ? module->printForm : nullptr;
}

int build_input_form(const PrintPageRequest& request, PrintPage* page) {
  const auto window = print_form_window(static_cast<const InputItem*>(request.object), request.slot);
  const PrintPageBuilder builder = window ? print_form_builder(*window) : nullptr;
  // 0 means there is nothing to print: no item, a slot out of range, a kind without a window, or a
  // module without a form.
  if (!builder) return 0;
  const int built = builder(request, page);
  // A result other than 1, or a page without a document, goes back to the caller as the builder
  // left it, with no context made and no layout done.
  if (built != 1 || !page->document) return built;
  if (page->ownWindow) {
    // The form's texts and fonts are looked up as for a window of the
    // project, as long as the item prints.
    VgmWidget* formWindow = page->ownWindow;
    make_window_context(nullptr, WindowKind::main, formWindow, request.slot);
    // The builder's own release is moved into the new one and runs first, while the context still
    // exists; the context is freed after it. The window is captured by value, so the release does
    // not depend on page->ownWindow later.
    page->release = [formWindow, release = std::move(page->release)] {
      if (release) release();
      free_window_context(formWindow);
    };
  }
  // Layout comes after the context is made, because the form's fonts are looked up through it.
  page->lineHeight = lay_out_print_form(page->document);
  return 1;
}
