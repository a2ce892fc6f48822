#pragma once
// Everything an outside program needs to hold an assessment in memory, reset
// it, run the computation and read every result, without any window:
//
//   Calculations::ResetAssessment();
//   rz::g.gLocIncome = 100000;
//   Calculations::CalculateAssessment();
//   double due = rz::g.gAmountDue;
#include "engine/assessment_display.h"
#include "engine/assessment_inputs.h"
#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "engine/schedule_totals.h"
#include "engine/tax_year_2020.h"
