#pragma once

#include "platform/ui/master_form.h"

// The sick bay's code-table windows, each a configured member of the record
// navigator family. Left with their close command (Exit, Close or Esc), they
// make the window that opened them refill its list; the title bar's close box
// refills nothing.
namespace sick_bay {

// "Consultation Details": consultation (nid, tDescription, nFlag), the kind
// chosen as "Home" (3), "Hopital" (1) or "Others" (2). Graphical buttons.
ui::CodeNavigatorForm* consultationWindow(QWidget* parent = nullptr);

// "Symptom Details": symptoms (nsymid, tDescription). Plain buttons.
ui::CodeNavigatorForm* symptomsWindow(QWidget* parent = nullptr);

// "Doctor Details": doctor (ndoctorid, tName, tAddr, tPhone). Plain buttons.
ui::CodeNavigatorForm* doctorWindow(QWidget* parent = nullptr);

// "Hospital Details": Hospital (nHospitalId, tName, tAddr, tPhone), shared
// with the medical record window. Its close command refills the medical
// record window's hospital list when that window opened it.
ui::CodeNavigatorForm* hospitalWindow(QWidget* parent = nullptr);

} // namespace sick_bay
