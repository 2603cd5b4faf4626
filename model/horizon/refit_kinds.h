// The refit of each kind of item data, called by refit_item_data.
#pragma once

#include "model/horizon/horizon_refit.h"

class InvestmentData;
class CostData;
class SalesData;
class SalesProgrammeData;
class FinancingData;
class LoanData;
class TaxData;
class YearPairData;
class EconUserData;

// Per-period items (refit_entries.cpp).
void refit_investment_item(InputItem* item, InvestmentData& block, HorizonRefit& refit);
void refit_cost_item(InputItem* item, CostData& block, HorizonRefit& refit);
void refit_sales_item(InputItem* item, SalesData& block, HorizonRefit& refit);
void refit_sales_programme_item(InputItem* item, SalesProgrammeData& block, HorizonRefit& refit);
// subsidy: only the paid-in values travel and no year-end values.
void refit_financing_item(InputItem* item, FinancingData& block, bool subsidy, HorizonRefit& refit);
void refit_econ_user_item(InputItem* item, EconUserData& block, HorizonRefit& refit);

// Loans (refit_loans.cpp).
void refit_loan_item(InputItem* item, LoanData& loan, HorizonRefit& refit);

// Yearly series and the slot's own data (refit_slot_data.cpp).
void refit_products(HorizonRefit& refit);
void refit_inflation(HorizonRefit& refit);
void refit_discounting(HorizonRefit& refit);
void refit_distribution(HorizonRefit& refit);
void refit_tax_item(TaxData& block, HorizonRefit& refit);
void refit_tax_series_item(InputItem* item, YearPairData& block, HorizonRefit& refit);
