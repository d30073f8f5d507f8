/*
 * Gives event handlers their shared helpers: key filters, focus and text handling, SQL text,
 * look-ups, deletion, failure messages and grid highlighting. The look-ups take table and column
 * names as text, pass them through db::checkedIdentifier and bind key values as parameters; a
 * database error there ends in a message and a neutral result instead of reaching the caller.
 * ShowFailure hands database errors on to ShowDbError. The two grid functions share one remembered
 * row number but not the grid, so a highlight is to be cleared on the same grid before the next is
 * set.
 */
#include "shell/shared_procedures.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/money.h"
#include "platform/ui/message_box.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace modMain {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

void showProcedureFailure(const QString& description)
{
    MsgBox(description, MsgButtons::Ok, MsgIcon::Critical, QString::fromLatin1(kProceduresTitle));
}

// Names cannot be bound as SQL parameters, so they pass this check before going into the statement
// text.
QString identifier(const QString& name)
{
    return db::checkedIdentifier(name);
}

} // namespace

int NumericKeyFilter(int keyCode)
{
    // Besides digits, Enter (13), Backspace (8), space and dot pass. The filter does not see the
    // box's text, so it cannot count the dots.
    if ((keyCode >= '0' && keyCode <= '9') || keyCode == 13 || keyCode == 8 || keyCode == ' ' || keyCode == '.')
        return keyCode;
    ui::Beep();
    return 0;
}

int SignedNumberKeyFilter(int keyCode, const QString& currentText)
{
    // Codes below 30 belong to control keys such as Backspace (8) and Enter (13), which must keep
    // working.
    if (keyCode < 30 || (keyCode >= '0' && keyCode <= '9'))
        return keyCode;
    if (keyCode == '.')
        return currentText.contains(QLatin1Char('.')) ? 0 : keyCode;
    // One sign of either kind is accepted in the whole text: with "-5" in the box, "+" is
    // cancelled as well as "-".
    if (keyCode == '+' || keyCode == '-')
        return (currentText.contains(QLatin1Char('+')) || currentText.contains(QLatin1Char('-'))) ? 0 : keyCode;
    // What is left up to 47, such as space (32) or comma (44), is cancelled; codes above the
    // digits, such as "A" (65), give 1 instead.
    if (keyCode <= 47)
        return 0;
    return 1;
}

int UpperKey(int keyCode)
{
    if (keyCode < 32)
        return keyCode;
    // Some letters grow when upper-cased: "ß" becomes "SS", which has no single code, so the typed
    // code is kept.
    const QString upper = QString(QChar(keyCode)).toUpper();
    return upper.size() == 1 ? upper.at(0).unicode() : keyCode;
}

void EnterToTab(int keyCode)
{
    if (keyCode != 13)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    // The focus chain is a ring, so the walk ends at the latest when it comes back to its start;
    // the focus then stays where it is. Widgets that are disabled, hidden or not reachable by Tab
    // are passed over.
    QWidget* next = focus->nextInFocusChain();
    while (next && next != focus
           && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisibleTo(focus->window())))
        next = next->nextInFocusChain();
    if (next && next != focus)
        next->setFocus(Qt::TabFocusReason);
}

void EnterToFocus(int& keyCode, QWidget* control)
{
    if (keyCode != 13)
        return;
    // The key is used up through the reference even when control is null; only the focus move is
    // left out then.
    keyCode = 1;
    if (control)
        control->setFocus();
}

void SelectAllText(QLineEdit* control)
{
    control->setSelection(0, int(control->text().size()));
}

void FormatTwoDecimals(QLineEdit* control)
{
    bool ok = false;
    // Text that cannot be read as an amount stays in the box as typed.
    const platform::Money amount = platform::Money::fromTextRounded(control->text(), &ok);
    if (ok)
        control->setText(amount.toString());
}

QString SqlQuote(const QString& text)
{
    QString result = text;
    // Only the quotes inside are doubled, so "O'Neil" becomes "O''Neil"; the enclosing quotes are
    // left to the caller.
    return result.replace(QLatin1Char('\''), QLatin1String("''"));
}

QString SqlQuoteTrim(const QVariant& value)
{
    // Null gives a message and an empty string, so the result alone does not tell null from blank
    // text.
    if (value.isNull()) {
        showProcedureFailure(QStringLiteral("Invalid use of Null"));
        return QString();
    }
    return SqlQuote(value.toString().trimmed());
}

QString DateKey(const QDate& date)
{
    if (!date.isValid()) {
        showProcedureFailure(QStringLiteral("Type mismatch"));
        return QString();
    }
    // Padding month and day to two digits keeps the width fixed, so keys of four-digit years sort
    // as the dates do: 5 March 2024 gives 20240305.
    return QStringLiteral("%1%2%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

int LookupInt(db::Database& database, const QString& table, const QString& field, const QString& keyField, const QString& keyValue)
{
    try {
        const QVariant value = database.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE name_key(rtrim(%3)) = name_key(rtrim(?))")
                .arg(identifier(field), identifier(table), identifier(keyField)),
            {keyValue.trimmed()});
        // An invalid variant means no row and quietly gives 0, while a null in a found row is
        // reported. This test has to come first, because an invalid QVariant also answers true to
        // isNull.
        if (!value.isValid())
            return 0;
        if (value.isNull()) {
            showProcedureFailure(QStringLiteral("Invalid use of Null"));
            return 0;
        }
        bool ok = false;
        // Reading 64 bits first lets a value such as 3000000000 be recognised as too large for int
        // and reported, not cut down.
        const qlonglong number = value.toLongLong(&ok);
        if (!ok || number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min()) {
            showProcedureFailure(QStringLiteral("Overflow"));
            return 0;
        }
        return int(number);
    } catch (const db::DbError& error) {
        showProcedureFailure(error.description());
        return 0;
    }
}

QString LookupString(db::Database& database, const QString& table, const QString& field, const QString& keyField, int keyId)
{
    try {
        const QVariant value = database.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                    .arg(identifier(field), identifier(table), identifier(keyField)),
                                                {keyId});
        if (!value.isValid())
            return QString();
        if (value.isNull()) {
            showProcedureFailure(QStringLiteral("Invalid use of Null"));
            return QString();
        }
        return value.toString();
    } catch (const db::DbError& error) {
        showProcedureFailure(error.description());
        return QString();
    }
}

int MaxValue(db::Database& database, const QString& table, const QString& field)
{
    try {
        // Inside a save's transaction the largest is read under the lock db::nextId
        // takes, so a caller writing it plus one never meets another workstation's row.
        if (database.transactionDepth() > 0)
            db::lockName(database, identifier(table) + QLatin1Char('.') + identifier(field));
        const QVariant value = database.scalar(
            QStringLiteral("SELECT max(%1) AS LastNo FROM %2").arg(identifier(field), identifier(table)));
        // max over an empty table is null, so a caller that adds one starts at 1.
        return value.isNull() ? 0 : value.toInt();
    } catch (const db::DbError& error) {
        showProcedureFailure(error.description());
        return 0;
    }
}

bool RecordExists(db::Database& database, const QString& table, const QString& field, const QString& value)
{
    try {
        // Selecting the constant 1 makes validity alone the answer: a matching row counts whatever
        // its columns hold.
        return database
            .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE name_key(rtrim(%2)) = name_key(rtrim(?))")
                        .arg(identifier(table), identifier(field)),
                    {value})
            .isValid();
    } catch (const db::DbError& error) {
        showProcedureFailure(error.description());
        return false;
    }
}

void DeleteRecord(db::Database& database, const QString& table, const QString& field, int id)
{
    try {
        // The check, the deletion and the announcement run in one transaction, and a DbError from
        // any of them ends in ShowUnableToDelete.
        db::runInTransaction(database, [&] {
            // A row of a list whose codes other rows name goes only while none does.
            const std::optional<db::CodeTable> codes = db::registeredCodeTable(table);
            // refuseCodeInUse is given the row's key, so it applies only when field is the list's
            // key column, compared without regard to case.
            if (codes && codes->keyColumn.compare(field, Qt::CaseInsensitive) == 0)
                db::refuseCodeInUse(database, codes->table, id);
            database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(identifier(table), identifier(field)), {id});
            database.announceChange(table);
        });
    } catch (const db::DbError& error) {
        ShowUnableToDelete(error);
    }
}

void ShowUnableToDelete(const std::exception& error)
{
    const QString reason = db::deletionRefusalReason(error);
    MsgBox(QStringLiteral("Unable to Delete Record") + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
}

void ShowDbError(const db::DbError& error)
{
    // Tested before the kind, so a passing lock gets its own refusal text whatever kind the error
    // carries.
    if (error.isPassingLock()) {
        MsgBox(ui::MessageBoxRequest{error.refusal(), MsgButtons::Ok, MsgIcon::Critical, QString(), error.description()});
        return;
    }
    switch (error.kind()) {
    case db::DbError::Kind::NoCurrentRow:
        MsgBox(QStringLiteral("Some Data is Not Present,Try After Inserting all Data"), MsgButtons::Ok, MsgIcon::Critical);
        return;
    case db::DbError::Kind::DuplicateKey:
    case db::DbError::Kind::IntegrityRule:
        // Both kinds can concern related rows, and then the error's own refusal text is shown; the
        // rest get the duplicate-data message.
        if (error.refersToRelatedRows()) {
            MsgBox(ui::MessageBoxRequest{error.refusal(), MsgButtons::Ok, MsgIcon::Critical, QString(),
                                         error.description()});
            return;
        }
        MsgBox(QString::fromLatin1(db::kDuplicateDataMessage), MsgButtons::Ok, MsgIcon::Critical);
        return;
    case db::DbError::Kind::ValueTooLong:
    case db::DbError::Kind::OutOfRange:
    case db::DbError::Kind::BadCharacter:
        MsgBox(ui::MessageBoxRequest{error.refusal(), MsgButtons::Ok, MsgIcon::Critical, QString(), error.description()});
        return;
    default:
        if (error.number() == 0)
            return;
        MsgBox(QStringLiteral("%1 %2").arg(error.number()).arg(error.description()), MsgButtons::Ok,
               MsgIcon::Information);
        return;
    }
}

void ShowDbError()
{
}

void ShowFailure(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        ShowDbError(*dbError);
    else
        MsgBox(QString::fromUtf8(error.what()), MsgButtons::Ok, MsgIcon::Critical);
}

namespace {
int g_highlightedRow = -1; // -1: no row highlighted yet
}

void GridHighlightRow(QTableWidget* grid)
{
    const int row = grid->currentRow();
    if (row < 0)
        return;
    // The Active group is named so that the row keeps the same colour when the window is not the
    // active one.
    const QColor background = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    for (int column = 0; column < grid->columnCount(); ++column) {
        QTableWidgetItem* item = grid->item(row, column);
        // A cell that was never filled has no item and could not be coloured; the grid owns the
        // new one after setItem.
        if (!item) {
            item = new QTableWidgetItem;
            grid->setItem(row, column, item);
        }
        item->setBackground(background);
        item->setForeground(Qt::white);
    }
    // Recorded before the current cell moves, because setCurrentCell can run the grid's signal
    // handlers before it returns.
    g_highlightedRow = row;
    grid->setCurrentCell(row, 0);
}

void GridClearHighlight(QTableWidget* grid)
{
    // A remembered row may lie past the end of the grid, such as row 7 after a refill with 5 rows;
    // there is nothing to restore then.
    if (g_highlightedRow < 0 || g_highlightedRow >= grid->rowCount())
        return;
    for (int column = 0; column < grid->columnCount(); ++column) {
        if (QTableWidgetItem* item = grid->item(g_highlightedRow, column)) {
            item->setBackground(Qt::white);
            item->setForeground(Qt::black);
        }
    }
    g_highlightedRow = -1;
}

void ShowCurrentDate()
{
    if (shell::mdiORVIK* main = shell::mdiORVIK::instance())
        main->setStatusPanelText(5, gdWorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace modMain
