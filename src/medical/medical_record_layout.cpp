// The controls of the medical record window, tab by tab.
#include "medical/check_list.h"
#include "medical/entry_widgets.h"
#include "medical/medical_record_window.h"
#include "platform/ui/standard_icon.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace medical {

namespace {

// Makes a multi-line box for free text, with a height cap so that it does not take over its grid
// row. Callers that pass no height get 50 pixels; txtmedpsycom asks for 70.
QPlainTextEdit* detailsBox(QWidget* parent, const char* name, int height = 50)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Tab moves to the next control; by default a QPlainTextEdit would take it as a typed
    // character.
    box->setTabChangesFocus(true);
    box->setMaximumHeight(height);
    return box;
}

CheckList* checkList(QWidget* parent, const char* name)
{
    auto* list = new CheckList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumHeight(70);
    return list;
}

// Makes a report button that starts out hidden. Its callers put it in no layout, so showing one
// also means giving it a place; connectHandlers ties these buttons to openMedicalReport by kind.
QToolButton* reportButton(QWidget* parent, const char* name, const QString& tip = QString())
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(ui::standardIcon(button->style(), QStyle::SP_FileDialogContentsView));
    button->setToolTip(tip);
    // An explicit hide survives the parent being shown. Without it the button would appear in the
    // corner of its parent, since no layout positions it.
    button->setVisible(false);
    return button;
}

// A list under its caption, with its "..." button beside the caption.
QWidget* captionedList(QWidget* parent, const QString& caption, CheckList* list, QPushButton* dots)
{
    // The list and the button arrive as children of another widget, and adding them to this layout
    // makes them children of box. As box lies inside the caller's frame, disabling that frame
    // still reaches them.
    auto* box = new QWidget(parent);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box), 0, 0);
    // A null button leaves the cell beside the caption empty; the list below spans two columns
    // either way.
    if (dots)
        layout->addWidget(dots, 0, 1);
    layout->addWidget(list, 1, 0, 1, 2);
    return box;
}

// A captioned check list with its "..." button, and under it a question about
// what is ticked; the three controls are handed back through the references.
QWidget* listWithQuestion(QWidget* parent, const QString& caption, CheckList*& list, const char* listName,
                          QPushButton*& dots, const char* dotsName, QCheckBox*& question,
                          const QString& questionText, const char* questionName)
{
    // The list and the button are made first and stored through the references, because
    // captionedList needs both pointers to lay them out. The caller adds the returned panel to its
    // own grid.
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    list = checkList(panel, listName);
    dots = dotsButton(panel, dotsName);
    layout->addWidget(captionedList(panel, caption, list, dots));
    question = new QCheckBox(questionText, panel);
    question->setObjectName(QLatin1String(questionName));
    layout->addWidget(question);
    return panel;
}

} // namespace

// Builds the first tab as a grid of two columns. Row 0 holds the admission number and row 1 the
// student and parent details, both across the full width. Row 2 has address and measures on the
// left and the doctor on the right, and row 3 the insurance controls. The members filled here are
// connected later, in connectHandlers.
void frmMedicalRecord::buildGeneralTab(QWidget* tab)
{
    auto* layout = new QGridLayout(tab);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(QStringLiteral("Admission No:"), tab));
    txtAdmnNo = new QLineEdit(tab);
    txtAdmnNo->setObjectName(QStringLiteral("txtAdmnNo"));
    // eventFilter watches this box, so that Return or Enter starts LookUp without a click on
    // Search.
    txtAdmnNo->installEventFilter(this);
    numberRow->addWidget(txtAdmnNo);
    // List and Search share a container so that EditRecord can switch both off in one call, and
    // SaveRecord and CancelOperation can switch them back on. The number box stays outside it.
    framSearch = new QWidget(tab);
    framSearch->setObjectName(QStringLiteral("framSearch"));
    auto* searchRow = new QHBoxLayout(framSearch);
    searchRow->setContentsMargins(0, 0, 0, 0);
    cmdList = new QPushButton(QStringLiteral("&List"), framSearch);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setToolTip(QStringLiteral("Find the student by class and division"));
    cmdSearch = new QPushButton(QStringLiteral("&Search"), framSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    searchRow->addWidget(cmdList);
    searchRow->addWidget(cmdSearch);
    numberRow->addWidget(framSearch);
    numberRow->addStretch();
    layout->addLayout(numberRow, 0, 0, 1, 2);

    // setFramesEnabled leaves this frame out: its contents describe the student and are not part
    // of what gatherRecord collects.
    Frame1 = new QGroupBox(tab);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* details = new QHBoxLayout(Frame1);
    auto* student = new QGroupBox(QStringLiteral("Student Details"), Frame1);
    auto* studentGrid = new QGridLayout(student);
    txtName = readOnlyBox(student, "txtName");
    // Index 0 is Male and 1 is Female, an order showStudent and clearrec rely on. The two buttons
    // share a parent, so Qt makes them exclusive and checking one clears the other.
    optSex[0] = new QRadioButton(QStringLiteral(" Male"), student);
    optSex[1] = new QRadioButton(QStringLiteral(" Female"), student);
    cmbClass = readOnlyBox(student, "cmbClass");
    Text1 = readOnlyBox(student, "Text1");
    txtBloodgroup = readOnlyBox(student, "txtBloodgroup");
    dt1 = new QDateEdit(student);
    dt1->setObjectName(QStringLiteral("dt1"));
    dt1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dt1->setReadOnly(true);
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(optSex[0]);
    sexRow->addWidget(optSex[1]);
    studentGrid->addWidget(new QLabel(QStringLiteral("Name:"), student), 0, 0);
    studentGrid->addWidget(txtName, 0, 1, 1, 3);
    studentGrid->addWidget(new QLabel(QStringLiteral("Sex :"), student), 1, 0);
    studentGrid->addLayout(sexRow, 1, 1);
    studentGrid->addWidget(new QLabel(QStringLiteral("Birth Date:"), student), 1, 2);
    studentGrid->addWidget(dt1, 1, 3);
    studentGrid->addWidget(new QLabel(QStringLiteral("Class:"), student), 2, 0);
    studentGrid->addWidget(cmbClass, 2, 1);
    studentGrid->addWidget(new QLabel(QStringLiteral("Division:"), student), 2, 2);
    studentGrid->addWidget(Text1, 2, 3);
    studentGrid->addWidget(new QLabel(QStringLiteral("Blood Group:"), student), 3, 0);
    studentGrid->addWidget(txtBloodgroup, 3, 1);
    auto* parents = new QGroupBox(QStringLiteral("Parent Details"), Frame1);
    auto* parentGrid = new QGridLayout(parents);
    txtMothername = readOnlyBox(parents, "txtMothername");
    txtcontact1 = readOnlyBox(parents, "txtcontact1");
    txtFathername = readOnlyBox(parents, "txtFathername");
    txtContact2 = readOnlyBox(parents, "txtContact2");
    txtGuardianname = readOnlyBox(parents, "txtGuardianname");
    txtContact3 = readOnlyBox(parents, "txtContact3");
    // Pairs a caption with its name box and contact box, so that one loop builds the three rows.
    // Entry 1, the father, lands in grid row 1 with txtFathername in column 1 and txtContact2 in
    // column 3.
    const QList<std::pair<QString, std::pair<QLineEdit*, QLineEdit*>>> parentRows{
        {QStringLiteral("Mother's Name:"), {txtMothername, txtcontact1}},
        {QStringLiteral("Father's Name:"), {txtFathername, txtContact2}},
        {QStringLiteral("Guardian's Name:"), {txtGuardianname, txtContact3}}};
    for (int row = 0; row < parentRows.size(); ++row) {
        parentGrid->addWidget(new QLabel(parentRows[row].first, parents), row, 0);
        parentGrid->addWidget(parentRows[row].second.first, row, 1);
        parentGrid->addWidget(new QLabel(QStringLiteral("Contact No:"), parents), row, 2);
        parentGrid->addWidget(parentRows[row].second.second, row, 3);
    }
    details->addWidget(student);
    details->addWidget(parents);
    layout->addWidget(Frame1, 1, 0, 1, 2);

    auto* body = new QGridLayout;
    body->addWidget(new QLabel(QStringLiteral("Address:"), tab), 0, 0, Qt::AlignTop);
    lstAddress = new QListWidget(tab);
    lstAddress->setObjectName(QStringLiteral("lstAddress"));
    lstAddress->setMaximumHeight(80);
    body->addWidget(lstAddress, 0, 1);
    auto* measures = new QGridLayout;
    // Height and weight sit directly on the tab, outside the frames of setFramesEnabled, so
    // clearrec and EditRecord switch them one by one. Their text goes through measure before a
    // save.
    txtHeight = new QLineEdit(tab);
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    txtWeight = new QLineEdit(tab);
    txtWeight->setObjectName(QStringLiteral("txtWeight"));
    measures->addWidget(new QLabel(QStringLiteral("Height(in Cms):"), tab), 0, 0);
    measures->addWidget(txtHeight, 0, 1);
    measures->addWidget(new QLabel(QStringLiteral("Weight(in KGM):"), tab), 1, 0);
    measures->addWidget(txtWeight, 1, 1);
    body->addLayout(measures, 1, 1);
    layout->addLayout(body, 2, 0);

    Frame11 = new QGroupBox(QStringLiteral("Doctor's Details for Emergency Contact"), tab);
    Frame11->setObjectName(QStringLiteral("Frame11"));
    auto* doctor = new QGridLayout(Frame11);
    txtdoctorname = new QLineEdit(Frame11);
    txtdoctorname->setObjectName(QStringLiteral("txtdoctorname"));
    txtdoctoraddress = detailsBox(Frame11, "txtdoctoraddress");
    txtdoctorphone = new QLineEdit(Frame11);
    txtdoctorphone->setObjectName(QStringLiteral("txtdoctorphone"));
    cmdRptDoctor = new QToolButton(Frame11);
    cmdRptDoctor->setObjectName(QStringLiteral("cmdRptDoctor"));
    cmdRptDoctor->setIcon(ui::standardIcon(cmdRptDoctor->style(), QStyle::SP_FileDialogContentsView));
    cmdRptDoctor->setToolTip(QStringLiteral("View Doctor Details"));
    doctor->addWidget(new QLabel(QStringLiteral("Doctor's name:"), Frame11), 0, 0);
    doctor->addWidget(txtdoctorname, 0, 1);
    doctor->addWidget(cmdRptDoctor, 0, 2);
    doctor->addWidget(new QLabel(QStringLiteral("Address:"), Frame11), 1, 0, Qt::AlignTop);
    doctor->addWidget(txtdoctoraddress, 1, 1, 1, 2);
    doctor->addWidget(new QLabel(QStringLiteral("Phone:"), Frame11), 2, 0);
    doctor->addWidget(txtdoctorphone, 2, 1, 1, 2);
    layout->addWidget(Frame11, 2, 1);

    // The tick on chkinsuranceyes governs both lists: chkinsuranceyes_Click disables them and
    // drops their ticks when the answer turns to no.
    Frame9 = new QGroupBox(tab);
    Frame9->setObjectName(QStringLiteral("Frame9"));
    auto* insurance = new QGridLayout(Frame9);
    chkinsuranceyes = new QCheckBox(QStringLiteral("Is the child covered by any medical insurance?"), Frame9);
    chkinsuranceyes->setObjectName(QStringLiteral("chkinsuranceyes"));
    lstinsurance = checkList(Frame9, "lstinsurance");
    lsthospital = checkList(Frame9, "lsthospital");
    Command2 = dotsButton(Frame9, "Command2");
    Command3 = dotsButton(Frame9, "Command3");
    insurance->addWidget(chkinsuranceyes, 0, 0, 1, 2);
    insurance->addWidget(new QLabel(QStringLiteral("If YES, Please Select your Preference:"), Frame9), 1, 0, 1, 2);
    insurance->addWidget(captionedList(Frame9, QStringLiteral("Insurance Company"), lstinsurance, Command2), 2, 0);
    insurance->addWidget(captionedList(Frame9, QStringLiteral("Hospital"), lsthospital, Command3), 2, 1);
    cmdRptInsure = reportButton(Frame9, "cmdRptInsure", QStringLiteral("View  Insurance Details"));
    layout->addWidget(Frame9, 3, 0, 1, 2);
    // Spare height goes to the insurance row, where the lists can use it.
    layout->setRowStretch(3, 1);
}

// Builds the second tab with its entry controls inside Frame3, so that one setEnabled on the frame
// locks or opens them together. The grid has three columns: allergies, illnesses and diseases on
// top, medication and deformities in the middle, the long-term question below. LookUp also reads
// Frame3's enabled state when it decides between Edit and Save.
void frmMedicalRecord::buildDiseaseTab(QWidget* tab)
{
    auto* outer = new QVBoxLayout(tab);
    Frame3 = new QGroupBox(tab);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    outer->addWidget(Frame3);
    auto* layout = new QGridLayout(Frame3);

    // The list under these two boxes has no fixed content: allergyKindChanged loads drug, food or
    // combined reactions according to the ticks, and findallergy fills it with the student's own
    // entries.
    auto* allergy = new QGroupBox(QStringLiteral("Allergic Reactions"), Frame3);
    auto* allergyGrid = new QGridLayout(allergy);
    chkdrug = new QCheckBox(QStringLiteral("Drug"), allergy);
    chkdrug->setObjectName(QStringLiteral("chkdrug"));
    chkfood = new QCheckBox(QStringLiteral("Food"), allergy);
    chkfood->setObjectName(QStringLiteral("chkfood"));
    Command1 = dotsButton(allergy, "Command1");
    lstAllergy = checkList(allergy, "lstAllergy");
    allergyGrid->addWidget(chkdrug, 0, 0);
    allergyGrid->addWidget(chkfood, 0, 1);
    allergyGrid->addWidget(Command1, 0, 2);
    allergyGrid->addWidget(lstAllergy, 1, 0, 1, 3);
    layout->addWidget(allergy, 0, 0);

    // The members go in by reference and are set inside the call. Illnesses and diseases are two
    // lists over one link table: findLists ticks both from the same ids, and gatherRecord joins
    // their ticks again.
    layout->addWidget(listWithQuestion(Frame3, QStringLiteral("Select frequently suffered Illness"), lstIllness,
                                       "lstIllness", Command6, "Command6", chkhepatitisyes,
                                       QStringLiteral("Is the child a Hepatitis B carrier?"), "chkhepatitisyes"),
                      0, 1);

    layout->addWidget(listWithQuestion(Frame3, QStringLiteral("Select Diseases"), lstDisease, "lstDisease", Command5,
                                       "Command5", chkfamilyyes,
                                       QStringLiteral("Has family history in any of the above?"), "chkfamilyyes"),
                      0, 2);

    auto* medication = new QGroupBox(Frame3);
    auto* medicationGrid = new QGridLayout(medication);
    // A DropDownCombo signals before its list opens, which lets cmbdiseases_DropDown refill it
    // from the diseases and illnesses ticked at that moment.
    cmbdiseases = new DropDownCombo(medication);
    cmbdiseases->setObjectName(QStringLiteral("cmbdiseases"));
    // The user may type here, but NoInsert keeps typed text from becoming an item without an id.
    // cmbmedicines_Click refuses text that differs from the picked item.
    cmbdiseases->setEditable(true);
    cmbdiseases->setInsertPolicy(QComboBox::NoInsert);
    cmbmedicines = new QComboBox(medication);
    cmbmedicines->setObjectName(QStringLiteral("cmbmedicines"));
    cmbmedicines->setEditable(true);
    cmbmedicines->setInsertPolicy(QComboBox::NoInsert);
    Command8 = dotsButton(medication, "Command8");
    // Column 0 holds the disease and column 1 the medicine, the order addMedicationRow writes and
    // gatherRecord reads. The ids travel in Qt::UserRole beside the visible text.
    MSHmedicinedisplay = new QTableWidget(0, 2, medication);
    MSHmedicinedisplay->setObjectName(QStringLiteral("MSHmedicinedisplay"));
    MSHmedicinedisplay->horizontalHeader()->hide();
    MSHmedicinedisplay->verticalHeader()->hide();
    MSHmedicinedisplay->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Text typed into a cell would no longer match the id stored with it, so a pair is changed by
    // removing its row and adding another.
    MSHmedicinedisplay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHmedicinedisplay->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHmedicinedisplay->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHmedicinedisplay->installEventFilter(this);
    medicationGrid->addWidget(new QLabel(QStringLiteral("Disease"), medication), 0, 0);
    medicationGrid->addWidget(new QLabel(QStringLiteral("Medicine"), medication), 0, 1);
    medicationGrid->addWidget(Command8, 0, 2);
    medicationGrid->addWidget(cmbdiseases, 1, 0);
    medicationGrid->addWidget(cmbmedicines, 1, 1, 1, 2);
    medicationGrid->addWidget(MSHmedicinedisplay, 2, 0, 1, 3);
    layout->addWidget(medication, 1, 0, 1, 2);

    auto* deformity = new QGroupBox(QStringLiteral("Physically Challenged In..."), Frame3);
    auto* deformityGrid = new QGridLayout(deformity);
    lstdeformity = checkList(deformity, "lstdeformity");
    Command4 = dotsButton(deformity, "Command4");
    deformityGrid->addWidget(Command4, 0, 1);
    deformityGrid->addWidget(lstdeformity, 1, 0, 1, 2);
    layout->addWidget(deformity, 1, 2);

    // This tick and the details box work as a pair through questionChanged: ticking enables the
    // box, unticking empties and disables it.
    chklongyes = new QCheckBox(QStringLiteral("Is the child on any long-term medication?"), Frame3);
    chklongyes->setObjectName(QStringLiteral("chklongyes"));
    txtlongtermmedical = detailsBox(Frame3, "txtlongtermmedical");
    layout->addWidget(chklongyes, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Details"), Frame3), 2, 1, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(txtlongtermmedical, 2, 2);

    // These buttons belong to the tab and not to Frame3, so disabling the frame does not disable
    // them.
    cmdRptDeform = reportButton(tab, "cmdRptDeform");
    cmdRptAllergy = reportButton(tab, "cmdRptAllergy");
    cmdRptMedication = reportButton(tab, "cmdRptMedication", QStringLiteral("View Medication Details"));
    cmdRptIllness = reportButton(tab, "cmdRptIllness");
    cmdRptDisease = reportButton(tab, "cmdRptDisease");
}

// Builds the third tab inside Frame5, which setFramesEnabled switches with the other entry frames.
// Rows 0 to 5 hold surgery and injuries on the left with vaccination beside them, rows 6 to 10 the
// medical examination across both columns.
void frmMedicalRecord::buildHistoryTab(QWidget* tab)
{
    auto* outer = new QVBoxLayout(tab);
    Frame5 = new QGroupBox(tab);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    outer->addWidget(Frame5);
    auto* layout = new QGridLayout(Frame5);

    chksurgeryes = new QCheckBox(QStringLiteral("Has the child undergone any surgical procedure?"), Frame5);
    chksurgeryes->setObjectName(QStringLiteral("chksurgeryes"));
    txtsurgaricaldetails = detailsBox(Frame5, "txtsurgaricaldetails");
    chkseriousinjuryyes =
        new QCheckBox(QStringLiteral("Had the child had any serious injury/injuries previously"), Frame5);
    chkseriousinjuryyes->setObjectName(QStringLiteral("chkseriousinjuryyes"));
    txtInjurydetails = detailsBox(Frame5, "txtInjurydetails");
    layout->addWidget(chksurgeryes, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Details"), Frame5), 1, 0);
    layout->addWidget(txtsurgaricaldetails, 2, 0);
    layout->addWidget(chkseriousinjuryyes, 3, 0);
    layout->addWidget(new QLabel(QStringLiteral("Details"), Frame5), 4, 0);
    layout->addWidget(txtInjurydetails, 5, 0);

    auto* vaccination = new QGroupBox(QStringLiteral("Vaccination"), Frame5);
    auto* vaccinationGrid = new QGridLayout(vaccination);
    lstVaccination = checkList(vaccination, "lstVaccination");
    Command7 = dotsButton(vaccination, "Command7");
    vaccinationGrid->addWidget(Command7, 0, 1);
    vaccinationGrid->addWidget(lstVaccination, 1, 0, 1, 2);
    // Starts at row 0 and spans six rows, 0 to 5, in column 1. A row added on the left would need
    // a larger span here and higher row numbers for the examination part.
    layout->addWidget(vaccination, 0, 1, 6, 1);

    chkmedexamyes = new QCheckBox(QStringLiteral("Has your child had a Full Medical Examination?"), Frame5);
    chkmedexamyes->setObjectName(QStringLiteral("chkmedexamyes"));
    txtmedexam = detailsBox(Frame5, "txtmedexam");
    txtmedpsycom = detailsBox(Frame5, "txtmedpsycom", 70);
    layout->addWidget(chkmedexamyes, 6, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Specify the time and place of the Medical Examination."), Frame5), 7, 0, 1, 2);
    layout->addWidget(txtmedexam, 8, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Other Comments (medical or psychological)"), Frame5), 9, 0, 1, 2);
    layout->addWidget(txtmedpsycom, 10, 0, 1, 2);
    // Row 11 stays empty and takes the spare height, which keeps the rows above together at the
    // top.
    layout->setRowStretch(11, 1);

    cmdRptComments = reportButton(tab, "cmdRptComments");
    cmdRptMedExam = reportButton(tab, "cmdRptMedExam");
    cmdRptVacc = reportButton(tab, "cmdRptVacc");
}

// Builds the command buttons and routes their clicks to cmdOprn_Click by index. That method
// compares the index with EditButton to PrintButton, so a change to this list has to be matched
// there. The constructor then places the buttons under the photograph.
void frmMedicalRecord::buildButtons()
{
    using Role = ui::OperationRow::Role;
    cmdOprn.build(this, nullptr,
                  {{Role::Edit, QStringLiteral("&Edit")}, {Role::Save, QStringLiteral("&Save")},
                   {Role::Cancel, QStringLiteral("&Cancel")}, {Role::Exit, QStringLiteral("E&xit")},
                   {Role::Other, QStringLiteral("&Print")}},
                  [this](int index) { cmdOprn_Click(index); });
}

} // namespace medical
