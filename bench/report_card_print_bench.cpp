// Printing a report card on a large school: the card's work rows built and the
// card rendered into its preview.
#include "school_data.h"
#include "card_print.h"
#include "quiet_messages.h"
#include "floor_counters.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "report_cards/report_card_print.h"
#include "shell/mod_main.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Ids of this benchmark's own rows, apart from those of the other benchmarks.
constexpr int kExam = 931;
constexpr int kFirstSubject = 9500;
constexpr int kSubjectsReportCardPrint = 12;
constexpr int kFirstCard = 600000;

// Every student on the roll of the latest year has a card of the first term
// with twelve subjects, each taught by one of the staff; every division has a
// class teacher.
void generateCards(db::Database& database, int year)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ExamTypes WHERE nExamTypeid = ?"), {kExam}).toInt() > 0)
        return;
    db::Transaction transaction(database);
    database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, 'PRINTED CARD')"), {kExam});
    database.exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (9601, 'A good term of steady work.')"));
    bench::addSubjects(database, kFirstSubject, kSubjectsReportCardPrint, QStringLiteral("PRINTED SUBJECT"), QStringLiteral("PS"));
    bench::giveEveryDivisionAClassTeacher(database, year);
    bench::PrimaryCardWriter cards(database);
    bench::Rows roll = bench::rollPlaces(database, year);
    int markId = kFirstCard;
    while (roll.next()) {
        cards.addCard(markId, roll, 1, kExam, year);
        for (int s = 0; s < kSubjectsReportCardPrint; ++s)
            cards.addSubject(markId, kFirstSubject + s, 9601, 1 + (markId + s) % 100);
        ++markId;
    }
    cards.finish();
    transaction.commit();
    db::gatherStatistics(database);
}

// The card of the thousandth student on the roll, as the window chooses it.
report_cards::ReportCardChoice openCards()
{
    bench::openSchoolForReports();
    db::Database& database = modMain::gcnMain();
    const int year = modMain::gnYearId;
    generateCards(database, year);
    QSqlQuery student = database.exec(
        QStringLiteral("SELECT s.sadmnno, s.nclassid, s.cdivisionid, c.sclassname FROM StudentClass s "
                       "INNER JOIN Classes c ON c.nclassid = s.nclassid WHERE s.nYearID = ? "
                       "ORDER BY s.sadmnno LIMIT 1 OFFSET ?"),
        {year, bench::schoolSize().students / 2});
    student.next();
    report_cards::ReportCardChoice choice;
    choice.admnNo = student.value(0).toString();
    choice.classId = student.value(1).toInt();
    choice.division = student.value(2).toString();
    choice.className = student.value(3).toString();
    choice.termName = QStringLiteral("TERM I");
    choice.examTypeName = QStringLiteral("PRINTED CARD");
    choice.yearId = year;
    choice.secondary = true;
    return choice;
}

// The floor of the chosen card, whose work rows the print through `printed`
// wrote last: what building and printing it must read (the class, term and
// exam named in the window, the student's own row and days absent in the
// term, the card's header and subject rows), its work rows written and the
// report's own query over them.
bench::Floor cardFloor(const report_cards::ReportCardChoice& choice, const report::ReportControl& printed)
{
    db::Database& database = modMain::gcnMain();
    const qint64 session = db::sessionId(database);
    bench::Floor floor(database);
    floor.read(QStringLiteral("SELECT nclassid FROM Classes WHERE sclassname = ?"), {choice.className});
    floor.read(QStringLiteral("SELECT Termid FROM Terms WHERE nYearID = ? AND Term = ?"), {choice.yearId, choice.termName});
    floor.read(QStringLiteral("SELECT nExamTypeid FROM ExamTypes WHERE sExamTypeName = ?"), {choice.examTypeName});
    floor.read(QStringLiteral("SELECT * FROM Students WHERE sAdmnNo = ?"), {choice.admnNo});
    floor.read(QStringLiteral("SELECT fDay FROM StudentAbsent WHERE sadmnno = ? AND nyearid = ?"),
               {choice.admnNo, choice.yearId});
    const QString card = QStringLiteral("sAdmnno = ? AND nYearID = ? AND nExamTypeID = ?");
    const QVariantList key{choice.admnNo, choice.yearId, kExam};
    floor.read(QStringLiteral("SELECT * FROM PrimaryRepHdr WHERE ") + card, key);
    floor.read(QStringLiteral("SELECT d.* FROM PrimaryRepDet d WHERE d.MarkID IN (SELECT MarkID FROM PrimaryRepHdr WHERE ")
                   + card + QStringLiteral(")"),
               key);
    for (const char* table : {"tmpSecondaryRep1", "tmpSecondaryRep"})
        floor.inserted(QLatin1String(table), QStringLiteral("nSessionId = ?"), {session});
    const db::BoundQuery report = printed.dataQuery();
    floor.read(report.sql, report.params);
    return floor;
}

struct CardFloor {
    double seconds = 0.0;
    int rows = 0;
};

// Prints the chosen card as the Score Sheet button does and times its floor
// `runs` times right after, while the work tables hold its rows alone.
CardFloor printedCardFloor(const report_cards::ReportCardChoice& choice, int runs)
{
    bench::QuietMessages messages;
    report::ReportControl control(modMain::gcnMain());
    std::unique_ptr<report::ReportPreview> preview(report_cards::ChooseReportCard(control, choice));
    bench::Floor floor = cardFloor(choice, control);
    return {floor.seconds(runs), floor.rows()};
}

} // namespace

// From the "Score Sheet" button to the preview: the work rows built, the card
// rendered and shown.
static void BM_ReportCardPrint(benchmark::State& state)
{
    const report_cards::ReportCardChoice choice = openCards();
    bench::BatchClock batch;
    bench::measureCardPrint(state, [&](report::ReportControl& control) {
        batch.start();
        report::ReportPreview* preview = report_cards::ChooseReportCard(control, choice);
        batch.stop();
        return preview;
    });
    // The floor: the one card's rows and names read, its work rows written and the report's query run.
    const CardFloor floor = printedCardFloor(choice, qBound(1, batch.runs(), 5));
    bench::reportFloor(state, batch, floor.seconds, floor.rows);
}
BENCHMARK(BM_ReportCardPrint)->Unit(benchmark::kMillisecond);

// The cards of the chosen student's whole division, one after another, each
// built and printed to its preview as the Score Sheet button does.
static void BM_ReportCardPrintClass(benchmark::State& state)
{
    const report_cards::ReportCardChoice first = openCards();
    db::Database& database = modMain::gcnMain();
    QStringList division;
    bench::Rows roll(database, QStringLiteral("SELECT sadmnno FROM StudentClass WHERE nYearID = ? AND nclassid = ? "
                                              "AND cdivisionid = ? ORDER BY sadmnno"),
                     {first.yearId, first.classId, first.division});
    while (roll.next())
        division << roll.value(0).toString();
    bench::QuietMessages messages;
    const auto printCard = [&](const QString& admnNo) {
        report_cards::ReportCardChoice choice = first;
        choice.admnNo = admnNo;
        report::ReportControl control(database);
        std::unique_ptr<report::ReportPreview> preview(report_cards::ChooseReportCard(control, choice));
        return preview && preview->pageCount() > 0 && messages.last.isEmpty();
    };
    bench::BatchClock batch;
    for (auto _ : state) {
        batch.start();
        for (const QString& admnNo : std::as_const(division))
            if (!printCard(admnNo)) {
                state.SkipWithError(qPrintable(QStringLiteral("no card for %1: ").arg(admnNo) + messages.last));
                return;
            }
        batch.stop();
    }
    state.counters["cards"] = int(division.size());
    // The floor: the cards' floors one after another, as the cards are printed.
    CardFloor floor;
    for (const QString& admnNo : std::as_const(division)) {
        report_cards::ReportCardChoice choice = first;
        choice.admnNo = admnNo;
        const CardFloor card = printedCardFloor(choice, qBound(1, batch.runs(), 5));
        floor.seconds += card.seconds;
        floor.rows += card.rows;
    }
    bench::reportFloor(state, batch, floor.seconds, floor.rows);
}
BENCHMARK(BM_ReportCardPrintClass)->Unit(benchmark::kMillisecond);
