#include "report_cards/code_references.h"

#include "academic/code_references.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "school_year/code_references.h"
#include "shell/code_references.h"
#include "students/code_references.h"

namespace report_cards {

namespace {

// The columns of a sheet's or card's head that name its class, division,
// term and assessment type.
void registerHeadReferences(const char* table, const char* division, const char* term, const char* users)
{
    db::registerCodeReference(table, "nClassID", "Classes", users);
    db::registerCodeReference(table, division, "Division", users);
    db::registerCodeReference(table, term, "Terms", users);
    db::registerCodeReference(table, "nExamTypeID", "ExamTypes", users);
}

// What the lines of a sheet or card name besides their subject.
enum LineNames { SubjectOnly = 0, Comment = 1, Teacher = 2 };

// The columns of a sheet's or card's lines that name their subject and, as
// `names` says, their stored comment and teacher.
void registerLineReferences(const char* table, int names, const char* users)
{
    db::registerCodeReference(table, "nSubjectID", "Subjects", users);
    if (names & Comment)
        db::registerCodeReference(table, "CommentID", "Comments", users);
    if (names & Teacher)
        db::registerCodeReference(table, "nTeacherID", "Employee", users);
}

// A kind of sheet or card: its head's table and the columns naming its
// division and term, what one is called, what its rows are called when they
// keep a code, and the menu item of its window.
struct SheetKind {
    const char* head;
    const char* division;
    const char* term;
    const char* words;
    const char* users;
    const char* menuItem;
};

// A sheet or card by its class, division and term: "PRIMARY 1 C (TERM 1)";
// `alias` the head's row.
QByteArray sheetInWords(const SheetKind& kind, const QByteArray& alias)
{
    return academic::classDivisionInWords(alias + ".nClassID", alias + "." + kind.division) + " || ' (' || "
         + school_year::termInWords(alias + "." + kind.term) + " || ')'";
}

// The heads are a list their lines name (the lines go with them), named by
// their number; a head's rows are named by their sheet.
void registerSheetHead(const SheetKind& kind)
{
    db::registerCodeTable(kind.head, "MarkID", "MarkID", kind.words);
    shell::registerRowWords(kind.head, sheetInWords(kind, "r"), db::RowWordsForm::Of, kind.menuItem);
}

// A sheet's lines are named by their sheet, and those of a sheet gone by
// `ownWords` (their subject).
void registerSheetLines(const SheetKind& kind, const char* lines, const char* markColumn, const QByteArray& ownWords)
{
    db::registerSchemaReference(lines, markColumn, kind.head, kind.users);
    shell::registerLineWords(lines, markColumn, kind.head, "MarkID", sheetInWords(kind, "h"), db::RowWordsForm::Of,
                             ownWords, kind.menuItem);
}

// A list of topics covered by its subject, class and term: "MATHS in PRIMARY 1 (TERM 1)".
QByteArray topicListInWords(const QByteArray& alias)
{
    return academic::subjectInWords(alias + ".nSubjectID") + " || ' in ' || " + academic::classInWords(alias + ".nClassID")
         + " || ' (' || " + school_year::termInWords(alias + ".nTermId") + " || ')'";
}

// How messages name the sheets', cards' and their lines' rows.
void registerSheetRowWords()
{
    using db::RowWordsForm;
    // No window of the menu reaches the exam mark sheets and the reception
    // reports.
    const SheetKind marks{"ExamMarkHDR", "nDivisionID", "termID", "mark sheet", "mark sheets", nullptr};
    const SheetKind primaryMarks{"PrimaryMarkHead", "nDivisionid", "Termid", "primary mark sheet",
                                 "primary mark sheets", "mnuPrimary"};
    const SheetKind cards{"PrimaryRepHdr", "nDivisionID", "termID", "report card", "report cards", "mnuPrimII"};
    const SheetKind receptionMarks{"ReceptionMrkHD", "nDivisionID", "termID", "reception mark sheet",
                                   "reception mark sheets", "mnuReception"};
    const SheetKind receptionReports{"ReceptionRepHdr", "nDivisionid", "Termid", "reception report",
                                     "reception reports", nullptr};
    const SheetKind secondaryMarks{"SecondaryMarkHeader", "nDivisionid", "Termid", "secondary mark sheet",
                                   "secondary mark sheets", "mnuSecondaryMarkSheet"};
    const SheetKind newCards{"SecNewRptCrdHead", "nDivisionID", "termID", "secondary report card",
                             "secondary report cards", "mnuSecNewRpt"};
    for (const SheetKind* kind :
         {&marks, &primaryMarks, &cards, &receptionMarks, &receptionReports, &secondaryMarks, &newCards})
        registerSheetHead(*kind);
    // A subject's marks of a sheet by their pupil.
    db::registerSchemaReference("ExamMarkDet", "MarkID", marks.head, marks.users);
    shell::registerRowWords("ExamMarkDet", students::pupilInWords("r.sAdmnNo"), RowWordsForm::Colon, marks.menuItem);
    // A reception sheet's lines by their topic.
    db::registerSchemaReference("ReceptionMarkDetl", "MarkID", receptionMarks.head, receptionMarks.users);
    shell::registerRowWords("ReceptionMarkDetl",
                            shell::nameInWords("RecpMstr", "SubTopicID", "SubTopicName", "reception topic",
                                               "r.nSubjTopicID"),
                            RowWordsForm::Colon, receptionMarks.menuItem);
    // Those naming a topic by their sheet: the topic is the one in question.
    shell::registerRowWordsOf("ReceptionMarkDetl", "nSubjTopicID",
                              "(SELECT " + sheetInWords(receptionMarks, "h") + " FROM " + receptionMarks.head
                                  + " h WHERE h.MarkID = r.MarkID)",
                              RowWordsForm::Of);
    const QByteArray subject = academic::subjectInWords("r.nSubjectID");
    registerSheetLines(primaryMarks, "PrimaryMarkDetail", "MarkID", subject);
    registerSheetLines(cards, "PrimaryRepDet", "MarkID", subject);
    registerSheetLines(receptionReports, "ReceptionRepDet", "MarkID", subject);
    registerSheetLines(secondaryMarks, "SecondaryMarkDetail", "MarkID", subject);
    registerSheetLines(newCards, "SecNewRptCrdDetMain", "MarkID", subject);
    registerSheetLines(newCards, "SecNewRptCrdDetWrkHabit", "MarkID", academic::subjectInWords("r.nfkSubjectID"));
    registerSheetLines(newCards, "SecNewRptCrdDetTopicCvd", "MarkId",
                       "(SELECT " + topicListInWords("t") + " FROM m_TopicDetailsHdr t WHERE t.nTopicID = r.nfkTopicIDHdr)");
    // A card's work habit, named by the habit's description.
    db::registerCodeTable("m_WrkHabits", "nWrkID", "vWrkDesc", "work habit");
    db::registerSchemaReference("SecNewRptCrdDetWrkHabit", "nfkWrkID", "m_WrkHabits", newCards.users);

    shell::registerRowWords("m_TopicDetailsHdr", topicListInWords("r"), RowWordsForm::Of, "mnuExamTopicCovered");
    shell::registerRowWords("WorkRecord", students::pupilInWords("r.vAdmnNo"), RowWordsForm::Colon, "mnuRf");
}

// How a sheet's or card's rows naming a gone entry are mended: a head of a
// gone class goes with its lines; one of a gone division, term or exam is
// given another (unless the pupil has that sheet already) or goes with its
// lines; a line of a gone subject, topic or habit is given another or goes;
// a gone teacher or comment is given another or taken off the line.
// `identity`: the head's columns that tell one pupil's sheet from another.
void registerSheetMends(const char* head, const QStringList& lines, const QStringList& identity,
                        const QString& window = QString())
{
    db::OrphanMend sheet = db::givenOrDeleted();
    sheet.linesGoWith = lines;
    sheet.identity = identity;
    sheet.window = window;
    db::registerOrphanMend(head, "*", sheet);
    db::OrphanMend ofGoneClass = db::deletedOnly();
    ofGoneClass.linesGoWith = lines;
    db::registerOrphanMend(head, "nClassID", ofGoneClass);
    db::registerOrphanMend(head, "ngroupid", db::givenOrCleared());
    for (const QString& line : lines) {
        const QByteArray table = line.toLatin1();
        db::registerOrphanMend(table.constData(), "*", db::givenOrDeleted());
        db::registerOrphanMend(table.constData(), "MarkID", db::deletedOnly());
        db::registerOrphanMend(table.constData(), "nTeacherID", db::givenOrCleared());
        db::registerOrphanMend(table.constData(), "CommentID", db::givenOrCleared());
    }
}

void registerReportCardMends()
{
    const auto columns = [](std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* name : names)
            list << QLatin1String(name);
        return list;
    };
    const QStringList sheetKey = columns({"nClassID", "sAdmnNo", "nExamTypeID", "nYearID"});
    registerSheetMends("ExamMarkHDR", {QStringLiteral("ExamMarkDet")},
                       columns({"nClassID", "nDivisionID", "termID", "nExamTypeID", "ngroupid", "nSubjectID", "nYearID"}));
    registerSheetMends("PrimaryMarkHead", {QStringLiteral("PrimaryMarkDetail")},
                       sheetKey + columns({"nDivisionid", "Termid"}));
    registerSheetMends("PrimaryRepHdr", {QStringLiteral("PrimaryRepDet")}, sheetKey + columns({"nDivisionID", "termID"}));
    registerSheetMends("ReceptionMrkHD", {QStringLiteral("ReceptionMarkDetl")},
                       sheetKey + columns({"nDivisionID", "termID"}));
    registerSheetMends("ReceptionRepHdr", {QStringLiteral("ReceptionRepDet")},
                       sheetKey + columns({"nDivisionid", "Termid"}));
    registerSheetMends("SecondaryMarkHeader", {QStringLiteral("SecondaryMarkDetail")},
                       sheetKey + columns({"nDivisionid", "Termid"}));
    registerSheetMends("SecNewRptCrdHead",
                       {QStringLiteral("SecNewRptCrdDetMain"), QStringLiteral("SecNewRptCrdDetWrkHabit"),
                        QStringLiteral("SecNewRptCrdDetTopicCvd")},
                       sheetKey + columns({"nDivisionID", "termID"}));
    db::registerOrphanMend("SecNewRptCrdDetTopicCvd", "MarkId", db::deletedOnly());
    // A line of a gone subject is shown marked in its sheet's window, which
    // takes it out.
    const auto lineOfAGoneSubject = [](const char* lines, const char* column, const QString& window) {
        db::OrphanMend mend = db::givenOrDeleted();
        mend.window = window;
        db::registerOrphanMend(lines, column, mend);
    };
    const QString steps = QStringLiteral(
        "Student, Mark Report, %1: choose the class, division, term, exam and student, then Edit, select the subject "
        "marked as no longer existing%2, press Delete and answer Yes, then Save%3");
    lineOfAGoneSubject("PrimaryMarkDetail", "nSubjectID", steps.arg(QStringLiteral("Primary"), QString(), QString()));
    lineOfAGoneSubject("SecondaryMarkDetail", "nSubjectID",
                       steps.arg(QStringLiteral("Secondary Mark Sheet"), QString(), QString()));
    lineOfAGoneSubject("PrimaryRepDet", "nSubjectID", steps.arg(QStringLiteral("Secondary"), QString(), QString()));
    const QString newCard = steps.arg(QStringLiteral("Secondary New Report"), QStringLiteral(" (below the class's subjects)"),
                                      QStringLiteral("; its work-habit grades go with it"));
    lineOfAGoneSubject("SecNewRptCrdDetMain", "nSubjectID", newCard);
    lineOfAGoneSubject("SecNewRptCrdDetWrkHabit", "nfkSubjectID", newCard);
    // A list of topics covered is one of a subject, class and term; one of a
    // gone class goes, refused while report cards name it.
    db::OrphanMend topics = db::givenOrDeleted(db::kNeededRowsRank);
    topics.identity = columns({"nYearId", "nClassID", "nTermId", "nExamTypeID", "nSubjectID"});
    topics.linesGoWith = QStringList{QStringLiteral("m_TopicDetailsDet.nTopicIDHdr")};
    db::registerOrphanMend("m_TopicDetailsHdr", "*", topics);
    topics = db::deletedOnly(db::kNeededRowsRank);
    topics.linesGoWith = QStringList{QStringLiteral("m_TopicDetailsDet.nTopicIDHdr")};
    db::registerOrphanMend("m_TopicDetailsHdr", "nClassID", topics);
    db::registerOrphanMend("WorkRecord", "*", db::givenOrDeleted());
    db::registerOrphanMend("WorkRecord", "nClassID", db::deletedOnly());
}

} // namespace

void registerCodeReferences()
{
    // A list has no name of its own: a message names it by its number.
    db::registerCodeTable("m_TopicDetailsHdr", "nTopicID", "nTopicID", "list of topics covered");

    registerHeadReferences("ExamMarkHDR", "nDivisionID", "termID", "mark sheets");
    db::registerCodeReference("ExamMarkHDR", "ngroupid", "Groups", "mark sheets");
    db::registerCodeReference("ExamMarkHDR", "nSubjectID", "Subjects", "mark sheets");

    registerHeadReferences("PrimaryMarkHead", "nDivisionid", "Termid", "primary mark sheets");
    registerLineReferences("PrimaryMarkDetail", Teacher, "primary mark sheets");

    registerHeadReferences("PrimaryRepHdr", "nDivisionID", "termID", "report cards");
    db::registerCodeReference("PrimaryRepHdr", "nGroupID", "Groups", "report cards");
    registerLineReferences("PrimaryRepDet", Comment | Teacher, "report cards");

    registerHeadReferences("ReceptionMrkHD", "nDivisionID", "termID", "reception mark sheets");
    db::registerCodeReference("ReceptionMarkDetl", "nSubjTopicID", "RecpMstr", "reception mark sheets");

    registerHeadReferences("ReceptionRepHdr", "nDivisionid", "Termid", "reception reports");
    db::registerCodeReference("ReceptionRepHdr", "nGroupID", "Groups", "reception reports");
    registerLineReferences("ReceptionRepDet", Comment, "reception reports");

    registerHeadReferences("SecondaryMarkHeader", "nDivisionid", "Termid", "secondary mark sheets");
    registerLineReferences("SecondaryMarkDetail", Teacher, "secondary mark sheets");

    registerHeadReferences("SecNewRptCrdHead", "nDivisionID", "termID", "secondary report cards");
    registerLineReferences("SecNewRptCrdDetMain", Comment | Teacher, "secondary report cards");
    db::registerCodeReference("SecNewRptCrdDetWrkHabit", "nfkSubjectID", "Subjects", "secondary report cards");
    db::registerCodeReference("SecNewRptCrdDetTopicCvd", "nfkTopicIDHdr", "m_TopicDetailsHdr", "secondary report cards");

    db::registerCodeReference("m_TopicDetailsHdr", "nClassID", "Classes", "topics covered");
    db::registerCodeReference("m_TopicDetailsHdr", "nTermId", "Terms", "topics covered");
    db::registerCodeReference("m_TopicDetailsHdr", "nExamTypeID", "ExamTypes", "topics covered");
    db::registerCodeReference("m_TopicDetailsHdr", "nSubjectID", "Subjects", "topics covered");

    db::registerCodeReference("WorkRecord", "nClassID", "Classes", "records of work");
    db::registerCodeReference("WorkRecord", "cDivision", "Division", "records of work");
    registerSheetRowWords();
    registerReportCardMends();
    // A new report card's three kinds of lines, each naming its card and
    // two of them a subject.
    db::registerReferenceRole("SecNewRptCrdDetMain", "nSubjectID", "marks");
    db::registerReferenceRole("SecNewRptCrdDetWrkHabit", "nfkSubjectID", "work habits");
    db::registerReferenceRole("SecNewRptCrdDetMain", "MarkID", "marks");
    db::registerReferenceRole("SecNewRptCrdDetWrkHabit", "MarkID", "work habits");
    db::registerReferenceRole("SecNewRptCrdDetTopicCvd", "MarkId", "topics covered");
}

} // namespace report_cards
