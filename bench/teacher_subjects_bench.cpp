// The teachers' subjects window on a large school: opening it and loading a
// teacher's list, the name search of its teacher picker, and saving a list;
// the class teachers window reading a class's divisions.
#include "school_data.h"
#include "quiet_messages.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "staff/class_teacher_window.h"
#include "staff/teacher_picker.h"
#include "staff/teacher_subjects_window.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMainSubjects = 10;
constexpr int kSubSubjectsEach = 3;
// The load and save benchmarks check against this same number, so a teacher's list must come to
// exactly 30 rows in the year.
constexpr int kRowsPerTeacher = 30;
const QString kTeacher = QStringLiteral("75");

// The generated staff; every class takes ten main subjects of three
// sub-subjects each in the signed-in year, and every teacher takes 30 class,
// division and sub-subject rows of it, spread over the school.
void openSchoolTeacherSubjects()
{
    db::Database& database = bench::openSchoolInLatestYear();
    {
        // Committed on its own ahead of the early return below, so the staff step takes effect on
        // calls that find the subjects already there too.
        db::Transaction transaction(database);
        bench::keepGeneratedStaff(database);
        transaction.commit();
    }
    // Any row in the table ends the call here, so the inserts below, with their fixed subject ids,
    // are not tried a second time.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM TeacherSubjects")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    QVector<int> classIds;
    // The limit on the id keeps out classes that other benchmarks add above the generated ones;
    // the order makes the spread by index below repeatable.
    QSqlQuery classRows = database.exec(QStringLiteral("SELECT nclassid FROM Classes WHERE nclassid <= ? ORDER BY nclassid"),
                                        {bench::schoolSize().classes});
    while (classRows.next())
        classIds << classRows.value(0).toInt();
    const int classes = int(classIds.size());
    for (int main = 1; main <= kMainSubjects; ++main) {
        database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, 0)"),
                      {main, QStringLiteral("SUBJECT %1").arg(main), QStringLiteral("S%1").arg(main)});
        for (int sub = 1; sub <= kSubSubjectsEach; ++sub) {
            // Main subject 3, part 2 gets id 302. The parts run from 101 to 1003, clear of the
            // main subjects' own 1 to 10.
            const int id = main * 100 + sub;
            database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, ?)"),
                          {id, QStringLiteral("SUBJECT %1 PART %2").arg(main).arg(sub), QStringLiteral("P%1").arg(id), main});
        }
        // Classes are given the main subjects only; the teachers' rows further down carry the ids
        // of the parts.
        for (const int c : classIds)
            database.exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                         "VALUES (?, ?, 0, ?, 6)"),
                          {modMain::gnYearId, c, main});
    }
    bench::InsertRows insert(database,
                             QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, "
                                            "nsubjectid, nmax)"),
                             QStringLiteral("(?, ?, ?, ?, ?, 2)"));
    bench::Rows codes(database, QStringLiteral("SELECT Emp_Code FROM Employee ORDER BY Emp_Code"));
    int n = 0;
    while (codes.next()) {
        // n runs on from one teacher to the next, so each starts where the last stopped. The class
        // changes with every row, the division letter (A to E) after each full pass over the
        // classes, the part after every seven rows. With 12 classes, n = 17 gives the sixth class,
        // division B and subject 803.
        for (int row = 0; row < kRowsPerTeacher; ++row, ++n)
            insert.add({modMain::gnYearId, codes.value(0).toString(), classIds.at(n % classes), QString(QChar('A' + n / classes % 5)),
                         (1 + n % kMainSubjects) * 100 + 1 + n / 7 % kSubSubjectsEach});
    }
    insert.finish();
    transaction.commit();
    // Gathered after the commit, so the statistics describe the tables as just filled.
    db::gatherStatistics(database);
}

// The name search re-opens the payroll source; an empty SQLite file opens.
class PayrollSource {
public:
    // Opening the file for writing creates it with no content, and the file is closed when the
    // constructor ends; only its path lives on, in the connection string.
    PayrollSource()
    {
        QFile file(m_folder.filePath(QStringLiteral("payroll.db")));
        file.open(QIODevice::WriteOnly);
        modMain::gsPayroll = QStringLiteral("Driver=SQLite;Database=") + file.fileName();
    }
    // The string is cleared before m_folder is destroyed and removes the directory, so the setting
    // does not outlive the file it names.
    ~PayrollSource() { modMain::gsPayroll.clear(); }

private:
    QTemporaryDir m_folder;
};

// Every division the class teachers window lists in the year (those the
// year's classes run, whatever other benchmarks added) given a class teacher
// where it has none, employee 7, while a benchmark runs; taken away again
// after it, so that the school is left as it was found.
class EveryListedDivisionTaught {
public:
    EveryListedDivisionTaught(db::Database& database, int year) : m_database(database), m_year(year)
    {
        // Read before anything is inserted and kept for the destructor, since the same query would
        // no longer find these divisions once they have a teacher. DISTINCT matters because
        // ClassDivision also has a group column, and a division listed under two groups would
        // otherwise be given two teachers.
        m_given = m_database.readAll(
            QStringLiteral("SELECT DISTINCT d.classid, d.divisionid FROM ClassDivision d WHERE d.nyearid = ? "
                           "AND NOT EXISTS (SELECT 1 FROM ClassTeacher t WHERE t.nyearid = d.nyearid "
                           "AND t.nClassId = d.classid AND t.cdivisionId = d.divisionid)"),
            {m_year});
        db::Transaction transaction(m_database);
        for (const QVariantList& division : m_given.rows)
            m_database.exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) "
                                           "VALUES (?, ?, ?, '7')"),
                            {m_year, division.value(0), division.value(1)});
        transaction.commit();
    }
    // Deletes by the kept class and division pairs, so divisions that had a class teacher
    // beforehand keep theirs.
    ~EveryListedDivisionTaught()
    {
        db::Transaction transaction(m_database);
        for (const QVariantList& division : m_given.rows)
            m_database.exec(QStringLiteral("DELETE FROM ClassTeacher WHERE nyearid = ? AND nClassId = ? AND cdivisionId = ?"),
                            {m_year, division.value(0), division.value(1)});
        transaction.commit();
    }
    // A copy would hold the same list, and whichever object went first would take the teachers
    // away while the other still needed them.
    EveryListedDivisionTaught(const EveryListedDivisionTaught&) = delete;
    EveryListedDivisionTaught& operator=(const EveryListedDivisionTaught&) = delete;

private:
    // Held by reference and used again in the destructor, so the database has to outlive this
    // object.
    db::Database& m_database;
    int m_year;
    db::QueryRows m_given;
};

// Enters the code through the picker, then sends key 13 (Enter) to the text field; callers find
// the teacher's rows in the window afterwards.
void loadTeacher(staff::frmTeacherSubjects& window)
{
    window.teacherPicker->setCodeSilently(kTeacher);
    ui::typeKey(window.txtTeachID, 13);
}

} // namespace

// The window is built, loaded and destroyed inside the timed loop, so the row count is copied out
// for the check that follows. Any message box counts as a failure.
static void BM_TeacherSubjectsOpenAndLoad(benchmark::State& state)
{
    openSchoolTeacherSubjects();
    bench::QuietMessages messages;
    int rows = 0;
    for (auto _ : state) {
        staff::frmTeacherSubjects window;
        loadTeacher(window);
        rows = window.flxSubjectDiv->rowCount();
    }
    if (!messages.last.isEmpty() || rows != kRowsPerTeacher)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows loaded: ").arg(rows) + messages.last));
}
BENCHMARK(BM_TeacherSubjectsOpenAndLoad)->Unit(benchmark::kMillisecond);

// QLineEdit signals a change only when the text differs. Neighbouring prefixes in the cycle are
// different, so each pass changes the text; the check afterwards sees only the last search's list.
static void BM_TeacherSubjectsNameSearch(benchmark::State& state)
{
    openSchoolTeacherSubjects();
    // Declared before the window, so it is destroyed after it and the payroll file stays in place
    // for the window's whole life.
    PayrollSource payroll;
    bench::QuietMessages messages;
    staff::frmTeacherSubjects window;
    const QStringList prefixes{"MA", "PETER", "J", "GRACE 1"};
    int next = 0;
    for (auto _ : state)
        window.txtTeachID->setText(prefixes.at(next++ % prefixes.size()));
    if (!messages.last.isEmpty() || window.teacherPicker->list()->model()->rowCount() == 0)
        state.SkipWithError(qPrintable(QStringLiteral("nobody listed: ") + messages.last));
}
BENCHMARK(BM_TeacherSubjectsNameSearch)->Unit(benchmark::kMillisecond);

// The list is loaded once, outside the timing, and the same 30 rows are saved on each pass.
static void BM_TeacherSubjectsSave(benchmark::State& state)
{
    openSchoolTeacherSubjects();
    bench::QuietMessages messages;
    staff::frmTeacherSubjects window;
    loadTeacher(window);
    for (auto _ : state) {
        // A click on a disabled button does nothing, and a completed save is expected to leave the
        // button disabled; without this line later passes would time an empty click.
        window.cmdSave->setEnabled(true);
        window.cmdSave->click();
    }
    const int stored = modMain::gcnMain()
                           .scalar(QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE tempid = ? AND nyearid = ?"),
                                   {kTeacher, modMain::gnYearId})
                           .toInt();
    // Counting in the database shows that repeated saves replace the list: a save that added rows
    // would leave 60 after two passes. The button was enabled just before the click, so finding it
    // disabled shows the save handler acted.
    if (!messages.last.isEmpty() || stored != kRowsPerTeacher || window.cmdSave->isEnabled())
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows stored: ").arg(stored) + messages.last));
}
BENCHMARK(BM_TeacherSubjectsSave)->Unit(benchmark::kMillisecond);

// The class teachers window: a class chosen, then each of its divisions in
// turn with its class teacher read, the classes taken in turn.
static void BM_ClassTeachersReadDivisions(benchmark::State& state)
{
    openSchoolTeacherSubjects();
    // Needs the year set by the call above, and stands before the window so that the teachers are
    // taken away only after the window is gone.
    const EveryListedDivisionTaught taught(modMain::gcnMain(), modMain::gnYearId);
    bench::QuietMessages messages;
    staff::frmClassTeacher window;
    int chosen = 0;
    int read = 0;
    int named = 0;
    for (auto _ : state) {
        window.cmbClass->setCurrentIndex(chosen++ % window.cmbClass->count());
        // The handler is called directly because setting an index that is already current emits no
        // change signal. It runs before the divisions are counted, and the division handler below
        // is called the same way.
        window.cmbClass_Click();
        for (int division = 0; division < window.cmbDivision->count(); ++division) {
            window.cmbDivision->setCurrentIndex(division);
            window.cmbDivision_Click();
            ++read;
            named += window.txtTeachName->text().isEmpty() ? 0 : 1;
        }
    }
    // With every listed division given a teacher, the two counts must agree; the test for zero
    // stops a run that read no divisions from passing as 0 of 0.
    if (!messages.last.isEmpty() || read == 0 || named != read)
        state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 divisions named their teacher: ").arg(named).arg(read)
                                       + messages.last));
    // An average per pass: 40 divisions read over 8 passes report 5. The lower bound of 1 avoids
    // dividing by zero.
    state.counters["divisions"] = double(read) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_ClassTeachersReadDivisions)->Unit(benchmark::kMillisecond);
