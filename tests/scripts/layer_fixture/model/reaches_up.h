// A model header that reaches the framework and Qt: both are faults.
#pragma once
#include <QString>
#include "framework/window_context.h"
#include "model/records.h"
