// The record layer of the academic structure, without windows: what a save
// writes and which tables it announces as changed.
#include "academic/class_year_tables.h"
#include "academic/classes.h"
#include "academic/division.h"
#include "academic/room_record.h"
#include "academic/subject_record.h"
#include "academic/main_subjects.h"
#include "academic/section.h"
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "academic/stored_subjects.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QSqlRecord>
#include <QtTest>
#include <functional>

namespace tst_academic_records {

using namespace academic;

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// The short name is the first three letters, so PHYSICS gets PHY. A mainId of 0 marks a main
// subject; another value is the id of the main subject it belongs to. The last-period and activity
// columns are not set and read back as 0.
void addSubject(int id, const QString& name, int mainId = 0)
{
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, ?)"),
         {id, name, name.left(3), mainId});
}

// The classes and divisions the saves below name.
void addClassesAndDivisions()
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'I'), (2, 'II')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
}

// "id name short main last activity" of every subject, by id.

// The tables announced while `work` runs, whether it throws or not.
QStringList announcedBy(const std::function<void()>& work)
{
    // The spy must exist before the work starts, or early notices would be missed. A refusal
    // thrown by the work is swallowed, so that a failed save simply yields the notices it sent,
    // ideally none.
    QSignalSpy spy(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
    try {
        work();
    } catch (const std::exception&) {
    }
    QStringList tables;
    for (const QList<QVariant>& call : spy)
        tables << call.at(0).toString();
    // Sorting makes the order of the notices irrelevant, but repeats stay in the list: a table
    // announced twice would not match an expectation that names it once.
    tables.sort();
    return tables;
}

using Work = std::function<void()>;
// A save as workstation `place` (0 or 1) makes it.
using PlacedWork = std::function<void(int place)>;

// Every row the query gives, its columns joined by '|', sorted.
QStringList storedRows(const QString& sql)
{
    // Blanks around a value are trimmed, so padded text compares equal, and the rows are sorted
    // here because the queries passed in give no order.
    QSqlQuery query = modMain::gcnMain().exec(sql);
    QStringList rows;
    while (query.next()) {
        QStringList columns;
        for (int column = 0; column < query.record().count(); ++column)
            columns << query.value(column).toString().trimmed();
        rows << columns.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

} // namespace

} // namespace tst_academic_records
// The macro has to stand outside any namespace, which is why the namespace is closed and reopened
// around it and the two below. Without these declarations QTest::addColumn and QFETCH could not
// carry the function types.
Q_DECLARE_METATYPE(tst_academic_records::Work)
namespace tst_academic_records {
} // namespace tst_academic_records
Q_DECLARE_METATYPE(tst_academic_records::PlacedWork)
namespace tst_academic_records {

// A code-table record made and filled on the thread that saves it.
using MakeRecord = std::function<std::unique_ptr<records::CodeTableRecord>(const QString& name, int place)>;
} // namespace tst_academic_records
Q_DECLARE_METATYPE(tst_academic_records::MakeRecord)
namespace tst_academic_records {

// Runs the record layer against a freshly filled database. The data functions hand over whole
// saves as functions, so one test body checks several kinds of save. Tests with two workstations
// reset to a shared database themselves and store there the rows they need.
class AcademicRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so a row that deletes
    // subjects does not disturb the next. It leaves two main subjects, SCIENCE (1) with PHYSICS
    // (2) under it and ARTS (3) with DRAWING (4) under it.
    void init()
    {
        testsupport::resetDatabase();
        addSubject(1, QStringLiteral("SCIENCE"));
        addSubject(2, QStringLiteral("PHYSICS"), 1);
        addSubject(3, QStringLiteral("ARTS"));
        addSubject(4, QStringLiteral("DRAWING"), 3);
        exec(QStringLiteral("INSERT INTO section (tsectionid, tsectionname) VALUES (1, 'PRIMARY')"));
        addClassesAndDivisions();
    }

    // Other windows refill their lists on these notices; a save that fails
    // leaves nothing to refill.
    void savesAnnounceTheirTables_data()
    {
        // The expected tables are written in sorted order, since announcedBy sorts what it
        // collected.
        QTest::addColumn<Work>("work");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("class divisions") << Work([] { replaceClassDivisions(database(), 1, 1, {{QStringLiteral("A"), 0}}); })
                                         << QStringList{QStringLiteral("ClassDivision")};
        // Division A is given twice, so the save is refused part-way; the empty list says that no
        // notice may have gone out for it.
        QTest::newRow("class divisions refused")
            << Work([] { replaceClassDivisions(database(), 1, 1, {{QStringLiteral("A"), 0}, {QStringLiteral("A"), 0}}); }) << QStringList{};
        QTest::newRow("class subjects")
            << Work([] { replaceClassSubjects(database(), 1, 1, 0, {{1, 5, false, 0, false, 0, false}}); })
            << QStringList{QStringLiteral("ClassSubjects")};
        // init stores no rows for this class and year, yet both tables are expected: the notice
        // does not depend on rows having been deleted.
        QTest::newRow("class year rows") << Work([] { deleteClassYearRows(database(), 1, 1); })
                                         << QStringList{QStringLiteral("ClassDivision"), QStringLiteral("ClassSubjects")};
        QTest::newRow("main subject")
            << Work([] {
                   MainSubjectSave save;
                   save.name = QStringLiteral("MUSIC");
                   saveMainSubject(database(), save);
               })
            << QStringList{QStringLiteral("Subjects")};
        QTest::newRow("sub-subject deleted") << Work([] { deleteSubSubject(database(), 2, 1); })
                                             << QStringList{QStringLiteral("Subjects")};
        QTest::newRow("subjects deleted") << Work([] { deleteSubjects(database(), {1}, {1}); })
                                          << QStringList{QStringLiteral("Subjects")};
        QTest::newRow("section deleted") << Work([] { Sections::DeleteSection(database(), 1); })
                                         << QStringList{QStringLiteral("section")};
    }
    void savesAnnounceTheirTables()
    {
        QFETCH(Work, work);
        QFETCH(QStringList, tables);
        QCOMPARE(announcedBy(work), tables);
    }

    void namesStoredOnce_data()
    {
        // A maker fills a record so that the two workstations clash in the tested column alone.
        // For "subjects" with NAME A, the short names are A0 and a1 and only the names clash. For
        // "subject short names" the names differ by their place number, while the short names "E
        // A" and "e a" clash.
        QTest::addColumn<MakeRecord>("make");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("classes") << MakeRecord([](const QString& name, int) {
            auto record = std::make_unique<Classes>(modMain::gcnMain());
            record->setName(name);
            record->setField(QStringLiteral("nHasGroup"), 0);
            return std::unique_ptr<records::CodeTableRecord>(std::move(record));
        }) << "Classes" << "sclassname";
        QTest::newRow("subjects") << MakeRecord([](const QString& name, int place) {
            auto record = std::make_unique<Subject>();
            record->setName(name);
            record->setShortName(name.right(1) + QString::number(place));
            record->setLast(0);
            record->setActivity(0);
            return std::unique_ptr<records::CodeTableRecord>(std::move(record));
        }) << "Subjects" << "ssubjectname";
        QTest::newRow("subject short names") << MakeRecord([](const QString& name, int place) {
            auto record = std::make_unique<Subject>();
            record->setName(QStringLiteral("SUBJECT %1 %2").arg(name).arg(place));
            record->setShortName(name.right(3));
            record->setLast(0);
            record->setActivity(0);
            return std::unique_ptr<records::CodeTableRecord>(std::move(record));
        }) << "Subjects" << "sshortname";
        QTest::newRow("rooms") << MakeRecord([](const QString& name, int place) {
            auto record = std::make_unique<Rooms>();
            record->setName(name);
            record->setShortName(name.right(1) + QString::number(place));
            return std::unique_ptr<records::CodeTableRecord>(std::move(record));
        }) << "Rooms" << "vRoomsDesc";
        QTest::newRow("divisions") << MakeRecord([](const QString& name, int) {
            auto record = std::make_unique<Division>(modMain::gcnMain());
            record->setName(name.right(1));
            return std::unique_ptr<records::CodeTableRecord>(std::move(record));
        }) << "Division" << "divname";
    }
    // Two workstations add the same name (or short name) at the same moment:
    // it is stored once, and the other is told which column is taken.
    void namesStoredOnce()
    {
        QFETCH(MakeRecord, make);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // This drops what init stored, so the names below start out unused.
        testsupport::resetSharedDatabase();
        testsupport::MessageLog log;
        // Four rounds, with NAME A to NAME D, give the two inserts several chances to overlap, and
        // a new name keeps one round from colliding with the last.
        for (int round = 0; round < 4; ++round) {
            const QString name = QStringLiteral("NAME %1").arg(QChar('A' + round));
            QStringList taken(2);
            const QStringList outcomes = testsupport::runAtOnce(2, [&](int place) {
                // The second workstation uses the name in small letters, so the check also proves
                // that names differing by case count as the same. Each worker writes its own
                // element of taken.
                const std::unique_ptr<records::CodeTableRecord> record = make(place == 0 ? name : name.toLower(), place);
                taken[place] = record->insertRecord().takenColumn();
            });
            // Two empty texts mean that neither worker ended with an error: a taken name is
            // reported through the insert's result, not thrown.
            QCOMPARE(outcomes, QStringList(2));
            const std::unique_ptr<records::CodeTableRecord> first = make(name, 0);
            // The stored value is read from a third record, made just for this and not inserted.
            // When the tested column is the name column the value is name(), otherwise the field:
            // in the first round sshortname gives "E A".
            const QVariant stored = first->columns().nameColumn.compare(column, Qt::CaseInsensitive) == 0
                                        ? first->name()
                                        : first->field(column);
            QCOMPARE(testsupport::count(
                         QStringLiteral("SELECT count(*) FROM %1 WHERE upper(%2) = upper(?)").arg(table, column),
                         {stored}),
                     1);
            // Exactly one of the two inserts may name the column as taken; 0 would mean that the
            // clash went unreported, 2 that both were refused.
            QCOMPARE(taken.count(column), 1);
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('|'))));
    }

    void classYearSavedAtOnce_data()
    {
        QTest::addColumn<PlacedWork>("save");
        QTest::addColumn<QString>("storedSql");
        QTest::addColumn<QStringList>("lastSaved");
        // The first save stores A and B, the second A alone. If the second did not clear what the
        // first had just written, B would remain and "2|B" would show up beside "2|A".
        QTest::newRow("divisions") << PlacedWork([](int place) {
            replaceClassDivisions(database(), 1, 2,
                                  place == 0 ? QVector<ClassDivisionRow>{{QStringLiteral("A"), 0}, {QStringLiteral("B"), 0}}
                                             : QVector<ClassDivisionRow>{{QStringLiteral("A"), 0}});
        }) << QStringLiteral("SELECT classid, divisionid FROM ClassDivision") << QStringList{QStringLiteral("2|A")};
        // Both save subject 3, with 4 hours and then 5, so the 5 in "2|3|5" shows whose row was
        // kept. The cast gives whole hours, so the text does not depend on how the database
        // returns the number.
        QTest::newRow("subjects") << PlacedWork([](int place) {
            ClassSubjectRow row;
            row.subjectId = 3;
            row.hoursPerWeek = place == 0 ? 4 : 5;
            replaceClassSubjects(database(), 1, 2, 0, {row});
        }) << QStringLiteral("SELECT nclassid, nsubjectid, CAST(hoursperweek AS INTEGER) FROM ClassSubjects")
                                  << QStringList{QStringLiteral("2|3|5")};
    }

    // Two workstations save a class's divisions or subjects, the first one's
    // save still open: both go through and the last one's rows stand alone.
    void classYearSavedAtOnce()
    {
        QFETCH(PlacedWork, save);
        QFETCH(QString, storedSql);
        QFETCH(QStringList, lastSaved);
        testsupport::resetSharedDatabase();
        // The shared database starts without the rows of init, so the classes, divisions and the
        // subject that the saves name are stored again.
        addClassesAndDivisions();
        addSubject(3, QStringLiteral("ARTS"));
        // The helper returns the text of a refusal; an empty text means that both saves went
        // through.
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { save(0); }, [&] { save(1); }), QString());
        QCOMPARE(storedRows(storedSql), lastSaved);
    }

    // Stored sub-subjects change their name only; a row naming a subject of
    // another main subject is added as a new one, never renamed there.
    void subSubjectsAreWrittenUnderTheirMainSubject()
    {
        MainSubjectSave save;
        save.kind = MainSubjectSave::Kind::Rename;
        save.mainId = 1;
        save.name = QStringLiteral("SCIENCES");
        save.writeSubSubjects = true;
        // Subject 2 belongs to main subject 1, so it is renamed but keeps its short name PHY, not
        // APH. Subject 4 belongs to main subject 3, so DRAWING stays untouched and BIOLOGY is
        // added as subject 5 under 1.
        save.subSubjects = {{2, QStringLiteral("APPLIED PHYSICS"), QStringLiteral("APH")},
                            {4, QStringLiteral("BIOLOGY"), QStringLiteral("BIO")}};
        // The flag reaches the newly added row alone: in the expected texts BIOLOGY ends in 1,
        // while the renamed SCIENCES and APPLIED PHYSICS keep 0.
        save.activity = true;
        QCOMPARE(saveMainSubject(modMain::gcnMain(), save), 1);
        QCOMPARE(storedSubjects(), (QStringList{QStringLiteral("1 SCIENCES SCI 0 0 0"),
                                          QStringLiteral("2 APPLIED PHYSICS PHY 1 0 0"),
                                          QStringLiteral("3 ARTS ART 0 0 0"), QStringLiteral("4 DRAWING DRA 3 0 0"),
                                          QStringLiteral("5 BIOLOGY BIO 1 0 1")}));
    }
};

} // namespace tst_academic_records

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included at the
// end of that same file.
SCHOOL_TEST_MAIN(tst_academic_records::AcademicRecordsTest)
#include "tst_academic_records.moc"
