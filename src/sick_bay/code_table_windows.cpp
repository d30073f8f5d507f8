/*
 * Builds the settings of four code-table windows and hands them to the one navigator form class
 * they share. Each settings function starts from base() and then sets what differs, such as
 * lengths, extra boxes, options and button layout. The exit actions reach the sick report or
 * medical record window through link functions at the time they run, so no settings object holds a
 * pointer to an opener.
 */
#include "sick_bay/code_table_windows.h"

#include "medical/medical_record_link.h"
#include "shell/mod_main.h"
#include "sick_bay/sick_report_link.h"


namespace sick_bay {

namespace {

// All ten parameters have the same type, so the compiler cannot notice two swapped arguments: a
// table name in the place of a heading would show up only when the window is used.
ui::CodeNavigatorSettings base(const char* window, const char* caption, const char* heading, const char* table,
                               const char* idColumn, const char* nameColumn, const char* idLabel,
                               const char* nameLabel, const char* emptyPrompt, const char* endTitle)
{
    ui::CodeNavigatorSettings s = ui::navigatorSettings(window, caption, heading, table, idColumn, nameColumn, idLabel,
                                                        nameLabel, emptyPrompt, endTitle);
    // Set here so that all four windows share this behaviour; a setting meant for one window
    // belongs in its own function.
    s.behaviour.deleteStatusFromList = true;
    return s;
}

// The address and phone boxes of the doctor and hospital windows.
void addContactBoxes(ui::CodeNavigatorSettings& s)
{
    // Called after base(), so this length replaces the one the common settings came with.
    s.nameMaxLength = 45;
    s.textBoxes = {{QStringLiteral("tAddr"), QStringLiteral("Address :"), 250, true},
                   {QStringLiteral("tPhone"), QStringLiteral("Phone :"), 25, false}};
}

ui::CodeNavigatorSettings consultationSettings()
{
    // The window's own messages carry no title: the program's stands in.
    ui::CodeNavigatorSettings s = base("frmConsultation", "Consultation Details", "Consultation Types", "consultation",
                                       "nid", "tDescription", " ID :", "Name :", "Enter  Name", "");
    s.nameMaxLength = 50;
    s.optionColumn = QStringLiteral("nFlag");
    s.optionFrameCaption = QStringLiteral("Type");
    // The stored numbers do not follow the order on screen. kindOfFlag() reads 1 as a hospital
    // visit, 2 as a doctor's visit and 3 as neither, so a number changed here also changes which
    // columns a visit of that type is saved with.
    s.options = {{QStringLiteral("Home"), 3}, {QStringLiteral("Hopital"), 1}, {QStringLiteral("Others"), 2}};
    s.optionForOther = 0;
    // This is the number "Home" stores, which kindOfFlag() reads as neither hospital nor doctor.
    s.noOptionStored = 3;
    s.exitAction = [] { withSickReport([](SickReportLink& report) { report.LoadConsultation(); }); };
    return s;
}

ui::CodeNavigatorSettings symptomSettings()
{
    ui::CodeNavigatorSettings s = base("frmSymptoms", "Symptom Details", "S Y M P T O M S", "symptoms", "nsymid",
                                       "tDescription", " ID :", " Name :", "Enter Symptom", "Symptoms");
    s.nameMaxLength = 100;
    s.buttonsInColumn = true;
    s.exitAction = [] { withSickReport([](SickReportLink& report) { report.LoadSymptoms(); }); };
    return s;
}

ui::CodeNavigatorSettings doctorSettings()
{
    ui::CodeNavigatorSettings s = base("frmDoctor", "Doctor Details", "D O C T O R", "doctor", "ndoctorid", "tName",
                                       " ID :", "Name :", "Enter  Name", "Doctor");
    addContactBoxes(s);
    s.buttonsInColumn = true;
    s.exitAction = [] { withSickReport([](SickReportLink& report) { report.LoadDoctors(); }); };
    return s;
}

ui::CodeNavigatorSettings hospitalSettings()
{
    ui::CodeNavigatorSettings s = base("frmHospital", "Hospital Details", "Hospital Details", "Hospital",
                                       "nHospitalId", "tName", "Hospital ID :", "Hospital Name :",
                                       "Enter Hospital Name", "Hospital");
    addContactBoxes(s);
    // Only the medical record window needs telling: the sick report window
    // fills its hospital list afresh whenever a consultation kind is applied.
    s.exitAction = [] {
        // The mark tells who opened the window, since the settings are the same for every opener.
        // Another value is left as it stands and refills nothing.
        if (modMain::gsHospitalOpener == QLatin1String("MedRec")) {
            medical::withMedicalRecord([](medical::MedicalRecordLink& record) { record.LoadHospital(); });
            // The mark is used once: left in place, it would make a later close refill the medical
            // record window even if the hospital window had been opened from elsewhere.
            modMain::gsHospitalOpener.clear();
        }
    };
    return s;
}

} // namespace

ui::CodeNavigatorForm* consultationWindow(QWidget* parent)
{
    // The settings are built anew for each window, so two windows never share them. With a null
    // parent, no parent object will delete the form.
    return new ui::CodeNavigatorForm(modMain::gcnMain(), consultationSettings(), parent);
}

ui::CodeNavigatorForm* symptomsWindow(QWidget* parent)
{
    return new ui::CodeNavigatorForm(modMain::gcnMain(), symptomSettings(), parent);
}

ui::CodeNavigatorForm* doctorWindow(QWidget* parent)
{
    return new ui::CodeNavigatorForm(modMain::gcnMain(), doctorSettings(), parent);
}

ui::CodeNavigatorForm* hospitalWindow(QWidget* parent)
{
    return new ui::CodeNavigatorForm(modMain::gcnMain(), hospitalSettings(), parent);
}

} // namespace sick_bay
