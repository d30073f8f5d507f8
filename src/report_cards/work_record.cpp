/*
 * Stores, finds, deletes and prints the text of a student's work on a day. Find, save and delete
 * share one key condition and one list of key values, so they always mean the same row. Saving and
 * deleting run in a transaction and announce the change to the table. Printing first prepares the
 * report control and launches the report only if that succeeded.
 */
#include "report_cards/work_record.h"

#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "platform/ui/failure.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "students/shown_students.h"

namespace report_cards {

namespace {

const QString kTable = QStringLiteral("WorkRecord");
const QString kWorkRecordTitle = QStringLiteral("RECORD OF WORK");
const QString kReportFileWorkRecord = QStringLiteral("\\Reports\\rptWorkrecord.rpt");

// The order must follow the placeholders of kKeyCondition: class, admission number, date, year.
QVariantList keyValuesWorkRecord(const WorkRecordKey& key)
{
    return {key.classId, key.admnNo, key.date, key.yearId};
}

const QString kKeyCondition =
    QStringLiteral("nClassID = ? AND vAdmnno = ? AND dDate = ? AND nYearID = ?");

} // namespace

std::optional<QString> findWorkRecord(db::Database& database, const WorkRecordKey& key)
{
    QSqlQuery row =
        database.exec(QStringLiteral("SELECT vWork FROM WorkRecord WHERE ") + kKeyCondition, keyValuesWorkRecord(key));
    // No row gives nullopt, while a row holding NULL gives an empty QString, so a caller can tell
    // the two apart.
    if (!row.next())
        return std::nullopt;
    return row.value(0).isNull() ? QString() : row.value(0).toString();
}

// The checks on pupil and class run before anything is deleted, so a refusal leaves the stored
// record as it was. The lock name is built from all four key values, so saves for another student
// or another day do not wait for this one.
void saveWorkRecord(db::Database& database, const WorkRecordKey& key, const QString& division, const QString& work,
                    const WorkRecordShown& shown)
{
    db::runInTransaction(database, [&] {
        // Passed to both checks, so that either refusal can say what became of the save.
        const QString notSaved = QStringLiteral("the record of work is not saved.");
        students::refuseReplacedStudents(database, {{key.admnNo, shown.firstName}}, notSaved);
        db::refuseReplacedEntries(database, {{QStringLiteral("Classes"), key.classId, shown.className}}, notSaved);
        // One save of a student's day at a time: a second workstation waits, then
        // replaces what the first stored.
        db::lockName(database, QStringLiteral("WorkRecord.%1-%2-%3-%4")
                                   .arg(key.yearId)
                                   .arg(key.classId)
                                   .arg(key.admnNo, key.date.toString(Qt::ISODate)));
        // The division is not part of the key: a text stored under division A and saved again
        // under B leaves one row, with B. Deleting first also lets the insert serve new and
        // existing records alike.
        database.exec(QStringLiteral("DELETE FROM WorkRecord WHERE ") + kKeyCondition, keyValuesWorkRecord(key));
        database.exec(QStringLiteral("INSERT INTO WorkRecord (vAdmnno, nClassID, cDivision, dDate, vWork, nYearID) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {key.admnNo, key.classId, division, key.date, work, key.yearId});
        database.announceChange(kTable);
    });
}

void deleteWorkRecord(db::Database& database, const WorkRecordKey& key)
{
    db::runInTransaction(database, [&] {
        // Deleting a key that has no row is no error in SQL; the change is announced all the same.
        database.exec(QStringLiteral("DELETE FROM WorkRecord WHERE ") + kKeyCondition, keyValuesWorkRecord(key));
        database.announceChange(kTable);
    });
}

db::BoundQuery workRecordStudentsQuery()
{
    // COALESCE is needed because joining a NULL with || makes the whole name NULL. Initials J,
    // first name Ann, no middle name and last name Lee give "J.Ann  Lee", with two spaces. The
    // bound values are left empty here; the window supplies them as filter values.
    return {QStringLiteral("SELECT s.sAdmnno, COALESCE(s.sinitials, '') || '.' || COALESCE(s.sfirstname, '') || ' ' "
                           "|| COALESCE(s.smiddlename, '') || ' ' || COALESCE(s.slastname, '') AS Name, s.sfirstname "
                           "FROM StudentClass c JOIN Students s ON s.sAdmnno = c.sadmnno "
                           "WHERE c.nYearID = ? AND c.nclassid = ? AND c.cdivisionid = ? AND s.sActive = 'Y' "
                           "ORDER BY s.sAdmnno"),
            {}};
}

report::ReportPreview* PrintWorkRecord(report::ReportControl& control, const WorkRecordSelection& selection)
{
    const bool prepared = ui::runShowingFailure(
        [&] {
            // The window passes the same control to both prints, so each starts by resetting it.
            control.reset();
            control.setReportFileName(shell::reportFilePath(kReportFileWorkRecord));
            // The engine binds every value of the selection.
            const QDate& day = selection.date;
            // The admission number and division are joined with +, outside the text that arg()
            // fills, so a "%1" inside them is not replaced. Both go through SqlQuote because they
            // stand between quotes. Year, month and day are written as plain numbers: month 3
            // gives 3, not 03.
            control.setSelectionFormula(
                QStringLiteral("{WorkRecord.vAdmnno} = '") + modMain::SqlQuote(selection.admnNo.trimmed())
                + QStringLiteral("' and {WorkRecord.dDate}=date(%1,%2,%3) and {WorkRecord.nClassID}=%4")
                      .arg(day.year())
                      .arg(day.month())
                      .arg(day.day())
                      .arg(selection.classId)
                + QStringLiteral(" and {WorkRecord.cDivision}='") + modMain::SqlQuote(selection.division)
                + QLatin1Char('\''));
        },
        kWorkRecordTitle, ui::MsgIcon::Critical);
    // When preparing failed, the message has been shown already and nothing is launched.
    return prepared ? shell::launchReport(control, kWorkRecordTitle) : nullptr;
}

report::ReportPreview* PrintAllWorkRecords(report::ReportControl& control)
{
    const bool prepared = ui::runShowingFailure(
        [&] {
            // No selection formula is set after the reset, which is what makes this print cover
            // every record.
            control.reset();
            control.setReportFileName(shell::reportFilePath(kReportFileWorkRecord));
        },
        kWorkRecordTitle, ui::MsgIcon::Critical);
    return prepared ? shell::launchReport(control, kWorkRecordTitle) : nullptr;
}

} // namespace report_cards
