/*
 * Builds the seven medical code-table windows from one form class, ui::CodeNavigatorForm. For each
 * window a private function takes the common settings, changes what differs, and a public function
 * passes the result to a new form with the main connection. Five of the windows also set an exit
 * action, which reaches the medical record through withMedicalRecord so that its lists or ticks
 * follow what was edited.
 */
#include "medical/code_table_windows.h"

#include "medical/medical_record_link.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace medical {

namespace {

// Every medical code-table window starts from the family's settings: the
// end-of-list boxes under the window's own title, a new row followed by the
// first row shown.
constexpr auto base = &ui::navigatorSettings;

ui::CodeNavigatorSettings insuranceSettings()
{
    // The fourth to sixth arguments are the table, its id column and its name column. For every
    // window here but special attention they repeat what registerCodeReferences registers, so a
    // renamed column must be changed in both places.
    ui::CodeNavigatorSettings s = base("frmInsurance", "Insurance Details", "Insurance", "InsuranceCompany",
                                       "nCompanyId", "tName", "Company Id :", "Company Name :", "Enter Company Name",
                                       "InsuranceCompany");
    s.textBoxes = {{QStringLiteral("tAddr"), QStringLiteral("Address :"), 250, true},
                   {QStringLiteral("tPhone"), QStringLiteral("Phone :"), 45, false}};
    // The action captures nothing and asks for the medical record only when it runs, so no
    // reference to a record is held while this window is open.
    s.exitAction = [] { withMedicalRecord([](MedicalRecordLink& record) { record.LoadInsurance(); }); };
    return s;
}

ui::CodeNavigatorSettings diseaseSettings()
{
    ui::CodeNavigatorSettings s = base("frmDiseases", "Disease Details", "Diseases", "Diseases", "nDiseaseId",
                                       "tDescription", "Disease ID :", "Disease Name :", "Enter Disease Name",
                                       "Diseases");
    // Sets the largest id for this table. The medicine, deformity and vaccination windows set the
    // same limit; insurance, allergic reactions and special attention keep the one from the common
    // settings.
    s.behaviour.largestId = db::kLargestSmallId;
    s.optionColumn = QStringLiteral("nFlag");
    s.optionFrameCaption = QStringLiteral("Occurance");
    s.options = {{QStringLiteral("Common/Frequent"), 1}, {QStringLiteral("UnCommon"), 0}};
    s.optionForOther = 1;
    // This is a stored value, not a position in the options: 0 is the value of UnCommon, so a
    // disease saved with no choice made counts as uncommon.
    s.noOptionStored = 0;
    s.exitAction = [] {
        // Two lists of the medical record are reloaded after this window, where the insurance,
        // deformity and vaccination windows reload one.
        withMedicalRecord([](MedicalRecordLink& record) {
            record.LoadDiseases();
            record.LoadIllness();
        });
    };
    return s;
}

ui::CodeNavigatorSettings medicineSettings()
{
    ui::CodeNavigatorSettings s = base("frmMedicines", "Medicine Details", "Medicine Details", "Medicines", "nMedId",
                                       "tDescription", "Medicine ID :", "Medicine Name :", "Enter Medicine Name",
                                       "Medicines");
    s.behaviour.largestId = db::kLargestSmallId;
    // Links each medicine to a disease: nDiseaseId in Medicines holds the nDiseaseId of a Diseases
    // row, and the box shows that row's tDescription. A medicine storing 4 is thus shown with the
    // description of disease 4. The same link is registered as a code reference, so the two must
    // agree.
    s.foreignKey = QStringLiteral("nDiseaseId");
    s.lookupTable = QStringLiteral("Diseases");
    s.lookupKey = QStringLiteral("nDiseaseId");
    s.lookupName = QStringLiteral("tDescription");
    s.lookupLabel = QStringLiteral("For Disease :");
    s.lookupBoxName = QStringLiteral("Combo1");
    s.lookupEditable = true;
    // A medicine whose disease was deleted stays listed, to be given another disease.
    s.lookupKeepsOrphans = true;
    return s;
}

ui::CodeNavigatorSettings allergySettings()
{
    ui::CodeNavigatorSettings s = base("frmAllergicReactions", "AllergicReaction", "Allergic Reactions",
                                       "AllergicReactions", "nReactionId", "tDescription", "Allergic reaction ID :",
                                       "Allergic reaction Name :", "Enter Allergy Name", "AllergicReactions");
    s.optionColumn = QStringLiteral("nFlag");
    s.optionFrameCaption = QStringLiteral("Type");
    s.options = {{QStringLiteral("Drug Allergy"), 1}, {QStringLiteral("Food Allergy"), 2}, {QStringLiteral("Both"), 3}};
    s.optionAtOpening = 0;
    s.optionForOther = 2;
    // Stored when no type is chosen. It equals the value of Both, so such a reaction counts as a
    // drug and a food allergy alike.
    s.noOptionStored = 3;
    // Unlike the other exit actions this one reloads no list by name; it has the record untick its
    // allergy kinds.
    s.exitAction = [] { withMedicalRecord([](MedicalRecordLink& record) { record.untickAllergyKinds(); }); };
    return s;
}

ui::CodeNavigatorSettings areaSettings()
{
    ui::CodeNavigatorSettings s = base("frmSplAttn", "Special Attention In...", "Special Attention Setup", "SplAttn",
                                       "id", "Name", "ID :", "Name :", "Enter Special Attention Name", "SplAttn");
    s.nameMaxLength = 35;
    s.optionColumn = QStringLiteral("flag");
    // The flag values are text here, while the disease and allergy windows store numbers, so
    // noOptionStored below has to be text as well. The opening and new-row settings count
    // positions from 0: position 0 is diet, whose stored value is "1".
    s.options = {{QStringLiteral("    D I E T"), QStringLiteral("1")}, {QStringLiteral("   S T U D Y"), QStringLiteral("2")}};
    s.optionAtOpening = 0;
    // A new area is a diet area unless the user chooses study.
    s.optionAtNew = 0;
    // No option stands at -1, so this window names none here, unlike the disease and allergy
    // windows.
    s.optionForOther = -1;
    s.noOptionStored = QStringLiteral("1");
    return s;
}

ui::CodeNavigatorSettings deformitySettings()
{
    ui::CodeNavigatorSettings s = base("frmDeformity", "Physically Challenged In", "Physically Challenged In",
                                       "Deformity", "PHId", "tDescription", "ID :", "Name :", "Enter Deformity Name",
                                       "Deformity");
    s.behaviour.largestId = db::kLargestSmallId;
    // The settings are otherwise the common ones: a deformity has just an id and a name, and so
    // does a vaccination.
    s.exitAction = [] { withMedicalRecord([](MedicalRecordLink& record) { record.LoadDeformity(); }); };
    return s;
}

ui::CodeNavigatorSettings vaccinationSettings()
{
    ui::CodeNavigatorSettings s = base("frmVaccination", "Vaccination Details", "Vaccination Details",
                                       "Vaccination", "nVaccId", "tDescription", "Vaccination ID :",
                                       "Vaccination Name :", "Enter Vaccination Name", "Vaccination");
    s.behaviour.largestId = db::kLargestSmallId;
    s.exitAction = [] { withMedicalRecord([](MedicalRecordLink& record) { record.LoadVaccination(); }); };
    return s;
}

} // namespace

ui::CodeNavigatorForm* insuranceWindow(QWidget* parent)
{
    // The connection is fetched at each opening and not kept, so it must be ready before any of
    // these functions is called.
    return new ui::CodeNavigatorForm(modMain::gcnMain(), insuranceSettings(), parent);
}

ui::CodeNavigatorForm* diseasesWindow(QWidget* parent)
{
    return new ui::CodeNavigatorForm(modMain::gcnMain(), diseaseSettings(), parent);
}

ui::CodeNavigatorForm* medicinesWindow(QWidget* parent)
{
    return new ui::CodeNavigatorForm(modMain::gcnMain(), medicineSettings(), parent);
}

ui::CodeNavigatorForm* allergicReactionsWindow(QWidget* parent)
{
    return new ui::CodeNavigatorForm(modMain::gcnMain(), allergySettings(), parent);
}

ui::CodeNavigatorForm* specialAttentionWindow(QWidget* parent)
{
    auto* window = new ui::CodeNavigatorForm(modMain::gcnMain(), areaSettings(), parent);
    // The filters can be attached only once the form exists, because its constructor makes the
    // navigator they reach into. This is the one window here that needs a step after construction;
    // both of its first two boxes get the UpperKey filter.
    ui::attachKeyFilter(window->navigator().txtFields[0], modMain::UpperKey);
    ui::attachKeyFilter(window->navigator().txtFields[1], modMain::UpperKey);
    return window;
}

ui::CodeNavigatorForm* deformityWindow(QWidget* parent)
{
    return new ui::CodeNavigatorForm(modMain::gcnMain(), deformitySettings(), parent);
}

ui::CodeNavigatorForm* vaccinationWindow(QWidget* parent)
{
    return new ui::CodeNavigatorForm(modMain::gcnMain(), vaccinationSettings(), parent);
}

} // namespace medical
