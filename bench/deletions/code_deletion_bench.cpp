// Deleting a subject, a division and a term that nothing names, as the
// subject, division and terms windows delete them, on a school whose report
// cards and attendance name the others: every reference to the code (the
// schema's and the registered ones) is looked up before the row goes.
#include "school_data.h"
#include "statement_count.h"

#include "academic/division.h"
#include "academic/main_subjects.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/records/master_record.h"
#include "shell/mod_main.h"

#include <benchmark/benchmark.h>

namespace {

// This benchmark's own rows, apart from those of the other benchmarks.
constexpr int kDeletionExam = 951;
constexpr int kDeletionFirstSubject = 9800;
constexpr int kDeletionSubjects = 12;
constexpr int kDeletionComment = 9801;
constexpr int kDeletionFirstCard = 800000;
// The codes made and deleted again by each iteration.
constexpr int kUnnamedSubject = 9899;
constexpr int kUnnamedTerm = 9899;
const QString kUnnamedDivision = QStringLiteral("ZQ");

// Every student on the latest roll has a primary report card of each of the
// year's three terms, of twelve subjects each: the rows a subject's, a
// division's and a term's deletion must look through when no index serves.
void generateNamingRows(db::Database& database, int year)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ExamTypes WHERE nExamTypeid = ?"), {kDeletionExam}).toInt()
        > 0)
        return;
    db::Transaction transaction(database);
    database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, 'DELETION CARD')"),
                  {kDeletionExam});
    database.exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (?, 'Steady work.')"),
                  {kDeletionComment});
    bench::addSubjects(database, kDeletionFirstSubject, kDeletionSubjects, QStringLiteral("DELETION SUBJECT"),
                       QStringLiteral("DS"));
    const QVariant firstTerm = database.scalar(QStringLiteral("SELECT max(Termid) FROM Terms")).toInt() + 1;
    const QDate start(2020 + year - 1, 9, 1);
    for (int t = 0; t < 3; ++t)
        database.exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) "
                                     "VALUES (?, ?, ?, ?, ?, 60)"),
                      {firstTerm.toInt() + t, QStringLiteral("DELETION TERM %1").arg(t + 1), start.addMonths(4 * t),
                       start.addMonths(4 * t + 3), year});
    bench::PrimaryCardWriter cards(database);
    int markId = kDeletionFirstCard;
    for (int t = 0; t < 3; ++t) {
        bench::Rows roll = bench::rollPlaces(database, year);
        while (roll.next()) {
            cards.addCard(markId, roll, firstTerm.toInt() + t, kDeletionExam, year);
            for (int s = 0; s < kDeletionSubjects; ++s)
                cards.addSubject(markId, kDeletionFirstSubject + s, kDeletionComment, 1 + (markId + s) % 100);
            ++markId;
        }
    }
    cards.finish();
    transaction.commit();
    db::gatherStatistics(database);
}

db::Database& openNamedSchool()
{
    db::Database& database = bench::openSchoolInLatestYear();
    generateNamingRows(database, modMain::gnYearId);
    return database;
}

// Each iteration stores the code again, outside its time and statement
// count, and times its deletion alone.
template <typename Delete>
void timeDeletions(benchmark::State& state, db::Database& database, const QString& store, const QVariantList& values,
                   Delete deleteCode)
{
    bench::StatementCount statements(state, database);
    for (auto _ : state) {
        state.PauseTiming();
        statements.pause();
        db::Transaction transaction(database);
        database.exec(store, values);
        transaction.commit();
        statements.resume();
        state.ResumeTiming();
        deleteCode();
    }
}

} // namespace

// A main subject with no sub-subject, marked and deleted in Subject Setup.
static void BM_DeleteUnnamedSubject(benchmark::State& state)
{
    db::Database& database = openNamedSchool();
    timeDeletions(state, database,
                  QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (?, ?, ?, 0)"),
                  {kUnnamedSubject, QStringLiteral("UNNAMED SUBJECT"), QStringLiteral("US")},
                  [&] { academic::deleteSubjects(database, {}, {kUnnamedSubject}); });
}
BENCHMARK(BM_DeleteUnnamedSubject)->Unit(benchmark::kMicrosecond);

// A division deleted in Divisions Setup.
static void BM_DeleteUnnamedDivision(benchmark::State& state)
{
    db::Database& database = openNamedSchool();
    academic::Division divisions(database);
    timeDeletions(state, database, QStringLiteral("INSERT INTO Division (divname) VALUES (?)"), {kUnnamedDivision},
                  [&] { divisions.deleteRow(kUnnamedDivision); });
}
BENCHMARK(BM_DeleteUnnamedDivision)->Unit(benchmark::kMicrosecond);

// A term deleted in the terms window.
static void BM_DeleteUnnamedTerm(benchmark::State& state)
{
    db::Database& database = openNamedSchool();
    records::MasterRecord terms;
    terms.setTable(database, QStringLiteral("Terms"), QStringLiteral("Termid"),
                   {QStringLiteral("Termid"), QStringLiteral("Term"), QStringLiteral("termStart"),
                    QStringLiteral("termEnd"), QStringLiteral("TermDays")});
    const QDate start(2020 + modMain::gnYearId - 1, 9, 1);
    timeDeletions(state, database,
                  QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) "
                                 "VALUES (?, 'UNNAMED TERM', ?, ?, ?, 10)"),
                  {kUnnamedTerm, start, start.addDays(20), modMain::gnYearId}, [&] { terms.deleteRow(kUnnamedTerm); });
}
BENCHMARK(BM_DeleteUnnamedTerm)->Unit(benchmark::kMicrosecond);
