#pragma once

#include "platform/ui/master_form.h"

// The windows of the medical code tables, each a configured member of the
// record navigator family. Those whose list the medical record window shows
// make it refill that list when they are left with Exit (or Esc), not when
// they are closed by the title bar's close box.
namespace medical {

// "Insurance Details": InsuranceCompany (nCompanyId, tName, tAddr, tPhone).
ui::CodeNavigatorForm* insuranceWindow(QWidget* parent = nullptr);

// "Disease Details": Diseases (nDiseaseId, tDescription, nFlag), the kind
// chosen with "Common/Frequent" (1) or "UnCommon" (0).
ui::CodeNavigatorForm* diseasesWindow(QWidget* parent = nullptr);

// "Medicine Details": Medicines (nMedId, tDescription, nDiseaseId), the
// disease picked from the list Combo1.
ui::CodeNavigatorForm* medicinesWindow(QWidget* parent = nullptr);

// "AllergicReaction": AllergicReactions (nReactionId, tDescription, nFlag),
// the kind chosen as "Drug Allergy" (1), "Food Allergy" (2) or "Both" (3).
// Exit unticks the medical record window's Drug and Food boxes.
ui::CodeNavigatorForm* allergicReactionsWindow(QWidget* parent = nullptr);

// "Special Attention In...": SplAttn (id, Name, flag), the areas the admission
// window offers; flag '1' diet, '2' study. Typed letters are upper-cased.
ui::CodeNavigatorForm* specialAttentionWindow(QWidget* parent = nullptr);

// "Physically Challenged In": Deformity (PHId, tDescription).
ui::CodeNavigatorForm* deformityWindow(QWidget* parent = nullptr);

// "Vaccination Details": Vaccination (nVaccId, tDescription).
ui::CodeNavigatorForm* vaccinationWindow(QWidget* parent = nullptr);

} // namespace medical
