// Plugs printing into the layers below at start-up: the paper table of the
// settings and the freeing of print lists with a project's data.
#pragma once

void install_printing();
