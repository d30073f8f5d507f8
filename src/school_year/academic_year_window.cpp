/*
 * Runs the entry window for school years on top of ui::BoundDataForm. The constructor builds the
 * controls, binds them to the columns of AcademicYear, opens the rows and moves to the signed-in
 * year. For a save, checkBeforeWrite judges the typed values and refuses by returning false, while
 * checkInsideWrite holds the days against the stored terms and refuses by throwing. The id box is
 * filled by code and not typed into.
 */
#include "school_year/academic_year_window.h"

#include "school_year/academic_year.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

namespace school_year {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
}

frmAcademicYear::frmAcademicYear(QWidget* parent) : ui::BoundDataForm(parent)
{
    setObjectName(QStringLiteral("frmAcademicYear"));
    setWindowTitle(QStringLiteral("AcademicYear"));

    auto* title = new QLabel(QStringLiteral("A C A D E M I C  Y E A R"), body());
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);

    for (int i = 0; i < 2; ++i) {
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
    }
    txtFields[0]->setReadOnly(true);
    // Nine characters is the length of "2024-2025"; checkBeforeWrite refuses a period of any other
    // length.
    txtFields[1]->setMaxLength(9);
    txtFields[1]->setFont(bold);

    auto* hint = new QLineEdit(QStringLiteral("Format   'xxxx-yyyy'"), body());
    hint->setObjectName(QStringLiteral("Text1"));
    hint->setReadOnly(true);
    // Without focus the hint is passed over by Tab, though it is a line edit like the fields
    // around it.
    hint->setFocusPolicy(Qt::NoFocus);
    hint->setFrame(false);

    DTPicker1 = new QDateEdit(body());
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new QDateEdit(body());
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    for (QDateEdit* picker : {DTPicker1, DTPicker2}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(kDateFormat);
    }

    auto* grid = new QGridLayout;
    const char* captions[] = {"Year ID:", "Period:", "Starting Date:", "Ending Date:"};
    for (int i = 0; i < 4; ++i)
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), body()), i, 0);
    grid->addWidget(txtFields[0], 0, 1);
    grid->addWidget(txtFields[1], 1, 1);
    grid->addWidget(hint, 1, 2);
    grid->addWidget(DTPicker1, 2, 1);
    grid->addWidget(DTPicker2, 3, 1);
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addStretch();

    // Letters cannot be typed into the period; Enter goes on to the start date.
    ui::attachKeyFilter(txtFields[1], [this](int key) {
        // Returning 0 drops the key. The ranges take in A to Z (65 to 90) and a to z (97 to 122),
        // and with 91 and 123 also [ and {; digits and the hyphen pass through.
        if ((key >= 65 && key <= 91) || (key >= 97 && key <= 123))
            return 0;
        if (key == 13) {
            DTPicker1->setFocus();
            return 0;
        }
        return key;
    });

    // Opening.
    setPickersToToday();
    // The period and the pickers start locked. Called from the constructor, this runs the override
    // of this very class.
    setEntryMode(false);
    bindField(txtFields[0], QStringLiteral("nyearid"), FieldKind::Integer);
    bindField(txtFields[1], QStringLiteral("speriod"));
    // Bound straight to the pickers: a date typed section by section is never written back into its box.
    bindField(DTPicker1, QStringLiteral("dfromdate"));
    bindField(DTPicker2, QStringLiteral("dtodate"));
    // A failure to open the rows is shown here and goes no further, so the window is still
    // constructed and SetButtons below still runs.
    try {
        openRecordset(modMain::gcnMain(),
                      AcademicYears::RowsSql(),
                      QStringLiteral("AcademicYear"), {QStringLiteral("nyearid")});
        // The limit matches the one in NextYearId, so the proposed id and the claimed one share
        // the same range.
        claimIdOnSave(QStringLiteral("nyearid"), std::numeric_limits<int>::max());
        showSignedInYear();
    } catch (const std::exception& error) {
        showError(error);
    }
    SetButtons(true);
}

// The window opens on the signed-in year, as every year list does; on the
// first year when none is signed in.
void frmAcademicYear::showSignedInYear()
{
    db::Recordset& years = *adoPrimaryRS;
    // Bookmarks are used as row numbers, from 1 to recordCount. The walk moves the form's own
    // recordset, so returning at a match leaves the window on that year.
    for (int row = 1; row <= years.recordCount(); ++row) {
        years.gotoBookmark(row);
        if (years.value(QStringLiteral("nyearid")).toInt() == modMain::gnYearId)
            return;
    }
    // Without a match the walk has ended on the last row, so it goes back to the first; an empty
    // table has no row to go to.
    if (years.recordCount() > 0)
        years.gotoBookmark(1);
}

void frmAcademicYear::setPickersToToday()
{
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
}

void frmAcademicYear::setEntryMode(bool entry)
{
    txtFields[1]->setEnabled(entry);
    DTPicker1->setEnabled(entry);
    DTPicker2->setEnabled(entry);
}

void frmAcademicYear::cmdAdd_Click()
{
    ui::BoundDataForm::cmdAdd_Click();
    // When the base form did not start a new row, the pickers must keep the days of the year on
    // show.
    if (!isAdding())
        return;
    // Both days are now equal, which checkBeforeWrite refuses, so a new year cannot be saved until
    // its days have been changed.
    setPickersToToday();
    txtFields[1]->setFocus();
}

void frmAcademicYear::cmdEdit_Click()
{
    ui::BoundDataForm::cmdEdit_Click();
    txtFields[1]->setFocus();
}

int frmAcademicYear::NextId()
{
    return AcademicYears::NextYearId(modMain::gcnMain());
}

bool frmAcademicYear::checkBeforeWrite()
{
    // A new year gets its number again at every attempt to save, since another year may have taken
    // the number proposed before.
    if (!isEditing())
        txtFields[0]->setText(QString::number(NextId()));

    const QString period = txtFields[1]->text().trimmed();
    if (period.isEmpty()) {
        MsgBox(QStringLiteral("Enter Period and Try!(Format 'xxxx-yyyy')"), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Entry Failed"));
        txtFields[1]->setFocus();
        return false;
    }
    if (period.size() != 9) {
        MsgBox(QStringLiteral("Check Period Format!"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Period"));
        txtFields[1]->setFocus();
        return false;
    }
    const QDate from = DTPicker1->date();
    const QDate to = DTPicker2->date();
    if (!from.isValid() || !to.isValid())
        throw db::DbError::other(QStringLiteral("Type mismatch"));
    // Equal days are refused too, so a year covers at least two days.
    if (from >= to) {
        MsgBox(QStringLiteral("Ending Date must be Greater than Starting date"), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Halverin"));
        return false;
    }
    // The year's own id is passed so that an edited year with an unchanged period is not taken for
    // a duplicate of itself. A text that is no id counts as 0.
    if (AcademicYears::PeriodTaken(modMain::gcnMain(), period, ui::typedIdOf(txtFields[0]->text()).value_or(0))) {
        MsgBox(QStringLiteral("Period already entered.Enter Another."), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("Academic Year"));
        txtFields[1]->setFocus();
        txtFields[1]->selectAll();
        return false;
    }
    // Blanks around the period are not kept: sign-in and the reports find the year by it.
    txtFields[1]->setText(period);
    return true;
}

void frmAcademicYear::checkInsideWrite()
{
    // A new year has no terms yet.
    if (!isEditing())
        return;
    // This check waits for the write step because TermOutsideDays takes a lock and expects a
    // transaction. There is no return value to refuse with, so the reason is thrown and becomes
    // the text of the error.
    if (const auto refusal = AcademicYears::TermOutsideDays(modMain::gcnMain(), ui::typedIdOf(txtFields[0]->text()).value_or(0),
                                                            DTPicker1->date(), DTPicker2->date()))
        throw db::DbError::other(*refusal);
}

void frmAcademicYear::showError(const std::exception& error)
{
    // Only a duplicate key is reported through modMain; an error of another kind, or one that is
    // no DbError, goes to the base form.
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error);
        dbError && dbError->kind() == db::DbError::Kind::DuplicateKey) {
        // Another workstation saved the same year a moment before.
        modMain::ShowDbError(*dbError);
        return;
    }
    ui::BoundDataForm::showError(error);
}

} // namespace school_year

#include "moc_academic_year_window.cpp"
