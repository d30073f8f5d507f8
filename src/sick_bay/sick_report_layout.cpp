/*
 * Builds the sick report window: creates its widgets, keeps them in the window's members and nests
 * them in layouts from the toolbar down to the bill. It has to run before the code that loads,
 * checks or saves a visit, since that code uses the members without testing them for null. No data
 * is loaded here, so the combo boxes, check lists and bill grid start empty. Two pieces of
 * behaviour are set up along the way: the toolbar's callback into cmdOprn_Click() and the keyboard
 * handling of the bill's amount cells.
 */
#include "sick_bay/sick_report_window.h"

#include "medical/check_list.h"
#include "medical/entry_widgets.h"
#include "platform/ui/editor_key_delegate.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "shell/shared_procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace sick_bay {

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// its member in one expression.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    return named(ui::makeDatePicker(parent), name);
}

// With AP in the format, hh counts twelve hours: 15:05 is shown as 03:05 PM.
QTimeEdit* timePicker(QWidget* parent, const char* name)
{
    auto* picker = named(new QTimeEdit(parent), name);
    picker->setDisplayFormat(QStringLiteral("hh:mm AP"));
    return picker;
}

// A combo box with its "..." button beside it.
QHBoxLayout* withDots(QWidget* field, QPushButton* dots)
{
    // The row is made without a parent, so the caller must add it to a layout, which then owns it.
    // The stretch of 1 gives spare width to the field and none to the button.
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(dots);
    return row;
}

} // namespace

// Each widget gets a parent as it is created, and Qt deletes it with that parent. Tab moves in the
// order of creation unless told otherwise, so moving a creation line also changes the way the
// keyboard goes through the window.
void frmSickReport::buildLayout()
{
    setObjectName(QStringLiteral("frmSickReport"));
    setWindowTitle(QStringLiteral("SICK REPORT"));

    auto* heading = ui::makeHeading(QStringLiteral("lblHeading"), QStringLiteral("Sick Report"), this, 1.4);

    // The entry, its date and time, the student.
    auto* entry = new QGridLayout;
    txtId = named(new QLineEdit(this), "txtId");
    cmdList = named(new QPushButton(QStringLiteral("..."), this), "cmdList");
    cmdList->setToolTip(QStringLiteral("Click to Select the Reference No."));
    cmdSearch = named(new QPushButton(QStringLiteral("Go"), this), "cmdSearch");
    cmdSearch->setToolTip(QStringLiteral("Click to Search"));
    DTPicker2 = datePicker(this, "DTPicker2");
    DTPicker3 = timePicker(this, "DTPicker3");
    txtAdmnNo = named(new QLineEdit(this), "txtAdmnNo");
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtId, 1);
    idRow->addWidget(cmdList);
    idRow->addWidget(cmdSearch);
    entry->addWidget(new QLabel(QStringLiteral("Entry No:"), this), 0, 0);
    entry->addLayout(idRow, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Date:"), this), 0, 2);
    entry->addWidget(DTPicker2, 0, 3);
    entry->addWidget(new QLabel(QStringLiteral("Time:"), this), 0, 4);
    entry->addWidget(DTPicker3, 0, 5);
    entry->addWidget(new QLabel(QStringLiteral("Admission No:"), this), 1, 0);
    entry->addWidget(txtAdmnNo, 1, 1);

    fraStudent = named(new QGroupBox(QStringLiteral("Student Details"), this), "fraStudent");
    auto* student = new QGridLayout(fraStudent);
    txtName = medical::readOnlyBox(fraStudent, "txtName");
    // The order is fixed by txtAdmnNo_KeyPress(), which checks index 0 for a stored sex of 1 and
    // index 1 for 0. The buttons are disabled against clicks, but setChecked() still works on
    // them.
    optSex[0] = named(new QRadioButton(QStringLiteral(" Male"), fraStudent), "optSex0");
    optSex[1] = named(new QRadioButton(QStringLiteral(" Female"), fraStudent), "optSex1");
    for (QRadioButton* option : optSex)
        option->setEnabled(false);
    dt1 = datePicker(fraStudent, "dt1");
    // The birth date comes from the student's record, so neither typing nor a calendar may change
    // it; setDate() from code still does.
    dt1->setReadOnly(true);
    dt1->setCalendarPopup(false);
    txtBloodgroup = medical::readOnlyBox(fraStudent, "txtBloodgroup");
    txtClass = medical::readOnlyBox(fraStudent, "txtClass");
    txtDiv = medical::readOnlyBox(fraStudent, "txtDiv");
    txtHeight = medical::readOnlyBox(fraStudent, "txtHeight");
    txtWeight = medical::readOnlyBox(fraStudent, "txtWeight");
    auto* sex = new QHBoxLayout;
    sex->addWidget(new QLabel(QStringLiteral("Sex"), fraStudent));
    sex->addWidget(optSex[0]);
    sex->addWidget(optSex[1]);
    student->addWidget(new QLabel(QStringLiteral("Name:"), fraStudent), 0, 0);
    student->addWidget(txtName, 0, 1, 1, 3);
    student->addLayout(sex, 0, 4, 1, 2);
    student->addWidget(new QLabel(QStringLiteral("Birth Date:"), fraStudent), 1, 0);
    student->addWidget(dt1, 1, 1);
    student->addWidget(new QLabel(QStringLiteral("Blood Group:"), fraStudent), 1, 2);
    student->addWidget(txtBloodgroup, 1, 3);
    student->addWidget(new QLabel(QStringLiteral("Class:"), fraStudent), 2, 0);
    student->addWidget(txtClass, 2, 1);
    student->addWidget(new QLabel(QStringLiteral("Division:"), fraStudent), 2, 2);
    student->addWidget(txtDiv, 2, 3);
    // Places go by row and column, not by the order of adding: height and weight fill columns 4
    // and 5, to the right of the birth date and class rows.
    student->addWidget(new QLabel(QStringLiteral("Height(in Cms):"), fraStudent), 1, 4);
    student->addWidget(txtHeight, 1, 5);
    student->addWidget(new QLabel(QStringLiteral("Weight(in KGM):"), fraStudent), 2, 4);
    student->addWidget(txtWeight, 2, 5);

    // Symptoms, action and escorts.
    lstSymptoms = named(new medical::CheckList(this), "lstSymptoms");
    cmdSymptoms = medical::dotsButton(this, "cmdSymptoms");
    cmbConsultation = named(new QComboBox(this), "cmbConsultation");
    cmdConsultation = medical::dotsButton(this, "cmdConsultation");
    Check2 = named(new QCheckBox(QStringLiteral("Staff"), this), "Check2");
    fraAccompanied = named(new QGroupBox(QStringLiteral("Accompanied By:"), this), "fraAccompanied");
    // One list serves both kinds of escort. With Check2 ticked its rows are read by employee id,
    // otherwise by their text.
    lstStaff = named(new medical::CheckList(fraAccompanied), "lstStaff");
    auto* escorts = new QVBoxLayout(fraAccompanied);
    escorts->addWidget(Check2);
    escorts->addWidget(lstStaff);

    auto* left = new QGridLayout;
    left->addWidget(new QLabel(QStringLiteral("Symptoms:"), this), 0, 0, Qt::AlignTop);
    left->addLayout(withDots(lstSymptoms, cmdSymptoms), 0, 1);
    left->addWidget(new QLabel(QStringLiteral("Action:"), this), 1, 0);
    left->addLayout(withDots(cmbConsultation, cmdConsultation), 1, 1);
    left->addWidget(fraAccompanied, 2, 0, 1, 2);

    // The hospital or doctor of the consultation, admission and discharge.
    fraHospital = named(new QGroupBox(this), "fraHospital");
    // The hospital and doctor rows are both built here, whatever the consultation kind. Their
    // labels and those of the discharge fields are kept in members, unlike "Address:" and "Ref
    // No:", so code outside this method can reach them.
    auto* care = new QGridLayout(fraHospital);
    Label4 = named(new QLabel(QStringLiteral("Hospital Name:"), fraHospital), "Label4");
    cmbHospital = named(new QComboBox(fraHospital), "cmbHospital");
    cmdHospital = medical::dotsButton(fraHospital, "cmdHospital");
    Label8 = named(new QLabel(QStringLiteral("Doctor:"), fraHospital), "Label8");
    cmbDoctor = named(new QComboBox(fraHospital), "cmbDoctor");
    cmdDoctor = medical::dotsButton(fraHospital, "cmdDoctor");
    txtAddress = medical::readOnlyBox(fraHospital, "txtAddress");
    Check1 = named(new QCheckBox(QStringLiteral("  Admitted:"), fraHospital), "Check1");
    Check3 = named(new QCheckBox(QStringLiteral("Discharged:"), fraHospital), "Check3");
    lblDischarge = named(new QLabel(QStringLiteral("Discharge Date:"), fraHospital), "lblDischarge");
    dtDischarge = datePicker(fraHospital, "dtDischarge");
    Label12 = named(new QLabel(QStringLiteral("Discharge Time:"), fraHospital), "Label12");
    dtDistime = timePicker(fraHospital, "dtDistime");
    txtNo = named(new QLineEdit(fraHospital), "txtNo");
    // The limit holds for setText() as well as for typing, so a reference number put in by
    // showVisit() is also cut at 50 characters.
    txtNo->setMaxLength(50);
    txtSummary = named(new QPlainTextEdit(fraHospital), "txtSummary");
    care->addWidget(Label4, 0, 0);
    care->addLayout(withDots(cmbHospital, cmdHospital), 0, 1, 1, 3);
    care->addWidget(Label8, 1, 0);
    care->addLayout(withDots(cmbDoctor, cmdDoctor), 1, 1, 1, 3);
    care->addWidget(new QLabel(QStringLiteral("Address:"), fraHospital), 2, 0);
    care->addWidget(txtAddress, 2, 1, 1, 3);
    care->addWidget(Check1, 3, 0);
    care->addWidget(Check3, 3, 1);
    care->addWidget(lblDischarge, 4, 0);
    care->addWidget(dtDischarge, 4, 1);
    care->addWidget(Label12, 4, 2);
    care->addWidget(dtDistime, 4, 3);
    care->addWidget(new QLabel(QStringLiteral("Ref No:"), fraHospital), 5, 0);
    care->addWidget(txtNo, 5, 1, 1, 3);
    care->addWidget(new QLabel(QStringLiteral("Discharge Summary:"), fraHospital), 6, 0, Qt::AlignTop);
    care->addWidget(txtSummary, 6, 1, 1, 3);

    txtAdvice = named(new QPlainTextEdit(this), "txtAdvice");
    txtAdvice->setMaximumHeight(60);
    // Both text boxes would otherwise take a share of the spare height, which is meant for the
    // bill.
    txtSummary->setMaximumHeight(60);

    // The bill.
    fraBill = named(new QGroupBox(QStringLiteral("Bill Details"), this), "fraBill");
    // Column 0 holds the bill type's id, column 1 its name and column 2 the amount. Loading,
    // checking, saving and totalling address the cells by these numbers. Rows come with
    // LoadBillTypes().
    flxBill = named(new QTableWidget(0, 3, fraBill), "flxBill");
    flxBill->horizontalHeader()->hide();
    flxBill->verticalHeader()->hide();
    // The minimum height below counts on this row height: 4 * 22 + 4 is 92 pixels, so change the
    // two together.
    flxBill->verticalHeader()->setDefaultSectionSize(22);
    // Four bill types at least, and the window alone still within a 768-high screen.
    flxBill->setMinimumHeight(4 * 22 + 4);
    // A hidden column keeps its items, so the id can still be read from the cell when a visit is
    // shown or saved.
    flxBill->setColumnHidden(0, true);
    flxBill->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    flxBill->setColumnWidth(2, 90);
    // CurrentChanged opens the editor as soon as an amount becomes the current cell, so the row
    // change in the delegate below carries the typing straight on to the next amount.
    flxBill->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::AnyKeyPressed);
    // An amount is a signed number: keys pass SignedNumberKeyFilter, and a text
    // that is not yet a number ("-", ".") is not a value to save. Enter and
    // Down go to the next bill type's amount, Up to the one before.
    flxBill->setItemDelegateForColumn(
        2, new ui::EditorKeyDelegate(
               [this](int key, Qt::KeyboardModifiers) {
                   // Up gives the row before, and any other key passed in gives the row after.
                   // Moving to another cell makes the view commit the open editor. At either end
                   // there is no move, so the value is committed explicitly: in a grid of 4 rows,
                   // Enter in row 3 gives 4, which is out of range, and the amount is written
                   // while the editor stays.
                   const int row = flxBill->currentRow() + (key == Qt::Key_Up ? -1 : 1);
                   if (row >= 0 && row < flxBill->rowCount())
                       flxBill->setCurrentCell(row, 2);
                   else if (QWidget* editor = flxBill->indexWidget(flxBill->currentIndex()))
                       emit flxBill->itemDelegateForColumn(2)->commitData(editor);
               },
               flxBill, [](QLineEdit* box) {
                   // The whole pattern is optional, so an emptied cell is acceptable. "12.", ".5"
                   // and "-3.25" pass as well, while a second point or a letter is kept out. Being
                   // static, the expression is built once for all editors.
                   static const QRegularExpression amount(QStringLiteral("([+-]?(\\d+\\.?\\d*|\\.\\d+))?"));
                   // The box is the validator's parent, so the validator goes when the editor is
                   // deleted.
                   box->setValidator(new QRegularExpressionValidator(amount, box));
                   ui::attachKeyFilter(box, [box](int key) { return modMain::SignedNumberKeyFilter(key, box->text()); });
               }));
    cmdBillTypes = medical::dotsButton(fraBill, "cmdBillTypes");
    txtAmount = named(new QLineEdit(QStringLiteral("0.00"), fraBill), "txtAmount");
    // The total is written by code alone, from the bill lines or the cells, and is never typed.
    txtAmount->setReadOnly(true);
    txtAmount->setAlignment(Qt::AlignRight);
    auto* bill = new QGridLayout(fraBill);
    bill->addWidget(flxBill, 0, 0, 1, 2);
    bill->addWidget(cmdBillTypes, 0, 2, Qt::AlignTop);
    bill->addWidget(new QLabel(QStringLiteral("Total Amount:"), fraBill), 1, 0, Qt::AlignRight);
    bill->addWidget(txtAmount, 1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(fraHospital);
    auto* advice = new QHBoxLayout;
    advice->addWidget(new QLabel(QStringLiteral("Advice:"), this), 0, Qt::AlignTop);
    advice->addWidget(txtAdvice, 1);
    right->addLayout(advice);
    right->addWidget(fraBill, 1);

    // Equal stretches share the width evenly between the symptoms side and the care and bill side.
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right, 1);

    // The operation buttons.
    auto* toolbar = new QHBoxLayout;
    // One callback serves the whole row of buttons and tells them apart by index. It captures
    // this, so the row must not outlive the window.
    cmdOprn.build(this, toolbar, ui::OperationRow::standardButtons(), [this](int index) { cmdOprn_Click(index); });
    cmdOprn.setExitWhileEntering(true);
    cmdRpt = named(new QToolButton(this), "cmdRpt");
    cmdRpt->setToolTip(QStringLiteral("View Sick Report"));
    // The button is put into no layout here, so unless hidden it would appear over the window's
    // top left corner.
    cmdRpt->hide();
    toolbar->addStretch();

    // Created with the window as parent, this becomes the window's own layout and takes over the
    // ones added to it. Only the middle part has a stretch, so it gets the height gained when the
    // window is enlarged.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(heading);
    layout->addLayout(entry);
    layout->addWidget(fraStudent);
    layout->addLayout(middle, 1);
    // A height of 680 leaves 88 pixels of a 768-high screen for the title bar and the like.
    resize(880, 680);
}

} // namespace sick_bay
