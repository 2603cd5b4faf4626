// The parts of the production-cost window that its read-only view shares:
// the form panel with its chart (cost_form_panel.cpp), the period grid with
// its cost column (cost_period_grid.cpp), and the callbacks, fill and texts
// of both (cost_window_parts.cpp). The view's layout begins with the
// window's children, so that one set serves both.
#pragma once

#include <span>
#include <string>

#include "framework/window_recipe.h"
#include "model/project_slot.h"
#include "windows/common/number_field.h"
#include "windows/invest/cost_windows.h"

struct InputItem;
struct VgmWidget;

namespace cost_window {

inline const ProjectData& data_of(const CostWindowState& s) { return slots[s.slot].data; }
inline double capacity_of(const CostWindowState& s) { return product_capacity(s.product, s.slot); }

// The form panel: the form's radio buttons and fields as the working copy
// holds them, the period-cost column and the chart redrawn.
void set_cost_form_state(VgmWidget* window);
void refresh_cost_views(CostWindowState& s, bool chart);
void draw_cost_chart(CostWindowState& s, bool refresh);
void set_form_callbacks(VgmWidget* window);

// The period grid and the period-cost column beside it.
void attach_grid(CostWindowState& s, VgmWidget* window);
void set_grid_callbacks(VgmWidget* window);

// The hooks the window's and the view's recipes share; fill takes the
// view's factors as the block holds them.
void set_callbacks(VgmWidget* window);
void fill(VgmWidget* window, CostWindowState& s, InputItem* item);
void set_texts(VgmWidget* window);
void free_work_copy(VgmWidget* window);
// The texts of the window's children (the view's begin alike).
extern const std::span<const ChildText> childTexts;

}  // namespace cost_window
