// Change Admission No renumbers each pupil by the number its grid row shows
// beside the pupil's first name. While the window is open another
// workstation deletes that pupil (the largest number) and admits a new one,
// who is given the same number again: the Save must then be refused in words
// naming both, no number changed. A pupil renamed meanwhile is the same pupil
// and is renumbered as one left alone is.
#include "platform/db/database.h"
#include "platform/ui/operation_row.h"
#include "shell/mod_main.h"
#include "students/change_admission_number_window.h"
#include "support/combo_steps.h"
#include "support/program_database.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace tst_replaced_students_entries {

namespace {

using OpenWindow = testsupport::ShownEntryWindow;
using Family = testsupport::ShownEntryCase;
using programdb::exec;

// Class ONE's division A of year 3, with AMY (1001) and KOFI (1002), the
// largest admission number.
void seedClassOne()
{
    modMain::gnYearId = 3;
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'ONE')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (3, 1, 'A', 0)"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                        "('1001', 'AMY', 'BABY', 'Y'), ('1002', 'KOFI', 'MENSAH', 'Y')"));
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                        "('1001', 3, 1, 'A'), ('1002', 3, 1, 'A')"));
}

// ---- Change Admission No: KOFI's row typed over with 2002 ----

void kofiRenumbered(OpenWindow& open)
{
    auto w = std::make_unique<students::frmChangeAdmnNo>();
    w->show();
    testsupport::chooseEntry(w->dcClass, QStringLiteral("ONE"));
    testsupport::chooseEntry(w->dcDivision, QStringLiteral("A"));
    const auto kofi = w->msfList->findItems(QStringLiteral("KOFI"), Qt::MatchExactly);
    QCOMPARE(kofi.size(), 1);
    w->msfList_Click(kofi.first()->row(), 0);
    QCOMPARE(w->txtCell->text(), QStringLiteral("1002"));
    w->txtCell->setText(QStringLiteral("2002"));
    auto* window = w.get();
    open.save = [window] { window->cmdOprn.saveButton()->click(); };
    open.window = std::move(w);
}

QHash<QString, Family> families()
{
    Family changeAdmissionNo{&seedClassOne, &kofiRenumbered, QStringLiteral("Students"), QStringLiteral("sAdmnNo"), 1002,
                             QString(),
                             QStringLiteral("UPDATE Students SET sfirstname = 'KWAME' WHERE sAdmnNo = CAST(? AS VARCHAR(20))"),
                             QStringLiteral("Pupil 1002 is now AMA, no longer KOFI as this window shows: KOFI was deleted "
                                            "and its number given again. Choose the pupil again: no admission number is "
                                            "changed."),
                             QStringLiteral("SELECT count(*) FROM StudentClass WHERE sadmnno = '2002'"),
                             QStringLiteral("Records Saved")};
    changeAdmissionNo.giveAgain = [](db::Database& other) {
        testsupport::givePupilAgain(other, QStringLiteral("1002"),
                                    QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) "
                                                   "VALUES (?, 3, 1, 'A')"));
    };
    return {{QStringLiteral("pupil, Change Admission No"), changeAdmissionNo}};
}

} // namespace

class ReplacedStudentsEntriesTest : public testsupport::ShownEntryTest {
    Q_OBJECT
public:
    ReplacedStudentsEntriesTest() : ShownEntryTest(tst_replaced_students_entries::families()) {}
};

} // namespace tst_replaced_students_entries

SCHOOL_TEST_MAIN(tst_replaced_students_entries::ReplacedStudentsEntriesTest)
#include "tst_replaced_students_entries.moc"
