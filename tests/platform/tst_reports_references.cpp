// Two workstations at once, one deleting a class, division, group, subject,
// term, assessment type, comment, member of staff, topic, reception topic,
// list of topics covered, discipline code or level and the other saving a
// mark sheet, report card, mark setup, target grade, topic list, record of
// work, lesson topic, plan or discipline record that names it: the second to
// come is refused in words and no row is left naming a deleted row.
#include "academic/class_year_tables.h"
#include "academic/classes.h"
#include "academic/division.h"
#include "academic/main_subjects.h"
#include "achievements/proficiency.h"
#include "assessment/reception_topics.h"
#include "assessment/target_grades.h"
#include "lesson_plans/plans.h"
#include "lesson_plans/schedule.h"
#include "lesson_plans/topics.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/records/master_record.h"
#include "report_cards/comment_card.h"
#include "report_cards/exam_mark_sheet.h"
#include "report_cards/primary_mark_sheet.h"
#include "report_cards/reception_mark_sheet.h"
#include "report_cards/reception_report.h"
#include "report_cards/report_card.h"
#include "report_cards/sec_new_report_card.h"
#include "report_cards/secondary_mark_sheet.h"
#include "report_cards/topics_covered.h"
#include "report_cards/work_record.h"
#include "shell/mod_main.h"
#include "support/code_races.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QtTest>
#include <stdexcept>

namespace tst_reports_references {

namespace {

using programdb::exec;
using testsupport::CodeRace;
using testsupport::recordsetDeletes;

constexpr int kYear = 1;
const QString kStudent = QStringLiteral("5001");

db::Database& here()
{
    return modMain::gcnMain();
}

// The codes a save names: each list's code 8, but for the one raced, whose code is 7.
struct Named {
    int classId = 8;
    QString division = QStringLiteral("B");
    int groupId = 8;
    int subjectId = 8;
    int termId = 8;
    int examTypeId = 8;
    int teacher = 8;
    int commentId = 8;
    int topicId = 8;
    int topicListId = 8;
    int disciplineCode = 8;
    int disciplineLevel = 8;
    int receptionTopic = 8;
};

// Two rows of every list a report or plan names (7 and 8, divisions A and
// B), the school's record, a work habit, a year plan and a list of topics
// covered of each number: none of them names a code 7.
void reportCodes()
{
    exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOPName, HOSName, HODName) "
                        "VALUES (1, 'HALVERIN SCHOOL', 'PRINCIPAL', 'HEAD PRIMARY', 'HEAD SECONDARY', 'HEAD DORMS')"));
    exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (8, 'UPPER')"));
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES (7, 'FORM 1', 8), "
                        "(8, 'FORM 2', 8)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
    exec(QStringLiteral("INSERT INTO Groups (ngroupid, sgroupname) VALUES (7, 'SCIENCE'), (8, 'ARTS')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (7, 'BIOLOGY', 0), "
                        "(8, 'HISTORY', 0)"));
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) VALUES "
                        "(7, 'TERM 1', '2025-01-06', '2025-04-04', 1, 60), "
                        "(8, 'TERM 2', '2025-05-05', '2025-08-01', 1, 60)"));
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName, cflag) VALUES (7, 'MID TERM', 0), "
                        "(8, 'END OF TERM', 1)"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                        "(7, 'Mr', 'JOHN', 'OKELLO', 'JO'), (8, 'Ms', 'ANNE', 'WANJIKU', 'AW')"));
    exec(QStringLiteral("INSERT INTO Comments (CommentID, vComments) VALUES (7, 'Works hard.'), (8, 'Good effort.')"));
    exec(QStringLiteral("INSERT INTO Topic (ntopicid, ttopicname, nsubjectid, nclassid) VALUES (7, 'CELLS', 8, 8), "
                        "(8, 'PLANTS', 8, 8)"));
    exec(QStringLiteral("INSERT INTO m_TopicDetailsHdr (nTopicID, nYearId, nClassID, nTermId, nExamTypeID, nSubjectID) "
                        "VALUES (7, 2, 8, 8, 8, 8), (8, 3, 8, 8, 8, 8)"));
    exec(QStringLiteral("INSERT INTO m_TopicDetailsDet (nTopicIDHdr, nTopicDetID, vTopicDesc) VALUES (7, 1, 'CELLS'), "
                        "(8, 1, 'PLANTS')"));
    exec(QStringLiteral("INSERT INTO m_WrkHabits (nWrkID, vWrkDesc, cTrgGrd, nYearID) VALUES (1, 'NEATNESS', 'A', 1)"));
    exec(QStringLiteral("INSERT INTO YearPlanHdr (YPlanID, nYearID, nClassID, div, nSubjectID, TEmpID, tMonth) "
                        "VALUES (1, 1, 8, 'B', 8, 8, 3)"));
    exec(QStringLiteral("INSERT INTO Discipline (DisciplineID, Discipline) VALUES (7, 'PUNCTUAL'), (8, 'TIDY')"));
    exec(QStringLiteral("INSERT INTO DisciplineLevel (nLevelID, vLevel) VALUES (7, 'GOOD'), (8, 'FAIR')"));
    exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES (7, 'COUNTING', 'To 20'), "
                        "(8, 'READING', 'Aloud')"));
}

// The year whose mark setup is seeded, from the class's subjects of that
// year: not the year whose rows a class's deletion takes with it.
constexpr int kSetupYear = 2;

// The class subjects of the class and subject a mark setup names.
std::function<void()> classSubjectCodes(const Named& named)
{
    return [named] {
        reportCodes();
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                            "VALUES (?, ?, 0, ?, 4)"),
             {kSetupYear, named.classId, named.subjectId});
    };
}

report_cards::ReportCardKey cardKey(const Named& named)
{
    return {named.classId, named.division, named.termId, kStudent, named.examTypeId, kYear};
}

QString commentText(int commentId)
{
    return commentId == 7 ? QStringLiteral("Works hard.") : QStringLiteral("Good effort.");
}

std::function<void()> examSheetSaves(const Named& named)
{
    return [named] {
        report_cards::ExamMarkSelection selection;
        selection.classId = named.classId;
        selection.division = named.division;
        selection.subjectId = named.subjectId;
        selection.termId = named.termId;
        selection.examTypeId = named.examTypeId;
        selection.yearId = kYear;
        report_cards::ExamMarkRow row;
        row.admnNo = kStudent;
        row.mark = QStringLiteral("30");
        row.attendance = QStringLiteral("p");
        report_cards::saveExamMarkSheet(here(), selection, 50, 20, {row});
    };
}

std::function<void()> primarySheetSaves(const Named& named)
{
    return [named] {
        report_cards::PrimarySheetRow row;
        row.subjectId = named.subjectId;
        row.teacherCode = named.teacher;
        row.comment = QStringLiteral("Reads well.");
        report_cards::savePrimarySheet(here(), cardKey(named), true, {}, {row});
    };
}

// The report card's Save (the exam mark window's secondary card).
std::function<void()> reportCardSaves(const Named& named)
{
    return [named] {
        report_cards::CardSubjectRow row;
        row.subjectId = named.subjectId;
        row.teacherCode = named.teacher;
        row.commentText = commentText(named.commentId);
        row.grade = QStringLiteral("A");
        report_cards::saveSecondaryCard(here(), cardKey(named), {}, {row});
    };
}

// The mark sheet with comments' Save, naming the comment chosen by its id.
std::function<void()> cardCommentSaves(const Named& named)
{
    return [named] {
        report_cards::saveCardComments(here(), cardKey(named), QStringLiteral("A good term."),
                                       {{named.subjectId, named.commentId}});
    };
}

std::function<void()> receptionSheetSaves(const Named& named)
{
    return [named] {
        report_cards::saveReceptionSheet(here(), cardKey(named), {},
                                         {{QStringLiteral("COUNTING"), QStringLiteral("Counts to 20."), named.receptionTopic}});
    };
}

std::function<void()> receptionReportSaves(const Named& named)
{
    return [named] {
        report_cards::ReceptionSubjectRow row;
        row.subjectId = named.subjectId;
        row.commentId = named.commentId;
        report_cards::saveReceptionReport(here(), cardKey(named), QStringLiteral("A happy term."), {row});
    };
}

std::function<void()> secondarySheetSaves(const Named& named)
{
    return [named] {
        report_cards::SecondaryMarkRow row;
        row.subjectId = named.subjectId;
        row.teacherCode = named.teacher;
        row.mark = 40;
        row.maxMark = 50;
        report_cards::saveSecondaryMarkSheet(here(), cardKey(named), {row});
    };
}

std::function<void()> newCardSaves(const Named& named)
{
    return [named] {
        report_cards::SecNewCardEntry entry;
        entry.subjectId = named.subjectId;
        entry.teacherCode = named.teacher;
        entry.grade = QStringLiteral("B");
        entry.targetGrade = QStringLiteral("A");
        entry.commentText = commentText(named.commentId);
        entry.subjectName = QStringLiteral("BIOLOGY");
        report_cards::saveSecNewCard(here(), cardKey(named), QStringLiteral("Keep it up."), {entry},
                                     {{named.topicListId, 1}});
    };
}

std::function<void()> workHabitSaves(const Named& named)
{
    return [named] {
        report_cards::saveWorkHabitGrades(here(), cardKey(named), named.subjectId,
                                          {{1, QStringLiteral("NEATNESS"), QStringLiteral("A")}});
    };
}

std::function<void()> topicListSaves(const Named& named)
{
    return [named] {
        report_cards::saveTopicList(here(), {kYear, named.classId, named.termId, named.examTypeId, named.subjectId},
                                    {{0, QStringLiteral("FRACTIONS")}});
    };
}

std::function<void()> workRecordSaves(const Named& named)
{
    return [named] {
        report_cards::saveWorkRecord(here(), {named.classId, kStudent, QDate(2025, 3, 4), kYear}, named.division,
                                     QStringLiteral("Read chapter two."));
    };
}

std::function<void()> targetGradeSaves(const Named& named)
{
    return [named] {
        assessment::TargetGrades::Save(here(), {named.classId, named.termId, named.examTypeId, kYear},
                                       {{QStringLiteral("BIOLOGY"), QStringLiteral("A"), QVariant(), named.subjectId}});
    };
}

// The report-card windows seed a class's mark setup for an assessment type.
std::function<void()> markSetupSaves(const Named& named)
{
    return [named] { report_cards::ChkExamType(here(), named.examTypeId, named.classId, named.groupId, kSetupYear); };
}

std::function<void()> lessonTopicSaves(const Named& named)
{
    return [named] {
        lesson_plans::TopicRecord topic;
        topic.title = QStringLiteral("FRACTIONS");
        topic.classId = named.classId;
        topic.subjectId = named.subjectId;
        topic.notes = QStringList(lesson_plans::noteColumns().size(), QString());
        if (lesson_plans::insertTopic(here(), topic) != lesson_plans::TopicSave::Saved)
            throw std::runtime_error("the topic was not saved");
    };
}

std::function<void()> planSaves(lesson_plans::PlanKind kind, const Named& named)
{
    return [kind, named] {
        lesson_plans::PlanSelection selection;
        selection.yearId = kYear;
        selection.classId = named.classId;
        selection.division = named.division;
        selection.subjectId = named.subjectId;
        selection.teacherCode = named.teacher;
        selection.month = 4;
        selection.week = QStringLiteral("Week 1");
        lesson_plans::savePlan(here(), kind, 0, selection, {named.topicId});
    };
}

std::function<void()> yearPlanSaves(const Named& named)
{
    return planSaves(lesson_plans::PlanKind::Year, named);
}

std::function<void()> weekPlanSaves(const Named& named)
{
    return planSaves(lesson_plans::PlanKind::Week, named);
}

// The schedule of the year plan stored by reportCodes.
std::function<void()> scheduleSaves(const Named& named)
{
    return [named] {
        lesson_plans::saveSchedule(here(), 1, {{named.topicId, QString(), QStringLiteral("Y"), QString()}});
    };
}

std::function<void()> disciplineSaves(const Named& named)
{
    return [named] {
        achievements::ProficiencyTicks ticks;
        ticks.ticked[int(achievements::Group::Discipline)] = {named.disciplineCode};
        achievements::saveAchievements(here(), kStudent, achievements::Group::Discipline, named.disciplineCode,
                                       {named.disciplineLevel}, ticks);
    };
}


void classDeletes()
{
    academic::Classes::DeleteClass(here(), 7, kYear);
}

void subjectDeletes()
{
    academic::deleteSubjects(here(), {}, {7});
}

void divisionDeletes()
{
    academic::Division(here()).deleteRow(QStringLiteral("A"));
}

// Assessment Terms' Delete.
const std::function<void()> termDeletes = testsupport::navigatorDeletes("Terms", "Termid");

// A member of staff taken off the school's copy of the payroll as every
// deletion of a registered list runs: refused while rows name the code.
void staffMemberDeletes()
{
    db::runInTransaction(here(), [] {
        db::refuseCodeInUse(here(), QStringLiteral("Employee"), 7);
        here().exec(QStringLiteral("DELETE FROM Employee WHERE Emp_Code = 7"));
    });
}

// The Reception Master's Save of the list without topic 7.
void receptionTopicDeletes()
{
    assessment::ReceptionTopics::Replace(here(), {{8, QStringLiteral("READING"), QStringLiteral("Aloud")}});
}

void lessonTopicDeletes()
{
    lesson_plans::deleteTopic(here(), 7);
}

// The topics covered window's Delete with the choices of list 7.
void topicListDeletes()
{
    report_cards::deleteTopicList(here(), {2, 8, 8, 8, 8});
}

using Saves = std::function<std::function<void()>(const Named&)>;

// A race on a column the schema's reference keeps: the save names the code
// without looking for it first.
CodeRace bySchema(QAnyStringView reference, const std::function<void()>& save, const std::function<void()>& remove,
                  const QVariant& code = 7, const std::function<void()>& seed = reportCodes)
{
    return {reference.toString(), seed, save, remove, true, code};
}

// A race on a column the save looks for the codes of itself, naming the one deleted.
CodeRace byLook(QAnyStringView reference, const std::function<void()>& save, const std::function<void()>& remove)
{
    return {reference.toString(), reportCodes, save, remove};
}

// A race on a comment the save finds by its text.
CodeRace commentByText(QAnyStringView reference, const std::function<void()>& save)
{
    CodeRace race = byLook(reference, save, recordsetDeletes("Comments", "CommentID"));
    race.passesOverDeleted = true;
    return race;
}

// The codes a save names with code 7 of one list.
Named seven(int Named::*code)
{
    Named named;
    named.*code = 7;
    return named;
}

Named divisionA()
{
    Named named;
    named.division = QStringLiteral("A");
    return named;
}

const auto examTypeDeletes = recordsetDeletes("ExamTypes", "nExamTypeid");
const auto commentDeletes = recordsetDeletes("Comments", "CommentID");

// The races of the columns a sheet's, card's or plan's head names its class,
// division, term and assessment type in (or its subject and teacher).
QVector<CodeRace> headRaces(const char* table, const char* division, const char* term, const Saves& saves)
{
    const auto column = [table](const char* name) {
        return QLatin1String(table) + QLatin1Char('.') + QLatin1String(name);
    };
    QVector<CodeRace> races{bySchema(column("nClassID"), saves(seven(&Named::classId)), classDeletes),
                            bySchema(column(division), saves(divisionA()), divisionDeletes, QStringLiteral("A"))};
    if (term)
        races << bySchema(column(term), saves(seven(&Named::termId)), termDeletes)
              << bySchema(column("nExamTypeID"), saves(seven(&Named::examTypeId)), examTypeDeletes);
    else
        races << bySchema(column("nSubjectID"), saves(seven(&Named::subjectId)), subjectDeletes)
              << byLook(column("TEmpID"), saves(seven(&Named::teacher)), staffMemberDeletes);
    return races;
}

QVector<CodeRace> races()
{
    const Named aClass = seven(&Named::classId);
    const Named aGroup = seven(&Named::groupId);
    const Named aSubject = seven(&Named::subjectId);
    const Named aTerm = seven(&Named::termId);
    const Named anExamType = seven(&Named::examTypeId);
    const Named aTeacher = seven(&Named::teacher);
    const Named aComment = seven(&Named::commentId);
    const Named aTopic = seven(&Named::topicId);
    const auto groupZeroDeletes = recordsetDeletes("Groups", "ngroupid", 0);
    const auto setup = [](const char* reference, const Named& named, const std::function<void()>& remove) {
        return bySchema(reference, markSetupSaves(named), remove, 7, classSubjectCodes(named));
    };
    // A mark setup's rows are copied from the class's subjects of the year,
    // which name the class, group and subject themselves: the school takes
    // the subjects off the class first (Class - Subjects) and then deletes. A
    // setup saved after that finds no class subject and writes nothing.
    const auto setupOfClassSubjects = [setup](const char* reference, const Named& named,
                                              const std::function<void()>& remove) {
        CodeRace race = setup(reference, named, [named, remove] {
            academic::replaceClassSubjects(here(), kSetupYear, named.classId, 0, {});
            remove();
        });
        race.passesOverDeleted = true;
        return race;
    };

    QVector<CodeRace> all{
        // The mark setup and the target grades of the assessment setup.
        setup("ExamMark.nexamtypeid", anExamType, examTypeDeletes),
        setupOfClassSubjects("ExamMark.nclassid", aClass, classDeletes),
        setupOfClassSubjects("ExamMark.ngroupid", aGroup, recordsetDeletes("Groups", "ngroupid")),
        setupOfClassSubjects("ExamMark.nsubjectid", aSubject, subjectDeletes),
        bySchema("SubGrade.nClassId", targetGradeSaves(aClass), classDeletes),
        bySchema("SubGrade.TermID", targetGradeSaves(aTerm), termDeletes),
        bySchema("SubGrade.nExamTypeID", targetGradeSaves(anExamType), examTypeDeletes),
        bySchema("SubGrade.nSubjectId", targetGradeSaves(aSubject), subjectDeletes),

        // Mark sheets and report cards: the heads' group is always "no group".
        bySchema("ExamMarkHDR.ngroupid", examSheetSaves({}), groupZeroDeletes, 0),
        bySchema("ExamMarkHDR.nSubjectID", examSheetSaves(aSubject), subjectDeletes),
        bySchema("PrimaryMarkDetail.nSubjectID", primarySheetSaves(aSubject), subjectDeletes),
        byLook("PrimaryMarkDetail.nTeacherID", primarySheetSaves(aTeacher), staffMemberDeletes),
        bySchema("PrimaryRepHdr.nGroupID", reportCardSaves({}), groupZeroDeletes, 0),
        bySchema("PrimaryRepDet.nSubjectID", reportCardSaves(aSubject), subjectDeletes),
        byLook("PrimaryRepDet.CommentID", cardCommentSaves(aComment), commentDeletes),
        byLook("PrimaryRepDet.nTeacherID", reportCardSaves(aTeacher), staffMemberDeletes),
        bySchema("ReceptionRepHdr.nGroupID", receptionReportSaves({}), groupZeroDeletes, 0),
        bySchema("ReceptionRepDet.nSubjectID", receptionReportSaves(aSubject), subjectDeletes),
        byLook("ReceptionRepDet.CommentID", receptionReportSaves(aComment), commentDeletes),
        byLook("ReceptionMarkDetl.nSubjTopicID", receptionSheetSaves(seven(&Named::receptionTopic)),
               receptionTopicDeletes),
        bySchema("SecondaryMarkDetail.nSubjectID", secondarySheetSaves(aSubject), subjectDeletes),
        byLook("SecondaryMarkDetail.nTeacherID", secondarySheetSaves(aTeacher), staffMemberDeletes),
        bySchema("SecNewRptCrdDetMain.nSubjectID", newCardSaves(aSubject), subjectDeletes),
        commentByText("SecNewRptCrdDetMain.CommentID", newCardSaves(aComment)),
        byLook("SecNewRptCrdDetMain.nTeacherID", newCardSaves(aTeacher), staffMemberDeletes),
        bySchema("SecNewRptCrdDetWrkHabit.nfkSubjectID", workHabitSaves(aSubject), subjectDeletes),
        byLook("SecNewRptCrdDetTopicCvd.nfkTopicIDHdr", newCardSaves(seven(&Named::topicListId)), topicListDeletes),
        bySchema("m_TopicDetailsHdr.nClassID", topicListSaves(aClass), classDeletes),
        bySchema("m_TopicDetailsHdr.nTermId", topicListSaves(aTerm), termDeletes),
        bySchema("m_TopicDetailsHdr.nExamTypeID", topicListSaves(anExamType), examTypeDeletes),
        bySchema("m_TopicDetailsHdr.nSubjectID", topicListSaves(aSubject), subjectDeletes),
        bySchema("WorkRecord.nClassID", workRecordSaves(aClass), classDeletes),
        bySchema("WorkRecord.cDivision", workRecordSaves(divisionA()), divisionDeletes, QStringLiteral("A")),

        // Lesson topics and plans.
        bySchema("Topic.nclassid", lessonTopicSaves(aClass), classDeletes),
        bySchema("Topic.nsubjectid", lessonTopicSaves(aSubject), subjectDeletes),
        bySchema("YearPlanDtls.nTopicID", yearPlanSaves(aTopic), lessonTopicDeletes),
        bySchema("WeekPlanDtls.nTopicID", weekPlanSaves(aTopic), lessonTopicDeletes),
        bySchema("YearPlanComplete.nTopicId", scheduleSaves(aTopic), lessonTopicDeletes),

        // Students' discipline records.
        byLook("studProficiency.pid", disciplineSaves(seven(&Named::disciplineCode)),
               recordsetDeletes("Discipline", "DisciplineID")),
        byLook("Achievements.AchievementId", disciplineSaves(seven(&Named::disciplineLevel)),
               recordsetDeletes("DisciplineLevel", "nLevelID")),
    };
    all += headRaces("ExamMarkHDR", "nDivisionID", "termID", examSheetSaves);
    all += headRaces("PrimaryMarkHead", "nDivisionid", "Termid", primarySheetSaves);
    all += headRaces("PrimaryRepHdr", "nDivisionID", "termID", reportCardSaves);
    all += headRaces("ReceptionMrkHD", "nDivisionID", "termID", receptionSheetSaves);
    all += headRaces("ReceptionRepHdr", "nDivisionid", "Termid", receptionReportSaves);
    all += headRaces("SecondaryMarkHeader", "nDivisionid", "Termid", secondarySheetSaves);
    all += headRaces("SecNewRptCrdHead", "nDivisionID", "termID", newCardSaves);
    all += headRaces("YearPlanHdr", "div", nullptr, yearPlanSaves);
    all += headRaces("WeekPlanHdr", "div", nullptr, weekPlanSaves);
    return all;
}

} // namespace

class ReportsReferencesTest : public testsupport::CodeRaceTest {
    Q_OBJECT
public:
    ReportsReferencesTest() : CodeRaceTest(races()) {}

private slots:
    // A student's achievements name an art's, a sport's or a discipline
    // level's row by their status: only a discipline record keeps a level
    // from being deleted, an art's achievement of the same number does not.
    void onlyDisciplineRecordsKeepALevel_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("art's achievement") << QStringLiteral("A") << QString();
        QTest::newRow("discipline record")
            << QStringLiteral("D")
            << QStringLiteral("The discipline level \"GOOD\" is used by students' discipline records: (5001): it cannot be "
                           "deleted.");
    }
    void onlyDisciplineRecordsKeepALevel()
    {
        QFETCH(QString, status);
        QFETCH(QString, refusal);
        testsupport::resetDatabase();
        reportCodes();
        exec(QStringLiteral("INSERT INTO Achievements (sadmnno, Art_SportId, AchievementId, Status) VALUES ('5001', 8, 7, ?)"),
             {status});
        QString refused;
        try {
            recordsetDeletes("DisciplineLevel", "nLevelID")();
        } catch (const std::exception& error) {
            refused = db::describe(error);
        }
        QCOMPARE(refused, refusal);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM DisciplineLevel WHERE nLevelID = 7")),
                 refusal.isEmpty() ? 0 : 1);
    }
};

} // namespace tst_reports_references

QVector<testsupport::CodeRace> testsupport::reportsCodeRaces()
{
    return tst_reports_references::races();
}

SCHOOL_TEST_MAIN(tst_reports_references::ReportsReferencesTest)
#include "tst_reports_references.moc"
