#pragma once

#include "platform/ui/master_form.h"

class QComboBox;

// The windows of the medical code tables, each a configured member of the
// record navigator family. Those whose list the medical record window shows
// make it refill that list when they are left with Exit (or Esc), not when
// they are closed by the title bar's close box.
namespace medical {

// "Insurance Details": InsuranceCompany (nCompanyId, tName, tAddr, tPhone).
class frmInsurance : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmInsurance(QWidget* parent = nullptr);
};

// "Disease Details": Diseases (nDiseaseId, tDescription, nFlag), the kind
// chosen with "Common/Frequent" (1) or "UnCommon" (0).
class frmDiseases : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmDiseases(QWidget* parent = nullptr);
};

// "Medicine Details": Medicines (nMedId, tDescription, nDiseaseId), the
// disease picked from Combo1.
class frmMedicines : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmMedicines(QWidget* parent = nullptr);
    QComboBox* Combo1 = nullptr;
    void LoadDisease() { LoadLookup(); }
};

// "AllergicReaction": AllergicReactions (nReactionId, tDescription, nFlag),
// the kind chosen as "Drug Allergy" (1), "Food Allergy" (2) or "Both" (3).
// Exit unticks the medical record window's Drug and Food boxes.
class frmAllergicReactions : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmAllergicReactions(QWidget* parent = nullptr);
};

// "Special Attention In...": SplAttn (id, Name, flag), the areas the admission
// window offers; flag '1' diet, '2' study. Typed letters are upper-cased.
class frmSplAttn : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmSplAttn(QWidget* parent = nullptr);
};

// "Physically Challenged In": Deformity (PHId, tDescription).
class frmDeformity : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmDeformity(QWidget* parent = nullptr);
};

// "Vaccination Details": Vaccination (nVaccId, tDescription).
class frmVaccination : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmVaccination(QWidget* parent = nullptr);
};

} // namespace medical
