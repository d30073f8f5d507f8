// Rows that name a code which is gone: a save keeps only what its own stored
// rows hold and says why a code is missing; a deletion's refusal names every
// kind of row naming the code with some of the rows; the scan lists every row
// naming nothing and changes nothing; every list the program checks notes its
// deletions.
#include "academic/class_year_tables.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/planted_rows.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSet>
#include <QtTest>

namespace tst_rows_naming_nothing {

namespace {

using programdb::exec;

constexpr int kYear = 1;

db::Database& here()
{
    return modMain::gcnMain();
}

using testsupport::refusalOf;

void saveClassSubjects(int classId, const QList<int>& subjects)
{
    QVector<academic::ClassSubjectRow> rows;
    for (const int subject : subjects)
        rows.push_back({subject, 4, false, 0, false, 0, false});
    academic::replaceClassSubjects(here(), kYear, classId, 0, rows);
}

QList<int> storedClassSubjects(int classId)
{
    QList<int> subjects;
    for (const QVariantList& row :
         here()
             .readAll(QStringLiteral("SELECT nsubjectid FROM ClassSubjects WHERE nclassid = ? ORDER BY nsubjectid"),
                      {classId})
             .rows)
        subjects << row.value(0).toInt();
    return subjects;
}

// A school whose class 1 keeps a subject (9) that went under an earlier
// release, which deleted codes that rows named and noted nothing.
void seedSchool()
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1'), (2, 'GRADE 2'), "
                        "(3, 'FORM 1'), (4, 'FORM 2')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(5, 'MATHS', 'MAT', 0), (6, 'ART', 'ART', 0)"));
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(?, 1, 0, 9, 3)"),
         {kYear});
}

} // namespace

class RowsNamingNothingTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // A save keeps the codes its own rows hold; any other code that is gone
    // is refused, saying why it is missing.
    void saveKeepsOnlyItsOwnRows_data()
    {
        QTest::addColumn<int>("classId");
        QTest::addColumn<QList<int>>("subjects");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("its own row kept as it stands") << 1 << QList<int>{5, 9} << QString() << QList<int>{5, 9};
        QTest::newRow("its own row taken out") << 1 << QList<int>{5} << QString() << QList<int>{5};
        QTest::newRow("another class naming the code gone before")
            << 2 << QList<int>{9}
            << QStringLiteral("The subject 9 no longer exists: the class's subjects are not saved.") << QList<int>{};
        QTest::newRow("a code deleted since")
            << 2 << QList<int>{6}
            << QStringLiteral("The subject \"ART\" was deleted: the class's subjects are not saved.")
            << QList<int>{};
        QTest::newRow("a code never stored")
            << 2 << QList<int>{5, 77} << QStringLiteral("The subject 77 does not exist: the class's subjects are not saved.")
            << QList<int>{};
    }
    void saveKeepsOnlyItsOwnRows()
    {
        QFETCH(int, classId);
        QFETCH(QList<int>, subjects);
        QFETCH(QString, refusal);
        QFETCH(QList<int>, stored);
        seedSchool();
        // Deleted through any path, the code is noted as deleted.
        db::runInTransaction(here(), [] { here().exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid = 6")); });
        QCOMPARE(refusalOf([&] { saveClassSubjects(classId, subjects); }), refusal);
        QCOMPARE(storedClassSubjects(classId), stored);
        QCOMPARE(storedClassSubjects(1), classId == 1 ? stored : QList<int>{9});
    }

    // Each kind of row naming the code, and up to three of its rows by what
    // the school calls them.
    void refusalNamesEveryKindAndItsRows()
    {
        seedSchool();
        db::registerRowWords("ClassSubjects", "(SELECT c.sclassname FROM Classes c WHERE c.nclassid = r.nclassid)",
                             db::RowWordsForm::Of, "Setup, Class - Subjects");
        db::registerRowWords("Subjects", "r.ssubjectname", db::RowWordsForm::Colon, "Setup, Subjects");
        for (int classId = 1; classId <= 4; ++classId)
            exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                "VALUES (?, ?, 0, 5, 3)"),
                 {kYear, classId});
        exec(QStringLiteral("UPDATE Subjects SET nMainId = 5 WHERE nsubjectid = 6"));
        const QString refusal = refusalOf([] {
            db::runInTransaction(here(), [] { db::refuseCodeInUse(here(), QStringLiteral("Subjects"), 5); });
        });
        QCOMPARE(refusal, QStringLiteral("The subject \"MATHS\" is used by class subjects of FORM 1, FORM 2, GRADE 1 "
                                         "and 1 more; sub-subjects: ART: it cannot be deleted."));
        // A code no row names passes.
        QCOMPARE(refusalOf([] {
                     db::runInTransaction(here(), [] { db::refuseCodeInUse(here(), QStringLiteral("Subjects"), 6); });
                 }),
                 QString());
    }

    // Every reference the program registers and every one the schema declares
    // is looked through; the key naming none, and rows naming a stored code,
    // are not listed; nothing is changed; a group told of stays told.
    void scanListsEveryRowNamingNothing()
    {
        seedSchool();
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(?, 2, 0, 9, 3), (?, 2, 0, 5, 3)"),
             {kYear, kYear});
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, 3, 'Z', 0)"),
             {kYear});
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                            "(7, 'SUB', 'SUB', 0)"));
        // A reference the schema declares, holding a row from before it was declared.
        exec(QStringLiteral("CREATE TABLE t_scan_parent (nid INTEGER NOT NULL PRIMARY KEY)"));
        if (testsupport::onPostgres()) {
            exec(QStringLiteral("CREATE TABLE t_scan_child (nparent INTEGER)"));
            exec(QStringLiteral("INSERT INTO t_scan_child (nparent) VALUES (40), (40), (NULL)"));
            exec(QStringLiteral("ALTER TABLE t_scan_child ADD CONSTRAINT fk_t_scan_child_nparent FOREIGN KEY "
                                "(nparent) REFERENCES t_scan_parent (nid) NOT VALID"));
        } else {
            exec(QStringLiteral("CREATE TABLE t_scan_child (nparent INTEGER REFERENCES t_scan_parent (nid))"));
            exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
            exec(QStringLiteral("INSERT INTO t_scan_child (nparent) VALUES (40), (40), (NULL)"));
            exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        }
        const int classSubjects = testsupport::count(QStringLiteral("SELECT count(*) FROM ClassSubjects"));

        const int found = db::scanOrphanRows(here());
        QStringList listed;
        for (const db::OrphanRows& rows : db::listedOrphanRows(here()))
            listed << QStringLiteral("%1.%2 -> %3 %4: %5")
                          .arg(rows.table.toLower(), rows.column.toLower(), rows.parentTable.toLower(),
                               rows.missingKey)
                          .arg(rows.rows);
        listed.sort();
        QCOMPARE(listed.join(QStringLiteral("; ")), QStringLiteral("classdivision.divisionid -> division Z: 1; "
                                                                    "classsubjects.nsubjectid -> subjects 9: 2; "
                                                                    "t_scan_child.nparent -> t_scan_parent 40: 2"));
        QCOMPARE(found, 5);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ClassSubjects")), classSubjects);
        QCOMPARE(db::untoldOrphanRows(here()), 5);

        db::markOrphanRowsTold(here());
        exec(QStringLiteral("DELETE FROM ClassDivision WHERE classid = 3"));
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(?, 3, 0, 8, 3)"),
             {kYear});
        QCOMPARE(db::scanOrphanRows(here()), 5);
        // Only the new group is untold.
        QCOMPARE(db::untoldOrphanRows(here()), 1);
    }

    // The list tells a gone key as the windows and reports showing its rows
    // tell it, one wording for one fact: it "no longer exists", whether found
    // at the upgrade, deleted since (then by the name its deletion noted) or
    // written since by other means.
    void goneKeysAreToldAsTheWindowsTellThem()
    {
        seedSchool();
        db::scanOrphanRows(here());
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(?, 2, 0, 77, 3), (?, 3, 0, 6, 3)"),
             {kYear, kYear});
        exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid = 6"));

        db::scanOrphanRows(here(), db::OrphanScan::Again);
        QStringList words;
        for (const db::OrphanRowsInWords& group : db::listedOrphanRowsInWords(here()))
            words << group.words;
        words.sort();
        QCOMPARE(words, (QStringList{
                            QStringLiteral("class subjects of FORM 1 name the subject \"ART\", which no longer exists: 1 row"),
                            QStringLiteral("class subjects of GRADE 1 name the subject 9, which no longer exists: 1 row"),
                            QStringLiteral("class subjects of GRADE 2 name the subject 77, which no longer exists: 1 row")}));
    }

    // Every list a save checks notes the keys deleted from it, whichever path
    // deletes them, so that a save naming one is told it was deleted.
    void everyCheckedListNotesItsDeletions()
    {
        QSet<QString> noted;
        const QString sql = testsupport::onPostgres()
                                ? QStringLiteral("SELECT lower(c.relname) FROM pg_trigger t JOIN pg_class c ON c.oid = "
                                                 "t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE "
                                                 "n.nspname = current_schema() AND t.tgname = 'deleted_' || lower(c.relname)")
                                : QStringLiteral("SELECT lower(tbl_name) FROM sqlite_master WHERE type = 'trigger' "
                                                 "AND lower(name) = 'deleted_' || lower(tbl_name)");
        for (const QVariantList& row : here().readAll(sql).rows)
            noted << row.value(0).toString();
        QStringList missing;
        for (const db::CodeReference& reference : db::codeReferences())
            if (!noted.contains(reference.codeTable.toLower()) && !missing.contains(reference.codeTable))
                missing << reference.codeTable;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("lists whose deletions are not noted (add "
                                                              "{NOTE DELETIONS table (key)} to a new schema file): %1")
                                                   .arg(missing.join(QStringLiteral(", ")))));
    }

    // A list whose entries have names of their own notes each deletion with
    // the name, whichever path deletes it, so that a save naming the entry
    // is told which went: every such list checked, by deleting an entry.
    void deletionsAreNotedWithTheEntrysName()
    {
        QStringList unnamed;
        QSet<QString> lists;
        for (const db::CodeReference& reference : db::codeReferences())
            lists << reference.codeTable.toLower();
        for (const QString& name : lists) {
            const std::optional<db::CodeTable> list = db::registeredCodeTable(name);
            if (!list || list->nameColumn.compare(list->keyColumn, Qt::CaseInsensitive) == 0)
                continue;
            const bool textKey = db::isTextColumn(here(), list->table, list->keyColumn);
            const QVariant key = textKey ? QVariant(QStringLiteral("QX")) : QVariant(9009);
            QVariantMap values{{list->keyColumn, key}, {list->nameColumn, QStringLiteral("NAMED")}};
            // A kitchen item's code is a whole number kept as text.
            if (list->table.compare(QLatin1String("ShopItems"), Qt::CaseInsensitive) == 0)
                values.insert(list->keyColumn, QStringLiteral("9009"));
            testsupport::plantRow(list->table, values);
            here().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(list->table, list->keyColumn),
                        {values.value(list->keyColumn)});
            if (here()
                    .scalar(QStringLiteral("SELECT sCodeName FROM DeletedCodes WHERE sCodeTable = ? AND sCodeKey = ?"),
                            {list->table.toLower(), values.value(list->keyColumn).toString()})
                    .toString()
                != QLatin1String("NAMED"))
                unnamed << list->table;
        }
        unnamed.sort();
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("lists whose deletions are noted without the entry's name "
                                                              "(add {NOTE DELETIONS table (key, name)} to a new schema "
                                                              "file): %1")
                                                   .arg(unnamed.join(QStringLiteral(", ")))));
    }
};

} // namespace tst_rows_naming_nothing

SCHOOL_TEST_MAIN(tst_rows_naming_nothing::RowsNamingNothingTest)
#include "tst_rows_naming_nothing.moc"
