// The fonts, program icon and logo of printed pages, the page set-up that
// new print jobs take, and the head and foot heights measured on it.
#pragma once

struct VgmPicture;
struct VgmIcon;

// Settings hold lengths in points of 72.27 to the inch; the printer's unit
// is 1/72 inch.
double settings_points_to_print(double points);

void load_print_fonts(int slot);
void free_print_fonts();
void apply_page_setup(int slot);
void measure_head_foot(int slot);

// The logo of page heads, held from start-up to shutdown: null while the
// logo option is off. A missing or unreadable logo file gives "Icon22".
void load_print_logo();
void free_print_logo();
const VgmPicture* print_logo();
// The program icon of page heads while a run has it loaded, else null.
const VgmIcon* print_emblem();
// The picture of "Icon22", the logo when the user has none (caller frees).
VgmPicture* default_logo_picture();
// The size a logo is drawn at in the head: 56 high, the width scaled by
// 56 / its height in single precision, the fraction dropped.
void logo_draw_size(const VgmPicture* picture, int* width, int* height);

// The paper table for the settings (points of 72.27 to the inch), the
// model's paper hook.
void install_paper_table();
