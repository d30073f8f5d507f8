// The admission records without the window: a student's languages, areas and
// hobbies, and the code look-ups the window chooses by name and stores by id.
#include "admission/admission_lists.h"
#include "admission/entry_rules.h"
#include "admission/student_interests.h"
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSqlQuery>
#include <QtTest>
#include <stdexcept>

namespace tst_admission_records {

using admission::AdmissionLists;
using admission::CodeTable;
using admission::InterestLine;
using admission::StudentInterests;

} // namespace tst_admission_records
// The macro specialises a Qt template and so must stand at global scope, which is why the
// namespace is closed and reopened around it. Without it CodeTable could not travel through a
// QVariant as the "codes" column of codesByNameAndId_data().
Q_DECLARE_METATYPE(admission::CodeTable)
namespace tst_admission_records {

namespace {

db::Database& database()
{
    return modMain::gcnMain();
}

using programdb::exec;

// Flattens a result to one string per row, cells joined by '|', so that a whole table can be
// compared in one QCOMPARE: student 0042, language 2, status E becomes "0042|2|E". The comparison
// depends on row order, so a query that may return several rows needs an ORDER BY. NULL and empty
// text both come out as an empty cell.
QStringList rowsOf(const QString& sql, const QVariantList& params = {})
{
    QStringList rows;
    QSqlQuery query = database().exec(sql, params);
    while (query.next()) {
        QStringList cells;
        // Cells are trimmed, so the expected strings need no padding, and a match does not show
        // whether surrounding spaces were stored.
        for (int column = 0; column < query.record().count(); ++column)
            cells << query.value(column).toString().trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// QtTest runs init() before each test function and again before each row of a _data slot, so no
// test sees what another one saved.
class AdmissionRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // Starts from a reset database, then gives student 0042 language 1 with status G, area 2
    // described as SLOW, and hobby 1. The tests' expected values rest on these rows, so changing
    // one here means checking them all.
    void init()
    {
        testsupport::resetDatabase();
        exec(QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (1, 'ENGLISH'), (2, 'HINDI')"));
        exec(QStringLiteral("INSERT INTO SplAttn (id, Name) VALUES (1, 'DIET'), (2, 'READING')"));
        exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'MUSIC'), (2, 'CHESS')"));
        // What the student had before each save.
        exec(QStringLiteral("INSERT INTO StudLang (sadmnno, nLanguageId, cStatus) VALUES ('0042', 1, 'G')"));
        // Student 0042 alone gets rows in StudAttn and StudHobbies, which lets the tests read
        // those two tables without a WHERE clause.
        exec(QStringLiteral("INSERT INTO StudAttn (sadmnno, Id, vDescription) VALUES ('0042', 2, 'SLOW')"));
        exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('0042', 1)"));
        // Another student's rows stay whatever is saved.
        exec(QStringLiteral("INSERT INTO StudLang (sadmnno, nLanguageId, cStatus) VALUES ('7', 2, 'F')"));
    }

    // A save replaces the student's rows by the lines given; a line whose
    // code was not found has nothing to store.
    void savingReplacesTheStudentsRows_data()
    {
        // The ids are variants so that a null one can stand for a line whose code was not found.
        // Each row needs as many details as ids, since the test pairs them by index.
        QTest::addColumn<QVariantList>("ids");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QStringList>("areas");
        QTest::newRow("proficiency kept as its letter")
            << QVariantList{2} << QStringList{QStringLiteral("Excellent")}
            << QStringList{QStringLiteral("0042|2|E")} << QStringList{QStringLiteral("0042|2|Excellent")};
        // The first line has a null id, so its "Good" must not appear anywhere. The second uses
        // language 1, which the student already has as G; finding F shows that the old row was
        // replaced and not merely kept.
        QTest::newRow("line without a code passed over")
            << QVariantList{QVariant(), 1} << QStringList{QStringLiteral("Good"), QStringLiteral("Fair  ")}
            << QStringList{QStringLiteral("0042|1|F")} << QStringList{QStringLiteral("0042|1|Fair")};
        // Saving an empty list must still delete: the language and area from init() have to be
        // gone.
        QTest::newRow("nothing left") << QVariantList{} << QStringList{} << QStringList{} << QStringList{};
    }
    void savingReplacesTheStudentsRows()
    {
        QFETCH(QVariantList, ids);
        QFETCH(QStringList, details);
        QFETCH(QStringList, languages);
        QFETCH(QStringList, areas);
        // The same lines go to both saves. Languages keep only the letter of the detail, areas the
        // whole text. The name "ANY" matches no code row, so the expected rows can come only from
        // the ids.
        QList<InterestLine> lines;
        for (int i = 0; i < ids.size(); ++i)
            lines.append({ids.at(i), QStringLiteral("ANY"), details.at(i)});
        StudentInterests interests(database());
        interests.saveLanguages(QStringLiteral("0042"), lines);
        interests.saveAttention(QStringLiteral("0042"), lines);
        interests.saveHobbies(QStringLiteral("0042"), {});
        QCOMPARE(rowsOf(QStringLiteral("SELECT sadmnno, nLanguageId, cStatus FROM StudLang WHERE sadmnno = '0042' "
                                       "ORDER BY nLanguageId")),
                 languages);
        QCOMPARE(rowsOf(QStringLiteral("SELECT sadmnno, Id, vDescription FROM StudAttn ORDER BY Id")), areas);
        // A count returns one row even for an empty table, hence "0" and not an empty list.
        QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM StudHobbies")), QStringList{QStringLiteral("0")});
        QCOMPARE(rowsOf(QStringLiteral("SELECT nLanguageId FROM StudLang WHERE sadmnno = '7'")),
                 QStringList{QStringLiteral("2")});
    }

    // What is saved reads back by name, in code order.
    void savedLinesReadBack()
    {
        StudentInterests interests(database());
        // Saved in the order 2, 1 and with empty names, so the sorted result and the names ENGLISH
        // and HINDI must come from the read. The detail returns as the stored letter: "Good" is
        // read as G.
        interests.saveLanguages(QStringLiteral("0042"), {{2, QString(), QStringLiteral("Good")},
                                                         {1, QString(), QStringLiteral("Fair")}});
        interests.saveHobbies(QStringLiteral("0042"), {2});
        QStringList read;
        for (const InterestLine& line : interests.languagesOf(QStringLiteral("0042")))
            read << QStringLiteral("%1 %2 %3").arg(line.id.toString(), line.name, line.detail.trimmed());
        QCOMPARE(read, (QStringList{QStringLiteral("1 ENGLISH F"), QStringLiteral("2 HINDI G")}));
        // No areas are saved in this test, so this reads the row from init().
        const QList<InterestLine> areas = interests.attentionOf(QStringLiteral("0042"));
        // QCOMPARE leaves the function when it fails, so constFirst() is never called on an empty
        // list.
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas.constFirst().name, QStringLiteral("READING"));
        // value(0) yields a default when the list is empty, so a lost hobby shows as 0 against 2
        // instead of an out-of-range access.
        QCOMPARE(interests.hobbyIdsOf(QStringLiteral("0042")).value(0).toInt(), 2);
    }

    // A language or area the release before deleted is read back named by
    // its key, and the lines read, saved again, keep the student's rows.
    void codesGoneUnderAnEarlierReleaseReadAndKept()
    {
        // Only the code rows go; the student's StudLang and StudAttn rows still hold the keys 1
        // and 2.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Languages"), QStringLiteral("nLanguageId = 1"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("SplAttn"), QStringLiteral("id = 2"));
        StudentInterests interests(database());
        const QList<InterestLine> languages = interests.languagesOf(QStringLiteral("0042"));
        const QList<InterestLine> areas = interests.attentionOf(QStringLiteral("0042"));
        QCOMPARE(languages.size(), 1);
        QCOMPARE(languages.constFirst().name, QStringLiteral("language 1 - no longer exists"));
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas.constFirst().name, QStringLiteral("special attention need 2 - no longer exists"));
        // The lines go back exactly as read. Their ids must therefore be set, or the save would
        // pass them over, and saveLanguages() must take the letter G as well as a word such as
        // "Good".
        interests.saveLanguages(QStringLiteral("0042"), languages);
        interests.saveAttention(QStringLiteral("0042"), areas);
        QCOMPARE(rowsOf(QStringLiteral("SELECT sadmnno, nLanguageId, cStatus FROM StudLang WHERE sadmnno = '0042'")),
                 QStringList{QStringLiteral("0042|1|G")});
        QCOMPARE(rowsOf(QStringLiteral("SELECT sadmnno, Id, vDescription FROM StudAttn")),
                 QStringList{QStringLiteral("0042|2|SLOW")});
    }

    // The entry list leaves out what the grid already holds.
    void theEntryListLeavesOutChosenCodes()
    {
        const db::BoundQuery languages = StudentInterests::languagesExcept({1});
        QCOMPARE(rowsOf(languages.sql, languages.params), QStringList{QStringLiteral("2|HINDI")});
        // With nothing chosen yet the query must still be valid and list every area.
        const db::BoundQuery areas = StudentInterests::attentionAreasExcept({});
        QCOMPARE(rowsOf(areas.sql, areas.params), (QStringList{QStringLiteral("1|DIET"), QStringLiteral("2|READING")}));
    }

    // Every code table the window chooses from finds a code by name and by id,
    // and lists it; a name or id not there gives 0 or nothing.
    void codesByNameAndId_data()
    {
        QTest::addColumn<CodeTable>("codes");
        QTest::addColumn<QString>("insert");
        QTest::newRow("religion") << admission::codes::religion()
                                  << QStringLiteral("INSERT INTO Religion (Religionid, Religionname) VALUES (5, ?)");
        QTest::newRow("caste") << admission::codes::caste()
                               << QStringLiteral("INSERT INTO Caste (Casteid, Castename) VALUES (5, ?)");
        QTest::newRow("category") << admission::codes::category()
                                  << QStringLiteral("INSERT INTO StudCategory (Categoryid, categoryname) VALUES (5, ?)");
        QTest::newRow("profession") << admission::codes::profession()
                                    << QStringLiteral("INSERT INTO Profession (ProfId, ProfName) VALUES (5, ?)");
        QTest::newRow("country") << admission::codes::country()
                                 << QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (5, ?)");
        // A state row also carries a country id. The look-ups are given only the table and a name
        // or id, so 0 will do.
        QTest::newRow("state") << admission::codes::state()
                               << QStringLiteral("INSERT INTO State (nStateId, tstateName, nCounID) VALUES (5, ?, 0)");
        QTest::newRow("route") << admission::codes::route()
                               << QStringLiteral("INSERT INTO Routes (nrouteid, sroutename) VALUES (5, ?)");
    }
    void codesByNameAndId()
    {
        QFETCH(CodeTable, codes);
        QFETCH(QString, insert);
        // The apostrophe would end a quoted SQL literal, so the look-up by name works only if the
        // name is bound or escaped.
        exec(insert, {QStringLiteral("O'HARA")});
        const AdmissionLists lists(database());
        QCOMPARE(lists.idByName(codes, QStringLiteral("O'HARA")), 5);
        QCOMPARE(lists.nameById(codes, 5), QStringLiteral("O'HARA"));
        QCOMPARE(lists.idByName(codes, QStringLiteral("NOBODY")), 0);
        QCOMPARE(lists.nameById(codes, 99), QString());
        const db::BoundQuery all = AdmissionLists::allOf(codes);
        // Checks for the one row instead of the whole list, so other rows in the table do not
        // matter.
        QVERIFY(rowsOf(all.sql, all.params).contains(QStringLiteral("5|O'HARA")));
    }

    // A rule naming a field the window lacks is reported, not passed over.
    void anEntryRuleForAMissingFieldIsAnError()
    {
        // A bare widget has no child fields, so the rules cannot find the ones they name.
        QWidget window;
        try {
            admission::applyEntryRules(&window);
            // QFAIL records the failure and returns; it does not throw a logic_error that the
            // handler below would take for the expected one.
            QFAIL("no error");
        } catch (const std::logic_error& error) {
            // The message must name the missing field; if it does not, the full text is printed
            // with the failure.
            QVERIFY2(QString::fromUtf8(error.what()).contains(QLatin1String("txtAdmnNo")), error.what());
        }
    }
};

} // namespace tst_admission_records

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
SCHOOL_TEST_MAIN(tst_admission_records::AdmissionRecordsTest)
#include "tst_admission_records.moc"
