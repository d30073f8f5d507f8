/*
 * Runs db::Recordset against the database behind modMain::gcnMain(): moving between rows, adding,
 * editing, deleting, and what remains after a write that fails. The tests start from the same
 * three years, and each opens its own recordset ordered by nYearID, so a row's position tells its
 * id. Stored results are mostly read back with separate SQL, since the recordset's own rows would
 * not prove what reached the database. A commit hook makes a transaction fail at its last step,
 * after the write itself has gone through.
 */
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/table_changes.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

namespace tst_recordset {

using db::DbError;
using db::Recordset;

namespace {

// While it lasts, every outermost commit fails for a cause that is not a passing lock.
class CommitsRefused {
public:
    // The hook receives the address of a member, so this object must outlive every commit made
    // while the hook is set. The member is initialised before the constructor's body runs.
    CommitsRefused() { db::setCommitCheck(&m_refuse); }
    ~CommitsRefused() { db::setCommitCheck(nullptr); }
    // A copy would clear the hook at its own end while the first object still relied on it.
    CommitsRefused(const CommitsRefused&) = delete;
    CommitsRefused& operator=(const CommitsRefused&) = delete;

private:
    std::function<void(db::Database&)> m_refuse = [](db::Database&) {
        throw DbError::other(QStringLiteral("The disk is full."));
    };
};

} // namespace

class RecordsetTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test and each data row, so rows added or deleted by one never
    // reach the next.
    void init()
    {
        testsupport::resetDatabase();
        // Year 1 is "2001-2002", from 2001-09-01 to 2002-07-31; years 2 and 3 follow on.
        for (int id = 1; id <= 3; ++id)
            testsupport::addYear(id, QStringLiteral("%1-%2").arg(2000 + id).arg(2001 + id), QDate(2000 + id, 9, 1),
                                 QDate(2001 + id, 7, 31));
    }

    void movesAndEnds()
    {
        Recordset rs(modMain::gcnMain(), QStringLiteral("SELECT nYearID, speriod FROM AcademicYear ORDER BY nYearID"),
                     QStringLiteral("AcademicYear"), {QStringLiteral("nYearID")});
        rs.open();
        QCOMPARE(rs.recordCount(), 3);
        // Positions count from 1, and opening makes the first row current.
        QCOMPARE(rs.absolutePosition(), 1);
        rs.moveLast();
        QCOMPARE(rs.value(QStringLiteral("NYEARID")).toInt(), 3); // names match in any case
        // Leaving the last row is allowed and lands past the end. Only a further move from there
        // throws, as does reading a value with no current row.
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.moveNext());
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value(QStringLiteral("speriod")));
        rs.moveFirst();
        rs.movePrevious();
        QVERIFY(rs.bof());
    }

    // Windows bound to a recordset tell the lists of its table about every
    // row written, once the work is committed.
    void writesAnnounceTheirTable()
    {
        db::Database& database = modMain::gcnMain();
        // The spy must be connected before the first write, or that write's notice would be
        // missed.
        QSignalSpy notices(&db::TableChanges::instance(), &db::TableChanges::tableChanged);
        Recordset rs(database, QStringLiteral("SELECT nYearID, speriod FROM AcademicYear ORDER BY nYearID"),
                     QStringLiteral("AcademicYear"), {QStringLiteral("nYearID")});
        rs.open();
        rs.setValue(QStringLiteral("speriod"), QStringLiteral("1999-2000"));
        rs.update();
        rs.deleteCurrent();
        // One notice for the update and one for the deletion, each sent although no transaction
        // was opened here.
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("AcademicYear"));
        {
            // Never committed, so the end of the block undoes the update. A notice sent straight
            // from update() would bring the count to 3.
            db::Transaction work(database);
            rs.setValue(QStringLiteral("speriod"), QStringLiteral("2099-2100"));
            rs.update();
        } // rolled back: nothing changed, nothing to tell
        QCOMPARE(notices.count(), 2);
    }

    void addEditDelete()
    {
        db::Database& database = modMain::gcnMain();
        Recordset rs(database, QStringLiteral("SELECT nYearID, speriod, dfromdate, dtodate FROM AcademicYear ORDER BY nYearID"),
                     QStringLiteral("AcademicYear"), {QStringLiteral("nYearID")});
        rs.open();
        rs.addNew();
        rs.setValue(QStringLiteral("nYearID"), 9);
        // The apostrophe would end a quoted SQL text early if the value were pasted into the
        // statement unescaped.
        rs.setValue(QStringLiteral("speriod"), QStringLiteral("O'Neil-xx"));
        rs.setValue(QStringLiteral("dfromdate"), QDate(2010, 1, 1));
        rs.setValue(QStringLiteral("dtodate"), QDate(2010, 12, 31));
        rs.update();
        // The added row counts at once, without opening the recordset again.
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(database.scalar(QStringLiteral("SELECT speriod FROM AcademicYear WHERE nYearID = 9")).toString(),
                 QStringLiteral("O'Neil-xx"));

        rs.moveFirst();
        // Without addNew() before it, setValue() edits the current row, here year 1.
        rs.setValue(QStringLiteral("speriod"), QStringLiteral("1999-2000"));
        rs.update();
        QCOMPARE(database.scalar(QStringLiteral("SELECT speriod FROM AcademicYear WHERE nYearID = 1")).toString(),
                 QStringLiteral("1999-2000"));

        rs.deleteCurrent();
        QCOMPARE(rs.value(QStringLiteral("nYearID")).toInt(), 2); // the next row is current
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM AcademicYear")), 3);
    }

    void changeByAnotherWorkstationIsNotOverwritten()
    {
        db::Database& database = modMain::gcnMain();
        Recordset rs(database, QStringLiteral("SELECT nYearID, speriod FROM AcademicYear ORDER BY nYearID"),
                     QStringLiteral("AcademicYear"), {QStringLiteral("nYearID")});
        rs.open();
        // Written past the recordset, which still holds "2001-2002" as read at opening. This plays
        // the part of the other workstation.
        database.exec(QStringLiteral("UPDATE AcademicYear SET speriod = '2001-9999' WHERE nYearID = 1"));
        rs.setValue(QStringLiteral("speriod"), QStringLiteral("2001-2003"));
        try {
            rs.update();
            QFAIL("the other workstation's change was overwritten");
        } catch (const DbError& error) {
            // The kind sets a row changed meanwhile apart from other failures, so a caller can
            // tell the two cases apart.
            QCOMPARE(error.kind(), DbError::Kind::RowChanged);
        }
        QCOMPARE(database.scalar(QStringLiteral("SELECT speriod FROM AcademicYear WHERE nYearID = 1")).toString(),
                 QStringLiteral("2001-9999"));
    }

    void writeFailingForGoodKeepsTheRows_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("stored");
        // The stored lists are in nYearID order after the second, successful attempt: the new year
        // has id 9 and so comes last.
        QTest::newRow("new row") << "new" << QStringList{"2001-2002", "2002-2003", "2003-2004", "2009-2010"};
        QTest::newRow("changed row") << "change" << QStringList{"2001-2002", "1999-2000", "2003-2004"};
        QTest::newRow("deleted row") << "delete" << QStringList{"2001-2002", "2003-2004"};
    }

    // A write whose transaction fails at its commit leaves the rows, the
    // current row and the pending edit as they were, so the same write can be
    // sent again and is stored once.
    void writeFailingForGoodKeepsTheRows()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, stored);
        db::Database& database = modMain::gcnMain();
        Recordset rs(database, QStringLiteral("SELECT nYearID, speriod, dfromdate, dtodate FROM AcademicYear ORDER BY nYearID"),
                     QStringLiteral("AcademicYear"), {QStringLiteral("nYearID")});
        rs.open();
        // Year 2 is neither first nor last, so a recordset that fell back to either end after the
        // failure would show it.
        rs.moveNext();
        if (operation == QLatin1String("new")) {
            rs.addNew();
            rs.setValue(QStringLiteral("nYearID"), 9);
            rs.setValue(QStringLiteral("speriod"), QStringLiteral("2009-2010"));
            rs.setValue(QStringLiteral("dfromdate"), QDate(2009, 9, 1));
            rs.setValue(QStringLiteral("dtodate"), QDate(2010, 7, 31));
        } else if (operation == QLatin1String("change")) {
            rs.setValue(QStringLiteral("speriod"), QStringLiteral("1999-2000"));
        }
        // Sets no values itself, so the second attempt can store the right row only if the pending
        // edit outlived the first.
        const auto write = [&] {
            if (operation == QLatin1String("delete"))
                rs.deleteCurrent();
            else
                rs.update();
        };
        {
            // The hook is cleared at the end of this block, before the write is sent again.
            const CommitsRefused refused;
            QVERIFY_THROWS_EXCEPTION(DbError, rs.writeInTransaction(write));
        }
        // Three in every case: the new row is not yet counted, and the deleted row is back.
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.addingNew(), operation == QLatin1String("new"));
        // A deletion has no edit to keep; the other two must still hold theirs.
        QCOMPARE(rs.editPending(), operation != QLatin1String("delete"));
        if (operation == QLatin1String("delete"))
            QCOMPARE(rs.value(QStringLiteral("nYearID")).toInt(), 2);

        rs.writeInTransaction(write);
        // Comparing the whole list also catches a row stored twice or a neighbour changed by
        // mistake.
        QCOMPARE(database.firstColumnTexts(QStringLiteral("SELECT speriod FROM AcademicYear ORDER BY nYearID")), stored);
        QVERIFY(!rs.editPending());
    }

    void cancelAfterAddReturnsToTheRowBefore()
    {
        Recordset rs(modMain::gcnMain(), QStringLiteral("SELECT nYearID FROM AcademicYear ORDER BY nYearID"),
                     QStringLiteral("AcademicYear"), {QStringLiteral("nYearID")});
        rs.open();
        // Starts the add from year 2, so that returning to the first or last row would fail the
        // check below.
        rs.moveNext();
        rs.addNew();
        rs.cancelUpdate();
        QCOMPARE(rs.value(QStringLiteral("nYearID")).toInt(), 2);
        QCOMPARE(rs.recordCount(), 3);
    }
};

} // namespace tst_recordset

SCHOOL_TEST_MAIN(tst_recordset::RecordsetTest)
#include "tst_recordset.moc"
