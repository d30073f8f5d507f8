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

// A sheet or card holding pupils' marks, grades or comments: its head, what
// its head's rows and its lines' rows hold (the list keeps them), its lines,
// and the head's columns that tell one pupil's sheet from another.
struct KeptSheet {
    const char* head;
    const char* heads;
    QVector<std::pair<const char*, const char*>> lines;
    QStringList identity;
};

// A gone teacher or comment is given another or taken off the line.
void registerLineNames(const char* lines)
{
    db::registerOrphanMend(lines, "nTeacherID", db::givenOrCleared());
    db::registerOrphanMend(lines, "CommentID", db::givenOrCleared());
}

// No window deletes a sheet holding marks or grades, nor the list: its head
// naming a gone class, division, term or exam is given another (unless the
// pupil has that sheet already), its lines naming a gone sheet, subject,
// topic or habit another.
void registerKeptSheetMends(const KeptSheet& sheet)
{
    db::registerKeptRows(sheet.head, sheet.heads);
    db::OrphanMend head = db::givenOnly();
    head.identity = sheet.identity;
    db::registerOrphanMend(sheet.head, "*", head);
    db::registerOrphanMend(sheet.head, "nClassID", head);
    db::registerOrphanMend(sheet.head, "ngroupid", db::givenOrCleared());
    for (const auto& [lines, holding] : sheet.lines) {
        db::registerKeptRows(lines, holding);
        db::registerOrphanMend(lines, "*", db::givenOnly());
        db::registerOrphanMend(lines, "MarkID", db::givenOnly());
        registerLineNames(lines);
    }
}

// A reception mark sheet (comments by topic) goes with its lines as the
// Reception window's Delete takes it; a comment of a gone topic is given
// another or kept under a topic not on the list, as no window deletes one
// comment alone.
void registerReceptionSheetMends(const QStringList& identity)
{
    const QString deletedIn = QStringLiteral(
        "Student, Mark Report, Reception: choose the class, division, term, exam and student, then Delete and answer "
        "Yes: the sheet goes with its comments");
    db::OrphanMend sheet = db::givenOrDeleted();
    sheet.linesGoWith = QStringList{QStringLiteral("ReceptionMarkDetl")};
    sheet.identity = identity;
    sheet.deletedIn = deletedIn;
    db::registerOrphanMend("ReceptionMrkHD", "*", sheet);
    db::OrphanMend ofGoneClass = db::deletedOnly();
    ofGoneClass.linesGoWith = sheet.linesGoWith;
    ofGoneClass.deletedIn = deletedIn;
    db::registerOrphanMend("ReceptionMrkHD", "nClassID", ofGoneClass);
    db::registerOrphanMend("ReceptionMarkDetl", "*", db::givenOrCleared());
    db::OrphanMend ofGoneSheet = db::deletedOnly();
    ofGoneSheet.deletedIn = deletedIn;
    db::registerOrphanMend("ReceptionMarkDetl", "MarkID", ofGoneSheet);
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
    const char* gradesAndComments = "pupils' grades, targets and comments";
    registerKeptSheetMends({"ExamMarkHDR", "mark sheets", {{"ExamMarkDet", "pupils' marks and grades"}},
                            columns({"nClassID", "nDivisionID", "termID", "nExamTypeID", "ngroupid", "nSubjectID",
                                     "nYearID"})});
    registerKeptSheetMends({"PrimaryMarkHead", "primary mark sheets", {{"PrimaryMarkDetail", gradesAndComments}},
                            sheetKey + columns({"nDivisionid", "Termid"})});
    registerKeptSheetMends({"PrimaryRepHdr", "report cards", {{"PrimaryRepDet", gradesAndComments}},
                            sheetKey + columns({"nDivisionID", "termID"})});
    registerKeptSheetMends({"ReceptionRepHdr", "reception reports", {{"ReceptionRepDet", "pupils' comments by subject"}},
                            sheetKey + columns({"nDivisionid", "Termid"})});
    registerKeptSheetMends({"SecondaryMarkHeader", "secondary mark sheets", {{"SecondaryMarkDetail", "pupils' marks"}},
                            sheetKey + columns({"nDivisionid", "Termid"})});
    registerKeptSheetMends({"SecNewRptCrdHead",
                            "secondary report cards",
                            {{"SecNewRptCrdDetMain", gradesAndComments},
                             {"SecNewRptCrdDetWrkHabit", "pupils' work-habit grades"},
                             {"SecNewRptCrdDetTopicCvd", "the topics a card covers"}},
                            sheetKey + columns({"nDivisionID", "termID"})});
    registerReceptionSheetMends(sheetKey + columns({"nDivisionID", "termID"}));
    registerLineNames("ReceptionMarkDetl");
    // A line of a gone subject is shown marked in its sheet's window, which
    // takes it out, asking, and the pupil's marks with it; the list gives it
    // another subject, keeping them.
    const auto lineOfAGoneSubject = [](const char* lines, const char* column, const QString& window) {
        db::OrphanMend mend = db::givenOnly();
        mend.window = window;
        mend.windowDeletes = true;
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
    // gone class goes with its topics as its window's Delete takes it,
    // refused while report cards name it.
    const QString topicListDeleted = QStringLiteral(
        "Setup, Exam Topics Covered: choose the list's class, term, exam and subject, then Delete and answer Yes: its "
        "topics go with it");
    db::OrphanMend topics = db::givenOrDeleted(db::kNeededRowsRank);
    topics.identity = columns({"nYearId", "nClassID", "nTermId", "nExamTypeID", "nSubjectID"});
    topics.linesGoWith = QStringList{QStringLiteral("m_TopicDetailsDet.nTopicIDHdr")};
    topics.deletedIn = topicListDeleted;
    db::registerOrphanMend("m_TopicDetailsHdr", "*", topics);
    topics = db::deletedOnly(db::kNeededRowsRank);
    topics.linesGoWith = QStringList{QStringLiteral("m_TopicDetailsDet.nTopicIDHdr")};
    topics.deletedIn = topicListDeleted;
    db::registerOrphanMend("m_TopicDetailsHdr", "nClassID", topics);
    const QString workDeleted =
        QStringLiteral("Student, Record of Work: choose the class, division, date and student, then Delete");
    db::OrphanMend work = db::givenOrDeleted();
    work.deletedIn = workDeleted;
    db::registerOrphanMend("WorkRecord", "*", work);
    work = db::deletedOnly();
    work.deletedIn = workDeleted;
    db::registerOrphanMend("WorkRecord", "nClassID", work);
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
