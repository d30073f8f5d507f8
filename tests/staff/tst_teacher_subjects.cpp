/*
 * Drives the teacher subjects window of the staff module the way a user would and checks what it
 * shows, says and stores. Each test starts from the small school that init rebuilds in the
 * database, plants TeacherSubjects rows with addTeacherRow or plantRow where it needs them, then
 * loads a teacher and makes entries through loadTeacher and enter. Results are compared as flat
 * text: shownRows for the grid, storedRows for the table, said or the message log for what the
 * window told the user. Tests and window share the global connection and the signed-in year, so
 * rows have to be planted before the teacher is loaded.
 */
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "staff/teacher_subjects.h"
#include "staff/teacher_subjects_window.h"
#include "refused_inserts.h"
#include "support/combo_steps.h"
#include "support/earlier_release.h"
#include "support/planted_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_teacher_subjects {

using staff::frmTeacherSubjects;

namespace {

// init signs in to this year. The SQL in init writes years, classes and subjects as plain numbers,
// so a constant changed here has to be changed there as well.
constexpr int kYear = 3;
// Rows of this year are planted as a contrast: they must not show up in the grid, the lists or the
// proposals, and a save must leave them alone.
constexpr int kLastYear = 2;
// Classes; the ids have gaps.
constexpr int kV = 1;
// VI has a division this year but takes maths only in the year before, so it is the class with
// nothing to teach until a test gives it a subject.
constexpr int kVI = 4;
constexpr int kXI = 7; // taught in groups
// Main subjects and their sub-subjects.
constexpr int kMaths = 1;
constexpr int kEnglish = 2;
// In init's rows ALGEBRA and GEOMETRY point to subject 1 through nMainId, GRAMMAR to subject 2. A
// class that takes only subject 1 therefore offers 11 and 12 but not 21.
constexpr int kAlgebra = 11;
constexpr int kGeometry = 12;
constexpr int kGrammar = 21;

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// Writes straight to the table, past the checks of the window. The periods are a QVariant so that
// a test can store NULL by passing QVariant(). The parameters start with the teacher's code, while
// the statement binds the year first.
void addTeacherRow(const QString& code, int year, int classId, const QString& division, int subjectId,
                   const QVariant& periods)
{
    exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {year, code, classId, division, subjectId, periods});
}

// A teacher's stored rows of a year as "class|division|subject|periods", in stored order.
QStringList storedRows(const QString& code, int year)
{
    // The sort covers all four columns, so an expected list does not depend on the order of the
    // inserts, and identical rows still come out as separate entries.
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT nclassid, divisionid, nsubjectid, nmax FROM TeacherSubjects "
                       "WHERE tempid = ? AND nyearid = ? ORDER BY nclassid, divisionid, nsubjectid, nmax"),
        {code, year});
    QStringList found;
    while (rows.next())
        found << QStringLiteral("%1|%2|%3|%4")
                     .arg(rows.value(0).toInt())
                     .arg(rows.value(1).toString())
                     .arg(rows.value(2).toInt())
                     .arg(rows.value(3).toDouble());
    return found;
}

// The grid as shown, with each row's class and subject ids: "V(1)|A|ALGEBRA(11)|5".
QStringList shownRows(const frmTeacherSubjects& window)
{
    QStringList rows;
    const QTableWidget* grid = window.flxSubjectDiv;
    // Class and subject are printed with the id held under IdRole beside the words, so a right
    // name over a wrong id fails the comparison. The division has no id, as the table stores its
    // name. Every row needs an item in all four columns, because they are read without a null
    // check.
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << QStringLiteral("%1(%2)|%3|%4(%5)|%6")
                    .arg(grid->item(row, frmTeacherSubjects::ClassColumn)->text())
                    .arg(grid->item(row, frmTeacherSubjects::ClassColumn)->data(frmTeacherSubjects::IdRole).toInt())
                    .arg(grid->item(row, frmTeacherSubjects::DivisionColumn)->text())
                    .arg(grid->item(row, frmTeacherSubjects::SubjectColumn)->text())
                    .arg(grid->item(row, frmTeacherSubjects::SubjectColumn)->data(frmTeacherSubjects::IdRole).toInt())
                    .arg(grid->item(row, frmTeacherSubjects::PeriodsColumn)->text());
    return rows;
}

using testsupport::comboTexts;

// A pick by the user: the entry chosen and its click handler run.
using testsupport::chooseEntry;

// Enter, character code 13, is what loads the teacher. The code is put in silently because a plain
// setText on this box starts the name search, as searchesByNameAndPicks uses, and a test with an
// unreachable payroll source would then get a message it did not ask for.
void loadTeacher(frmTeacherSubjects& window, const QString& code)
{
    window.teacherPicker->setCodeSilently(code);
    ui::typeKey(window.txtTeachID, 13);
}

// Picks class, division and subject (those given) and presses Enter in the periods box.
void enter(frmTeacherSubjects& window, const QString& className, const QString& division, const QString& subject,
           const QString& periods)
{
    // The order of the picks matters: a class fills the division list, and a division fills the
    // subject list. An empty argument leaves that list as it stands, which lets a test stop half
    // way or build on an earlier pick.
    if (!className.isEmpty())
        chooseEntry(window.cmbClass, className);
    if (!division.isEmpty())
        chooseEntry(window.cmbDiv, division);
    if (!subject.isEmpty())
        chooseEntry(window.cmbSubjects, subject);
    // Set after the subject, since picking a subject writes its own proposal into this box and
    // would overwrite the number. setText also goes past the key filter, so texts that could not
    // be typed key by key can be tried.
    window.txtMax->setText(periods);
    ui::typeKey(window.txtMax, 13);
}

// Only the last message is given, as "text / title", and an empty string when there was none. An
// expected empty string therefore also checks that nothing was said, while a test that cares how
// many messages came has to look at the log itself.
QString said(const testsupport::MessageLog& log)
{
    if (log.messages().isEmpty())
        return QString();
    return log.messages().last().text + QStringLiteral(" / ") + log.messages().last().title;
}

} // namespace

// Qt Test calls initTestCase once and init before each test, and again before each row of a data
// table, so no row sees what another one stored. A slot ending in _data fills the table that the
// slot of the same name reads with QFETCH.
class TeacherSubjectsTest : public QObject {
    Q_OBJECT
private:
    // Deleted with its contents when the test object goes, so the payroll file stays available to
    // every test of the run.
    QTemporaryDir m_folder;
    QString m_payrollFile;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // The name search only needs the payroll source to open.
        m_payrollFile = m_folder.filePath(QStringLiteral("payroll.db"));
        QFile payroll(m_payrollFile);
        // Opening for writing is enough to create the file. It stays zero bytes long, which SQLite
        // accepts as an empty database, and QFile closes it at the end of this function.
        QVERIFY(payroll.open(QIODevice::WriteOnly));
    }

    void init()
    {
        testsupport::resetDatabase();
        modMain::gnYearId = kYear;
        // Set again for every test because unreachablePayrollFailsSearchOnly points it to another
        // file.
        modMain::gsPayroll = QStringLiteral("Driver=SQLite;Database=") + m_payrollFile;
        // Two of the teachers have other names beginning with SM, inserted in the reverse of their
        // alphabetical order so that the search test can see the sorting. Teacher 40 does not
        // match that search and has no short name.
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                            "(207, 'MR', 'SMITH JOHN', 'ODHIAMBO', 'SJO'), (12, 'MS', 'SMART', 'ANN', 'SAN'), "
                            "(40, 'MR', 'PETER', 'KAMAU', NULL)"));
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES "
                            "(1, 'V', 1), (4, 'VI', 1), (7, 'XI', 2)"));
        // The groups of XI follow its divisions: A is group 1 and B is group 2, so the division
        // picked decides which hours apply. Division C belongs to V only in year 2 and must not be
        // offered in year 3.
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                            "(3, 1, 'A', 0), (3, 1, 'B', 0), (3, 4, 'A', 0), (3, 7, 'A', 1), (3, 7, 'B', 2), "
                            "(2, 1, 'C', 0)"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B'), ('C')"));
        // An nMainId of 0 marks a main subject; any other value is the id of the main subject that
        // the entry belongs to.
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                            "(1, 'MATHS', 'MAT', 0), (2, 'ENGLISH', 'ENG', 0), (11, 'ALGEBRA', 'ALG', 1), "
                            "(12, 'GEOMETRY', 'GEO', 1), (21, 'GRAMMAR', 'GRA', 2)"));
        // V takes maths 6 periods a week this year (5 last year); VI takes
        // maths only last year; XI's groups take maths 4 and 7 periods.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(3, 1, 0, 1, 6), (2, 1, 0, 1, 5), (3, 1, 0, 2, 5), (2, 4, 0, 1, 6), "
                            "(3, 7, 1, 1, 4), (3, 7, 2, 1, 7)"));
    }

    void opensEmptyAndLocked()
    {
        // Opened by name through the registry, where the other tests construct the window
        // directly, so the binding of name to class is checked too: the cast gives null for
        // another type and the test stops at the next check. The pointer owns the window and
        // deletes it at the end.
        std::unique_ptr<QWidget> opened(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmTeacherSubjects")));
        auto* window = qobject_cast<frmTeacherSubjects*>(opened.get());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Teacher Subjects"));
        // The class list is filled as soon as the window opens but stays locked; loading a teacher
        // is what unlocks it, as loadsTeacherRowsOfTheYear checks.
        QCOMPARE(comboTexts(window->cmbClass), (QStringList{"V", "VI", "XI"}));
        QCOMPARE(window->cmbClass->currentIndex(), -1);
        QVERIFY(!window->cmbClass->isEnabled());
        QCOMPARE(window->cmbDiv->count(), 0);
        QCOMPARE(window->cmbSubjects->count(), 0);
        QVERIFY(!window->cmdSave->isEnabled());
        QVERIFY(!window->teacherPicker->isListShown());
    }

    // The teacher's rows of the signed-in year only, under the code as stored
    // whichever way it was typed; an empty stored period count shows as 0.
    void loadsTeacherRowsOfTheYear_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("code") << "207";
        QTest::newRow("leading zeros and blanks") << " 0207 ";
    }
    void loadsTeacherRowsOfTheYear()
    {
        QFETCH(QString, typed);
        // Five rows are planted and three must show. The row of last year and the row of teacher
        // 12 are the ones to be left out, and B goes in before A so that the order shown cannot
        // come from the order of the inserts.
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("B"), kGeometry, QVariant());
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        addTeacherRow(QStringLiteral("207"), kYear, kXI, QStringLiteral("A"), kAlgebra, 2.5);
        addTeacherRow(QStringLiteral("207"), kLastYear, kV, QStringLiteral("C"), kAlgebra, 4);
        addTeacherRow(QStringLiteral("12"), kYear, kV, QStringLiteral("A"), kGeometry, 3);

        testsupport::MessageLog log;
        frmTeacherSubjects window;
        window.show();
        loadTeacher(window, typed);
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(window.txtTeachName->text(), QStringLiteral("SMITH JOHN  ODHIAMBO"));
        QCOMPARE(window.txtShortName->text(), QStringLiteral("SJO"));
        QCOMPARE(shownRows(window),
                 (QStringList{"V(1)|A|ALGEBRA(11)|5", "V(1)|B|GEOMETRY(12)|0", "XI(7)|A|ALGEBRA(11)|2.5"}));
        QVERIFY(window.cmbClass->isEnabled());
        // Loading chooses no class and counts as no change, so there is nothing to save yet.
        QCOMPARE(window.cmbClass->currentIndex(), -1);
        QVERIFY(!window.cmdSave->isEnabled());

        // A code nobody has leaves the grid as it was.
        loadTeacher(window, QStringLiteral("X12"));
        QCOMPARE(said(log), QStringLiteral("Teacher not found! / Teacher"));
        QVERIFY(window.txtTeachName->text().isEmpty());
        QCOMPARE(window.flxSubjectDiv->rowCount(), 3);
    }

    // Rows naming a class, a division or a subject the release before deleted
    // are shown by the code's key and kept by Save as they stand (3 -> 3); the
    // division list offers no division that is gone; a row taken out goes.
    void codesGoneUnderAnEarlierRelease()
    {
        // The order here matters: the class and the subject are created, rows are stored that name
        // them, and only then are the entries deleted. Each of the three rows ends up with exactly
        // one key that has no entry left.
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (9, 'IX', 1)"));
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                            "(90, 'LATIN', 'LAT', 1)"));
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), 90, 2);
        addTeacherRow(QStringLiteral("207"), kYear, 9, QStringLiteral("A"), kAlgebra, 3);
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("B"), kGeometry, 4);
        testsupport::deleteAsEarlierRelease(QStringLiteral("Subjects"), QStringLiteral("nsubjectid = 90"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Classes"), QStringLiteral("nclassid = 9"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Division"), QStringLiteral("divname = 'B'"));
        // Picks out the three planted rows, each by its own lost key. The row entered later, V, A
        // and GRAMMAR, matches none of the conditions, so the count stays 3 only if Save wrote all
        // three back.
        const QString gone = QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE tempid = '207' "
                                            "AND (nsubjectid = 90 OR nclassid = 9 OR divisionid = 'B')");

        testsupport::MessageLog log;
        frmTeacherSubjects window;
        window.show();
        loadTeacher(window, QStringLiteral("207"));
        // The words change but the ids in brackets are still 90 and 9. Save has to write those
        // back, so they must survive the loading.
        QCOMPARE(shownRows(window), (QStringList{"V(1)|A|subject 90 - no longer exists(90)|2",
                                                 "V(1)|division B - no longer exists|GEOMETRY(12)|4",
                                                 "class 9 - no longer exists(9)|A|ALGEBRA(11)|3"}));
        // Each cell shows its words whole, the marked ones among them.
        for (int row = 0; row < window.flxSubjectDiv->rowCount(); ++row)
            for (int column = 0; column < window.flxSubjectDiv->columnCount(); ++column) {
                const QTableWidgetItem* cell = window.flxSubjectDiv->item(row, column);
                if (!cell)
                    continue;
                const QRect shown = window.flxSubjectDiv->visualItemRect(cell);
                // Measures the height the text needs when wrapped to 8 pixels less than the cell's
                // width; the narrower measure can only ask for more lines, never fewer. The 1000
                // is just room to wrap into and does not limit the result for ordinary cell texts.
                const QRect needed = window.flxSubjectDiv->fontMetrics().boundingRect(
                    QRect(0, 0, shown.width() - 8, 1000), Qt::TextWordWrap, cell->text());
                QVERIFY2(needed.height() <= shown.height(), qPrintable(cell->text()));
            }
        chooseEntry(window.cmbClass, QStringLiteral("V"));
        QCOMPARE(comboTexts(window.cmbDiv), QStringList{QStringLiteral("A")});
        // The empty class name keeps V, which was picked above to look at its divisions.
        enter(window, QString(), QStringLiteral("A"), QStringLiteral("GRAMMAR"), QStringLiteral("1"));
        window.cmdSave->click();
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(testsupport::count(gone), 3);
        QCOMPARE(storedRows(QStringLiteral("207"), kYear),
                 (QStringList{"1|A|21|1", "1|A|90|2", "1|B|12|4", "9|A|11|3"}));

        // The grid keeps its own order after a save, so row 0 is still the row of subject 90,
        // although its stored row now sorts after the new one of subject 21. The right button
        // handler works on the current cell, which is why that is set first.
        window.flxSubjectDiv->setCurrentCell(0, 0);
        window.flxSubjectDiv_MouseDown(Qt::RightButton);
        window.cmdSave->click();
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(storedRows(QStringLiteral("207"), kYear), (QStringList{"1|A|21|1", "1|B|12|4", "9|A|11|3"}));
    }

    // A class lists each sub-subject of a main subject it takes this year, once.
    void listsSubSubjectsOfTheClassThisYear()
    {
        testsupport::MessageLog log; // VI's empty list is explained in a box
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        // Typed keys choose nothing: the lists change only by a pick.
        QTest::keyClick(window.cmbClass, Qt::Key_V);
        // An ordinary combo box jumps to the entry that begins with the typed letter, so without
        // special handling this key would have chosen V.
        QCOMPARE(window.cmbClass->currentIndex(), -1);
        chooseEntry(window.cmbClass, QStringLiteral("V"));
        QCOMPARE(comboTexts(window.cmbDiv), (QStringList{"A", "B"}));
        QCOMPARE(window.cmbSubjects->count(), 0);
        chooseEntry(window.cmbDiv, QStringLiteral("A"));
        // V takes both maths and English this year, so the list joins the sub-subjects of the two:
        // 11 and 12 from maths, 21 from English.
        QCOMPARE(comboTexts(window.cmbSubjects), (QStringList{"ALGEBRA", "GEOMETRY", "GRAMMAR"}));
        QCOMPARE(window.cmbSubjects->currentIndex(), -1);
        chooseEntry(window.cmbClass, QStringLiteral("VI"));
        // Changing the class drops the subjects of the class before it, so no subject can be
        // entered for a class that does not take it.
        QCOMPARE(window.cmbSubjects->count(), 0);
        chooseEntry(window.cmbDiv, QStringLiteral("A"));
        QCOMPARE(window.cmbSubjects->count(), 0); // maths only last year
        chooseEntry(window.cmbClass, QStringLiteral("XI"));
        chooseEntry(window.cmbDiv, QStringLiteral("B"));
        QCOMPARE(comboTexts(window.cmbSubjects), (QStringList{"ALGEBRA", "GEOMETRY"})); // two group rows, listed once
    }

    // A class whose subjects this year have no subjects listed under them
    // offers nothing to teach: the window says where those are set up.
    void saysWhereTeachableSubjectsAreSetUp()
    {
        // ART is a main subject with nothing listed under it. Given to VI for this year, it makes
        // a class that does take a subject and still has nothing to offer a teacher.
        exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (3, 'ART', 0)"));
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES (3, 4, 0, 3, 2)"));
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        chooseEntry(window.cmbClass, QStringLiteral("V"));
        chooseEntry(window.cmbDiv, QStringLiteral("A"));
        // V is tried first and must say nothing, so the single message found further down can come
        // only from VI.
        QCOMPARE(log.texts(), QStringList());
        chooseEntry(window.cmbClass, QStringLiteral("VI"));
        chooseEntry(window.cmbDiv, QStringLiteral("A"));
        QCOMPARE(window.cmbSubjects->count(), 0);
        QCOMPARE(log.texts(),
                 QStringList{QStringLiteral("VI has no subject a teacher can take this year: a teacher takes the subjects "
                                            "listed under a subject group (\"Has Sub ?\" ticked, each with its short name) "
                                            "under Setup, Subjects, of a group the class takes under Setup, Class - Subjects.")});
        QCOMPARE(log.messages().first().title, QStringLiteral("TEACHER SUBJECTS"));
    }

    // Teacher 207 picks a sub-subject for a class and division: the class
    // subject's hours less what other teachers hold of that same sub-subject,
    // class, division and year.
    void proposesFreePeriods_data()
    {
        // The hours are those of the main subject, maths, and each sub-subject is measured against
        // all of them: 2 periods of GEOMETRY held by teacher 12 leave ALGEBRA at 6. The result is
        // not held at zero, so with 3 and 5 periods taken it is 6 - 8 = -2.
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QStringList>("held"); // "code|year|class|division|subject|periods"
        QTest::addColumn<QString>("proposed");
        QTest::newRow("nobody else") << "V" << "A" << QStringList{} << "6";
        QTest::newRow("another teacher") << "V" << "A" << QStringList{"12|3|1|A|11|2"} << "4";
        QTest::newRow("two others, past the hours")
            << "V" << "A" << QStringList{"12|3|1|A|11|3", "40|3|1|A|11|5"} << "-2";
        QTest::newRow("fractional") << "V" << "A" << QStringList{"12|3|1|A|11|1.5"} << "4.5";
        QTest::newRow("own rows do not count") << "V" << "A" << QStringList{"207|3|1|A|11|2"} << "6";
        QTest::newRow("other division") << "V" << "A" << QStringList{"12|3|1|B|11|2"} << "6";
        QTest::newRow("other sub-subject") << "V" << "A" << QStringList{"12|3|1|A|12|2"} << "6";
        QTest::newRow("other year") << "V" << "A" << QStringList{"12|2|1|A|11|2"} << "6";
        QTest::newRow("other class") << "V" << "A" << QStringList{"12|3|7|A|11|2"} << "6";
        // The division leads to the group and the group to the hours: XI A is group 1 with 4
        // hours, less 1 held, which gives 3, while XI B is group 2 with 7 hours and nobody else on
        // it.
        QTest::newRow("group of division A") << "XI" << "A" << QStringList{"12|3|7|A|11|1"} << "3";
        QTest::newRow("group of division B") << "XI" << "B" << QStringList{} << "7";
    }
    void proposesFreePeriods()
    {
        QFETCH(QString, className);
        QFETCH(QString, division);
        QFETCH(QStringList, held);
        QFETCH(QString, proposed);
        // The six parts follow the order named beside the column: code, year, class, division,
        // subject, periods. The rows are planted before the window exists, so they are in place
        // both for the loading and for the proposal.
        for (const QString& row : held) {
            const QStringList v = row.split(QLatin1Char('|'));
            addTeacherRow(v[0], v[1].toInt(), v[2].toInt(), v[3], v[4].toInt(), v[5].toDouble());
        }
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        chooseEntry(window.cmbClass, className);
        chooseEntry(window.cmbDiv, division);
        chooseEntry(window.cmbSubjects, QStringLiteral("ALGEBRA"));
        QCOMPARE(window.txtMax->text(), proposed);
        QCOMPARE(log.texts(), QStringList());
    }

    // Nothing to propose leaves the periods box empty and says nothing.
    void nothingToProposeLeavesPeriodsEmpty()
    {
        // Asked of the function directly, because the window cannot reach these cases: VI has no
        // class subject this year to offer a sub-subject from, and 99 is not the id of any
        // subject.
        QVERIFY(!staff::proposedPeriods(modMain::gcnMain(), kYear, kVI, QStringLiteral("A"), kAlgebra,
                                        QStringLiteral("207")));
        QVERIFY(!staff::proposedPeriods(modMain::gcnMain(), kYear, kV, QStringLiteral("A"), 99, QStringLiteral("207")));

        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        enter(window, QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("ALGEBRA"), QStringLiteral("3"));
        // The subject list keeps its entries after an entry, with no class chosen.
        window.txtMax->setText(QStringLiteral("9"));
        chooseEntry(window.cmbSubjects, QStringLiteral("GEOMETRY"));
        // The 9 put in just before is gone, which shows that the pick itself empties the box when
        // there is nothing to propose. A leftover number could otherwise be taken for the new
        // subject.
        QVERIFY(window.txtMax->text().isEmpty());
        QCOMPARE(log.texts(), QStringList());
    }

    // The checks of an entry run in order; any period count but 0 is taken.
    void checksEntryInOrder_data()
    {
        // Each refused row also fails the checks that come after the one it names, as far as there
        // are any: with nothing chosen and 0 periods only the class is asked for. The proposal for
        // V, A and ALGEBRA is 6, so the row with 9 shows that the proposal is no upper limit.
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("periods");
        QTest::addColumn<QString>("message"); // empty: the row is added
        QTest::newRow("nothing chosen") << "" << "" << "" << "0" << "Select Class! / Class?";
        QTest::newRow("no division") << "V" << "" << "" << "0" << "Select Division! / Division?";
        QTest::newRow("no subject") << "V" << "A" << "" << "0" << "Select Subject! / Subject?";
        QTest::newRow("zero") << "V" << "A" << "ALGEBRA" << "0" << "Enter number of periods... / Periods?";
        QTest::newRow("empty") << "V" << "A" << "ALGEBRA" << "" << "Enter number of periods... / Periods?";
        QTest::newRow("lone minus") << "V" << "A" << "ALGEBRA" << "-"
                                    << "\"-\" is not a number: type digits with at most one decimal point. / Periods?";
        QTest::newRow("three") << "V" << "A" << "ALGEBRA" << "3" << "";
        QTest::newRow("above the proposal") << "V" << "A" << "ALGEBRA" << "9" << "";
        QTest::newRow("negative") << "V" << "A" << "ALGEBRA" << "-2" << "";
    }
    void checksEntryInOrder()
    {
        QFETCH(QString, className);
        QFETCH(QString, division);
        QFETCH(QString, subject);
        QFETCH(QString, periods);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        enter(window, className, division, subject, periods);
        QCOMPARE(said(log), message);
        if (!message.isEmpty()) {
            QCOMPARE(window.flxSubjectDiv->rowCount(), 0);
            QVERIFY(!window.cmdSave->isEnabled());
            return;
        }
        // The typed text is expected back unchanged in the grid, for example
        // "V(1)|A|ALGEBRA(11)|-2".
        QCOMPARE(shownRows(window), QStringList{QStringLiteral("V(1)|A|ALGEBRA(11)|") + periods});
        // A row that was taken empties the whole entry, so the next one starts again from the
        // class.
        QCOMPARE(window.cmbClass->currentIndex(), -1);
        QCOMPARE(window.cmbDiv->currentIndex(), -1);
        QCOMPARE(window.cmbSubjects->currentIndex(), -1);
        QVERIFY(window.txtMax->text().isEmpty());
        QVERIFY(window.cmdSave->isEnabled());
    }

    // The periods are read whole: the row is listed and stored with the
    // number the text holds, or refused saying why, nothing listed and the
    // box keeping its text.
    void typedPeriodsAreReadWhole_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        const QString range = outOfRange(QStringLiteral("-99999.99"), QStringLiteral("99999.99"));
        addNumberBoxRows("txtMax", QStringLiteral(" 2.5 "),
                         {range, notANumber("12.50.0"), notANumber("31/02/2025"), QStringLiteral("=-5"), range,
                          QStringLiteral("Enter number of periods..."), QStringLiteral("=2.5")});
    }
    void typedPeriodsAreReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("12"));
        enter(window, QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("ALGEBRA"), typed);
        // An outcome beginning with "=" holds the number to be stored: "=2.5" must end up as
        // "1|A|11|2.5". Any other outcome is the exact text of the one message expected.
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.texts(), QStringList{outcome});
            QCOMPARE(window.flxSubjectDiv->rowCount(), 0);
            QCOMPARE(window.txtMax->text(), typed);
            return;
        }
        window.cmdSave->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(storedRows(QStringLiteral("12"), kYear), QStringList{QStringLiteral("1|A|11|") + outcome.mid(1)});
    }

    // Only digits, one sign and one point reach the periods box.
    void periodsBoxTakesSignedNumbers()
    {
        frmTeacherSubjects window;
        // Sent key by key so that the filter sees each character. The letters are dropped, and so
        // are the second point and the second minus: "-a2.5.-x" leaves "-2.5".
        for (const char key : QByteArray("-a2.5.-x"))
            ui::typeKey(window.txtMax, key);
        QCOMPARE(window.txtMax->text(), QStringLiteral("-2.5"));
    }

    // A double-click takes the row back into the entry: its own class, its
    // division and its periods, the subject to be chosen again.
    void doubleClickEditsRow()
    {
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        addTeacherRow(QStringLiteral("207"), kYear, kXI, QStringLiteral("B"), kGeometry, 2.5);
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        // The handler reads the current row, so the cell is set before it is called. It takes the
        // row out of the grid; from here until Enter the row exists only in the entry boxes and in
        // the table.
        window.flxSubjectDiv->setCurrentCell(1, 0);
        window.flxSubjectDiv_DblClick();
        QCOMPARE(shownRows(window), QStringList{"V(1)|A|ALGEBRA(11)|5"});
        QCOMPARE(window.cmbClass->currentId().toInt(), kXI);
        QCOMPARE(window.cmbDiv->currentText(), QStringLiteral("B"));
        QCOMPARE(comboTexts(window.cmbSubjects), (QStringList{"ALGEBRA", "GEOMETRY"}));
        QCOMPARE(window.cmbSubjects->currentIndex(), -1);
        QCOMPARE(window.txtMax->text(), QStringLiteral("2")); // 2.5 rounds to the even 2
        chooseEntry(window.cmbSubjects, QStringLiteral("GEOMETRY"));
        // Picking the subject replaces the 2 with a fresh proposal. XI B is group 2 with 7 hours,
        // and the 2.5 periods stored for this same teacher are not taken off.
        QCOMPARE(window.txtMax->text(), QStringLiteral("7"));
        ui::typeKey(window.txtMax, 13);
        // The row comes back at the end of the grid with the proposed 7, as nothing else was
        // typed.
        QCOMPARE(shownRows(window), (QStringList{"V(1)|A|ALGEBRA(11)|5", "XI(7)|B|GEOMETRY(12)|7"}));
        QCOMPARE(log.texts(), QStringList());
    }

    // Delete or a right click removes a row and enables "Save" while rows
    // remain, or while the teacher shown has rows stored for an emptied list
    // to take out.
    void removesRows()
    {
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("B"), kAlgebra, 4);
        frmTeacherSubjects window;
        window.show();
        loadTeacher(window, QStringLiteral("207"));
        // A teacher just loaded has no changes, so only the removal that follows can be what
        // enables the button.
        QVERIFY(!window.cmdSave->isEnabled());
        window.flxSubjectDiv->setCurrentCell(0, 0);
        QTest::keyClick(window.flxSubjectDiv, Qt::Key_Delete);
        QCOMPARE(shownRows(window), QStringList{"V(1)|B|ALGEBRA(11)|4"});
        QVERIFY(window.cmdSave->isEnabled());
        enter(window, QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("GEOMETRY"), QStringLiteral("1"));
        QVERIFY(window.cmdSave->isEnabled());
        // Mouse events of a table view go to its viewport, and visualRect gives positions in the
        // viewport's coordinates, so the clicks are sent there and not to the grid itself.
        QWidget* cells = window.flxSubjectDiv->viewport();
        const QRect second = window.flxSubjectDiv->visualRect(window.flxSubjectDiv->model()->index(1, 0));
        QTest::mouseClick(cells, Qt::RightButton, {}, second.center());
        QCOMPARE(shownRows(window), QStringList{"V(1)|B|ALGEBRA(11)|4"});
        QVERIFY(window.cmdSave->isEnabled());
        // One row is left, and a point 5 pixels in from the corner of the viewport lies inside it.
        // The button stays enabled with an empty grid because 207 still has two stored rows for
        // Save to take out.
        QTest::mouseClick(cells, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(window.flxSubjectDiv->rowCount(), 0);
        QVERIFY(window.cmdSave->isEnabled());
        // A teacher with no rows stored: a list emptied again has nothing to save.
        loadTeacher(window, QStringLiteral("40"));
        enter(window, QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("GEOMETRY"), QStringLiteral("1"));
        QTest::mouseClick(cells, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(window.flxSubjectDiv->rowCount(), 0);
        QVERIFY(!window.cmdSave->isEnabled());
    }

    // The Delete key leaves "Save" as it was for a teacher with nothing
    // stored, whose emptied list Save then answers as it always has; a
    // teacher whose rows are stored has "Save" enabled by it, to take them out.
    void deleteKeyLeavesSaveUnlessRowsAreStored_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("answer");
        QTest::newRow("nothing stored, the row entered deleted")
            << false << QStringLiteral("Select Class,Division and Subject / Select");
        QTest::newRow("a stored row deleted") << true << QString();
    }
    void deleteKeyLeavesSaveUnlessRowsAreStored()
    {
        QFETCH(bool, stored);
        QFETCH(QString, answer);
        if (stored)
            addTeacherRow(QStringLiteral("40"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        window.show();
        // A widget gets the keyboard focus only in an active window, so this has to succeed before
        // the grid is given the focus further down.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        loadTeacher(window, QStringLiteral("40"));
        if (!stored)
            enter(window, QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("GEOMETRY"), QStringLiteral("1"));
        QCOMPARE(window.flxSubjectDiv->rowCount(), 1);
        // The starting state differs between the two cases: a row just entered has already enabled
        // the button, a row just loaded has not. The Delete key must therefore leave it on in the
        // first case and turn it on in the second.
        QCOMPARE(window.cmdSave->isEnabled(), !stored);
        // Chosen by keys: a mouse press in the grid sets "Save" by itself.
        window.flxSubjectDiv->setFocus();
        QTest::keyClick(window.flxSubjectDiv, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(window.flxSubjectDiv->currentRow(), 0);
        QTest::keyClick(window.flxSubjectDiv, Qt::Key_Delete);
        QCOMPARE(window.flxSubjectDiv->rowCount(), 0);
        QVERIFY(window.cmdSave->isEnabled());
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        QCOMPARE(said(log), answer);
        // Both cases end with nothing stored: in the first there was nothing to begin with, in the
        // second Save took the row out.
        QCOMPARE(storedRows(QStringLiteral("40"), kYear), QStringList());
    }

    // A teacher whose only subjects name a subject and a division an earlier
    // release deleted, mended as the list of rows naming deleted entries says:
    // shown by his Teacher ID and Enter, each row selected and taken out with
    // Delete, then Save. His rows go, and the stored list with them at once;
    // another teacher's row naming the gone subject stays listed.
    void takesOutATeachersLastRows()
    {
        // Each row has one lost key: no subject 90 and no division Q exist in init's data. Subject
        // 90 is named by two teachers and Q by one, so the save for teacher 40 has to lower one
        // count and clear the other.
        for (const auto& [code, division, subject] :
             {std::tuple{"40", "A", 90}, std::tuple{"40", "Q", kAlgebra}, std::tuple{"12", "A", 90}})
            testsupport::plantRow(QStringLiteral("TeacherSubjects"),
                                  {{QStringLiteral("nyearid"), kYear}, {QStringLiteral("tempid"), QLatin1String(code)},
                                   {QStringLiteral("nclassid"), kV}, {QStringLiteral("divisionid"), QLatin1String(division)},
                                   {QStringLiteral("nsubjectid"), subject}, {QStringLiteral("nmax"), 2}});
        // Has to run before the save. It records subject 90 with two rows and division Q with one,
        // and only against those counts can the check after the save show that the stored list was
        // brought up to date.
        db::scanOrphanRows(modMain::gcnMain());
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        window.show();
        loadTeacher(window, QStringLiteral("40"));
        QCOMPARE(shownRows(window), (QStringList{"V(1)|A|subject 90 - no longer exists(90)|2",
                                                 "V(1)|division Q - no longer exists|ALGEBRA(11)|2"}));
        // The row is selected by a real click and its position is read again each time, because
        // the rows below move up after a Delete. The loop ends only when every Delete takes a row
        // out.
        while (window.flxSubjectDiv->rowCount() > 0) {
            const QRect first = window.flxSubjectDiv->visualRect(window.flxSubjectDiv->model()->index(0, 0));
            QTest::mouseClick(window.flxSubjectDiv->viewport(), Qt::LeftButton, {}, first.center());
            QTest::keyClick(window.flxSubjectDiv, Qt::Key_Delete);
        }
        window.cmdSave->click();
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(storedRows(QStringLiteral("40"), kYear), QStringList());
        QCOMPARE(storedRows(QStringLiteral("12"), kYear), QStringList{"1|A|90|2"});
        QVERIFY(!window.cmdSave->isEnabled());
        // The stored list follows the save, before anything counts it again.
        QCOMPARE(modMain::gcnMain().firstColumnTexts(
                     QStringLiteral("SELECT lower(sColumn) || ' ' || rtrim(sMissingKey) || ': ' || "
                                    "CAST(nRows AS VARCHAR(10)) FROM SchemaOrphans WHERE lower(sTable) = 'teachersubjects' "
                                    "ORDER BY 1")),
                 QStringList{QStringLiteral("nsubjectid 90: 1")});
        // A fresh scan has to arrive at the same list as the one the save left behind; a
        // difference would mean the save adjusted the counts wrongly.
        db::scanOrphanRows(modMain::gcnMain(), db::OrphanScan::Again);
        QStringList listed;
        for (const db::OrphanRows& rows : db::listedOrphanRows(modMain::gcnMain()))
            if (rows.table.compare(QLatin1String("TeacherSubjects"), Qt::CaseInsensitive) == 0)
                listed << QStringLiteral("%1 %2: %3").arg(rows.column.toLower(), rows.missingKey).arg(rows.rows);
        QCOMPARE(listed, QStringList{QStringLiteral("nsubjectid 90: 1")});
    }

    // The save replaces the teacher's rows of the year, of every class,
    // repeats included; other teachers' rows and other years stay.
    void saveReplacesTeachersRowsOfTheYear()
    {
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        addTeacherRow(QStringLiteral("207"), kYear, kXI, QStringLiteral("A"), kGeometry, QVariant());
        addTeacherRow(QStringLiteral("207"), kLastYear, kV, QStringLiteral("C"), kAlgebra, 4);
        addTeacherRow(QStringLiteral("12"), kYear, kV, QStringLiteral("A"), kAlgebra, 1);
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        window.show();
        // Typed with a leading zero on purpose: the rows must be replaced under the stored code
        // 207. Saved under "0207" they would be missing from the query below and the old ones
        // would remain.
        loadTeacher(window, QStringLiteral("0207"));
        window.flxSubjectDiv->setCurrentCell(0, 0);
        QTest::keyClick(window.flxSubjectDiv, Qt::Key_Delete);
        enter(window, QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("GRAMMAR"), QStringLiteral("2.5"));
        enter(window, QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("GRAMMAR"), QStringLiteral("2.5"));
        window.cmdSave->click();
        QCOMPARE(log.texts(), QStringList());
        // The XI row was not touched in the window and is written back with the others, because
        // the save covers the whole grid and not just the class being worked on. Its NULL periods
        // were loaded as 0. The row deleted from the grid is gone, and the entry made twice is
        // stored twice.
        QCOMPARE(storedRows(QStringLiteral("207"), kYear),
                 (QStringList{"1|B|21|2.5", "1|B|21|2.5", "7|A|12|0"}));
        QCOMPARE(storedRows(QStringLiteral("207"), kLastYear), QStringList{"1|C|11|4"});
        QCOMPARE(storedRows(QStringLiteral("12"), kYear), QStringList{"1|A|11|1"});
        QVERIFY(!window.cmdSave->isEnabled());
        QCOMPARE(window.flxSubjectDiv->rowCount(), 3);
    }

    // What stops a save, and what it says; nothing is stored.
    void refusesSave_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("withRow");
        QTest::addColumn<QString>("pendingClass");
        QTest::addColumn<QString>("pendingPeriods");
        QTest::addColumn<QString>("message");
        // With no code in the box the save stops without a word, hence the empty message.
        QTest::newRow("empty code") << "" << true << "" << "" << "";
        QTest::newRow("unknown code") << "99" << true << "" << "" << "Teacher not found / Check Emp ID";
        QTest::newRow("class still chosen") << "207" << true << "V" << "" << "Press Enter!!! / Teacher Subjects";
        QTest::newRow("periods still typed") << "207" << true << "" << " 3" << "Press Enter!!! / Teacher Subjects";
        // A class is still chosen here too, yet the answer is about the empty list, so that check
        // comes before the one for a pending entry.
        QTest::newRow("emptied list, a row half entered")
            << "207" << false << "V" << "" << "Select Class,Division and Subject / Select";
        // The emptied grid belonged to 207, but the code now says 12, who has nothing stored. An
        // empty list is saved only for the teacher whose rows were shown, so the rows of 207 must
        // survive this.
        QTest::newRow("emptied list, another teacher's code")
            << "12" << false << "" << "" << "Select Class,Division and Subject / Select";
    }
    void refusesSave()
    {
        QFETCH(QString, code);
        QFETCH(bool, withRow);
        QFETCH(QString, pendingClass);
        QFETCH(QString, pendingPeriods);
        QFETCH(QString, message);
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        // Adds a change, so that the button is enabled and the click further down reaches the
        // save.
        enter(window, QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("ALGEBRA"), QStringLiteral("1"));
        // Delete leaves "Save" enabled: the teacher shown has rows stored.
        for (int left = withRow ? 0 : window.flxSubjectDiv->rowCount(); left > 0; --left) {
            window.flxSubjectDiv->setCurrentCell(0, 0);
            window.flxSubjectDiv_KeyDown(46);
        }
        if (!pendingClass.isEmpty())
            chooseEntry(window.cmbClass, pendingClass);
        // Set after the class pick and not followed by Enter, so the entry stays unfinished. The
        // leading blank of " 3" must still count as something typed.
        window.txtMax->setText(pendingPeriods);
        // The code changes without a load, so the grid goes on holding the rows of 207 while the
        // box names someone else or nobody.
        window.teacherPicker->setCodeSilently(code);
        // Whatever the entry said is dropped, so an empty result below means that Save itself was
        // silent.
        log.clear();
        window.cmdSave->click();
        QCOMPARE(said(log), message);
        QCOMPARE(storedRows(QStringLiteral("207"), kYear), QStringList{"1|A|11|5"});
    }

    // A class, division or subject of the list deleted at another workstation
    // after it was entered: the save is refused naming it, and the stored rows stay.
    void refusesWhatWasDeletedMeanwhile_data()
    {
        QTest::addColumn<QStringList>("deletion");
        QTest::addColumn<QString>("message");
        // Ends with the title as well, in the "text / title" form that said returns.
        const QString notSaved = QStringLiteral(" was deleted: the teacher's subjects are not "
                                                "saved. / TEACHER SUBJECTS");
        // The rows that name the class go first and the class last, so no ClassSubjects or
        // ClassDivision row is left pointing to it.
        QTest::newRow("class") << QStringList{"DELETE FROM ClassSubjects WHERE nclassid = 4",
                                              "DELETE FROM ClassDivision WHERE classid = 4",
                                              "DELETE FROM Classes WHERE nclassid = 4"}
                               << "The class \"VI\"" + notSaved;
        QTest::newRow("division") << QStringList{"DELETE FROM ClassDivision WHERE divisionid = 'B'",
                                                 "DELETE FROM Division WHERE divname = 'B'"}
                                  << "The division B" + notSaved;
        QTest::newRow("subject") << QStringList{"DELETE FROM Subjects WHERE nsubjectid = 21"} << "The subject \"GRAMMAR\"" + notSaved;
    }
    void refusesWhatWasDeletedMeanwhile()
    {
        QFETCH(QStringList, deletion);
        QFETCH(QString, message);
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        // Gives VI English for this year. Without it the class would offer no subject, and GRAMMAR
        // could not be entered for it below.
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                            "(3, 4, 0, 2, 5)"));
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        enter(window, QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("GRAMMAR"), QStringLiteral("2"));
        enter(window, QStringLiteral("VI"), QStringLiteral("A"), QStringLiteral("GRAMMAR"), QStringLiteral("1"));
        QCOMPARE(window.flxSubjectDiv->rowCount(), 3);
        // Run only after all entries are in the grid, so the window still shows names that the
        // database no longer has. The stored row, V, A and ALGEBRA, uses none of the deleted keys,
        // so the refusal is due to the new entries. Rows that already had a lost key when they
        // were loaded are kept instead, as codesGoneUnderAnEarlierRelease checks.
        for (const QString& statement : deletion)
            exec(statement);
        log.clear();
        window.cmdSave->click();
        QCOMPARE(said(log), message);
        QCOMPARE(storedRows(QStringLiteral("207"), kYear), QStringList{"1|A|11|5"});
        // The grid still differs from what is stored, so the user can take the named row out and
        // save again.
        QVERIFY(window.cmdSave->isEnabled());
    }

    // A save refused by the database at its last row keeps the stored rows,
    // shows the failure and can be tried again.
    void failedSaveKeepsStoredRows()
    {
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        // Only the GEOMETRY row entered below has 99 periods. By the time it is refused the old
        // rows have been replaced in part, so the stored row can be found unchanged only if the
        // save is undone as a whole.
        stafftest::refuseInserts(QStringLiteral("TeacherSubjects"), QStringLiteral("NEW.nmax = 99"));
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        enter(window, QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("ALGEBRA"), QStringLiteral("3"));
        enter(window, QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("GEOMETRY"), QStringLiteral("99"));
        window.cmdSave->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().last().title, QStringLiteral("TEACHER SUBJECTS"));
        QCOMPARE(storedRows(QStringLiteral("207"), kYear), QStringList{"1|A|11|5"});
        QVERIFY(window.cmdSave->isEnabled());
        QCOMPARE(window.flxSubjectDiv->rowCount(), 3);
    }

    // The name search lists by the beginning of the other names; a pick loads
    // the teacher without searching again.
    void searchesByNameAndPicks()
    {
        addTeacherRow(QStringLiteral("12"), kYear, kV, QStringLiteral("A"), kAlgebra, 2);
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        window.show();
        // Changing the text is what starts the search, in contrast to loadTeacher. The lower case
        // "sm" has to find the names stored in capitals.
        window.txtTeachID->setText(QStringLiteral("sm"));
        QVERIFY(window.teacherPicker->isListShown());
        QCOMPARE(testsupport::gridRows(window.teacherPicker->list()),
                 (QStringList{"12|SMART  ANN|SAN", "207|SMITH JOHN  ODHIAMBO|SJO"}));
        // Row 0 is teacher 12. Taking it writes the code into the box, which must not start
        // another search: the list is closed and the grid already holds the teacher's rows,
        // without Enter being pressed.
        window.teacherPicker->list()->selectRow(0);
        window.teacherPicker->takeCurrentRow();
        QCOMPARE(window.txtTeachID->text(), QStringLiteral("12"));
        QVERIFY(!window.teacherPicker->isListShown());
        QCOMPARE(shownRows(window), QStringList{"V(1)|A|ALGEBRA(11)|2"});
        // No name begins with ZZ. A search without a result shows no list and no message.
        window.txtTeachID->setText(QStringLiteral("ZZ"));
        QVERIFY(!window.teacherPicker->isListShown());
        QCOMPARE(log.texts(), QStringList());
    }

    // An unreachable payroll source fails every name search; Enter on a code
    // still loads the teacher.
    void unreachablePayrollFailsSearchOnly()
    {
        // Set before the window is built, and to a name in the test folder at which no file has
        // been created.
        modMain::gsPayroll = QStringLiteral("Driver=SQLite;Database=") + m_folder.filePath(QStringLiteral("gone.db"));
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        testsupport::MessageLog log;
        frmTeacherSubjects window;
        window.show();
        window.txtTeachID->setText(QStringLiteral("SM"));
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().last().title, QStringLiteral("TEACHER SUBJECTS"));
        // The message has to carry the cause with the file name in it, so the user can see which
        // source could not be opened.
        QVERIFY(log.last().contains(QStringLiteral("gone.db")));
        QCOMPARE(window.teacherPicker->list()->model()->rowCount(), 0);
        log.clear();
        loadTeacher(window, QStringLiteral("207"));
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(shownRows(window), QStringList{"V(1)|A|ALGEBRA(11)|5"});
    }

    // The Teacher ID box's own editing keys pass its key filter: Backspace takes
    // a character back, Ctrl+A (code 1, as the keyboard sends it) selects the
    // text for the next key to replace or delete.
    void teacherIdTakesEditingKeys_data()
    {
        QTest::addColumn<QString>("keys"); // b: Backspace, a: Ctrl+A, any other: typed
        QTest::addColumn<QString>("left");
        QTest::newRow("backspace") << "207b" << "20";
        QTest::newRow("ctrl+a, typed over") << "207a12" << "12";
        QTest::newRow("ctrl+a, backspace") << "207ab" << "";
    }

    void teacherIdTakesEditingKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, left);
        frmTeacherSubjects window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.txtTeachID->setFocus();
        for (const QChar key : keys) {
            // Ctrl+A is sent with its text given as character 1, since a filter that goes by
            // characters must see the same code as from a keyboard. In "207a12" the 1 then
            // replaces the selected 207 and the 2 follows it, which leaves "12".
            if (key == QLatin1Char('b'))
                QTest::keyClick(window.txtTeachID, Qt::Key_Backspace);
            else if (key == QLatin1Char('a'))
                QTest::sendKeyEvent(QTest::Click, window.txtTeachID, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
            else
                QTest::keyClick(window.txtTeachID, key.toLatin1());
        }
        QCOMPARE(window.txtTeachID->text(), left);
    }

    // Undo reloads the stored rows; Cancel empties the window, class list included.
    void undoAndCancel()
    {
        addTeacherRow(QStringLiteral("207"), kYear, kV, QStringLiteral("A"), kAlgebra, 5);
        frmTeacherSubjects window;
        loadTeacher(window, QStringLiteral("207"));
        enter(window, QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("ALGEBRA"), QStringLiteral("1"));
        // Left in the box without Enter, so that Undo has to clear a half-made entry as well as
        // the added row.
        window.txtMax->setText(QStringLiteral("4"));
        window.cmdUndo->click();
        QCOMPARE(shownRows(window), QStringList{"V(1)|A|ALGEBRA(11)|5"});
        QVERIFY(!window.cmdSave->isEnabled());
        QVERIFY(window.txtMax->text().isEmpty());

        window.cmdCancel->click();
        QVERIFY(window.txtTeachID->text().isEmpty());
        QVERIFY(window.txtTeachName->text().isEmpty());
        QVERIFY(window.txtShortName->text().isEmpty());
        QCOMPARE(window.flxSubjectDiv->rowCount(), 0);
        // Here even the class list is empty, unlike in a window just opened, so loading a teacher
        // has to fill it again, as the last check shows.
        QCOMPARE(window.cmbClass->count(), 0);
        QVERIFY(!window.teacherPicker->isListShown());
        loadTeacher(window, QStringLiteral("207"));
        QCOMPARE(window.cmbClass->count(), 3);
    }
};

} // namespace tst_teacher_subjects

// Stands outside the namespace, so the class is named in full. The moc output is included after it
// because a class with Q_OBJECT declared in a .cpp file needs its generated code compiled in that
// same file, below the class.
SCHOOL_TEST_MAIN(tst_teacher_subjects::TeacherSubjectsTest)
#include "tst_teacher_subjects.moc"
