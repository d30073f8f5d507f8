// Printing the newer secondary report card on a large school: the card's work
// rows (card row, subjects with their teachers, topics covered) filled and the
// card rendered into its preview.
#include "school_data.h"
#include "card_print.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "report_cards/report_card_print.h"
#include "shell/mod_main.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Ids of this benchmark's own rows, apart from those of the other benchmarks.
constexpr int kExamNewCardPrint = 941;
constexpr int kFirstSubjectNewCardPrint = 9700;
constexpr int kSubjectsNewCardPrint = 15;
constexpr int kTopicsPerSubject = 6;
constexpr int kHabits = 3;
constexpr int kFirstCardNewCardPrint = 700000;

// Every student on the roll of the latest year has a new card of the first
// term with fifteen subjects, each taught by one of the staff and graded on
// three work habits; every class lists six topics covered per subject; every
// division has a class teacher.
void generateCardsNewCardPrint(db::Database& database, int year, int term)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ExamTypes WHERE nExamTypeid = ?"), {kExamNewCardPrint}).toInt() > 0)
        return;
    db::Transaction transaction(database);
    database.exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (?, 'NEW CARD')"), {kExamNewCardPrint});
    database.exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (9701, 'Shows real progress this term.')"));
    bench::addSubjects(database, kFirstSubjectNewCardPrint, kSubjectsNewCardPrint, QStringLiteral("NEW CARD SUBJECT"),
                       QStringLiteral("NC"));
    bench::giveEveryDivisionAClassTeacher(database, year);
    QVector<QVariant> habits;
    for (int h = 0; h < kHabits; ++h) {
        database.exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, cTrgGrd, nYearID) VALUES (?, 'A', ?)"),
                      {QStringLiteral("NEW CARD HABIT %1").arg(h), year});
        habits << database.scalar(QStringLiteral("SELECT max(nWrkID) FROM m_WrkHabits"));
    }

    bench::InsertRows topicList(
        database, QStringLiteral("INSERT INTO m_TopicDetailsHdr (nTopicID, nYearId, nClassID, nTermId, nExamTypeID, nSubjectID)"),
        QStringLiteral("(?, ?, ?, ?, ?, ?)"));
    bench::InsertRows topic(database,
                            QStringLiteral("INSERT INTO m_TopicDetailsDet (nTopicIDHdr, nTopicDetID, vTopicDesc)"),
                            QStringLiteral("(?, ?, ?)"));
    int topicListId = database.scalar(QStringLiteral("SELECT COALESCE(max(nTopicID), 0) FROM m_TopicDetailsHdr")).toInt();
    QSqlQuery classes = database.exec(QStringLiteral("SELECT DISTINCT nclassid FROM StudentClass WHERE nYearID = ?"), {year});
    QVector<int> classIds;
    while (classes.next())
        classIds << classes.value(0).toInt();
    for (const int classId : classIds)
        for (int s = 0; s < kSubjectsNewCardPrint; ++s) {
            topicList.add({++topicListId, year, classId, term, kExamNewCardPrint, kFirstSubjectNewCardPrint + s});
            for (int t = 1; t <= kTopicsPerSubject; ++t)
                topic.add({topicListId, t, QStringLiteral("Topic %1 of subject %2, with a line of detail").arg(t).arg(s)});
        }
    topicList.finish();
    topic.finish();

    bench::InsertRows head(database,
                           QStringLiteral("INSERT INTO SecNewRptCrdHead (MarkID, nClassID, nDivisionID, sAdmnno, termID, "
                                          "nExamTypeID, nYearID, vDirectorstudies, vHeadSchool, vClsTeachComent)"),
                           QStringLiteral("(?, ?, ?, ?, ?, ?, ?, 'HOS', 'PRINCIPAL', 'A steady term of careful work.')"));
    bench::InsertRows subject(
        database, QStringLiteral("INSERT INTO SecNewRptCrdDetMain (MarkID, nSubjectID, CommentID, cTargetGrade, cGrade, nTeacherID)"),
        QStringLiteral("(?, ?, 9701, 'A', 'B', ?)"), head);
    bench::InsertRows habit(
        database, QStringLiteral("INSERT INTO SecNewRptCrdDetWrkHabit (MarkID, nfkSubjectID, nfkWrkID, vWrkIDDesc, cGrade)"),
        QStringLiteral("(?, ?, ?, ?, 'B')"), head);
    bench::Rows roll = bench::rollPlaces(database, year);
    int markId = kFirstCardNewCardPrint;
    while (roll.next()) {
        head.add({markId, roll.value(1), roll.value(2), roll.value(0), term, kExamNewCardPrint, year});
        for (int s = 0; s < kSubjectsNewCardPrint; ++s) {
            subject.add({markId, kFirstSubjectNewCardPrint + s, 1 + (markId + s) % 100});
            for (int h = 0; h < kHabits; ++h)
                habit.add({markId, kFirstSubjectNewCardPrint + s, habits.at(h), QStringLiteral("NEW CARD HABIT %1").arg(h)});
        }
        ++markId;
    }
    for (bench::InsertRows* rows : {&head, &subject, &habit})
        rows->finish();
    transaction.commit();
    db::gatherStatistics(database);
}

// The card of the thousandth student on the roll, as frmSecNewRpt chooses it.
report_cards::SecNewCardChoice openCardsNewCardPrint()
{
    bench::openSchoolForReports();
    db::Database& database = modMain::gcnMain();
    const int year = modMain::gnYearId;
    const int term = database.scalar(QStringLiteral("SELECT min(Termid) FROM Terms WHERE nYearID = ?"), {year}).toInt();
    generateCardsNewCardPrint(database, year, term);
    const bench::RollPlace student = bench::middleOfTheRoll(database, year);
    report_cards::SecNewCardChoice choice;
    choice.admnNo = student.admnNo;
    choice.classId = student.classId;
    choice.division = student.division;
    choice.termId = term;
    choice.examTypeId = kExamNewCardPrint;
    choice.yearId = year;
    for (int s = 0; s < kSubjectsNewCardPrint; ++s)
        choice.subjectIds << kFirstSubjectNewCardPrint + s;
    return choice;
}

} // namespace

// From the "&Score Sheet" button to the preview: the work rows filled, the
// card rendered and shown.
static void BM_NewCardPrint(benchmark::State& state)
{
    const report_cards::SecNewCardChoice choice = openCardsNewCardPrint();
    bench::measureCardPrint(state, [&](report::ReportControl& control) {
        return report_cards::PrintSecondaryNewReportCard(control, choice);
    });
}
BENCHMARK(BM_NewCardPrint)->Unit(benchmark::kMillisecond);
