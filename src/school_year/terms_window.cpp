/*
 * Shows one term at a time and lets it be added or changed, on top of a base form that works on
 * the rows of the Terms table. The constructor names the table and its columns, showRow fills the
 * widgets from a row, clearForNew resets them for a new term, and setEntryMode opens or locks
 * them. saveRow checks the entries, hands them to Terms::SaveTerm as a TermEntry, and returns true
 * only for the outcome Saved; a refusal shows a message and puts the focus on a field to correct.
 */
#include "school_year/terms_window.h"

#include "school_year/terms.h"

#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QVBoxLayout>

#include <limits>

namespace school_year {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

frmTerms::frmTerms(QWidget* parent) : ui::MasterForm(parent)
{
    setObjectName(QStringLiteral("frmTerms"));
    setWindowTitle(QStringLiteral("Terms"));

    auto* heading = ui::makeHeading(QStringLiteral("Label3"), QStringLiteral("Terms"), body(), 1.4);

    for (int i = 0; i < 3; ++i) {
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
    }
    // The id box is disabled for good: setEntryMode opens the name, the days and the two dates,
    // but not this one.
    txtFields[0]->setEnabled(false);
    // The upper limit is the largest 32-bit integer, 2147483647, so saveRow can narrow the number
    // to int without loss.
    ui::takesNumbers(txtFields[2], ui::NumberBox::wholeNumber(0, std::numeric_limits<qint32>::max()));
    dtpFrom = ui::makeDatePicker(body());
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    dtpTo = ui::makeDatePicker(body());
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    for (QDateEdit* picker : {dtpFrom, dtpTo})
        picker->setDate(QDate::currentDate());

    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), body()); };
    auto* grid = new QGridLayout;
    grid->addWidget(label("Term ID :"), 0, 0);
    grid->addWidget(txtFields[0], 0, 1);
    grid->addWidget(label("Starting"), 1, 1, Qt::AlignHCenter);
    grid->addWidget(label("Ending"), 1, 2, Qt::AlignHCenter);
    grid->addWidget(label("Month  :"), 2, 0);
    grid->addWidget(dtpFrom, 2, 1);
    grid->addWidget(dtpTo, 2, 2);
    grid->addWidget(label("Term Name :"), 3, 0);
    grid->addWidget(txtFields[1], 3, 1, 1, 2);
    grid->addWidget(label("Total Days:"), 4, 0);
    grid->addWidget(txtFields[2], 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addStretch();

    // The id box and the table are named before InitialPosition, which brings up the opening row,
    // and the fields are locked first so that the window starts out for browsing.
    setIdBox(txtFields[0]);
    setTable(modMain::gcnMain(), QStringLiteral("Terms"), QStringLiteral("Termid"),
             {QStringLiteral("Termid"), QStringLiteral("Term"), QStringLiteral("termStart"), QStringLiteral("termEnd"),
              QStringLiteral("TermDays")});
    setEntryMode(false);
    try {
        InitialPosition();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void frmTerms::showRow(const QSqlRecord& row)
{
    txtFields[0]->setText(row.value(QStringLiteral("Termid")).toString());
    txtFields[1]->setText(row.value(QStringLiteral("Term")).toString());
    const QVariant days = row.value(QStringLiteral("TermDays"));
    // A term without recorded days shows 0 rather than an empty box, which saveRow would turn
    // away.
    txtFields[2]->setText(days.isNull() ? QStringLiteral("0") : QString::number(days.toLongLong()));
    dtpFrom->setDate(db::toDate(row.value(QStringLiteral("termStart"))));
    dtpTo->setDate(db::toDate(row.value(QStringLiteral("termEnd"))));
}

void frmTerms::clearForNew()
{
    // The days are left empty, not 0, so that saveRow asks for them when nothing is typed. The id
    // box is not touched here.
    txtFields[2]->clear();
    txtFields[1]->clear();
    dtpFrom->setDate(QDate::currentDate());
    dtpTo->setDate(QDate::currentDate());
}

void frmTerms::setEntryMode(bool entry)
{
    // Browsing shows the term without letting it be changed.
    txtFields[1]->setReadOnly(!entry);
    txtFields[2]->setReadOnly(!entry);
    dtpFrom->setEnabled(entry);
    dtpTo->setEnabled(entry);
    if (entry)
        txtFields[1]->setFocus();
}

bool frmTerms::saveRow()
{
    // Each failed check makes its box writable before giving it the focus, and the first failure
    // ends the save: with both texts missing, the days are asked for before the name.
    if (txtFields[2]->text().isEmpty()) {
        MsgBox(QStringLiteral("Enter Term Total Days"));
        txtFields[2]->setReadOnly(false);
        txtFields[2]->setFocus();
        return false;
    }
    if (txtFields[1]->text().isEmpty()) {
        MsgBox(QStringLiteral("Enter Term Name"));
        txtFields[1]->setReadOnly(false);
        txtFields[1]->setFocus();
        return false;
    }
    // The days are read whole: a text that is no number of days is refused, saying why.
    if (const QString refusal = ui::typedNumberRefusal(txtFields[2]); !refusal.isEmpty()) {
        MsgBox(refusal);
        txtFields[2]->setReadOnly(false);
        txtFields[2]->setFocus();
        return false;
    }
    const TermEntry term{shownId(), txtFields[1]->text(), dtpFrom->date(), dtpTo->date(),
                         int(ui::wholeNumberOf(txtFields[2]->text()).value_or(0))};
    // The working year counts for a new term alone; for a stored one SaveTerm looks up the year in
    // its row.
    const TermSave saved = Terms::SaveTerm(database(), term, isAdding(), modMain::gnYearId);
    switch (saved.outcome) {
    case TermSave::Saved:
        return true;
    case TermSave::NameTaken:
        MsgBox(QStringLiteral("Term Description already exists"), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("TERM"));
        txtFields[1]->setReadOnly(false);
        txtFields[1]->setFocus();
        return false;
    case TermSave::EndsBeforeStart:
    case TermSave::OutsideYear:
        break;
    }
    // Both date outcomes show the words that came with them; EndsBeforeStart then leads to the
    // ending date, OutsideYear to the starting one.
    MsgBox(saved.refusal, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("TERM"));
    (saved.outcome == TermSave::EndsBeforeStart ? dtpTo : dtpFrom)->setFocus();
    return false;
}

void frmTerms::showError(const std::exception& error)
{
    ui::showFailure(error, QStringLiteral("TERMS"), MsgIcon::Critical);
}

} // namespace school_year

#include "moc_terms_window.cpp"
