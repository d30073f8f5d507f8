// Loans an earlier release left naming their copy in another case or with
// trailing blanks ('rln7', 'RLN8  ') name the copies RLN7 and RLN8 that
// stand: the return desk, a pupil's loans, the fines and book status reports
// show those copies' titles and borrowers, the desk's check-in puts the copy
// back on the shelf, and the title keeps a copy such a loan names. The list
// of rows naming deleted entries lists none of them; loans naming copies
// that are gone, in the same forms ('rln5', 'RLN6  '), are listed and shown
// as gone in the same places.
#include "library/book_return_window.h"
#include "library/catalogue.h"
#include "library/lending.h"
#include "library/student_loans.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "program_code_references.h"
#include "shell/mod_main.h"
#include "support/earlier_release.h"
#include "support/orphan_kinds.h"
#include "support/program_database.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QDateEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace tst_loan_copy_keys {

using programdb::conn;
using programdb::exec;

namespace {

// RIVERS has copies RLN5 to RLN8; RLN5 and RLN6 were deleted under an
// earlier release. AMY has 'rln7' and 'rln5' out, JOE 'RLN8  ' and 'RLN6  ';
// each paid a fine on a returned loan of 'RLN8  ' and 'rln5'.
void schoolOfAnEarlierRelease()
{
    exec(QStringLiteral("UPDATE SysParams SET SysValue = '2' WHERE SysKey = 'libfineamt'"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname) VALUES ('1001', 'AMY', 'BABY'), "
                        "('1002', 'JOE', 'KIM')"));
    exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'RIVERS', 4)"));
    exec(QStringLiteral("INSERT INTO BooksInfo (naceno, ntitleid, nstatus, ctype) VALUES ('RLN5', 1, 0, 'X'), "
                        "('RLN6', 1, 0, 'X'), ('RLN7', 1, 0, 'X'), ('RLN8', 1, 0, 'X')"));
    testsupport::writeAsEarlierRelease(
        QStringLiteral("IssueBook"),
        QStringLiteral("INSERT INTO IssueBook (nloanid, sadmnno, dissuedate, dtoreturn, naceno, cstatus, dreturndate, nfineamt) "
                       "VALUES (1, '1001', ?, ?, 'rln7', 'I', NULL, NULL), (2, '1001', ?, ?, 'rln5', 'I', NULL, NULL), "
                       "(3, '1002', ?, ?, 'RLN8  ', 'I', NULL, NULL), (4, '1002', ?, ?, 'RLN6  ', 'I', NULL, NULL), "
                       "(5, '1002', ?, ?, 'RLN8  ', 'R', ?, 4.00), (6, '1001', ?, ?, 'rln5', 'R', ?, 2.00)"),
        {QDate(2026, 3, 2), QDate(2026, 3, 16), QDate(2026, 3, 3), QDate(2026, 3, 17), QDate(2026, 3, 4),
         QDate(2026, 3, 18), QDate(2026, 3, 5), QDate(2026, 3, 19), QDate(2026, 1, 5), QDate(2026, 1, 19),
         QDate(2026, 1, 21), QDate(2026, 1, 6), QDate(2026, 1, 20), QDate(2026, 1, 21)});
    testsupport::deleteAsEarlierRelease(QStringLiteral("BooksInfo"), QStringLiteral("naceno IN ('RLN5', 'RLN6')"));
    // The school upgraded to this release.
    upgradeRowsOfEarlierReleases(modMain::gcnMain());
}

// The rows of a printed report, their cells joined by " | ", without the
// heading, the totals and the footers.
QStringList printedRows(report::ReportControl& control)
{
    QStringList rows;
    report::ReportPreview* preview = control.lastPreview();
    if (!preview)
        return rows;
    for (const QString& line : testsupport::bodyLines(report::documentText(preview->document())))
        if (line.startsWith(QLatin1String("rln")) || line.startsWith(QLatin1String("RLN")))
            rows << line;
    return rows;
}

} // namespace

class LoanCopyKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        schoolOfAnEarlierRelease();
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_log = std::make_unique<testsupport::MessageLog>();
    }
    void cleanup()
    {
        if (QWidget* window = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmReturnBook")))
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_log.reset();
        m_main.reset();
    }

    // Each loan's book where the desk, the pupil's loans and the two
    // reports show it, its borrower beside it on the book status report;
    // the loan names its copy as the upgrade wrote it: as the copy spells
    // it, or a gone copy as most of its loans spelled it.
    void everyReaderShowsTheCopyALoanNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("borrower");
        QTest::addColumn<bool>("fined"); // on a returned loan of the copy
        QTest::newRow("another case") << "RLN7" << "1001" << "RIVERS" << "AMY BABY" << false;
        QTest::newRow("trailing blanks") << "RLN8" << "1002" << "RIVERS" << "JOE KIM" << true;
        QTest::newRow("gone, another case") << "rln5" << "1001" << "book copy rln5 - no longer exists" << "AMY BABY"
                                            << true;
        QTest::newRow("gone, trailing blanks") << "RLN6" << "1002" << "book copy RLN6 - no longer exists"
                                               << "JOE KIM" << false;
    }
    void everyReaderShowsTheCopyALoanNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, pupil);
        QFETCH(QString, book);
        QFETCH(QString, borrower);
        QFETCH(bool, fined);
        const QString shown = stored.trimmed();
        auto* desk = qobject_cast<library::frmReturnBook*>(
            ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmReturnBook")));
        QVERIFY(desk);
        desk->show();
        // Book Return's list of issued loans.
        QStringList desksRows;
        for (int row = 0; row < desk->flxDisplay->rowCount(); ++row)
            if (desk->flxDisplay->item(row, 0)->text() == stored)
                desksRows << desk->flxDisplay->item(row, 1)->text();
        QCOMPARE(desksRows, QStringList{book});
        // The pupil's books out, as his deletion is refused with them.
        QVERIFY2(library::openLoansOf(conn(), pupil).contains(shown + QLatin1Char(' ') + book),
                 qPrintable(library::openLoansOf(conn(), pupil).join(QLatin1Char('/'))));
        // The book status report of the issued books: the copy once, with
        // its borrower, never also as a copy that no longer exists.
        desk->cmdrptIssuedbooks->click();
        QStringList status;
        for (const QString& row : printedRows(desk->rptBooks))
            if (row.startsWith(shown.toUpper() + QLatin1Char(' ')) || row.startsWith(shown + QLatin1Char(' ')))
                status << row;
        QCOMPARE(status.size(), 1);
        QVERIFY2(status.constFirst().contains(book) && status.constFirst().contains(borrower),
                 qPrintable(status.constFirst()));
        // The fines report: the fine charged on the returned loan of the copy.
        desk->cmdrptFines->click();
        QStringList fines;
        for (const QString& row : printedRows(desk->rptBooks))
            if (row.startsWith(shown + QLatin1Char(' ')))
                fines << row;
        QCOMPARE(fines.size(), fined ? 1 : 0);
        if (fined)
            QVERIFY2(fines.constFirst().contains(book), qPrintable(fines.constFirst()));
        desk->close();
    }

    // Scan Again lists the loans of the gone copies, each copy by its key,
    // and none of those naming a copy that stands. Checked in at the desk,
    // the loans of 'rln7' and 'RLN8  ' put copies RLN7 and RLN8 back on the
    // shelf; the title, whose copies are then on the shelf, keeps every copy
    // a loan on record names: it is not deleted.
    void checkInPutsTheCopyBackAndTheTitleKeepsIt()
    {
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(testsupport::orphankinds::listedGroups(),
                 (QStringList{"issuebook.naceno RLN6: 1", "issuebook.naceno rln5: 2"}));
        auto* desk = qobject_cast<library::frmReturnBook*>(
            ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmReturnBook")));
        QVERIFY(desk);
        desk->show();
        desk->dtpCheckinDate->setDate(QDate(2026, 3, 10));
        for (const QString& stored : {QStringLiteral("RLN7"), QStringLiteral("RLN8")})
            for (int row = 0; row < desk->flxDisplay->rowCount(); ++row)
                if (desk->flxDisplay->item(row, 0)->text() == stored) {
                    desk->flxDisplay_DblClick(row);
                    break;
                }
        QCOMPARE(desk->flxReturn->rowCount(), 2);
        desk->cmdOprn.at(library::frmReturnBook::CheckInButton)->click();
        QVERIFY2(m_log->last().startsWith(QStringLiteral("2 book(s) checked in.")), qPrintable(m_log->last()));
        QCOMPARE(programdb::column(QStringLiteral("SELECT naceno || ':' || CAST(nstatus AS VARCHAR(4)) FROM BooksInfo "
                                                  "ORDER BY naceno")),
                 (QStringList{"RLN7:1", "RLN8:1"}));
        desk->close();

        library::Title title(conn());
        QVERIFY(title.FindTitle(1));
        const QString refusal = testsupport::refusalOf([&] { title.DeleteRecord(); });
        QVERIFY2(refusal.contains(QStringLiteral("has loans on record")), qPrintable(refusal));
        QCOMPARE(programdb::column(QStringLiteral("SELECT naceno FROM BooksInfo ORDER BY naceno")),
                 (QStringList{"RLN7", "RLN8"}));
    }

private:
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
};

} // namespace tst_loan_copy_keys

SCHOOL_TEST_MAIN(tst_loan_copy_keys::LoanCopyKeysTest)
#include "tst_loan_copy_keys.moc"
