/*
 * Checks the student on screen and writes the record to the database, as a new row or as a change
 * to an existing one. SaveAdmission picks the path by intOprn, validates the boxes and calls
 * storeStudent, which gathers the tabs into m_student and then writes the row, class placement,
 * photograph, interests and parent code in one transaction. Gathering comes before the
 * transaction, and the student's row before everything stored under its number. A successful save
 * returns the window to browsing and intOprn to 0; a refused one leaves both as they were.
 */
#include "admission/admission_window.h"

#include "admission/academic_tab.h"
#include "admission/admission_widgets.h"
#include "admission/general_tab.h"
#include "admission/guardian_tab.h"
#include "admission/other_details_tab.h"
#include "admission/parent_tab.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "students/admission_numbers.h"
#include "students/student_class.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

// Checking and saving the student on screen.
namespace admission {

using namespace widgets;

// True means the number is free: the lookup found no student with a matching one. The box is read
// afresh on each call, so the answer is for what it holds now.
bool frmAdmission::ChkAdmnno()
{
    return students::matchingAdmissionNumbers(database(), txtAdmnNo->text()).isEmpty();
}

// Stops at the first failing check, so the order of the table is the order in which the user is
// led through the tabs. A full pass brings tab 0 to the front.
bool frmAdmission::ValidateAdmission()
{
    const auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
    struct Check {
        bool fails;
        const char* message;
        QWidget* focus;
        int tab;
    };
    // The conditions are worked out while the array is built, before a message appears. The last
    // value is the page index in sstAdmin that holds the focus widget, so a field moved to another
    // page needs its index changed here. A blank admission number passes when blnAutoAdmnNo is
    // set, because storeStudent draws the number later.
    const Check checks[] = {
        {blank(txtAdmnNo->text()) && (intOprn == 1 || intOprn == 2) && !blnAutoAdmnNo,
         "Admission No. can't be left blank!", txtAdmnNo, 0},
        {blank(txtfname->text()), "First Name can't be left blank!", txtfname, 0},
        {blank(txtHouse->text()), "House name(Permanent) can't be left blank!", txtHouse, 0},
        {blank(txtPO->text()), "Post name(Permanent) can't be left blank!", txtPO, 0},
        {blank(txtIHouse->text()), "House name(Present) can't be left blank!", txtIHouse, 0},
        {blank(txtIPO->text()), "Post name(Present) can't be left blank!", txtIPO, 0},
        {blank(txtPFname->text()), "Father Name can't be left blank!", txtPFname, 1},
        {blank(txtPMname->text()), "Mother Name can't be left blank!", txtPMname, 1},
        {blank(txtPMEmrPhone->text()), "Mother's Emergency contact no. can't be left blank!", txtPMEmrPhone, 1},
        {optOtherEmr->isChecked() && blank(txtEmrName->text()),
         "Enter Name of the person to be contacted in case of any Emergency!", txtEmrName, 2},
        {optOtherEmr->isChecked() && blank(txtEmrPhone->text()),
         "Enter Phone No: of the person to be contacted in case of any Emergency!", txtEmrPhone, 2},
        {blank(dcClass->currentText()), "Class can't be left blank!", dcClass, 3},
        {blank(cmbDiv->currentText()), "Division can't be left blank!", cmbDiv, 3},
    };
    for (const Check& check : checks) {
        if (!check.fails)
            continue;
        ui::MsgBox(QString::fromLatin1(check.message), ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
        // The page is turned first, since a widget on a hidden page cannot take the focus at once.
        sstAdmin->setCurrentIndex(check.tab);
        check.focus->setFocus();
        return false;
    }
    sstAdmin->setCurrentIndex(0);
    return true;
}

bool frmAdmission::GatherAdmission()
{
    try {
        // GeneralTab::gather appends to this list, so without the clearing a second attempt at
        // saving would still carry the entries of the first.
        m_student.ShownCodes.clear();
        m_general->gather(m_student);
        m_parents->gather(m_student);
        m_guardian->gather(m_student);
        m_academic->gather(m_student);
        m_other->gather(m_student);
        return true;
    } catch (const std::exception& error) {
        // m_student may be half filled at this point, so the caller must not write it after a
        // false.
        ui::showFailure(error, kTitle, ui::MsgIcon::Critical);
        return false;
    }
}

// Value 1 inserts, 2 updates, and with any other value nothing happens. Only database errors end
// here, among them those storeStudent passes on once the student's row was written.
void frmAdmission::SaveAdmission()
{
    try {
        if (intOprn == 1) {
            // An automatic number is taken inside the save's transaction, where
            // no other workstation can take it meanwhile.
            if (!blnAutoAdmnNo && !ChkAdmnno()) {
                ui::MsgBox(QStringLiteral("Admission No. exists"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
                sstAdmin->setCurrentIndex(0);
                txtAdmnNo->setFocus();
                return;
            }
            if (!ValidateAdmission())
                return;
            checkpoint(QStringLiteral("numbered"));
            storeStudent(true);
        } else if (intOprn == 2) {
            if (!ValidateAdmission())
                return;
            storeStudent(false);
        }
    } catch (const db::DbError& error) {
        ui::showFailure(error, QString(), ui::MsgIcon::None);
    }
}

void frmAdmission::storeStudent(bool inserting)
{
    // Gathering may show a box of its own, so it runs before the transaction:
    // a box waiting for the user inside it would keep every other workstation
    // out of the database.
    if (!GatherAdmission())
        return;
    const bool numbering = inserting && blnAutoAdmnNo;
    // An update goes by the number kept in m_oldAdmnNo, not by what the box says.
    const QString typed = inserting ? txtAdmnNo->text().trimmed() : m_oldAdmnNo.trimmed();
    bool refused = false;
    ui::MessageBoxRequest refusal;
    QString stored;
    // Whether the student's own row went in; what fails before it is the save refused.
    bool rowWritten = false;
    try {
        stored = db::runInTransaction(database(), [&] {
            // Set back on entry, so the flag describes the current run of the lambda and not an
            // earlier one.
            rowWritten = false;
            const QString number = numbering ? students::nextAdmissionNumber(database()) : typed;
            if (inserting)
                m_student.insertRow(modMain::gcnMain(), number);
            else
                m_student.updateRow(modMain::gcnMain(), number);
            rowWritten = true;
            // The number is read back as the database holds it, and the steps below use that form,
            // as does the window afterwards.
            const QString kept = students::storedAdmissionNumber(database(), number);
            students::StudentClass classes(database());
            // Age counts calendar years only: a birth date anywhere in 2015 gives 9 throughout
            // 2024.
            const int age = QDate::currentDate().year() - dtpDOB->date().year();
            if (inserting)
                classes.place(kept, modMain::gnYearId, m_academic->chosenPlacement(), age);
            else
                classes.allocate(kept, modMain::gnYearId, m_academic->chosenPlacement(), age);
            InsertPhoto(kept);
            m_other->saveInterests(kept);
            students::Student::SetParentCode(database(), kept, m_student.Parentcode);
            checkpoint(QStringLiteral("committing"));
            return kept;
        });
    } catch (const db::DbError& error) {
        // A failure after the row, for example in the class placement, is not a refused insert or
        // update, so it goes up to SaveAdmission with its own description.
        if (rowWritten)
            throw;
        refused = true;
        refusal.text = db::describe(error);
        refusal.details = db::details(error);
    } catch (const std::exception&) {
        if (rowWritten)
            throw;
        // A value that cannot be written has no description worth showing.
        refused = true;
    }
    if (refused) {
        // The box still holds the typed number, so asking again after the failure tells a taken
        // number from other causes. Updates and automatic numbers skip the question.
        if (inserting && !numbering && !ChkAdmnno()) {
            // Another workstation took the number meanwhile; that alone is the user's news.
            ui::MsgBox(QStringLiteral("Admission No. exists"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            return;
        }
        if (!refusal.text.isEmpty())
            ui::MsgBox(refusal);
        ui::MsgBox(inserting ? QStringLiteral("Unable to insert record!") : QStringLiteral("Unable to update record!"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
        return;
    }

    if (numbering) {
        txtAdmnNo->setReadOnly(false);
        txtAdmnNo->setText(stored);
        txtAdmnNo->setReadOnly(true);
    }
    m_shownAdmnNo = stored;
    SetMode(ButtonState::Browsing);
    // With 0 a further call of SaveAdmission does nothing until a new operation is set.
    intOprn = 0;
    if (m_student.routeRemovedMeanwhile())
        ui::MsgBox(QStringLiteral("The chosen route was removed meanwhile: the student was saved with no route."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, kTitle);
}

// Runs inside the save's transaction. No chosen path and an empty file both store nothing, while
// an unreadable file throws and so ends the save.
void frmAdmission::InsertPhoto(const QString& number)
{
    if (m_photoPath.isEmpty())
        return;
    QFile file(m_photoPath);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError::other(QStringLiteral("The photograph %1 cannot be read.").arg(m_photoPath));
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty())
        students::Student::StorePhoto(database(), number, bytes);
}

// An optional hook told how far the save has come. The step "committing" is reported with the
// transaction still open, so the hook must not wait for the user there.
void frmAdmission::checkpoint(const QString& step)
{
    if (m_checkpoint)
        m_checkpoint(step);
}

} // namespace admission
