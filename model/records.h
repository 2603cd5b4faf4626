// The records a project holds beside its item data blocks.
#pragma once

#include "model/records/allocation_key.h"
#include "model/records/currency_record.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/records/partner_record.h"
#include "model/records/product_record.h"
