// The record layer of the academic structure, without windows: what a save
// writes and which tables it announces as changed.
#include "academic/class_year_tables.h"
#include "academic/main_subjects.h"
#include "academic/section.h"
#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "academic/stored_subjects.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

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

void addSubject(int id, const QString& name, int mainId = 0)
{
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, ?)"),
         {id, name, name.left(3), mainId});
}

// "id name short main last activity" of every subject, by id.

// The tables announced while `work` runs, whether it throws or not.
QStringList announcedBy(const std::function<void()>& work)
{
    QSignalSpy spy(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
    try {
        work();
    } catch (const std::exception&) {
    }
    QStringList tables;
    for (const QList<QVariant>& call : spy)
        tables << call.at(0).toString();
    tables.sort();
    return tables;
}

using Work = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Work)

class AcademicRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }
    void init()
    {
        testsupport::resetDatabase();
        addSubject(1, QStringLiteral("SCIENCE"));
        addSubject(2, QStringLiteral("PHYSICS"), 1);
        addSubject(3, QStringLiteral("ARTS"));
        addSubject(4, QStringLiteral("DRAWING"), 3);
        exec(QStringLiteral("INSERT INTO section (tsectionid, tsectionname) VALUES (1, 'PRIMARY')"));
    }

    // Other windows refill their lists on these notices; a save that fails
    // leaves nothing to refill.
    void savesAnnounceTheirTables_data()
    {
        QTest::addColumn<Work>("work");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("class divisions") << Work([] { replaceClassDivisions(database(), 1, 1, {{QStringLiteral("A"), 0}}); })
                                         << QStringList{QStringLiteral("ClassDivision")};
        QTest::newRow("class divisions refused")
            << Work([] { replaceClassDivisions(database(), 1, 1, {{QStringLiteral("A"), 0}, {QStringLiteral("A"), 0}}); }) << QStringList{};
        QTest::newRow("class subjects")
            << Work([] { replaceClassSubjects(database(), 1, 1, 0, {{1, 5, false, 0, false, 0, false}}); })
            << QStringList{QStringLiteral("ClassSubjects")};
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

    // Stored sub-subjects change their name only; a row naming a subject of
    // another main subject is added as a new one, never renamed there.
    void subSubjectsAreWrittenUnderTheirMainSubject()
    {
        MainSubjectSave save;
        save.kind = MainSubjectSave::Kind::Rename;
        save.mainId = 1;
        save.name = QStringLiteral("SCIENCES");
        save.writeSubSubjects = true;
        save.subSubjects = {{2, QStringLiteral("APPLIED PHYSICS"), QStringLiteral("APH")},
                            {4, QStringLiteral("BIOLOGY"), QStringLiteral("BIO")}};
        save.activity = true;
        QCOMPARE(saveMainSubject(modMain::gcnMain(), save), 1);
        QCOMPARE(storedSubjects(), (QStringList{QStringLiteral("1 SCIENCES SCI 0 0 0"),
                                          QStringLiteral("2 APPLIED PHYSICS PHY 1 0 0"),
                                          QStringLiteral("3 ARTS ART 0 0 0"), QStringLiteral("4 DRAWING DRA 3 0 0"),
                                          QStringLiteral("5 BIOLOGY BIO 1 0 1")}));
    }
};

QTEST_MAIN(AcademicRecordsTest)
#include "tst_academic_records.moc"
