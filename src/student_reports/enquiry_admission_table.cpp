/*
 * Rebuilds tmpEnqVsAdm by merging two grouped queries, one counting enquiries and one counting
 * admissions, per day and class. DayTable matches the two results in memory, so a day and class
 * found on one side only still gives a row, with 0 for the other count. Both results are read
 * completely before the first insert, and fillWorkTable supplies the session id that each row
 * carries.
 */
#include "student_reports/enquiry_admission_table.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "shell/academic_years.h"
#include "student_reports/report_lists.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QVector>

namespace student_reports {

namespace {

struct DayRow {
    QDate day;
    QString classText;
    qlonglong enquiries = 0;
    qlonglong admissions = 0;
};

// The school's server compared class names without regard to case or blanks around them.
QString matchKey(const QDate& day, const QString& className)
{
    // The day 2024-06-03 with " Std 5a " gives "2024-06-03|STD 5A".
    return day.toString(Qt::ISODate) + QLatin1Char('|') + className.trimmed().toUpper();
}

// Sums counts into one row per key and keeps the rows in the order their keys first came. The hash
// stores positions in m_rows rather than pointers, because append can move the rows.
class DayTable {
public:
    void add(const QDate& day, const QString& className, qlonglong enquiries, qlonglong admissions)
    {
        const QString key = matchKey(day, className);
        auto found = m_index.constFind(key);
        if (found == m_index.cend()) {
            found = m_index.insert(key, int(m_rows.size()));
            m_rows.append({day, className.trimmed(), 0, 0});
        }
        // The queries group by the spelling stored, so variants arrive separately: "Std 5" with 3
        // enquiries, then "std 5 " with 2, end as one row of 5 that keeps the text "Std 5".
        DayRow& row = m_rows[*found];
        row.enquiries += enquiries;
        row.admissions += admissions;
    }
    const QVector<DayRow>& rows() const { return m_rows; }

private:
    QVector<DayRow> m_rows;
    QHash<QString, int> m_index;
};

} // namespace

void FillEnqVsAdm(db::Database& database, int yearId)
{
    db::fillWorkTable(database, QStringLiteral("tmpEnqVsAdm"), [&](qint64 session) {
        const auto year = shell::academic_years::daysOfYear(database, yearId);
        if (!year)
            return;
        DayTable table;
        QSqlQuery enquiries = database.exec(
            QStringLiteral("SELECT denquirydate, vstudclass, COUNT(nEnquiryId) FROM EnquiryInfo"
                           " WHERE denquirydate >= ? AND denquirydate <= ?"
                           " GROUP BY denquirydate, vstudclass ORDER BY denquirydate, vstudclass"),
            {year->from, year->to});
        while (enquiries.next())
            table.add(enquiries.value(0).toDate(), enquiries.value(1).toString(), enquiries.value(2).toLongLong(), 0);
        // A joined class that names no class counts under the empty class name.
        QSqlQuery admissions = database.exec(
            QStringLiteral("SELECT s.djoindate, COALESCE(c.sclassname, ''), COUNT(s.sAdmnNo) FROM Students s"
                           " LEFT JOIN Classes c ON c.nclassid = s.nJoinedClassID"
                           " WHERE s.djoindate >= ? AND s.djoindate <= ?"
                           " GROUP BY s.djoindate, c.sclassname ORDER BY s.djoindate, c.sclassname"),
            {year->from, year->to});
        while (admissions.next())
            table.add(admissions.value(0).toDate(), admissions.value(1).toString(), 0, admissions.value(2).toLongLong());

        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO tmpEnqVsAdm (nSessionId, nSeq, dEnqAdmDate, nNoOfEnq, nNoOfAdm, vClassDesc)"
                           " VALUES (?, ?, ?, ?, ?, ?)"));
        // Numbers the rows from 1 in DayTable's order: first those with enquiries by date, then
        // those with admissions only, so nSeq does not follow the date throughout.
        int seq = 0;
        for (const DayRow& row : table.rows())
            insert.exec({session, ++seq, row.day, row.enquiries, row.admissions, row.classText});
    });
}

} // namespace student_reports
