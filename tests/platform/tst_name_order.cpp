// Lists in name order: letters without regard to case, the same on SQLite and
// on PostgreSQL whatever the collation of the server or of the column.
#include "academic/groups.h"
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "shell/user_rights_window.h"
#include "students/student_lookup.h"
#include "support/test_support.h"

#include <QListWidget>
#include <QtTest>
#include <algorithm>

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

const QString kNull = QStringLiteral("<null>");

// Capitals would come first in code order; a collation of the server may
// ignore case, spaces or punctuation, or fold É to E. None of that may show.
const QStringList kInNameOrder{kNull,
                               QStringLiteral("Abel"),
                               QStringLiteral("abel"),
                               QStringLiteral("ADA"),
                               QStringLiteral("D'Costa"),
                               QStringLiteral("de Souza"),
                               QStringLiteral("Dean"),
                               QStringLiteral("Eve"),
                               QStringLiteral("Zack"),
                               QStringLiteral("zoe"),
                               QString::fromUtf8("\xc3\x89mile"),  // É: beyond A-Z, after z and not folded
                               QString::fromUtf8("\xc3\xa9mile")}; // é

QStringList column(QSqlQuery query, int index = 0)
{
    QStringList values;
    while (query.next())
        values << (query.isNull(index) ? kNull : query.value(index).toString());
    return values;
}

QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

} // namespace

class TestNameOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::initTestProgram();
        testsupport::resetDatabase();
    }
    void init() { testsupport::resetDatabase(); }

    void namesOrderAlikeWhateverTheColumnCollation_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::newRow("default collation") << QStringLiteral("VARCHAR(50)");
        if (!testsupport::onPostgres()) {
            QTest::newRow("NOCASE column") << QStringLiteral("VARCHAR(50) COLLATE NOCASE");
            QTest::newRow("RTRIM column") << QStringLiteral("VARCHAR(50) COLLATE RTRIM");
            return;
        }
        QTest::newRow("C column") << QStringLiteral("VARCHAR(50) COLLATE \"C\"");
        // ICU's root order puts small letters first and É beside E.
        if (database().scalar(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'und-x-icu'")).toInt())
            QTest::newRow("ICU column") << QStringLiteral("VARCHAR(50) COLLATE \"und-x-icu\"");
    }
    void namesOrderAlikeWhateverTheColumnCollation()
    {
        QFETCH(QString, declaration);
        database().exec(QStringLiteral("CREATE TABLE NameProbe (id INTEGER PRIMARY KEY, name %1)").arg(declaration));
        // Stored out of order, so neither the ids nor the storage order can pass for name order.
        int id = 0;
        for (const QString& name : reversed(kInNameOrder))
            database().exec(QStringLiteral("INSERT INTO NameProbe (id, name) VALUES (?, ?)"),
                            {++id, name == kNull ? QVariant() : QVariant(name)});
        const db::SqlDialect& dialect = database().dialect();
        QCOMPARE(column(database().exec(QStringLiteral("SELECT name FROM NameProbe ORDER BY %1, id")
                                            .arg(dialect.nameOrder(QStringLiteral("name"))))),
                 kInNameOrder);
        QCOMPARE(column(database().exec(QStringLiteral("SELECT name FROM NameProbe ORDER BY %1, id DESC")
                                            .arg(dialect.nameOrder(QStringLiteral("name"), Qt::DescendingOrder)))),
                 reversed(kInNameOrder));
    }

    // The admission window's pick grid of students by first name.
    void firstNamePickListIsInNameOrder()
    {
        const QList<std::pair<QString, QString>> students{
            {QStringLiteral("1001"), QStringLiteral("zoe")},      {QStringLiteral("1002"), QStringLiteral("abel")},
            {QStringLiteral("1003"), QStringLiteral("ADA")},      {QStringLiteral("1004"), QStringLiteral("Abel")},
            {QStringLiteral("1005"), QStringLiteral("de Souza")}, {QStringLiteral("1006"), QStringLiteral("D'Costa")},
            {QStringLiteral("1007"), QStringLiteral("Zack")},     {QStringLiteral("0998"), QStringLiteral("abel")}};
        for (const auto& [number, firstName] : students)
            database().exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES (?, ?, 'Y')"),
                            {number, firstName});
        database().exec(QStringLiteral("UPDATE Students SET slastname = 'Bose' WHERE sAdmnNo = '1002'"));

        QStringList picked;
        for (const students::lookup::NamedStudent& student : students::lookup::byFirstName(database(), QString()))
            picked << student.admnNo + QLatin1Char('|') + student.name;
        QCOMPARE(picked, (QStringList{QStringLiteral("1004|Abel  "), QStringLiteral("0998|abel  "),
                                      QStringLiteral("1002|abel  Bose"), QStringLiteral("1003|ADA  "),
                                      QStringLiteral("1006|D'Costa  "), QStringLiteral("1005|de Souza  "),
                                      QStringLiteral("1007|Zack  "), QStringLiteral("1001|zoe  ")}));

        // The list of active students the admission window offers to pick from.
        QCOMPARE(column(database().exec(students::lookup::active().sql)),
                 (QStringList{QStringLiteral("1004"), QStringLiteral("0998"), QStringLiteral("1002"),
                              QStringLiteral("1003"), QStringLiteral("1006"), QStringLiteral("1005"),
                              QStringLiteral("1007"), QStringLiteral("1001")}));
    }

    // A code table: the groups a class may be taught in.
    void groupsAreInNameOrder()
    {
        const QStringList names{QStringLiteral("science"), QStringLiteral("Arts"), QStringLiteral("COMMERCE"),
                                QStringLiteral("arts"), QStringLiteral("Science")};
        int id = 0;
        for (const QString& name : names)
            database().exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (?, ?)"), {++id, name});
        const QStringList expected{QStringLiteral("Arts"), QStringLiteral("arts"), QStringLiteral("COMMERCE"),
                                   QStringLiteral("Science"), QStringLiteral("science")};

        QStringList named;
        for (const academic::Groups& group : academic::Groups::Named(database()))
            named << group.GroupName.toString();
        QCOMPARE(named, expected);
        // The groups window walks every group, "no group" among them.
        QStringList walked = column(database().exec(academic::Groups::RowsSql()), 1);
        QVERIFY(walked.removeOne(QStringLiteral("no group")));
        QCOMPARE(walked, expected);
    }

    // The user rights window lists the user types by name (ADMIN is always there).
    void userTypesAreInNameOrder()
    {
        int id = 1;
        for (const char* type : {"clerk", "Bursar", "accounts"})
            database().exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"),
                            {++id, QString::fromLatin1(type)});
        shell::frmUseraccess window;
        QStringList listed;
        for (int row = 0; row < window.lstUsertypes->count(); ++row)
            listed << window.lstUsertypes->item(row)->text();
        QCOMPARE(listed, (QStringList{QStringLiteral("accounts"), QStringLiteral("ADMIN"), QStringLiteral("Bursar"),
                                      QStringLiteral("clerk")}));
    }
};

QTEST_MAIN(TestNameOrder)
#include "tst_name_order.moc"
