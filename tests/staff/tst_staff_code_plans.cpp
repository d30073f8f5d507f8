// The staff's readers of stored staff codes and divisions compare the
// columns as they stand, so that each table is searched through an index on
// every key column the statement names (the year and class beside the
// division, the year beside the teacher), on both databases, in a school
// whose statistics the planner has read.
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "staff/class_teachers.h"
#include "staff/teacher_subjects.h"
#include "support/query_plans.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QtTest>

namespace tst_staff_code_plans {

namespace {

// The condition through which the plan searches the table read as `alias`
// (lower case), empty where it is walked or not read: SQLite's
// "SEARCH alias USING INDEX ix (a=? AND b=?)", PostgreSQL's index conditions
// under the table's step.
QString searchCondition(const QStringList& plan, const QString& table, const QString& alias)
{
    const QString name = alias.toLower();
    QString condition;
    if (!testsupport::onPostgres()) {
        for (const QString& line : plan)
            if (line.toLower().startsWith(QStringLiteral("search %1 ").arg(name)))
                condition += line.toLower().section(QLatin1Char('('), 1);
        return condition;
    }
    // PostgreSQL names a table read without an alias of its own once.
    const QString named = name == table.toLower() ? QStringLiteral("( %1)?") : QStringLiteral(" %1");
    const QRegularExpression step(QStringLiteral("scan( using \\S+)? on %1%2(\\s|$)")
                                      .arg(table.toLower(), named.arg(QRegularExpression::escape(name))));
    for (qsizetype at = 0; at < plan.size(); ++at) {
        if (!step.match(plan.at(at).toLower()).hasMatch())
            continue;
        const qsizetype depth = plan.at(at).indexOf(QLatin1String("->"));
        for (qsizetype next = at + 1; next < plan.size(); ++next) {
            const qsizetype arrow = plan.at(next).indexOf(QLatin1String("->"));
            if (arrow >= 0 && arrow <= depth)
                break;
            if (plan.at(next).contains(QLatin1String("Index Cond:")))
                condition += plan.at(next).toLower();
        }
    }
    return condition;
}

// Forty teachers teaching a subject in each of ten classes' two divisions
// of the year, each division with its class teacher: rows enough that an
// index on the year alone is no search.
void schoolOfFortyTeachers()
{
    db::Database& database = modMain::gcnMain();
    db::runInTransaction(database, [&] {
        db::PreparedStatement subject = database.prepare(
            QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                           "VALUES (4, ?, ?, ?, ?, 2)"));
        db::PreparedStatement head = database.prepare(
            QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) "
                           "VALUES (4, ?, ?, ?, 'Y')"));
        for (int classId = 1; classId <= 10; ++classId)
            for (const QString& division : {QStringLiteral("A"), QStringLiteral("B")}) {
                for (int teacher = 1; teacher <= 40; ++teacher)
                    subject.exec({QString::number(teacher), classId, division, teacher});
                head.exec({classId, division, QString::number(classId)});
            }
    });
    database.exec(QStringLiteral("ANALYZE"));
}

} // namespace

class StaffCodePlansTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::resetDatabase();
        schoolOfFortyTeachers();
    }

    void readersSearchEveryKeyColumn_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QStringList>("columns");
        const auto statement = [](const char* name, const db::BoundQuery& query, const char* table, const char* alias,
                                  const QStringList& columns) {
            QTest::newRow(name) << query.sql << query.params << table << alias << columns;
        };
        const db::BoundQuery teacherSubjects = staff::teacherSubjectsQuery(4, QStringLiteral("7"));
        statement("Subject - Teachers, the teacher's rows", teacherSubjects, "TeacherSubjects", "T",
                  {"tempid", "nyearid"});
        statement("Subject - Teachers, their divisions", teacherSubjects, "Division", "D", {"divname"});
        statement("Class Teachers, a division's teacher", staff::classTeacherQuery({4, 12, QStringLiteral("A")}),
                  "ClassTeacher", "ClassTeacher", {"nyearid", "nclassid", "cdivisionid"});
    }
    void readersSearchEveryKeyColumn()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, table);
        QFETCH(QString, alias);
        QFETCH(QStringList, columns);
        const QStringList plan = testsupport::planLines({sql, params}, true);
        const QString condition = searchCondition(plan, table, alias);
        const QString shown = plan.join(QLatin1Char('\n'));
        QVERIFY2(!condition.isEmpty(), qPrintable(shown));
        for (const QString& column : columns)
            QVERIFY2(condition.contains(column), qPrintable(column + QLatin1Char('\n') + shown));
        for (const char* madeOver : {"<expr>", "upper(", "rtrim(", "translate(", "case "})
            QVERIFY2(!condition.contains(QLatin1String(madeOver)), qPrintable(shown));
    }
};

} // namespace tst_staff_code_plans

SCHOOL_TEST_MAIN(tst_staff_code_plans::StaffCodePlansTest)
#include "tst_staff_code_plans.moc"
