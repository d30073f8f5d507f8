#pragma once

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace transporttest {

inline db::Database& conn()
{
    return modMain::gcnMain();
}

inline void exec(const QString& sql, const QVariantList& params = {})
{
    conn().exec(sql, params);
}

inline QVariant scalar(const QString& sql, const QVariantList& params = {})
{
    return conn().scalar(sql, params);
}

inline QDate kToday()
{
    return QDate(2026, 5, 15);
}

inline void vehicle(int id, const QString& regNo)
{
    exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (?, ?)"), {id, regNo});
}

inline void employee(int code, const QVariant& otherNames, const QVariant& surname)
{
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (?, ?, ?)"), {code, otherNames, surname});
}

// Makes the database refuse the statement of the kind ("INSERT" or "UPDATE")
// on the table for the rows that meet the condition on NEW.
inline void refuse(const QString& kind, const QString& table, const QString& condition)
{
    if (testsupport::onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS"
                            " $$ BEGIN RAISE EXCEPTION 'refused'; END $$")
                 .arg(table));
        exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE %2 ON %1 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION refuse_%1()")
                 .arg(table, kind, condition));
    } else {
        exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE %2 ON %1 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(table, kind, condition));
    }
}

inline QString printed(report::ReportControl& control)
{
    report::ReportPreview* preview = control.lastPreview();
    return preview ? testsupport::bodyLines(report::documentText(preview->document())).join(QLatin1Char('\n')) : QString();
}

inline void prepare()
{
    testsupport::resetDatabase();
    platform::pinToday(kToday());
}

} // namespace transporttest
