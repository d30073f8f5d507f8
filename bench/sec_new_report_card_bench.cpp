// The newer secondary report card on a large school: opening the window,
// choosing a student so that the stored card of fifteen subjects loads, and
// saving such a card through the window.
#include "statement_count.h"
#include "quiet_messages.h"
#include "window_open.h"
#include "secondary_bench_subjects.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/lookup_combo.h"
#include "report_cards/sec_new_report_card.h"
#include "report_cards/sec_new_report_card_window.h"
#include "report_cards/topics_covered.h"
#include "shell/mod_main.h"

#include <QPushButton>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

using report_cards::frmSecNewRpt;

namespace {

constexpr int kTermId = 1;
const QString kSaved = QStringLiteral("Record Saved Successfully");

// The bench's subjects with a teacher in every division of the last
// secondary class and three topics covered each.
void openSchoolSecNewReportCard()
{
    bench::openSecondarySchool();
    db::Database& database = modMain::gcnMain();
    const int lastClass = bench::lastSecondaryClass();
    const int firstSubject = bench::kSecondaryFirstMainId * 10 + 1;
    if (database.scalar(QStringLiteral("SELECT count(*) FROM TeacherSubjects WHERE nsubjectid = ?"), {firstSubject})
            .toInt() > 0)
        return;
    db::Transaction transaction(database);
    QStringList divisions;
    {
        QSqlQuery rows = database.exec(
            QStringLiteral("SELECT divisionid FROM ClassDivision WHERE nyearid = ? AND classid = ? ORDER BY divisionid"),
            {modMain::gnYearId, lastClass});
        while (rows.next())
            divisions << rows.value(0).toString();
    }
    db::PreparedStatement teacher = database.prepare(
        QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                       "VALUES (?, ?, ?, ?, ?, 4)"));
    for (int main = bench::kSecondaryFirstMainId; main < bench::kSecondaryFirstMainId + bench::kSecondaryMainSubjects;
         ++main)
        for (int part = 1; part <= 3; ++part) {
            const int subject = main * 10 + part;
            for (const QString& division : divisions)
                teacher.exec({modMain::gnYearId, QString::number(1 + subject % 100), lastClass, division, subject});
            report_cards::saveTopicList(database,
                                        {modMain::gnYearId, lastClass, kTermId, bench::kSecondaryExamTypeId, subject},
                                        {{0, QStringLiteral("First topic")},
                                         {0, QStringLiteral("Second topic")},
                                         {0, QStringLiteral("Third topic")}});
        }
    transaction.commit();
    db::gatherStatistics(database);
}

// The last secondary class, its first division, the year's first term and
// the bench's assessment type; the students of the division listed.
bool chooseDivision(frmSecNewRpt& window)
{
    const int lastClass = bench::lastSecondaryClass();
    bench::pickAt(window.dbcClass, window.dbcClass->findData(lastClass));
    const int term = window.dbcTerm->findData(kTermId);
    const int type = window.dbcExamType->findData(bench::kSecondaryExamTypeId);
    if (term < 0 || type < 0 || window.dbcDivision->count() == 0)
        return false;
    bench::pickAt(window.dbcDivision, 0);
    bench::pickAt(window.dbcTerm, term);
    bench::pickAt(window.dbcExamType, type);
    return window.dbcStudent->count() > 0;
}

// The grid's rows of the bench's own subjects (other benchmarks teach
// subjects of their own in the class too), each with the given grade when one is given.
int benchSubjectRows(const frmSecNewRpt& window, const QString& grade)
{
    int rows = 0;
    for (int row = 0; row < window.flxGrid->rowCount(); ++row) {
        const int main = window.cellText(row, frmSecNewRpt::SubjectIdColumn).toInt() / 10;
        if (main >= bench::kSecondaryFirstMainId && main < bench::kSecondaryFirstMainId + bench::kSecondaryMainSubjects
            && (grade.isEmpty() || window.cellText(row, frmSecNewRpt::GradeColumn) == grade))
            ++rows;
    }
    return rows;
}

// The window on the bench's division (chooseDivision); nullptr, the run
// skipped, when the division is not there.
std::unique_ptr<frmSecNewRpt> openDivisionSecNewReportCard(benchmark::State& state)
{
    openSchoolSecNewReportCard();
    return bench::setUpWindowOrSkip<frmSecNewRpt>(state, chooseDivision, "no secondary division with students");
}

} // namespace

static void BM_SecNewReportCardOpen(benchmark::State& state)
{
    openSchoolSecNewReportCard();
    bench::measureWindowOpen<frmSecNewRpt>(state, [](auto& window) { return window.dbcClass; }, "classes");
}
BENCHMARK(BM_SecNewReportCardOpen)->Unit(benchmark::kMillisecond);

// Every student of the division has a stored card of fifteen subjects; each
// iteration chooses the next student: the grid, the card and the first
// subject's topics load.
static void BM_SecNewReportCardLoad(benchmark::State& state)
{
    bench::QuietMessages messages;
    const std::unique_ptr<frmSecNewRpt> window = openDivisionSecNewReportCard(state);
    if (!window)
        return;
    const int students = window->dbcStudent->count();
    for (int student = 0; student < students; ++student) {
        QVector<report_cards::SecNewCardEntry> entries;
        for (int main = bench::kSecondaryFirstMainId;
             main < bench::kSecondaryFirstMainId + bench::kSecondaryMainSubjects; ++main)
            for (int part = 1; part <= 3; ++part)
                entries.append({main * 10 + part, 1, QStringLiteral("B"), QStringLiteral("A"), QString(), QString()});
        report_cards::ReportCardKey key = window->chosenKey();
        key.admnNo = window->dbcStudent->itemData(student).toString();
        report_cards::saveSecNewCard(modMain::gcnMain(), key, QStringLiteral("Steady"), entries, {});
    }
    bench::pickInTurn(state, window->dbcStudent, students);
    const int rows = benchSubjectRows(*window, QStringLiteral("B"));
    if (!messages.last.isEmpty() || rows != bench::kSecondarySubjects)
        state.SkipWithError(qPrintable(QStringLiteral("%1 subjects loaded: ").arg(rows) + messages.last));
}
BENCHMARK(BM_SecNewReportCardLoad)->Unit(benchmark::kMillisecond);

// Each iteration saves the next student's card of fifteen subjects through
// the window, the first subject's topics recorded.
static void BM_SecNewReportCardSave(benchmark::State& state)
{
    bench::QuietMessages messages;
    const std::unique_ptr<frmSecNewRpt> window = openDivisionSecNewReportCard(state);
    if (!window)
        return;
    const int students = window->dbcStudent->count();
    bench::StatementCount statements(state, modMain::gcnMain());
    const int saved = bench::saveInTurn(
        state, window->dbcStudent, students, window->cmdEdit, window->cmdSave,
        [&] {
            for (int row = 0; row < window->flxGrid->rowCount(); ++row) {
                window->flxGrid->item(row, frmSecNewRpt::GradeColumn)
                    ->setText(row % 2 ? QStringLiteral("A") : QStringLiteral("B"));
                window->flxGrid->item(row, frmSecNewRpt::TargetColumn)->setText(QStringLiteral("A"));
            }
            messages.last.clear();
        },
        [&] { return !window->mbEditing && messages.last == kSaved; }, &statements);
    if (saved != int(state.iterations()) || benchSubjectRows(*window, QString()) != bench::kSecondarySubjects)
        state.SkipWithError(qPrintable(QStringLiteral("%1 cards saved: ").arg(saved) + messages.last));
}
BENCHMARK(BM_SecNewReportCardSave)->Unit(benchmark::kMillisecond);
