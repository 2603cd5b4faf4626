// Includes the engine may make.
#include <vector>
#include "engine/calc_run.h"
#include "model/records.h"
#include "toolkit/core/core_file.h"
