// Static texts and pictures (Static), titled panels (Panel) and notebooks
// (NBook) with their pages (Template).
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

struct VgmIcon;

void Tkit_StaticSetText(VgmWidget* text, const char* value);
std::string Tkit_StaticText(const VgmWidget* text);
void Tkit_StaticSetAlignment(VgmWidget* text, int alignment);
void Tkit_StaticSetIcon(VgmWidget* text, const VgmIcon* icon);

void Tkit_PanelSetTitle(VgmWidget* panel, const char* title);
std::string Tkit_PanelTitle(const VgmWidget* panel);
// Alignment word of the panel's title (also its Vgm_Alignment).
void Tkit_PanelSetTitleAlign(VgmWidget* panel, int alignment);

// Notebook pages are the notebook's children; a change of page sends 175.
int Tkit_NotebookPageCount(const VgmWidget* notebook);
int Tkit_NotebookCurrentPage(const VgmWidget* notebook);
void Tkit_NotebookSetPage(VgmWidget* notebook, int page);
std::string Tkit_NotebookPageTitle(const VgmWidget* notebook, int page);
void Tkit_NotebookSetPageTitle(VgmWidget* notebook, int page, const char* title);
void Tkit_NotebookDisablePage(VgmWidget* notebook, int page);
void Tkit_NotebookEnablePage(VgmWidget* notebook, int page);
