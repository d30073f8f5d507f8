/*
 * Shows the entry form for one student's drop-out and hands it on to be saved. LeavingControls
 * supplies the class, the division and the list button, and calls back into the window when a
 * student is picked, the entry is to be cleared or saved, or editing is switched. A pick fills the
 * boxes and brings up a drop-out already recorded in that class and division; a save reads those
 * boxes again, passes them to students::SaveDropOut and tells the user its answer.
 */
#include "students/drop_out_window.h"

#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "students/drop_outs.h"
#include "students/student_window_parts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kDropOutWindowTitle = QStringLiteral("DROP OUTS");

LeavingSettings dropOutSettings()
{
    // Designated initializers must follow the order in which LeavingSettings declares its fields,
    // so a new setting goes in at its declared place.
    return {
        .windowName = QStringLiteral("frmDropOuts"),
        .caption = QStringLiteral("Drop Outs"),
        .heading = QStringLiteral("Drop out Details"),
        .headingFrameName = QStringLiteral("Picture1"),
        .headingLabelName = QStringLiteral("Label3"),
        .messageTitle = kDropOutWindowTitle,
        .failureTitle = QStringLiteral("DROP OUT DETAILS"),
        .noStudentsTitle = QStringLiteral("DROP OUT DETAILS"),
        .hasPrint = false,
        .buttonsIncludeExit = false,
        // Students who have left are listed too, so that their record can be corrected.
        .activeStudentsOnly = false,
    };
}

} // namespace

frmDropOuts::frmDropOuts(QWidget* parent) : QWidget(parent)
{
    // Built first because the layout below uses its list button and labels. The boxes are still
    // null here, so the callbacks capture the window and read txtAdmnNo and txtReason only when
    // called.
    leaving = new LeavingControls(this, dropOutSettings(), cmdOprn,
                                  {.rollBox = [this] { return txtAdmnNo; },
                                   .clearEntry = [this] { ClearEntry(); },
                                   .saveEntry = [this] { SaveDropOut(); },
                                   .studentPicked = [this](const PickedStudent& student) { studentPicked(student); },
                                   .setEditing = [this](bool editing) { txtReason->setEnabled(editing); }});
    txtAdmnNo = new QLineEdit(this);
    txtAdmnNo->setObjectName(QStringLiteral("txtAdmnNo"));
    txtAdmnNo->setMaximumWidth(twipsToPixels(this, 1000));
    txtStudentAdmno = new QLineEdit(this);
    txtStudentAdmno->setObjectName(QStringLiteral("txtStudentAdmno"));
    txtStudentAdmno->setReadOnly(true);
    txtStudentAdmno->setMaximumWidth(twipsToPixels(this, 1400));
    txtStudent = new QLineEdit(this);
    txtStudent->setObjectName(QStringLiteral("txtStudent"));
    txtStudent->setReadOnly(true);
    dtpDropOut = makeDatePicker(this, QStringLiteral("dtpDropOut"));
    txtReason = new QLineEdit(this);
    txtReason->setObjectName(QStringLiteral("txtReason"));

    QGridLayout* fields = leaving->makeFieldGrid();
    fields->addWidget(leaving->fieldLabel("Student :"), 1, 0);
    auto* studentRow = new QHBoxLayout;
    studentRow->addWidget(txtAdmnNo);
    studentRow->addWidget(leaving->cmdList);
    studentRow->addWidget(txtStudentAdmno);
    studentRow->addWidget(txtStudent, 1);
    fields->addLayout(studentRow, 1, 1, 1, 3);
    fields->addWidget(leaving->fieldLabel("Dropout Date :"), 2, 0);
    fields->addWidget(dtpDropOut, 2, 1);
    fields->addWidget(leaving->fieldLabel("Reason for Drop Out :"), 3, 0);
    fields->addWidget(txtReason, 3, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    // The empty row 4 takes the spare height, which keeps the fields together at the top.
    fields->setRowStretch(4, 1);
    leaving->finishLayout(fields);

    // Runs last, as it writes to the boxes made above.
    Form_Load();
}

void frmDropOuts::Form_Load()
{
    leaving->clearClass();
    txtReason->setEnabled(false);
    ClearEntry();
    leaving->SetButtons(ui::EntryMode::Browsing);
    dtpDropOut->setDate(shell::proposedDate());
    resize(twipsToPixels(this, 8200), twipsToPixels(this, 4200));
}

// The first name kept from the pick goes with the boxes, so that it can't be paired with a student
// picked later.
void frmDropOuts::ClearEntry()
{
    txtReason->clear();
    txtStudent->clear();
    txtStudentAdmno->clear();
    txtAdmnNo->clear();
    m_shownFirstName.clear();
}

void frmDropOuts::studentPicked(const PickedStudent& student)
{
    txtStudentAdmno->setText(student.admnNo);
    txtStudent->setText(student.name);
    m_shownFirstName = student.firstName;
    // The look-up goes by class, division and admission number, not by year. With no record found,
    // the date and reason stay as they stand.
    if (const auto existing = FindDropOut(modMain::gcnMain(), leaving->classId(), leaving->divisionText(), student.admnNo)) {
        txtReason->setText(existing->reason);
        dtpDropOut->setDate(existing->date);
    }
}

void frmDropOuts::SaveDropOut()
{
    // An empty txtStudentAdmno means no student has been picked. The reason isn't tested, so a
    // drop-out can be saved without one.
    if (leaving->divisionText().isEmpty() || leaving->className().isEmpty() || txtStudent->text().isEmpty()
        || txtStudentAdmno->text().isEmpty() || txtAdmnNo->text().isEmpty()) {
        MsgBox(QStringLiteral("Please enter all the data before SAVING"), MsgButtons::Ok, MsgIcon::Critical, kDropOutWindowTitle);
        return;
    }
    // The namespace must be spelled out, since the window's own SaveDropOut hides the function of
    // that name. The admission number identifies the student; the roll number in txtAdmnNo is only
    // tested above.
    const DropOutSave saved =
        students::SaveDropOut(modMain::gcnMain(), modMain::gnYearId, leaving->classId(), leaving->divisionText(),
                              txtStudentAdmno->text(), {dtpDropOut->date(), txtReason->text().trimmed()},
                              m_shownFirstName);
    // The result is false just when refused holds a reason, so it can be dereferenced here. The
    // boxes keep their contents after a refusal.
    if (!saved) {
        MsgBox(QStringLiteral("%1 was not dropped out of class %2 division %3: %4.")
                   .arg(ui::nameWithId(txtStudent->text().simplified(), txtStudentAdmno->text()), leaving->className(),
                        leaving->divisionText(), passedOverWords(*saved.refused)),
               MsgButtons::Ok, MsgIcon::Critical, kDropOutWindowTitle);
        return;
    }
    MsgBox(QStringLiteral("Data saved successfully"), MsgButtons::Ok, MsgIcon::Information, kDropOutWindowTitle);
}

} // namespace students

#include "moc_drop_out_window.cpp"
