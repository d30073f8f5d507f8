// Report cards on a large school: loading a stored card, loading a new card's
// subjects, and saving a card again.
#include "exam_sheets.h"
#include "school_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report_cards/report_card.h"
#include "shell/mod_main.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Ids of this benchmark's own rows, above those of the other benchmarks.
constexpr int kMainSubjectsReportCard = 6;
// With six main subjects this makes 12 rows on a card, the number the load benchmarks check for.
constexpr int kSubSubjectsEachReportCard = 2;
// The subject with this id also marks the data as generated: once it is stored,
// generateCardsReportCard does nothing.
constexpr int kFirstMain = 9100;
// CardTeachers deletes by this lower bound, so the ids of the sub-subjects must not fall below it.
constexpr int kFirstSub = 9200;
constexpr int kComments = 40;
constexpr int kExamReportCard = 901;
constexpr int kOtherExam = 902;
// This type gets target grades but no cards, so that BM_ReportCardLoadNewCard meets a student
// without one.
constexpr int kNewCardExam = 903;
constexpr int kTerm = 1;  // the generated first term of the latest year

int subSubjectId(int main, int sub)
{
    // Main 3 and sub 2 give 9232. The ids stay distinct while sub is below 10.
    return kFirstSub + main * 10 + sub;
}

// Every student on the roll of the latest year has a card of two assessment
// types for the first term, with a row per sub-subject; every class takes the
// six main subjects of two sub-subjects each, with target grades.
void generateCardsReportCard(db::Database& database, int year)
{
    // The exam types may be stored already by another benchmark; the
    // subjects are this benchmark's own.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Subjects WHERE nsubjectid = ?"), {kFirstMain}).toInt() > 0)
        return;
    db::Transaction transaction(database);
    bench::addSheetLists(database, {}, {}, {kExamReportCard, kOtherExam, kNewCardExam});
    // Stores ids 9001 to 9040, the range the card rows below draw from. BM_ReportCardSave writes
    // the same wording.
    for (int c = 1; c <= kComments; ++c)
        database.exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (?, ?)"),
                      {9000 + c, QStringLiteral("Comment number %1 on the term's work").arg(c)});
    // Read into a list because the classes are needed twice, for their subjects and for their
    // target grades.
    QVector<int> classIds;
    QSqlQuery classRows = database.exec(QStringLiteral("SELECT nclassid FROM Classes WHERE nclassid <= ? ORDER BY nclassid"),
                                        {bench::schoolSize().classes});
    while (classRows.next())
        classIds << classRows.value(0).toInt();
    QVector<int> subjects;
    bench::InsertRows subject(database,
                              QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId)"),
                              QStringLiteral("(?, ?, ?, ?)"));
    bench::InsertRows classSubject(database,
                                   QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, "
                                                  "nsubjectid, hoursperweek)"),
                                   QStringLiteral("(?, ?, 0, ?, 4)"));
    // A main subject has nMainId 0 and its parts carry its id: main 2 is 9102, with parts 9221 and
    // 9222. Classes are given the main subjects only, while targets, cards and teachers use the
    // parts collected in `subjects`.
    for (int m = 0; m < kMainSubjectsReportCard; ++m) {
        subject.add({kFirstMain + m, QStringLiteral("CARD SUBJECT %1").arg(m), QStringLiteral("C%1").arg(m), 0});
        for (int s = 1; s <= kSubSubjectsEachReportCard; ++s) {
            subject.add({subSubjectId(m, s), QStringLiteral("CARD SUBJECT %1 PART %2").arg(m).arg(s),
                          QStringLiteral("CP%1").arg(subSubjectId(m, s)), kFirstMain + m});
            subjects << subSubjectId(m, s);
        }
        for (const int c : classIds)
            classSubject.add({year, c, kFirstMain + m});
    }
    // The subjects are finished before the class subjects and targets, which refer to them.
    subject.finish();
    bench::InsertRows target(database,
                             QStringLiteral("INSERT INTO SubGrade (nSNo, nYearid, nClassId, TermID, nExamTypeID, "
                                            "nSubjectId, sSubGrade)"),
                             QStringLiteral("(?, ?, ?, ?, ?, ?, 'B')"));
    // Counted up before use, so the first target is 90001. Each class gets 36: three assessment
    // types by 12 sub-subjects.
    int serial = 90000;
    for (const int c : classIds)
        for (const int type : {kExamReportCard, kOtherExam, kNewCardExam})
            for (const int s : subjects)
                target.add({++serial, year, c, kTerm, type, s});
    for (bench::InsertRows* rows : {&classSubject, &target})
        rows->finish();

    bench::PrimaryCardWriter cards(database);
    bench::Rows roll = bench::rollPlaces(database, year);
    // Also counted up before use: the first student has cards 1 and 2, the next 3 and 4, one for
    // each of the two types.
    int markId = 0;
    while (roll.next()) {
        for (const int type : {kExamReportCard, kOtherExam}) {
            cards.addCard(++markId, roll, kTerm, type, year);
            // Spreads the comments and the last number over the rows: card 50 with subject 9211
            // sums to 9261, giving comment 9022 and the number 112.
            for (const int s : subjects)
                cards.addSubject(markId, s, 9001 + (markId + s) % kComments, 1 + (markId + s) % 150);
        }
    }
    cards.finish();
    transaction.commit();
    db::gatherStatistics(database);
}

// The teachers of the card subjects in every class division, this year and
// last; added for the run and taken away afterwards, so that the teachers'
// subjects benchmark still finds its table as it left it.
class CardTeachers {
public:
    // The rows last as long as the object, so a benchmark keeps one in scope through its timed
    // loop.
    CardTeachers(db::Database& database, int year) : m_database(database)
    {
        db::Transaction transaction(database);
        bench::InsertRows insert(database,
                                 QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, "
                                                "nsubjectid, nmax)"),
                                 QStringLiteral("(?, ?, ?, ?, ?, 2)"));
        // Only this year's divisions are read, and the same ones are used for last year.
        bench::Rows divisions(database,
            QStringLiteral("SELECT classid, divisionid FROM ClassDivision WHERE nyearid = ?"), {year});
        // Runs on across divisions, so the teachers rotate through 1 to 150. Adding the year
        // shifts the turn by one: the first subject has teacher 76 in 2025 and 77 in 2026, so no
        // subject of a division keeps its teacher from one year to the next.
        int n = 0;
        while (divisions.next())
            for (int m = 0; m < kMainSubjectsReportCard; ++m)
                for (int s = 1; s <= kSubSubjectsEachReportCard; ++s, ++n)
                    for (const int y : {year - 1, year})
                        insert.add({y, QString::number(1 + (n + y) % 150), divisions.value(0), divisions.value(1),
                                     subSubjectId(m, s)});
        insert.finish();
        transaction.commit();
        db::gatherStatistics(database);
    }
    ~CardTeachers()
    {
        // Goes by subject id alone, so it takes the rows of both years, and any other row whose
        // subject is 9200 or above.
        m_database.exec(QStringLiteral("DELETE FROM TeacherSubjects WHERE nsubjectid >= ?"), {kFirstSub});
    }
    // A copy would delete the rows at its own end while the first object still needs them.
    CardTeachers(const CardTeachers&) = delete;
    CardTeachers& operator=(const CardTeachers&) = delete;

private:
    // Held by reference for the destructor, so the database must outlive this object.
    db::Database& m_database;
};

// A student in the middle of the roll, with the key of the card of the benchmark's assessment type.
report_cards::ReportCardKey middleStudentsCard(db::Database& database, int year)
{
    const bench::RollPlace student = bench::middleOfTheRoll(database, year);
    // The values follow the field order of the key: class, division, term, admission number,
    // assessment type, year.
    return report_cards::ReportCardKey{student.classId, student.division, kTerm, student.admnNo, kExamReportCard, year};
}

int openCardsReportCard()
{
    bench::openSchool();
    db::Database& database = modMain::gcnMain();
    const int year = database.scalar(QStringLiteral("SELECT max(nYearID) FROM AcademicYear")).toInt();
    // The latest year also becomes the program's current year, so that code reading the global
    // agrees with the year in the keys.
    modMain::gnYearId = year;
    // Adds the school's row only if there is none, so repeated calls do not add a second.
    if (!database.scalar(QStringLiteral("SELECT schoolid FROM SchoolInfo")).isValid())
        database.exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOSName, HODName) "
                                     "VALUES (1, 'Generated School', 'PRINCIPAL', 'HOS', 'HOD')"));
    generateCardsReportCard(database, year);
    return year;
}

} // namespace

static void BM_ReportCardLoadStored(benchmark::State& state)
{
    const int year = openCardsReportCard();
    db::Database& database = modMain::gcnMain();
    CardTeachers teachers(database, year);
    const report_cards::ReportCardKey key = middleStudentsCard(database, year);
    qsizetype rows = 0;
    for (auto _ : state) {
        const std::optional<report_cards::StoredCard> card = report_cards::findCard(database, key);
        // A missing card counts as 0 rows, which fails the check after the loop instead of passing
        // as a very fast load.
        rows = card ? card->rows.size() : 0;
    }
    if (rows != kMainSubjectsReportCard * kSubSubjectsEachReportCard)
        state.SkipWithError(qPrintable(QStringLiteral("%1 subject rows loaded").arg(rows)));
}
BENCHMARK(BM_ReportCardLoadStored)->Unit(benchmark::kMillisecond);

static void BM_ReportCardLoadNewCard(benchmark::State& state)
{
    const int year = openCardsReportCard();
    db::Database& database = modMain::gcnMain();
    CardTeachers teachers(database, year);
    report_cards::ReportCardKey key = middleStudentsCard(database, year);
    // Same student, class and term, but with the type that has no stored cards.
    key.examTypeId = kNewCardExam;
    int taught = 0;
    for (auto _ : state) {
        // The search for an existing card is timed with the rest, as it comes before the default
        // subjects are built.
        if (report_cards::findCard(database, key))
            break;
        const QVector<report_cards::CardSubjectRow> rows = report_cards::defaultCardSubjects(database, key);
        // Reset each time so that the count is for one card and not a sum over the iterations. A
        // row counts only if it has both a teacher and the grade B stored by the set-up.
        taught = 0;
        for (const report_cards::CardSubjectRow& row : rows)
            taught += row.teacherCode != 0 && row.targetGrade == QLatin1String("B") ? 1 : 0;
    }
    // Fewer than 12 means that teachers or targets were not found for some subjects; more is
    // accepted.
    if (taught < kMainSubjectsReportCard * kSubSubjectsEachReportCard)
        state.SkipWithError(qPrintable(QStringLiteral("%1 subjects with teacher and target grade").arg(taught)));
}
BENCHMARK(BM_ReportCardLoadNewCard)->Unit(benchmark::kMillisecond);

static void BM_ReportCardSave(benchmark::State& state)
{
    const int year = openCardsReportCard();
    db::Database& database = modMain::gcnMain();
    CardTeachers teachers(database, year);
    const report_cards::ReportCardKey key = middleStudentsCard(database, year);
    // Loaded once, untimed. The loop changes this copy in memory and saves it again and again, so
    // earlier changes stay in it.
    report_cards::StoredCard card = *report_cards::findCard(database, key);
    int saved = 0;
    int turn = 0;
    for (auto _ : state) {
        // Each save changes a comment and a grade, as a teacher would.
        report_cards::CardSubjectRow& row = card.rows[turn % card.rows.size()];
        // Turn 0 puts comment 1 in the first row and turn 1 puts comment 2 in the second. After 12
        // turns the rows start over with later comments: turn 13 replaces comment 2 with comment
        // 14.
        row.commentText = QStringLiteral("Comment number %1 on the term's work").arg(1 + turn % kComments);
        row.grade = turn % 2 ? QStringLiteral("A") : QStringLiteral("C -");
        ++turn;
        // All rows and texts are passed each time, although only one row has changed.
        saved = report_cards::saveSecondaryCard(database, key, card.texts, card.rows);
    }
    // The id returned by the last save must be that of the card first loaded, which shows that the
    // save kept to the same card and did not make a new one.
    if (saved != card.markId)
        state.SkipWithError(qPrintable(QStringLiteral("saved as card %1, stored as %2").arg(saved).arg(card.markId)));
}
BENCHMARK(BM_ReportCardSave)->Unit(benchmark::kMillisecond);
