// A project whose internal rate of return lies above 1000 % a year: the
// brick plant selling its bricks at many times their price, its taxes never
// entered (so that a change of a component moves the net cash flow by the
// change alone). Made the way the sample generator makes the samples.
#pragma once

// Builds it into a slot with the template loaded.
void build_high_return_plant(int slot);
