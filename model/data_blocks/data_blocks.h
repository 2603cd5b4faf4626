// All item data blocks.
#pragma once

#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/item_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/data_blocks/tax_data.h"
