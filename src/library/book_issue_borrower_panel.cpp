// The borrower half of the book issue window: the look-up by admission number
// or by class, division and first name, the checks and the saving of the loans.
#include "library/book_issue_window.h"

#include "academic/class_year_tables.h"
#include "library/lending.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace library {

namespace {

// 42 becomes 00000042 and 000000042 also becomes 00000042, since the text is turned into a number
// first. Longer numbers keep all their digits; negative, empty or non-numeric text is returned
// trimmed only.
QString paddedNumber(const QString& typed)
{
    bool isNumber = false;
    const qlonglong number = typed.trimmed().toLongLong(&isNumber);
    return isNumber && number >= 0 ? QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')) : typed.trimmed();
}

} // namespace

// Finds the pupil and copies number, first name, class, division and group into the window. It
// returns false after a failed read, an unknown number or a pupil not marked active, and
// m_memberNumber then still holds the pupil found before.
bool frmBookSelect::FindMember(const QString& typed)
{
    BookIssue::Member member;
    if (!ui::runShowingFailure([&] { member = BookIssue::FindMember(modMain::gcnMain(), typed, modMain::gnYearId); },
                               windowTitle()))
        return false;
    if (!member.found) {
        ui::MsgBox(QStringLiteral("Admission No: not found. Verify input data!!"));
        return false;
    }
    if (member.active != QStringLiteral("Y")) {
        ui::MsgBox(QStringLiteral("Student is Not A Valid Member been transferred "));
        txtAdmnNo->clear();
        txtAdmnNo->setFocus();
        return false;
    }
    m_memberNumber = member.sadmnno;
    m_memberFirstName = member.firstName;
    // The class must be set before LoadDivisions, which queries by the class shown, and the
    // divisions must be loaded before one is looked up. A name not in the list gives -1, which
    // leaves the box without a choice.
    dbcClass->setCurrentIndex(dbcClass->findText(member.className));
    LoadDivisions();
    dbcDivision->setCurrentIndex(dbcDivision->findText(member.division));
    lblGroup->setText(member.group);
    txtName->setText(member.firstName);
    // Must follow the change of txtName: new text there runs txtName_Change, which shows the list.
    FlexName->hide();
    return true;
}

void frmBookSelect::txtAdmnNo_Enter()
{
    if (FindMember(txtAdmnNo->text())) {
        // Records whom the window displayed, for ValidEntry to compare with the pupil found at
        // saving.
        m_shownPupil = {m_memberNumber, m_memberFirstName};
        txtAdmnNo->setText(paddedNumber(txtAdmnNo->text()));
        return;
    }
    txtAdmnNo->clear();
    txtName->clear();
    FlexName->hide();
    dbcClass->setCurrentIndex(-1);
    dbcDivision->clearEntries();
    txtAdmnNo->setFocus();
}

void frmBookSelect::LoadDivisions()
{
    dbcDivision->setSource(modMain::gcnMain(), academic::classDivisionNamesQuery(modMain::gnYearId, dbcClass->currentText()), 0, 1);
    ui::runShowingFailure([this] { dbcDivision->refill(); }, windowTitle());
}

// Runs when the user picks a class. The pupil entered may not belong to it, so number, name and
// division are emptied and the divisions of the new class are read.
void frmBookSelect::dbcClass_Click()
{
    txtAdmnNo->clear();
    txtName->clear();
    dbcDivision->clearEntries();
    LoadDivisions();
    dbcDivision->setCurrentIndex(-1);
    FlexName->hide();
}

void frmBookSelect::txtGrid_Click()
{
    if (dbcClass->currentText().isEmpty() || dbcDivision->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Class & Division first"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        dbcClass->setFocus();
        return;
    }
    txtName_Change();
}

// Lists the pupils matching the name, class and division. It runs at each change of the name text,
// including changes made by code. A failed read returns before the old matches are touched.
void frmBookSelect::txtName_Change()
{
    QVector<BookIssue::NameMatch> matches;
    if (!ui::runShowingFailure(
            [&] {
                matches = BookIssue::FindByName(modMain::gcnMain(), txtName->text(), dbcClass->currentText(),
                                                dbcDivision->currentText(), modMain::gnYearId);
            },
            windowTitle()))
        return;
    FlexName->setRowCount(0);
    FlexName->show();
    FlexName->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (const BookIssue::NameMatch& match : matches) {
        const int row = FlexName->rowCount();
        FlexName->insertRow(row);
        FlexName->setItem(row, 0, new QTableWidgetItem(match.sadmnno));
        FlexName->setItem(row, 1, new QTableWidgetItem(match.name));
        // The first name travels with the row out of sight, because column 1 shows match.name
        // while m_shownPupil needs the first name.
        FlexName->item(row, 1)->setData(Qt::UserRole, match.firstName);
    }
    txtName->setFocus();
}

void frmBookSelect::txtName_Escape()
{
    // Clearing a filled name box starts a search that shows the list, so hiding comes after it.
    txtName->clear();
    FlexName->hide();
    txtAdmnNo->clear();
}

void frmBookSelect::FlexName_Click(int row)
{
    if (row >= 0 && row < FlexName->rowCount()) {
        txtAdmnNo->setText(FlexName->item(row, 0)->text());
        txtName->setText(FlexName->item(row, 1)->text());
        m_shownPupil = {FlexName->item(row, 0)->text(), FlexName->item(row, 1)->data(Qt::UserRole).toString()};
    } else {
        // Reached when Enter is pressed in a list without a current cell, where currentRow() is
        // -1.
        txtName->setFocus();
    }
    FlexName->hide();
}

// More than a check: it looks the pupil up again and so refreshes m_memberNumber, m_shownPupil and
// the borrower fields that SaveRec relies on. It must run before each save.
bool frmBookSelect::ValidEntry()
{
    if (flxSelect->rowCount() == 0) {
        ui::MsgBox(QStringLiteral("Select atleast one book to Save!!!"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Invalid Selection"));
        return false;
    }
    if (txtAdmnNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select a student to Issue the Books!!"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, QStringLiteral("Select Student"));
        return false;
    }
    // The constructor fills m_loanDaysFailure when the loan period cannot be read; without a
    // period no loan is saved.
    if (m_loanDays < 0) {
        ui::MsgBox(m_loanDaysFailure, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
        return false;
    }
    // The pupil is found again by the number typed; one the window showed
    // under that number is the one the save checks it still belongs to.
    const students::ShownStudent shown = m_shownPupil;
    if (!FindMember(txtAdmnNo->text()))
        return false;
    // If pupil 42 was displayed and the number still leads to 42, the first name displayed then is
    // kept, even if the record now has another, so that the save can notice the difference. If
    // another number was typed without Enter, there is nothing to compare and the pupil just found
    // is used.
    m_shownPupil = shown.number == m_memberNumber ? shown : students::ShownStudent{m_memberNumber, m_memberFirstName};
    return true;
}

// True means that the window may be cleared, not that loans were written: answering No also gives
// true. Only a failed save gives false.
bool frmBookSelect::SaveRec()
{
    if (ui::MsgBox(QStringLiteral("Do You want to Save?"), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                   QStringLiteral("Confirm Save")) != ui::MsgAnswer::Yes)
        return true;
    BookIssue::LendResult result;
    if (!ui::runShowingFailure(
            [&] {
                // chosenCopies and chosenTitles walk the same grid rows, so entries at the same
                // position belong to one book.
                result = BookIssue::SaveRec(modMain::gcnMain(), m_memberNumber, dtpIssue->date(), dtpToReturn->date(),
                                            chosenCopies(), m_shownPupil.firstName, chosenTitles());
            },
            windowTitle()))
        return false; // nothing was written: the entries stay for another try
    // Copies left out do not undo the save; the user is told their names and the window is still
    // cleared.
    if (!result.leftOut.isEmpty())
        ui::MsgBox(QStringLiteral("These books are no longer available and were not issued: ") +
                       result.leftOut.join(QStringLiteral(", ")),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle());
    return true;
}

void frmBookSelect::cmdSave_Click()
{
    if (!ValidEntry())
        return;
    if (SaveRec())
        cmdClear_Click();
}

} // namespace library
