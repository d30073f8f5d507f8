// Every kind of row the list of rows naming deleted entries can show has a
// mend that takes it off the list: for each reference the scan looks
// through (every registered one and every one the schema declares, so that
// one added later joins this table), a row naming a gone entry, left as an
// earlier release left it, is given another entry of its list or taken out
// by the list, or mended through the window the list names; a scan then
// lists nothing, and nothing else changed. A key meaning "none" is never
// listed (tst_orphan_none_keys).
#include "academic/main_subjects.h"
#include "platform/db/code_references.h"
#include "platform/db/column_lengths.h"
#include "platform/db/database.h"
#include "platform/db/declared_references.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "platform/db/stored_keys.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/orphan_kinds.h"
#include "support/planted_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>
#include <functional>
#include <stdexcept>

namespace tst_orphan_mends {

namespace {

using namespace testsupport::orphankinds;

// The rows of the reference's kind whose column holds `key`.
int rowsNaming(const db::ScannedReference& reference, const QVariant& key)
{
    QString where = QStringLiteral("rtrim(CAST(%1 AS VARCHAR(100))) = ?").arg(reference.column);
    QVariantList params{key.toString()};
    if (!reference.kindColumn.isEmpty()) {
        where += QStringLiteral(" AND %1 = ?").arg(reference.kindColumn);
        params << reference.kind;
    }
    return testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(reference.table, where), params);
}

// Every table's rows but the list's own notes.
QMap<QString, int> countsOfTheSchool()
{
    QMap<QString, int> counts = testsupport::tableCounts();
    counts.remove(QStringLiteral("schemaorphans"));
    counts.remove(QStringLiteral("deletedcodes"));
    return counts;
}

// The forms of a gone key the rows of a kind are planted in: as its list's
// keys are spelled; a staff code kept as text spelling a number past the 32
// bits of the staff list's own; a key longer than any column keeps, which
// only a database storing texts beyond their columns' lengths holds.
enum class GoneForm { Plain, PastStaffNumbers, Long };
const char* const goneFormNames[] = {"", ", a staff code past 32 bits", ", a long key"};

QVector<GoneForm> formsOf(const db::ScannedReference& reference)
{
    QVector<GoneForm> forms{GoneForm::Plain};
    if (!db::isTextColumn(conn(), reference.table, reference.column))
        return forms;
    const db::KeyReading reading =
        db::keyReadingOf(conn(), reference.table, reference.column, reference.parentTable, reference.parentKey);
    if (reading.byNumber())
        forms << GoneForm::PastStaffNumbers;
    if (conn().driver() == db::Driver::SQLite)
        forms << GoneForm::Long;
    return forms;
}

QVariant goneKeyOf(const db::ScannedReference& reference, GoneForm form)
{
    const QVariant plain = keyOf(reference, 1).first;
    switch (form) {
    case GoneForm::Plain:
        return plain;
    case GoneForm::PastStaffNumbers:
        return QStringLiteral("99999999999");
    case GoneForm::Long:
        return plain.toString() + QString(150 - plain.toString().size(), QLatin1Char('7'));
    }
    return plain;
}

// The words the kind's rows left naming none keep of the entry they named.
QStringList keptWordsOf(const db::ScannedReference& reference, const QString& column)
{
    return conn().firstColumnTexts(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(column, reference.table));
}

// The key whole where the column holds it, else as much of it as the column
// holds with the dots that say it is cut.
QStringList keptWordsFor(const db::ScannedReference& reference, const QString& column, const QVariant& key)
{
    const int length = db::columnLength(reference.table, column);
    const QString whole = key.toString();
    return {length <= 0 || whole.size() <= length ? whole : whole.left(length - 3) + QStringLiteral("...")};
}

// How a kind the list does not mend is mended through its window: the calls
// the window's buttons make, for the row planted naming `gone`.
using WindowMend = std::function<void(const db::ScannedReference&, const QVariant& gone)>;

const QHash<QString, WindowMend>& windowMends()
{
    static const QHash<QString, WindowMend> mends;
    return mends;
}

} // namespace

class OrphanMendsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void everyKindIsMended_data()
    {
        testsupport::resetDatabase();
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("form");
        for (const db::ScannedReference& reference : db::scannedReferences(conn())) {
            const QString name = kindName(reference);
            const std::optional<db::OrphanMend> mend = db::orphanMendOf(reference.table, reference.column);
            const bool listMends = mend && (mend->give || mend->takeOut != db::OrphanTakeOut::Never);
            for (const GoneForm form : formsOf(reference)) {
                const QString formName = QLatin1String(goneFormNames[int(form)]);
                if (mend && mend->give)
                    QTest::newRow(qPrintable(name + QStringLiteral(" given another") + formName))
                        << name << QStringLiteral("give") << int(form);
                if (mend && mend->takeOut != db::OrphanTakeOut::Never)
                    QTest::newRow(qPrintable(name + QStringLiteral(" taken out") + formName))
                        << name << QStringLiteral("take out") << int(form);
                if (!listMends)
                    QTest::newRow(qPrintable(name + QStringLiteral(" in its window") + formName))
                        << name << QStringLiteral("window") << int(form);
            }
        }
    }
    void everyKindIsMended()
    {
        QFETCH(QString, kind);
        QFETCH(QString, way);
        QFETCH(int, form);
        const db::ScannedReference reference = scannedReference(kind);
        const QVariant gone = goneKeyOf(reference, GoneForm(form));
        const auto [given, givenInList] = keyOf(reference, 2);
        plantRowsTheChecksName(reference);
        plantKindsRow(reference, gone, way == QLatin1String("give"));
        // The rows beside it, which the mend leaves or takes as it says.
        const RowsBeside beside = plantRowsBeside(reference);
        if (way == QLatin1String("give"))
            plantEntry(reference, givenInList);
        db::scanOrphanRows(conn());
        const QString kindsGroup = QStringLiteral("%1 %2: 1").arg(kind, gone.toString());
        QStringList listedBefore{kindsGroup};
        if (!beside.otherKindsGroup.isEmpty())
            listedBefore << beside.otherKindsGroup;
        listedBefore.sort();
        QCOMPARE(listedGroups().join(QLatin1Char('|')), listedBefore.join(QLatin1Char('|')));
        db::OrphanRows group;
        for (const db::OrphanRows& listed : db::listedOrphanRows(conn()))
            if (QStringLiteral("%1.%2").arg(listed.table, listed.column).toLower() == kind)
                group = listed;
        QMap<QString, int> expected = countsOfTheSchool();
        const auto goes = [&expected](const QString& table) {
            if (--expected[table.toLower()] == 0)
                expected.remove(table.toLower());
        };

        const db::OrphanMend mend = db::orphanMendOf(reference.table, reference.column).value_or(db::OrphanMend{});
        if (way == QLatin1String("give")) {
            QCOMPARE(db::giveOrphanRows(conn(), group, givenInList), 1);
            QCOMPARE(rowsNaming(reference, given), 1);
        } else if (way == QLatin1String("take out")) {
            QCOMPARE(db::takeOutOrphanRows(conn(), group), 1);
            if (!mend.keptWordsColumn.isEmpty())
                QCOMPARE(keptWordsOf(reference, mend.keptWordsColumn), keptWordsFor(reference, mend.keptWordsColumn, gone));
            if (mend.takeOut == db::OrphanTakeOut::DeleteRows) {
                goes(reference.table);
                for (const QString& lines : beside.lineTables)
                    goes(lines);
            }
        } else {
            QVERIFY2(!mend.window.isEmpty(), "neither the list nor a window mends these rows");
            const auto windowMend = windowMends().constFind(kind);
            QVERIFY2(windowMend != windowMends().cend(), qPrintable(QStringLiteral("no test follows: ") + mend.window));
            windowMend.value()(reference, gone);
        }
        QCOMPARE(rowsNaming(reference, gone), 0);
        if (beside.namedEntry.isValid())
            QCOMPARE(rowsNaming(reference, beside.namedEntry), 1);
        QCOMPARE(countsOfTheSchool(), expected);
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(listedGroups(), beside.otherKindsGroup.isEmpty() ? QStringList() : QStringList{beside.otherKindsGroup});
    }

    void everyKeptRepeatIsMended_data()
    {
        testsupport::resetDatabase();
        QTest::addColumn<QString>("kind");
        for (const db::ScannedReference& reference : db::scannedReferences(conn()))
            if (keepsRepeats(reference))
                QTest::newRow(qPrintable(kindName(reference))) << kindName(reference);
    }
    // A row an upgrade kept in another form of a standing entry's key, as
    // written in the entry's spelling it would repeat a row stored once, is
    // told as repeating that row, never as naming an entry gone, and is
    // offered no other entry; Take Out deletes it where a window deletes such
    // rows, else joins it to the row stored once with its lines (a pupil's
    // marks); then nothing is listed.
    void everyKeptRepeatIsMended()
    {
        QFETCH(QString, kind);
        const db::ScannedReference reference = scannedReference(kind);
        const auto [standing, standingInList] = keyOf(reference, 2);
        plantRowsTheChecksName(reference);
        plantEntry(reference, standingInList);
        const KeptRepeatRows planted = plantKeptRepeat(reference, standing);
        // Another entry of the list, which the repeat is never given.
        const auto [another, anotherInList] = keyOf(reference, 3);
        plantEntry(reference, anotherInList);
        upgradeRowsOfEarlierReleases(conn());
        QCOMPARE(listedGroups(), QStringList{QStringLiteral("%1 %2: 1").arg(kind, planted.otherForm)});
        const db::OrphanRows group =
            testsupport::orphankinds::listedGroup(reference.table, reference.column, planted.otherForm);
        const db::OrphanRowsInWords told = db::orphanRowsInWords(conn(), {group}).value(0);
        QVERIFY(told.repeat);
        QVERIFY2(told.words.contains(QStringLiteral(", and so repeat the ")) && told.words.endsWith(", stored once: 1 row")
                     && !told.words.contains(QLatin1String("exist")),
                 qPrintable(told.words));
        QVERIFY2(mendRefusal(group, anotherInList).contains(QLatin1String("they are not given another entry")),
                 qPrintable(mendRefusal(group, anotherInList)));

        QMap<QString, int> expected = countsOfTheSchool();
        const auto goes = [&expected](const QString& table) {
            if (--expected[table.toLower()] == 0)
                expected.remove(table.toLower());
        };
        goes(reference.table);
        if (told.repeat->deleted)
            for (const QString& line : planted.lines)
                goes(line.section(QLatin1Char('.'), 0, 0));
        QCOMPARE(db::takeOutOrphanRows(conn(), group), 1);
        QCOMPARE(rowsNaming(reference, planted.otherForm), 0);
        QCOMPARE(rowsNaming(reference, standing), 1);
        QCOMPARE(countsOfTheSchool(), expected);
        // Joined, the repeat's lines name the row stored once.
        if (!told.repeat->deleted)
            for (const QString& line : planted.lines)
                QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                                .arg(line.section(QLatin1Char('.'), 0, 0), line.section(QLatin1Char('.'), 1)),
                                            {planted.twinRow}),
                         1);
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(listedGroups(), QStringList());
    }

    // The list deletes only rows a window of the program deletes, naming that
    // window, and never a table registered as holding money or history, nor
    // takes one out as another row's lines.
    void theListDeletesOnlyWhatAWindowDeletes()
    {
        QStringList faults;
        const QHash<QString, db::OrphanMend> mends = db::registeredOrphanMends();
        for (auto mend = mends.cbegin(); mend != mends.cend(); ++mend) {
            if (mend->takeOut != db::OrphanTakeOut::DeleteRows)
                continue;
            const QString table = mend.key().section(QLatin1Char('.'), 0, 0);
            if (const std::optional<QString> holding = db::keptRowsOf(table))
                faults << QStringLiteral("%1 deletes %2").arg(mend.key(), *holding);
            if (mend->deletedIn.isEmpty())
                faults << QStringLiteral("%1 names no window deleting such rows").arg(mend.key());
            for (const QString& lines : mend->linesGoWith)
                if (const std::optional<QString> holding = db::keptRowsOf(lines.section(QLatin1Char('.'), 0, 0)))
                    faults << QStringLiteral("%1 takes out %2 as lines").arg(mend.key(), *holding);
        }
        // Every kind of a table holding money or history has a mend, which is
        // not to delete it.
        for (const db::ScannedReference& reference : db::scannedReferences(conn()))
            if (db::keptRowsOf(reference.table)) {
                const std::optional<db::OrphanMend> mend = db::orphanMendOf(reference.table, reference.column);
                if (!mend || (!mend->give && mend->takeOut == db::OrphanTakeOut::Never && mend->window.isEmpty()))
                    faults << QStringLiteral("%1 has no mend").arg(kindName(reference));
            }
        faults.sort();
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QCOMPARE(faults.size(), 0);
    }

    // A head the list deletes (a stored week, a sheet, a visit) takes with it
    // the lines that name it through the schema alone, as its window's
    // Delete does: a head registered without them would be refused at every
    // Take Out while its lines stand. Rows naming it through a registered
    // reference (a plan's topic), or kept (a loan of a copy), refuse its
    // going instead.
    void aHeadTakenOutTakesItsLines()
    {
        QSet<QString> registered;
        for (const db::CodeReference& reference : db::codeReferences())
            registered.insert(QStringLiteral("%1.%2").arg(reference.table, reference.column).toLower());
        QVector<std::pair<QString, QString>> schemaKept;
        const auto lines = [&](const QString& table, const QString& column, const QString& head) {
            if (!registered.contains(QStringLiteral("%1.%2").arg(table, column).toLower()) && !db::keptRowsOf(table))
                schemaKept.push_back({table, head});
        };
        for (const db::CodeReference& reference : db::schemaReferences())
            lines(reference.table, reference.column, reference.codeTable);
        for (const db::DeclaredReference& reference : db::declaredReferences(conn()))
            lines(reference.table, reference.column, reference.parentTable);
        QStringList faults;
        const QHash<QString, db::OrphanMend> mends = db::registeredOrphanMends();
        for (auto mend = mends.cbegin(); mend != mends.cend(); ++mend) {
            const QString head = mend.key().section(QLatin1Char('.'), 0, 0);
            if (mend->takeOut != db::OrphanTakeOut::DeleteRows || !db::registeredCodeTable(head))
                continue;
            QStringList taken;
            for (const QString& lines : mend->linesGoWith)
                taken << lines.section(QLatin1Char('.'), 0, 0).toLower();
            for (const auto& [lines, parent] : std::as_const(schemaKept))
                if (parent.compare(head, Qt::CaseInsensitive) == 0 && lines.compare(head, Qt::CaseInsensitive) != 0
                    && !taken.contains(lines.toLower()))
                    faults << QStringLiteral("%1 takes its rows out without their lines in %2").arg(mend.key(), lines.toLower());
        }
        faults.removeDuplicates();
        faults.sort();
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QCOMPARE(faults.size(), 0);
    }

    // Every table the list can change whose rows hold money or history, as
    // its columns tell (an amount, a fine, a fee, a price, a discount, a
    // quantity, a mark, a grade, an attendance day, a ledger account), is
    // registered as kept, whatever its mends say today: a mend added later
    // that deletes such rows is then refused by the registry itself.
    void everyTableHoldingMoneyOrHistoryIsKept()
    {
        // Tables whose columns read like money or history but hold neither, by
        // why: settings and records that a window of the program edits and
        // deletes as a whole.
        const QHash<QString, QString> settings{
            {QStringLiteral("classsubjects"), QStringLiteral("periods a week, replaced by Class - Subjects' Save")},
            {QStringLiteral("teachersubjects"), QStringLiteral("periods a week, replaced by Subject - Teachers' Save")},
            {QStringLiteral("timetabledet"), QStringLiteral("the weekday of a lesson, replaced by the setter's Save")},
            {QStringLiteral("exammark"), QStringLiteral("the marks a subject is set out of, replaced by its window")},
            {QStringLiteral("examgrade"), QStringLiteral("grade bands, deleted by Set Grader")},
            {QStringLiteral("subgrade"), QStringLiteral("target grades set for a class, replaced by their window")},
            {QStringLiteral("fee_class_link"), QStringLiteral("fees set for a class, deleted by Class Fee Setup")},
            {QStringLiteral("feetypes"), QStringLiteral("a fee type's ledger account, a list the office edits")},
            {QStringLiteral("titles"), QStringLiteral("a title's price, a catalogue entry Book Titles deletes")},
            {QStringLiteral("items"), QStringLiteral("an item's rate, a list the office edits")},
            {QStringLiteral("shopitems"), QStringLiteral("a kitchen item's prices, a list the office edits")},
            {QStringLiteral("locationwisestock"), QStringLiteral("an item's stock records, deleted with the item")},
            {QStringLiteral("purchaseorderhdr"), QStringLiteral("orders, edited and deleted by Purchase Order")},
            {QStringLiteral("purchaseorderdet"), QStringLiteral("orders' lines, edited and deleted by Purchase Order")},
            {QStringLiteral("vehicledetails"), QStringLiteral("a vehicle's value, a detail of the vehicle list")},
            {QStringLiteral("parent"), QStringLiteral("a parent's income, a detail of the parent's record")},
            {QStringLiteral("parentmaster"), QStringLiteral("a parent's record, deleted by Setup, Parent")},
            {QStringLiteral("students"), QStringLiteral("whether a pupil's fees are discounted, a yes or no")},
        };
        QSet<QString> tables;
        for (const db::ScannedReference& reference : db::scannedReferences(conn()))
            tables.insert(reference.table.toLower());
        QStringList faults;
        for (const QString& table : std::as_const(tables)) {
            const QStringList holding = columnsHoldingMoneyOrHistory(table);
            if (holding.isEmpty() || db::keptRowsOf(table) || settings.contains(table))
                continue;
            faults << QStringLiteral("%1 (%2) is not registered as kept").arg(table, holding.join(QStringLiteral(", ")));
        }
        faults.sort();
        for (const QString& fault : std::as_const(faults))
            qWarning("%s", qPrintable(fault));
        QCOMPARE(faults.size(), 0);
        // Each setting passed over is a table the list can change.
        for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting)
            QVERIFY2(tables.contains(setting.key()) && !columnsHoldingMoneyOrHistory(setting.key()).isEmpty(),
                     qPrintable(setting.key()));
    }

    // Two kinds of rows naming one list are never called alike in the list,
    // where two groups naming one gone entry would read as one line twice: a
    // reference called like another is registered with its role.
    void noTwoKindsAreCalledAlike()
    {
        QHash<QString, QString> kindCalled;
        QStringList alike;
        for (const QVector<db::CodeReference>& references : {db::codeReferences(), db::schemaReferences()})
            for (const db::CodeReference& reference : references) {
                const QString kind = QStringLiteral("%1.%2").arg(reference.table, reference.column).toLower();
                const QString called = QStringLiteral("%1 -> %2 (%3)")
                                           .arg(reference.users, reference.codeTable.toLower(), reference.role);
                const QString known = kindCalled.value(called, kind);
                if (known != kind)
                    alike << QStringLiteral("%1 and %2: %3").arg(known, kind, called);
                kindCalled.insert(called, kind);
            }
        QVERIFY2(alike.isEmpty(), qPrintable(QStringLiteral("called alike (give one a role with "
                                                              "db::registerReferenceRole):\n")
                                               + alike.join(QLatin1Char('\n'))));
    }

    // The list gives rows a subject while another workstation deletes that
    // subject: either the subject goes and the rows are not given it, saying
    // why, or the rows name it and its deletion is refused; never rows naming
    // a subject deleted.
    void givingMeetsTheEntrysDeletion_data() { testsupport::addMeetings("the subject's deletion", "Give Another"); }
    void givingMeetsTheEntrysDeletion()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        const db::OrphanRows group = classSubjectNamingAGoneSubject();
        const QStringList failures = testsupport::meet(
            testsupport::Meeting(meeting), [] { academic::deleteSubjects(conn(), {}, {5}); },
            [&] { db::giveOrphanRows(conn(), group, 5); });
        const int subjects = testsupport::count(QStringLiteral("SELECT count(*) FROM Subjects WHERE nsubjectid = 5"));
        const int given = testsupport::count(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nsubjectid = 5"));
        if (subjects == 0) {
            QCOMPARE(given, 0);
            QCOMPARE(failures, (QStringList{QString(), QStringLiteral("The subject \"MATHS\" was deleted: "
                                                                      "nothing is changed.")}));
        } else {
            QCOMPARE(given, 1);
            QCOMPARE(failures.value(1), QString());
            QVERIFY2(failures.value(0).contains(QStringLiteral("is used by class subjects")), qPrintable(failures.value(0)));
        }
    }

    // Two workstations give one group two entries at once: one of them does,
    // the other is told the rows were mended meanwhile.
    void twoGivingAtOnce_data() { testsupport::addMeetings("one workstation", "another"); }
    void twoGivingAtOnce()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        const db::OrphanRows group = classSubjectNamingAGoneSubject();
        const QStringList failures = testsupport::meet(
            testsupport::Meeting(meeting), [&] { db::giveOrphanRows(conn(), group, 5); },
            [&] { db::giveOrphanRows(conn(), group, 6); });
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nsubjectid IN (5, 6)")), 1);
        QCOMPARE(failures.count(QString()), 1);
        QVERIFY(failures.contains(QStringLiteral("These rows were mended at another workstation meanwhile: nothing is "
                                                 "changed.")));
    }

    // The gone entry made again at another workstation after the list was
    // read: the rows name it again, and neither mend changes them; the
    // refusal names the rows.
    void anEntryMadeAgainRefusesTheMends_data()
    {
        QTest::addColumn<bool>("give");
        QTest::newRow("give another") << true;
        QTest::newRow("take out") << false;
    }
    void anEntryMadeAgainRefusesTheMends()
    {
        QFETCH(bool, give);
        const db::OrphanRows group = classSubjectNamingAGoneSubject();
        conn().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                                   "(9, 'FRENCH', 'FRE', 0)"));
        QCOMPARE(testsupport::refusalOf([&] {
                     if (give)
                         db::giveOrphanRows(conn(), group, 5);
                     else
                         db::takeOutOrphanRows(conn(), group);
                 }),
                 QStringLiteral("The subject 9 exists again, and the class subjects of GRADE 1 name it: nothing is "
                                "changed."));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nsubjectid = 9")), 1);
    }

    // A row given an entry that another row of its kind holds already, where
    // a unique key of the schema or the kind's own identity allows one, is
    // refused in words, and nothing is changed.
    void givingThatWouldRepeatARowIsRefused()
    {
        const db::OrphanRows group = classSubjectNamingAGoneSubject();
        conn().exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                   "VALUES (1, 1, 0, 5, 2)"));
        QCOMPARE(testsupport::refusalOf([&] { db::giveOrphanRows(conn(), group, 5); }),
                 QStringLiteral("The class subjects of GRADE 1 cannot be given the subject \"MATHS\": rows naming it "
                                "say the same already, and a row would then stand twice. Take that row out, or give "
                                "them another: nothing is changed."));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ClassSubjects WHERE nsubjectid = 9")), 1);
        // A pupil's sheet of a term and exam is one: its head given a division
        // the pupil has a sheet of already is refused.
        conn().exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
        for (const auto& [markId, division] : {std::pair{1, "A"}, std::pair{2, "Q"}})
            testsupport::plantRow(QStringLiteral("PrimaryMarkHead"), {{QStringLiteral("MarkID"), markId},
                                                                       {QStringLiteral("nClassID"), 1},
                                                                       {QStringLiteral("nDivisionid"), QLatin1String(division)},
                                                                       {QStringLiteral("sAdmnno"), QStringLiteral("1001")},
                                                                       {QStringLiteral("nYearID"), 1}});
        db::scanOrphanRows(conn());
        db::OrphanRows sheets;
        for (const db::OrphanRows& rows : db::listedOrphanRows(conn()))
            if (rows.table.compare(QLatin1String("PrimaryMarkHead"), Qt::CaseInsensitive) == 0)
                sheets = rows;
        QCOMPARE(sheets.missingKey, QStringLiteral("Q"));
        const QString refusal = testsupport::refusalOf([&] { db::giveOrphanRows(conn(), sheets, QStringLiteral("A")); });
        QVERIFY2(refusal.startsWith(QStringLiteral("The primary mark sheets"))
                     && refusal.contains(
                         QStringLiteral("cannot be given the division \"A\": rows naming it say the same already")),
                 qPrintable(refusal));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PrimaryMarkHead WHERE nDivisionid = 'Q'")), 1);
    }

    void giveAnotherNeverOffersTheGroupsOwnKey_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("the subject made again")
            << "INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (9, 'LATIN', 'LAT', 0)"
            << QStringList{"6", "5"};
        QTest::newRow("another subject made") << "INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) "
                                                 "VALUES (10, 'LATIN', 'LAT', 0)"
                                              << QStringList{"6", "10", "5"};
    }
    // The entry the group's rows name, made again at another workstation
    // since the list was read, is never offered them as another: given it,
    // they would name what they name already. Any other entry made is.
    void giveAnotherNeverOffersTheGroupsOwnKey()
    {
        QFETCH(QString, made);
        QFETCH(QStringList, offered);
        const db::OrphanRows group = classSubjectNamingAGoneSubject();
        conn().exec(made);
        QStringList keys;
        for (const db::OrphanEntry& entry : db::orphanEntries(conn(), group))
            keys << entry.key.toString();
        QCOMPARE(keys, offered);
    }

    // The kind's own checks hold: a class teacher or pupils of a gone
    // division are given only a division their class runs that year.
    void givingKeepsTheKindsChecks()
    {
        for (const char* statement :
             {"INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')",
              "INSERT INTO Division (divname) VALUES ('A'), ('B')",
              "INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (1, 1, 'A', 0), (1, 1, 'Q', 0)",
              "INSERT INTO Students (sadmnno, sfirstname, sactive) VALUES ('1001', 'ASHA', 'Y')"})
            conn().exec(QString::fromLatin1(statement));
        testsupport::plantRow(QStringLiteral("ClassTeacher"), {{QStringLiteral("nyearid"), 1}, {QStringLiteral("nClassId"), 1},
                                                                {QStringLiteral("cdivisionId"), QStringLiteral("Q")},
                                                                {QStringLiteral("tempID"), QStringLiteral("5")}});
        testsupport::plantRow(QStringLiteral("StudentClass"), {{QStringLiteral("sadmnno"), QStringLiteral("1001")},
                                                                {QStringLiteral("nYearID"), 1}, {QStringLiteral("nclassid"), 1},
                                                                {QStringLiteral("cdivisionid"), QStringLiteral("Q")},
                                                                {QStringLiteral("promoted"), QStringLiteral("N")}});
        db::scanOrphanRows(conn());
        for (const db::OrphanRows& group : db::listedOrphanRows(conn())) {
            if (group.table.compare(QLatin1String("ClassDivision"), Qt::CaseInsensitive) == 0
                || !group.column.contains(QLatin1String("division"), Qt::CaseInsensitive))
                continue;
            QCOMPARE(testsupport::refusalOf([&] { db::giveOrphanRows(conn(), group, QStringLiteral("B")); }),
                     QStringLiteral("The class \"GRADE 1\" has no division \"B\" in the year: give them another class "
                                    "or division, or first give the class that division in Setup, Class Division, "
                                    "signed in to the rows' year: nothing is changed."));
            QCOMPARE(db::giveOrphanRows(conn(), group, QStringLiteral("A")), 1);
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT (SELECT count(*) FROM ClassTeacher WHERE cdivisionId = 'A') + "
                                                   "(SELECT count(*) FROM StudentClass WHERE cdivisionid = 'A')")),
                 2);
    }

    // A Scan Again at the same moment as the list's mend, at another
    // workstation: afterwards the list holds what a scan then finds, each
    // group with its rows; the rows a head takes out with it leave their own
    // group's count (a sheet's comment naming a gone topic).
    void scanMeetsAMend_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("give another") << QStringLiteral("give");
        QTest::newRow("take out with lines") << QStringLiteral("take out");
    }
    void scanMeetsAMend()
    {
        QFETCH(QString, way);
        testsupport::resetSharedDatabase();
        conn().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')"));
        conn().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                                   "(5, 'MATHS', 'MAT', 0)"));
        const bool give = way == QLatin1String("give");
        const int held = testsupport::heldRounds([&](int round) {
                     // Each round's rows name keys of their own.
                     const db::OrphanRows group = give ? classSubjectOfItsOwnClass(round) : sheetOfAGoneClass(round);
                     const QStringList failures = testsupport::runAtOnce(
                         {[] { db::scanOrphanRows(conn(), db::OrphanScan::Again); },
                          [&] {
                              if (give)
                                  db::giveOrphanRows(conn(), group, 5);
                              else
                                  db::takeOutOrphanRows(conn(), group);
                          }});
                     const QStringList stood = storedList();
                     db::scanOrphanRows(conn(), db::OrphanScan::Again);
                     const bool held = failures == QStringList(2) && stood == storedList()
                                    && !stood.join(QLatin1Char(' ')).contains(group.missingKey);
                     if (!held)
                         qWarning() << "round" << round << failures << stood << storedList();
                     return held;
                 });
        QCOMPARE(held, testsupport::raceRounds());
    }

private:
    // The columns of the table that read like money or history: exact
    // numbers with a fraction (money, marks, quantities and attendance days
    // are stored so), and columns named like an amount, a fine, a price, a
    // discount, a quantity, a mark, a grade, a day or a ledger account, keys
    // naming other rows ("nfeeid", "MarkID") aside.
    static QStringList columnsHoldingMoneyOrHistory(const QString& table)
    {
        static const QRegularExpression named(
            QStringLiteral("amt|amount|fine|price|rate|cost|total|disc|balance|paid|qty|quantit|grade|day|acc(no|code|ount)|acount"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression key(QStringLiteral("(?<!acc)(id|no|code)$"), QRegularExpression::CaseInsensitiveOption);
        QStringList holding;
        const QSqlRecord columns = conn().handle().record(table);
        for (int at = 0; at < columns.count(); ++at) {
            const QSqlField column = columns.field(at);
            const bool fraction = column.metaType().id() == QMetaType::Double;
            if (fraction || (named.match(column.name()).hasMatch() && !key.match(column.name()).hasMatch()))
                holding << column.name().toLower();
        }
        return holding;
    }

    // What SchemaOrphans holds, group by group, as a mend or a scan wrote it.
    static QStringList storedList()
    {
        QStringList stored;
        for (const QVariantList& row :
             conn().readAll(QStringLiteral("SELECT sTable, sColumn, sMissingKey, nRows FROM SchemaOrphans")).rows)
            stored << QStringLiteral("%1.%2 %3: %4")
                          .arg(row.value(0).toString().toLower(), row.value(1).toString().toLower(),
                               row.value(2).toString().trimmed(), row.value(3).toString());
        stored.sort();
        return stored;
    }

    // A class subject of a class of the round's own naming a gone subject,
    // listed.
    static db::OrphanRows classSubjectOfItsOwnClass(int round)
    {
        const int classId = 100 + round;
        const int gone = 9000 + round;
        conn().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, ?)"),
                    {classId, QStringLiteral("CLASS %1").arg(classId)});
        testsupport::plantRow(QStringLiteral("ClassSubjects"), {{QStringLiteral("nyearid"), 1},
                                                                 {QStringLiteral("nclassid"), classId},
                                                                 {QStringLiteral("nsubjectid"), gone},
                                                                 {QStringLiteral("hoursperweek"), 3}});
        db::scanOrphanRows(conn());
        return listedGroup(QStringLiteral("ClassSubjects"), QString::number(gone));
    }

    // A reception mark sheet of a gone class with a comment naming a gone
    // topic, which a sheet of GRADE 1 names too: two groups, the sheets' and
    // the comments'.
    static db::OrphanRows sheetOfAGoneClass(int round)
    {
        const int goneClass = 500 + round;
        const int goneTopic = 700 + round;
        for (const auto& [sheet, classId] : {std::pair{2 * round + 1, goneClass}, std::pair{2 * round + 2, 1}}) {
            testsupport::plantRow(QStringLiteral("ReceptionMrkHD"), {{QStringLiteral("MarkID"), sheet},
                                                                      {QStringLiteral("nYearID"), 1},
                                                                      {QStringLiteral("nClassID"), classId},
                                                                      {QStringLiteral("sAdmnno"), QString::number(sheet)}});
            testsupport::plantRow(QStringLiteral("ReceptionMarkDetl"),
                                  {{QStringLiteral("MarkID"), sheet}, {QStringLiteral("nSubjTopicID"), goneTopic}});
        }
        db::scanOrphanRows(conn());
        return listedGroup(QStringLiteral("ReceptionMrkHD"), QString::number(goneClass));
    }

    static db::OrphanRows listedGroup(const QString& table, const QString& key)
    {
        for (const db::OrphanRows& group : db::listedOrphanRows(conn()))
            if (group.table.compare(table, Qt::CaseInsensitive) == 0 && group.missingKey.trimmed() == key)
                return group;
        throw std::runtime_error("The group is not listed.");
    }

    // A class subject of GRADE 1 naming the subject 9, gone; MATHS (5) and
    // ART (6) exist.
    static db::OrphanRows classSubjectNamingAGoneSubject()
    {
        conn().exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')"));
        conn().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                                   "(5, 'MATHS', 'MAT', 0), (6, 'ART', 'ART', 0)"));
        testsupport::plantRow(QStringLiteral("ClassSubjects"), {{QStringLiteral("nyearid"), 1},
                                                                 {QStringLiteral("nclassid"), 1},
                                                                 {QStringLiteral("nsubjectid"), 9},
                                                                 {QStringLiteral("hoursperweek"), 3}});
        db::scanOrphanRows(conn());
        return db::listedOrphanRows(conn()).value(0);
    }
};

} // namespace tst_orphan_mends

SCHOOL_TEST_MAIN(tst_orphan_mends::OrphanMendsTest)

#include "tst_orphan_mends.moc"
