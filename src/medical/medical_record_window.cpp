/*
 * Looks up a student by admission number, shows the stored medical record, and lets it be edited,
 * saved or printed. LookUp clears the window, reads through m_record and sets m_storedAdmnNo,
 * which then marks a shown record and is the number SaveRecord writes to. gatherRecord turns the
 * controls back into data for that save. Ticking a question enables its details or lists through
 * the toggled signal, and mbKindReload holds back the allergy reload while a record is being
 * shown. The controls must be built before connectHandlers runs.
 */
#include "medical/medical_record_window.h"

#include "medical/check_list.h"
#include "medical/medical_codes.h"
#include "platform/db/db_error.h"
#include "platform/report/report_control.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/message_box.h"
#include "shell/window_opening.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "students/admission_numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace medical {

namespace {

const QString kMedicalRecordWindowTitle = QStringLiteral("MEDICAL RECORD");

// Opens a code-table window beside this one, without waiting for it.
void openCodeWindow(const QString& name)
{
    shell::openWindowByName(name, shell::ShowMode::Modeless);
}

// A height or weight as typed: null when empty or 0, the number otherwise
// (read the same whatever the computer's language); false when it is no number.
bool measure(const QString& typed, QVariant* value)
{
    // Typed " 152.5 " comes back as the text 152.5 and "0" as null, both with true; "abc", "-1"
    // and "100000" give false with the value left null.
    const QString text = typed.trimmed();
    *value = QVariant();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok || number < 0 || number > 99999)
        return false;
    // The trimmed text is handed on rather than the parsed double, so the digits stay as typed:
    // 60.50 is not turned into 60.5.
    if (number != 0)
        *value = text;
    return true;
}

} // namespace

// Builds the tabs, the photograph and the buttons, connects the handlers, then fills and clears
// the window. The order matters: connectHandlers and CancelOperation use pointers that the build
// methods set. The report control and m_record share the connection from modMain::gcnMain().
frmMedicalRecord::frmMedicalRecord(QWidget* parent)
    : QWidget(parent), rptMed(std::make_unique<report::ReportControl>(modMain::gcnMain())), m_record(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmMedicalRecord"));
    setWindowTitle(QStringLiteral("Medical Record"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* title = new QLabel(QStringLiteral("Medical Record"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* general = new QWidget(SSTab1);
    auto* disease = new QWidget(SSTab1);
    auto* history = new QWidget(SSTab1);
    buildGeneralTab(general);
    buildDiseaseTab(disease);
    buildHistoryTab(history);
    const QString medical = QStringLiteral("StudMedical");
    // Ties the three doctor boxes to their columns; this has to follow buildGeneralTab, which
    // creates the boxes.
    ui::feedsColumn(txtdoctorname, medical, QStringLiteral("tdocname"));
    ui::feedsColumn(txtdoctoraddress, medical, QStringLiteral("tdocaddr"));
    ui::feedsColumn(txtdoctorphone, medical, QStringLiteral("tdocphone"));
    SSTab1->addTab(general, QStringLiteral("General Information"));
    SSTab1->addTab(disease, QStringLiteral("Disease Information"));
    SSTab1->addTab(history, QStringLiteral("History"));

    fmePhotoGraph = new QFrame(this);
    fmePhotoGraph->setObjectName(QStringLiteral("fmePhotoGraph"));
    fmePhotoGraph->setFrameShape(QFrame::Box);
    picStudent = new QLabel(fmePhotoGraph);
    picStudent->setObjectName(QStringLiteral("picStudent"));
    picStudent->setFixedSize(110, 130);
    picStudent->setAlignment(Qt::AlignCenter);
    auto* photoLayout = new QVBoxLayout(fmePhotoGraph);
    photoLayout->addWidget(picStudent);

    buildButtons();
    auto* side = new QVBoxLayout;
    side->addWidget(fmePhotoGraph);
    for (QPushButton* button : cmdOprn)
        side->addWidget(button);
    side->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(SSTab1, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(body, 1);

    connectHandlers();

    // Start-up: the lists filled, the window cleared and empty.
    try {
        // These loaders catch their own failures, so one list that cannot be read does not keep
        // the others from loading.
        LoadDiseases();
        LoadIllness();
        LoadDeformity();
        LoadVaccination();
        LoadHospital();
        LoadInsurance();
        CancelOperation();
    } catch (const std::exception& error) {
        failed(error);
    }
    // From here on a change to Drug or Food reloads the allergy list; allergyKindChanged ignores
    // the boxes while this is not 1.
    mbKindReload = 1;
}

frmMedicalRecord::~frmMedicalRecord() = default;

// Wires the controls to their handlers once, at construction. The check boxes use toggled, which
// also fires for changes made in code, so findstudmedical and clearrec drive the same handlers as
// a click. It does not fire when the state stays the same.
void frmMedicalRecord::connectHandlers()
{
    connect(cmdList, &QPushButton::clicked, this, &frmMedicalRecord::cmdList_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmMedicalRecord::cmdSearch_Click);

    connect(chklongyes, &QCheckBox::toggled, this, [this] { questionChanged(chklongyes, txtlongtermmedical); });
    connect(chksurgeryes, &QCheckBox::toggled, this, [this] { questionChanged(chksurgeryes, txtsurgaricaldetails); });
    connect(chkseriousinjuryyes, &QCheckBox::toggled, this,
            [this] { questionChanged(chkseriousinjuryyes, txtInjurydetails); });
    connect(chkmedexamyes, &QCheckBox::toggled, this, &frmMedicalRecord::chkmedexamyes_Click);
    connect(chkinsuranceyes, &QCheckBox::toggled, this, &frmMedicalRecord::chkinsuranceyes_Click);
    connect(chkdrug, &QCheckBox::toggled, this, [this] { allergyKindChanged(chkdrug); });
    connect(chkfood, &QCheckBox::toggled, this, [this] { allergyKindChanged(chkfood); });

    connect(cmbdiseases, &DropDownCombo::aboutToDropDown, this, &frmMedicalRecord::cmbdiseases_DropDown);
    // activated fires on a pick by the user and not on changes from code, so clearing and
    // refilling the combos does not start these handlers.
    connect(cmbdiseases, &QComboBox::activated, this, [this] { cmbdiseases_Click(); });
    connect(cmbmedicines, &QComboBox::activated, this, [this] { cmbmedicines_Click(); });

    const QList<std::pair<QPushButton*, QString>> codeWindows{
        {Command1, QStringLiteral("frmAllergicReactions")}, {Command2, QStringLiteral("frmInsurance")},
        {Command4, QStringLiteral("frmDeformity")},         {Command5, QStringLiteral("frmDiseases")},
        {Command6, QStringLiteral("frmDiseases")},          {Command7, QStringLiteral("frmVaccination")},
        {Command8, QStringLiteral("frmMedicines")}};
    // The window name is copied into the lambda, because the list it comes from is gone when
    // connectHandlers returns.
    for (const auto& [button, window] : codeWindows)
        connect(button, &QPushButton::clicked, this, [name = window] { openCodeWindow(name); });
    // Hospitals stay out of the loop because gsHospitalOpener has to be set before frmHospital is
    // opened.
    connect(Command3, &QPushButton::clicked, this, [] {
        modMain::gsHospitalOpener = QStringLiteral("MedRec");
        openCodeWindow(QStringLiteral("frmHospital"));
    });

    const QList<std::pair<QToolButton*, QString>> reports{
        {cmdRptAllergy, QStringLiteral("Allergy")},     {cmdRptComments, QStringLiteral("Comments")},
        {cmdRptDeform, QStringLiteral("Deformity")},    {cmdRptDisease, QStringLiteral("Diseases")},
        {cmdRptIllness, QStringLiteral("Illness")},     {cmdRptInsure, QStringLiteral("Insurance")},
        {cmdRptMedExam, QStringLiteral("MedExam")},     {cmdRptMedication, QStringLiteral("Medication")},
        {cmdRptVacc, QStringLiteral("Vaccination")}};
    for (const auto& [button, kind] : reports)
        connect(button, &QToolButton::clicked, this, [this, kind = kind] { openMedicalReport(kind); });
}

// Handles Enter in the number box and Delete in the medication table, and returns true to stop the
// key there. Other events go on to QWidget. The table lies inside Frame3, so it receives no keys
// while that frame is disabled.
bool frmMedicalRecord::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtAdmnNo && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            LookUp();
            return true;
        }
        if (watched == MSHmedicinedisplay && key == Qt::Key_Delete) {
            removeMedicationRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMedicalRecord::failed(const std::exception& error)
{
    ui::showFailure(error, kMedicalRecordWindowTitle, ui::MsgIcon::Critical);
}

// ---- Loaders ----

void frmMedicalRecord::loadList(CheckList* list, codes::CodeList source)
{
    // A failure is shown here and goes no further, so callers such as allergyKindChanged do not
    // learn that the list was not refilled.
    try {
        list->fill(codes::items(modMain::gcnMain(), source));
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmMedicalRecord::LoadDiseases() { loadList(lstDisease, codes::CodeList::Diseases); }
void frmMedicalRecord::LoadIllness() { loadList(lstIllness, codes::CodeList::Illness); }
void frmMedicalRecord::LoadDeformity() { loadList(lstdeformity, codes::CodeList::Deformity); }
void frmMedicalRecord::LoadVaccination() { loadList(lstVaccination, codes::CodeList::Vaccination); }
void frmMedicalRecord::LoadHospital() { loadList(lsthospital, codes::CodeList::Hospital); }
void frmMedicalRecord::LoadInsurance() { loadList(lstinsurance, codes::CodeList::Insurance); }
void frmMedicalRecord::LoadReactions1() { loadList(lstAllergy, codes::CodeList::DrugReactions); }
void frmMedicalRecord::LoadReactions2() { loadList(lstAllergy, codes::CodeList::FoodReactions); }
void frmMedicalRecord::LoadReactions3() { loadList(lstAllergy, codes::CodeList::BothReactions); }

// With both boxes ticked, unticking Drug first reloads the food reactions through
// allergyKindChanged, and unticking Food then leaves the list empty.
void frmMedicalRecord::untickAllergyKinds()
{
    chkdrug->setChecked(false);
    chkfood->setChecked(false);
}

void frmMedicalRecord::setAdmissionNumber(const QString& admnNo)
{
    txtAdmnNo->setText(admnNo);
}

// ---- The questions ----

void frmMedicalRecord::questionChanged(QCheckBox* question, QPlainTextEdit* details)
{
    // Details can be typed while the question is ticked, and unticking discards them, so that an
    // answer changed to no carries no leftover text into a save.
    details->setEnabled(question->isChecked());
    if (!question->isChecked())
        details->clear();
}

void frmMedicalRecord::chkmedexamyes_Click()
{
    questionChanged(chkmedexamyes, txtmedexam);
    if (!chkmedexamyes->isChecked())
        txtmedpsycom->clear();
}

void frmMedicalRecord::chkinsuranceyes_Click()
{
    const bool insured = chkinsuranceyes->isChecked();
    if (!insured) {
        // Turning the answer to no drops the ticks as well as the access, since gatherRecord
        // collects them without looking at chkinsuranceyes.
        lsthospital->untickAll();
        lstinsurance->untickAll();
    }
    lstinsurance->setEnabled(insured);
    lsthospital->setEnabled(insured);
}

void frmMedicalRecord::allergyKindChanged(QCheckBox* changed)
{
    // findallergy sets this to 0 while it ticks the boxes itself; a reload at that point would put
    // a code list in place of the student's own reactions.
    if (mbKindReload != 1)
        return;
    const bool drug = chkdrug->isChecked();
    const bool food = chkfood->isChecked();
    if (changed->isChecked()) {
        if (drug && food)
            LoadReactions3();
        else if (drug)
            LoadReactions1();
        else
            LoadReactions2();
        return;
    }
    // After an untick the list is emptied and refilled for the kind that remains. With both
    // ticked, unticking Drug leaves drug false and food true, so LoadReactions2 runs; with neither
    // left the list stays empty.
    lstAllergy->clear();
    if (drug)
        LoadReactions1();
    else if (food)
        LoadReactions2();
}

// Sets the enabled states straight from the ticks. LookUp needs this because it enables the
// details and lists beforehand, and toggled does not fire for a question whose answer stayed at
// no.
void frmMedicalRecord::diablechk()
{
    txtInjurydetails->setEnabled(chkseriousinjuryyes->isChecked());
    txtlongtermmedical->setEnabled(chklongyes->isChecked());
    txtsurgaricaldetails->setEnabled(chksurgeryes->isChecked());
    lstinsurance->setEnabled(chkinsuranceyes->isChecked());
    lsthospital->setEnabled(chkinsuranceyes->isChecked());
    txtmedexam->setEnabled(chkmedexamyes->isChecked());
}

// ---- Clearing and the look-up ----

void frmMedicalRecord::setFramesEnabled(bool enabled)
{
    // Frame1 is not among them, nor are height and weight, which EditRecord enables separately.
    for (QGroupBox* frame : {Frame3, Frame5, Frame9, Frame11})
        frame->setEnabled(enabled);
}

// Empties the window and locks its frames without touching txtAdmnNo or m_storedAdmnNo; LookUp and
// CancelOperation clear the latter right after. Unticking a question runs its handler, which
// empties and disables what depends on it, and the explicit calls below cover questions whose tick
// did not change.
void frmMedicalRecord::clearrec()
{
    SSTab1->setCurrentIndex(0);
    for (QLineEdit* box : {txtBloodgroup, txtcontact1, txtContact2, txtContact3, txtdoctorname, txtdoctorphone,
                           txtFathername, txtGuardianname, txtHeight, txtMothername, txtName, txtWeight, cmbClass, Text1})
        box->clear();
    for (QPlainTextEdit* box : {txtdoctoraddress, txtInjurydetails, txtlongtermmedical, txtmedexam, txtmedpsycom,
                                txtsurgaricaldetails})
        box->clear();
    picStudent->clear();
    txtHeight->setEnabled(false);
    txtWeight->setEnabled(false);
    optSex[0]->setChecked(true);
    for (QCheckBox* question : {chkfamilyyes, chkhepatitisyes, chkmedexamyes, chklongyes, chkseriousinjuryyes,
                                chksurgeryes, chkinsuranceyes})
        question->setChecked(false);
    lstAddress->clear();
    chkdrug->setChecked(false);
    chkfood->setChecked(false);
    for (CheckList* list : {lstAllergy, lstDisease, lstIllness, lstVaccination, lsthospital, lstinsurance, lstdeformity}) {
        // showGoneCodes adds entries for one student's record, so they are taken out here before
        // another student is shown.
        ui::removeGoneCodes(list);
        list->untickAll();
    }
    cmbdiseases->clear();
    cmbdiseases->setEditText(QString());
    cmbmedicines->clear();
    cmbmedicines->setEditText(QString());
    MSHmedicinedisplay->setRowCount(0);
    for (QWidget* box : std::initializer_list<QWidget*>{lstAllergy, txtInjurydetails, txtlongtermmedical,
                                                         txtsurgaricaldetails, txtmedexam})
        box->setEnabled(false);
    Frame1->setEnabled(false);
    setFramesEnabled(false);
}

void frmMedicalRecord::showStudent(const StudentSummary& student)
{
    txtName->setText(student.name);
    // A sex of 0 selects index 1, Female; any other value, such as 1, selects index 0, Male.
    optSex[student.sex == 0 ? 1 : 0]->setChecked(true);
    if (student.birthDate.isValid())
        dt1->setDate(student.birthDate);
    txtBloodgroup->setText(student.bloodGroup);
    lstAddress->addItems(student.address);
    txtMothername->setText(student.mother);
    txtcontact1->setText(student.motherContact);
    txtFathername->setText(student.father);
    txtContact2->setText(student.fatherContact);
    txtGuardianname->setText(student.guardian);
    txtContact3->setText(student.guardianContact);
    cmbClass->setText(student.className);
    Text1->setText(student.division);
}

// Shows the record for the typed number. It clears the window and forgets the stored number, then
// reads the student, photograph, lists, allergies, details and medication in turn. An empty
// number, an unknown student or a failure ends it early with Edit and Save disabled and
// m_storedAdmnNo empty.
void frmMedicalRecord::LookUp()
{
    clearrec();
    m_storedAdmnNo.clear();
    // These controls have enabled states of their own beneath those of their frames. They are
    // opened here, and diablechk then closes the ones whose question is not ticked.
    for (QWidget* box : std::initializer_list<QWidget*>{lstAllergy, lsthospital, lstinsurance, txtInjurydetails,
                                                         txtlongtermmedical, txtsurgaricaldetails, txtmedexam,
                                                         txtmedpsycom})
        box->setEnabled(true);
    lstAddress->clear();
    const QString typed = txtAdmnNo->text().trimmed();
    // Until the whole record is shown nothing can be saved over the stored one.
    cmdOprn.editButton()->setEnabled(false);
    cmdOprn.saveButton()->setEnabled(false);
    if (typed.isEmpty()) {
        diablechk();
        return;
    }
    try {
        const StudentSummary student = m_record.student(typed, modMain::gnYearId);
        if (!student.found) {
            diablechk();
            return;
        }
        showStudent(student);
        ViewPhotoGraph();
        // The find methods below and the save go by the number as the student record gives it, not
        // as typed, so it must be set before they run.
        m_storedAdmnNo = student.admnNo;
        m_shownFirstName = student.firstName;
        findLists();
        findallergy();
        findstudmedical();
        findmedication();
    } catch (const std::exception& error) {
        m_storedAdmnNo.clear();
        diablechk();
        failed(error);
        return;
    }
    diablechk();
    // A look-up can also start during an edit, since Enter in the number box works while List and
    // Search are off. Save is then enabled again, and otherwise Edit, so one of the two is on and
    // the other off.
    const bool editing = Frame3->isEnabled() || cmdOprn.cancelButton()->isEnabled();
    cmdOprn.editButton()->setEnabled(!editing);
    cmdOprn.saveButton()->setEnabled(editing);
}

void frmMedicalRecord::ViewPhotoGraph()
{
    // A missing or unreadable picture shows none; the look-up goes on.
    try {
        // LookUp calls this before it sets m_storedAdmnNo, so the typed number is first turned
        // into its stored form; a number already set is used as it is.
        const QByteArray bytes = m_record.photograph(m_storedAdmnNo.isEmpty()
                                                         ? students::storedAdmissionNumber(modMain::gcnMain(),
                                                                                           txtAdmnNo->text().trimmed())
                                                         : m_storedAdmnNo);
        QPixmap picture;
        // Empty bytes or a format Qt cannot read leave the label as clearrec left it. Scaling
        // keeps the proportions: a picture of 440 by 260 becomes 110 by 65 in the label of 110 by
        // 130.
        if (!bytes.isEmpty() && picture.loadFromData(bytes))
            picStudent->setPixmap(picture.scaled(picStudent->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const std::exception&) {
        picStudent->clear();
    }
}

void frmMedicalRecord::findLists()
{
    // Diseases and illnesses share one link table, so both lists are given the whole set of ids.
    const QSet<int> diseases = m_record.linkedIds(m_storedAdmnNo, LinkTable::Diseases);
    lstDisease->tickIds(diseases);
    lstIllness->tickIds(diseases);
    lstVaccination->tickIds(m_record.linkedIds(m_storedAdmnNo, LinkTable::Vaccination));
    lstinsurance->tickIds(m_record.linkedIds(m_storedAdmnNo, LinkTable::Insurance));
    lsthospital->tickIds(m_record.linkedIds(m_storedAdmnNo, LinkTable::Hospital));
    lstdeformity->tickIds(m_record.linkedIds(m_storedAdmnNo, LinkTable::Deformity));
    // An entry gone under an earlier release is shown ticked, and kept while
    // it stays so; a disease of either kind among the first list's.
    const std::pair<CheckList*, LinkTable> lists[] = {
        {lstDisease, LinkTable::Diseases},   {lstVaccination, LinkTable::Vaccination},
        {lstinsurance, LinkTable::Insurance}, {lsthospital, LinkTable::Hospital},
        {lstdeformity, LinkTable::Deformity}};
    // lstIllness is left out, because it shares the Diseases link and would show the same gone
    // entries a second time.
    for (const auto& [list, table] : lists)
        list->showGoneCodes(linkCodeTable(table), m_record.goneLinkedIds(m_storedAdmnNo, table));
}

// Shows the student's own reactions, ticked, in place of a code list. Drug and Food are ticked
// from the kinds found: 1 is drug, 2 is food and 3 is both, so one allergy of kind 1 and one of
// kind 2 tick both boxes as well.
void frmMedicalRecord::findallergy()
{
    mbKindReload = 0;
    lstAllergy->clear();
    QVector<codes::CodeItem> own;
    for (const StudentAllergy& allergy : m_record.allergies(m_storedAdmnNo)) {
        own.push_back({allergy.id, allergy.description});
        if (allergy.kind == 1 || allergy.kind == 3)
            chkdrug->setChecked(true);
        if (allergy.kind == 2 || allergy.kind == 3)
            chkfood->setChecked(true);
    }
    lstAllergy->fill(own);
    lstAllergy->tickAll();
    lstAllergy->showGoneCodes(linkCodeTable(LinkTable::Allergy), m_record.goneLinkedIds(m_storedAdmnNo, LinkTable::Allergy));
    mbKindReload = 1;
}

// Fills in the answers, the measures and the doctor's details. A student without stored details
// keeps the empty state from clearrec, and LookUp goes on to the medication all the same.
void frmMedicalRecord::findstudmedical()
{
    const std::optional<MedicalDetails> details = m_record.details(m_storedAdmnNo);
    if (!details)
        return;
    const MedicalDetails& d = *details;
    if (!d.height.isNull())
        txtHeight->setText(d.height.toString());
    if (!d.weight.isNull())
        txtWeight->setText(d.weight.toString());
    chkfamilyyes->setChecked(d.familyHistory);
    chkseriousinjuryyes->setChecked(d.seriousInjury);
    if (d.seriousInjury)
        txtInjurydetails->setPlainText(d.injuryDetails);
    chklongyes->setChecked(d.longTermMedication);
    if (d.longTermMedication)
        txtlongtermmedical->setPlainText(d.medicationDetails);
    chksurgeryes->setChecked(d.surgery);
    if (d.surgery)
        txtsurgaricaldetails->setPlainText(d.surgeryDetails);
    chkhepatitisyes->setChecked(d.hepatitis);
    chkmedexamyes->setChecked(d.medicalExam);
    if (d.medicalExam) {
        txtmedexam->setPlainText(d.medicalExamDetails);
        txtmedpsycom->setPlainText(d.comments);
    }
    // findLists has already ticked companies and hospitals. A yes raises toggled, but
    // chkinsuranceyes_Click then just enables the lists and keeps those ticks.
    chkinsuranceyes->setChecked(d.insurance);
    txtdoctorname->setText(d.doctorName);
    txtdoctoraddress->setPlainText(d.doctorAddress);
    txtdoctorphone->setText(d.doctorPhone);
}

// ---- The commands ----

void frmMedicalRecord::cmdOprn_Click(int index)
{
    switch (index) {
    case EditButton: EditRecord(); break;
    case SaveButton: SaveRecord(); break;
    case CancelButton: CancelOperation(); break;
    case ExitButton: close(); break;
    case PrintButton: PrintRecord(); break;
    default: break;
    }
}

void frmMedicalRecord::EditRecord()
{
    setFramesEnabled(true);
    txtHeight->setEnabled(true);
    txtWeight->setEnabled(true);
    cmdOprn.setMode(ui::EntryMode::Editing);
    // Keeps List and Search from starting another look-up until SaveRecord or CancelOperation ends
    // the edit.
    framSearch->setEnabled(false);
}

// Collects the controls into one MedicalRecordData. valid becomes true at the very end; when
// measure refuses the height or weight, the data returned is incomplete and must not be saved, and
// the user has already been told and sent to the box.
MedicalRecordData frmMedicalRecord::gatherRecord(bool* valid)
{
    MedicalRecordData data;
    MedicalDetails& d = data.details;
    *valid = false;
    if (!measure(txtHeight->text(), &d.height)) {
        ui::MsgBox(QStringLiteral("Enter the height in centimetres as a number."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, kMedicalRecordWindowTitle);
        txtHeight->setFocus();
        return data;
    }
    if (!measure(txtWeight->text(), &d.weight)) {
        ui::MsgBox(QStringLiteral("Enter the weight in kilograms as a number."), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, kMedicalRecordWindowTitle);
        txtWeight->setFocus();
        return data;
    }
    d.doctorName = txtdoctorname->text();
    d.doctorAddress = txtdoctoraddress->toPlainText();
    d.doctorPhone = txtdoctorphone->text();
    d.familyHistory = chkfamilyyes->isChecked();
    d.hepatitis = chkhepatitisyes->isChecked();
    d.seriousInjury = chkseriousinjuryyes->isChecked();
    d.injuryDetails = txtInjurydetails->toPlainText();
    d.longTermMedication = chklongyes->isChecked();
    d.medicationDetails = txtlongtermmedical->toPlainText();
    d.surgery = chksurgeryes->isChecked();
    d.surgeryDetails = txtsurgaricaldetails->toPlainText();
    d.medicalExam = chkmedexamyes->isChecked();
    d.medicalExamDetails = txtmedexam->toPlainText();
    d.comments = txtmedpsycom->toPlainText();
    d.insurance = chkinsuranceyes->isChecked();
    // The reverse of findLists: the ticks of both lists are joined, as they are stored under the
    // one Diseases link. Leaving out either list would drop its ids from the data to save.
    data.links[LinkTable::Diseases] = lstDisease->tickedIds() + lstIllness->tickedIds();
    data.links[LinkTable::Vaccination] = lstVaccination->tickedIds();
    data.links[LinkTable::Hospital] = lsthospital->tickedIds();
    data.links[LinkTable::Insurance] = lstinsurance->tickedIds();
    data.links[LinkTable::Allergy] = lstAllergy->tickedIds();
    data.links[LinkTable::Deformity] = lstdeformity->tickedIds();
    for (int row = 0; row < MSHmedicinedisplay->rowCount(); ++row)
        data.medication.push_back({MSHmedicinedisplay->item(row, 0)->data(Qt::UserRole).toInt(),
                                   MSHmedicinedisplay->item(row, 1)->data(Qt::UserRole).toInt(),
                                   MSHmedicinedisplay->item(row, 0)->text(), MSHmedicinedisplay->item(row, 1)->text()});
    // Each number saved as the window showed it, for the save to compare
    // with the entry it names then; an entry gone under an earlier release
    // shows no words of its own.
    const std::pair<CheckList*, LinkTable> lists[] = {
        {lstDisease, LinkTable::Diseases},  {lstIllness, LinkTable::Diseases},     {lstVaccination, LinkTable::Vaccination},
        {lsthospital, LinkTable::Hospital}, {lstinsurance, LinkTable::Insurance}, {lstAllergy, LinkTable::Allergy},
        {lstdeformity, LinkTable::Deformity}};
    for (const auto& [list, table] : lists)
        data.shown << list->tickedEntries(linkCodeTable(table));
    for (const MedicationPair& pair : data.medication)
        data.shown << db::ShownEntry{linkCodeTable(LinkTable::Diseases), pair.diseaseId, pair.disease}
                   << db::ShownEntry{QStringLiteral("Medicines"), pair.medicineId, pair.medicine};
    *valid = true;
    return data;
}

// Saves under m_storedAdmnNo, the number of the record on screen, and not under whatever the
// number box now holds. After a successful save the record stays on screen with its frames
// disabled and the buttons back in browsing mode.
void frmMedicalRecord::SaveRecord()
{
    if (!txtAdmnNo->text().trimmed().isEmpty()) {
        if (m_storedAdmnNo.isEmpty())
            return;
        bool valid = false;
        MedicalRecordData data = gatherRecord(&valid);
        if (!valid)
            return;
        data.shownFirstName = m_shownFirstName;
        try {
            m_record.save(m_storedAdmnNo, data);
        } catch (const std::exception& error) {
            // Nothing of the save remains; the record stays open for a correction.
            ui::MsgBox(QStringLiteral("Record Not Saved") + QLatin1Char('\n') + db::describe(error), ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, kMedicalRecordWindowTitle);
            return;
        }
    }
    setFramesEnabled(false);
    cmdOprn.setMode(ui::EntryMode::Browsing, !m_storedAdmnNo.isEmpty());
    framSearch->setEnabled(true);
}

// Drops unsaved changes and empties the window without reading the record again. The constructor
// also uses it to reach the starting state.
void frmMedicalRecord::CancelOperation()
{
    clearrec();
    m_storedAdmnNo.clear();
    txtAdmnNo->clear();
    cmdOprn.setMode(ui::EntryMode::Browsing, false);
    framSearch->setEnabled(true);
}

void frmMedicalRecord::PrintRecord()
{
    if (txtAdmnNo->text().isEmpty())
        return;
    try {
        QString number = m_storedAdmnNo;
        // Without a shown record the typed number is looked up for its stored form, and if that
        // gives nothing the typed text itself is used, so printing does not depend on a search
        // first.
        if (number.isEmpty())
            number = students::storedAdmissionNumber(modMain::gcnMain(), txtAdmnNo->text().trimmed());
        if (number.isEmpty())
            number = txtAdmnNo->text().trimmed();
        rptMed->reset();
        rptMed->setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptStudentMedicalDetails.rpt")));
        // A quote inside the number would end the formula's string early, so it is doubled: A'12
        // becomes A''12.
        QString quoted = number;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        rptMed->setSelectionFormula(QStringLiteral("{Students.sadmnno}='%1' and {StudentClass.nyearid} = %2")
                                        .arg(quoted)
                                        .arg(modMain::gnYearId));
        shell::launchReport(*rptMed, kMedicalRecordWindowTitle);
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmMedicalRecord::cmdSearch_Click()
{
    // cmdList_Click comes here too, so closing the student finder with the box still empty brings
    // up this message. A box of blanks passes, and LookUp trims it.
    if (txtAdmnNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the Admission number before Proceeding"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kMedicalRecordWindowTitle);
        return;
    }
    LookUp();
}

} // namespace medical

#include "moc_medical_record_window.cpp"
