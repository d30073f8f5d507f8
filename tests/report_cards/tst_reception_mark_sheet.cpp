#include "assessment/reception_topics.h"
#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "platform/money.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "report_cards/reception_mark_sheet.h"
#include "report_cards/reception_mark_window.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "card_print_fixture.h"
#include "report_card_fixture.h"
#include "support/test_main.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_reception_mark_sheet {

using report_cards::frmRecp;
using report_cards::ReceptionSheetTexts;
using report_cards::ReceptionTopicComment;
using report_cards::ReportCardKey;

namespace {

using reportcardtest::entries;
using cardprinttest::cardRow;
using reportcardtest::exec;

constexpr int kYear = 2;

// Reception classes KG 1 (two divisions this year) and KG 2, a primary class;
// TERM 1 in both years (60 days this year), TERM 2 without days; three
// topics; two students both named TOM OUMA, one of them off the roll; the
// class teacher of KG 1 A this year and an older one of another year.
void seed()
{
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES "
                        "(1, '2024-2025', ?, ?), (2, '2025-2026', ?, ?)"),
         {QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2025, 1, 1), QDate(2025, 12, 31)});
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID) VALUES "
                        "(1, 'KG 1', 1), (2, 'KG 2', 0), (3, 'STD 1', 2)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES "
                        "(2, 1, 'A', 0), (2, 1, 'B', 0), (1, 2, 'A', 0)"));
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID, TermDays) VALUES "
                        "(1, 'TERM 1', ?, ?, 1, 50), (2, 'TERM 1', ?, ?, 2, 60), (3, 'TERM 2', ?, ?, 2, NULL)"),
         {QDate(2024, 1, 5), QDate(2024, 4, 1), QDate(2025, 1, 5), QDate(2025, 4, 1), QDate(2025, 5, 5),
          QDate(2025, 8, 1)});
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'MID TERM'), (2, 'END TERM')"));
    exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES "
                        "(1, 'Counting', 'Numbers to 20'), (2, 'Reading', 'Letters'), (3, 'Painting', 'Colours')"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sinitials, sfirstname, smiddlename, slastname, sactive, dbirthdate) "
                        "VALUES ('1001', 'A.', 'ANN', NULL, 'OKOT', 'Y', ?)"),
         {QDate(2020, 3, 5)});
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES "
                        "('1002', 'TOM', 'OUMA', 'Y'), ('1003', 'TOM', 'OUMA', 'N')"));
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES "
                        "('1001', 2, 1, 'A'), ('1002', 2, 1, 'A'), ('1003', 2, 1, 'A')"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                        "(4, 'MRS', ' JANE ', 'DOE '), (5, 'MR', 'OLD', 'TEACHER')"));
    exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES "
                        "(1, 1, 'A', '5'), (2, 1, 'A', '4')"));
    exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, prnc_name, HOPName, HOSName, HODName) VALUES "
                        "(1, 'HALVERIN', 'PRINCIPAL P', 'PRIMARY HEAD', 'SECONDARY HEAD', 'DEPT HEAD')"));
    // Counted this term: a whole day and a morning; not counted: a present
    // day and a day of the other term.
    cardprinttest::addAbsences(modMain::gcnMain(), QStringLiteral("1001"),
                               {{QDate(2025, 2, 3), QStringLiteral("A"), 1.0, 2, 2},
                                {QDate(2025, 2, 4), QStringLiteral("M"), 0.5, 2, 2},
                                {QDate(2025, 2, 5), QStringLiteral("P"), 0.0, 2, 2},
                                {QDate(2025, 6, 2), QStringLiteral("A"), 1.0, 3, 2}});
}

ReportCardKey sheetKey(const QString& admnNo = QStringLiteral("1001"), int termId = 2)
{
    return {1, QStringLiteral("A"), termId, admnNo, 1, kYear};
}

ReceptionSheetTexts texts(const QString& general = QStringLiteral("Settled in well"))
{
    return {general, QStringLiteral("ANN OKOT"), QStringLiteral("Swims on Fridays"), QStringLiteral("JANE DOE")};
}

// The stored rows of a sheet: "topic id|comment|row number" in row order.
QStringList storedRows(int markId)
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT nSubjTopicID, vComment, nRowNo FROM ReceptionMarkDetl WHERE MarkID = ? ORDER BY nRowNo"),
        {markId});
    QStringList found;
    while (rows.next())
        found << QStringLiteral("%1|%2|%3").arg(rows.value(0).toInt()).arg(rows.value(1).toString()).arg(rows.value(2).toInt());
    return found;
}

// The stored head of a key: "id|remark|years report|other details|class teacher|head of secondary|principal".
QString storedHead(const ReportCardKey& key)
{
    QSqlQuery head = modMain::gcnMain().exec(
        QStringLiteral("SELECT MarkID, Remark, vYrsRep, NextTerm, vClassTeacher, vDirectorstudies, vHeadSchool "
                       "FROM ReceptionMrkHD WHERE nClassID = ? AND nDivisionID = ? AND termID = ? AND sAdmnno = ? "
                       "AND nExamTypeID = ? AND nYearID = ?"),
        {key.classId, key.division, key.termId, key.admnNo, key.examTypeId, key.yearId});
    if (!head.next())
        return QString();
    QStringList values;
    for (int i = 0; i < 7; ++i)
        values << head.value(i).toString();
    return values.join(QLatin1Char('|'));
}

QStringList shown(const QVector<ReceptionTopicComment>& rows)
{
    QStringList texts;
    for (const ReceptionTopicComment& row : rows)
        texts << row.topic + QLatin1Char('|') + row.comment;
    return texts;
}

QStringList rendered(const QString& file, bool ownRows)
{
    report::ReportControl control(modMain::gcnMain());
    control.setReportFileName(QStringLiteral(SCHOOL_SOURCE_DIR) + QStringLiteral("/Reports/") + file);
    if (ownRows)
        control.setSelectionFormula(
            QStringLiteral("{tmpSecondaryRep1.nSessionId} = %1").arg(db::sessionId(modMain::gcnMain())));
    return testsupport::bodyLines(report::documentText(control.build()));
}

// The lines that hold the text, trimmed.
QStringList linesWith(const QStringList& lines, const QString& text)
{
    QStringList found;
    for (const QString& line : lines)
        if (line.contains(text))
            found << line.simplified();
    return found;
}

// A pick by the user: the entry chosen (the first of that text, or the one
// at the index) and its click handler run.
void pick(QComboBox* list, const QString& text, int index = -1)
{
    if (index < 0)
        index = list->findText(text);
    QVERIFY2(index >= 0 && list->itemText(index) == text, qPrintable(text));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

std::unique_ptr<frmRecp> openWindow()
{
    return reportcardtest::openWindow<frmRecp>(QStringLiteral("frmRecp"));
}

// KG 1, its first division A, the first term and MID TERM, then the student.
void chooseSheet(frmRecp& window, const QString& student = QStringLiteral("A.ANN  OKOT (1001)"), int index = -1)
{
    pick(window.dbcClass, QStringLiteral("KG 1"));
    pick(window.dbcExamType, QStringLiteral("MID TERM"));
    pick(window.dbcStudent, student, index);
}

// The grid as shown, "topic|comment" per row.
QStringList gridRows(const frmRecp& window)
{
    QStringList rows;
    for (int row = 0; row < window.sheetRowCount(); ++row)
        rows << window.cellText(row, frmRecp::TopicColumn) + QLatin1Char('|') + window.cellText(row, frmRecp::CommentColumn);
    return rows;
}

void addTopic(frmRecp& window, const QString& topic, const QString& comment)
{
    if (topic.isEmpty())
        window.dcbSubTopic->setCurrentIndex(-1);
    else
        pick(window.dcbSubTopic, topic);
    window.txtDesc->setPlainText(comment);
    window.cmdAddFlex->click();
}

void fillTexts(frmRecp& window)
{
    window.txtGenComments->setPlainText(QStringLiteral("Settled in well"));
    window.txtYrsRep->setText(QStringLiteral("ANN OKOT"));
    window.txtOtherDetails->setText(QStringLiteral("Swims on Fridays"));
}

// Which of Edit, Save, Cancel, Exit, Score Sheet, Empty Sheet, New, Delete are enabled.
QString buttons(const frmRecp& window)
{
    QString state;
    for (const QPushButton* button : window.cmdOprn)
        state += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    state += window.cmdNew->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    state += window.cmdDelete->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return state;
}

} // namespace

class ReceptionMarkSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::resetDatabase();
        modMain::gnYearId = kYear;
        seed();
    }

    // The first sheet takes id 1; rows keep the order they were given in,
    // texts and comments are stored trimmed, an apostrophe once, the heads'
    // names from the school's record. A re-save takes its id before the old
    // sheet goes, so the sheet under the largest id moves on; the key keeps
    // one sheet. Read back as saved, or by topic; deleted with its rows.
    void saveReloadAndDelete()
    {
        db::Database& database = modMain::gcnMain();
        const QVector<ReceptionTopicComment> rows{{QStringLiteral(" Reading "), QStringLiteral(" Knows 'a' to 'z' ")},
                                                  {QStringLiteral("Counting"), QStringLiteral("Counts to 20")}};
        QCOMPARE(report_cards::saveReceptionSheet(database, sheetKey(), texts(QStringLiteral(" Ann's first term ")), rows),
                 1);
        QCOMPARE(storedHead(sheetKey()),
                 QStringLiteral("1|Ann's first term|ANN OKOT|Swims on Fridays|JANE DOE|SECONDARY HEAD|PRINCIPAL P"));
        QCOMPARE(storedRows(1), (QStringList{"2|Knows 'a' to 'z'|1", "1|Counts to 20|2"}));

        const auto asSaved = report_cards::findReceptionSheet(database, sheetKey());
        QVERIFY(asSaved);
        QCOMPARE(asSaved->markId, 1);
        QCOMPARE(asSaved->texts.generalComments, QStringLiteral("Ann's first term"));
        QCOMPARE(shown(asSaved->rows), (QStringList{"Reading|Knows 'a' to 'z'", "Counting|Counts to 20"}));
        const auto byTopic = report_cards::findReceptionSheetByTopic(database, sheetKey());
        QVERIFY(byTopic);
        QCOMPARE(shown(byTopic->rows), (QStringList{"Counting|Counts to 20", "Reading|Knows 'a' to 'z'"}));

        // Another student's sheet, then the first again: ids 2 and 3.
        QCOMPARE(report_cards::saveReceptionSheet(database, sheetKey(QStringLiteral("1002")), texts(), {}), 2);
        QCOMPARE(report_cards::saveReceptionSheet(database, sheetKey(), texts(), rows.mid(1)), 3);
        QCOMPARE(report_cards::saveReceptionSheet(database, sheetKey(), texts(), rows.mid(1)), 4);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ReceptionMrkHD WHERE sAdmnno = '1001'")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ReceptionMarkDetl WHERE MarkID IN (1, 3)")), 0);
        QCOMPARE(storedRows(4), QStringList{"1|Counts to 20|1"});

        // A sheet without topics keeps its texts.
        const auto headOnly = report_cards::findReceptionSheet(database, sheetKey(QStringLiteral("1002")));
        QVERIFY(headOnly && headOnly->rows.isEmpty());
        QCOMPARE(headOnly->texts.otherDetails, QStringLiteral("Swims on Fridays"));

        QVERIFY(report_cards::deleteReceptionSheet(database, sheetKey()));
        QVERIFY(!report_cards::findReceptionSheet(database, sheetKey()));
        QCOMPARE(storedRows(4), QStringList());
        QVERIFY(!report_cards::deleteReceptionSheet(database, sheetKey()));
        QVERIFY(report_cards::findReceptionSheet(database, sheetKey(QStringLiteral("1002"))));
    }

    // A topic RecpMstr does not hold is stored under 0 and shown without a
    // name as saved, by topic too (first), so that a save from either view
    // keeps it; a name differing in case or trailing blanks finds its topic.
    void topicNotInTheList()
    {
        db::Database& database = modMain::gcnMain();
        const QVector<ReceptionTopicComment> rows{{QStringLiteral("Swimming"), QStringLiteral(" Floats ")},
                                                  {QStringLiteral("PAINTING"), QStringLiteral("Bright colours")}};
        const int markId = report_cards::saveReceptionSheet(database, sheetKey(), texts(), rows);
        QCOMPARE(storedRows(markId), (QStringList{"0|Floats|1", "3|Bright colours|2"}));
        QCOMPARE(shown(report_cards::findReceptionSheet(database, sheetKey())->rows),
                 (QStringList{"|Floats", "Painting|Bright colours"}));
        QCOMPARE(shown(report_cards::findReceptionSheetByTopic(database, sheetKey())->rows),
                 (QStringList{"|Floats", "Painting|Bright colours"}));
    }

    // A row naming a topic gone under an earlier release is read by either
    // view with the topic's key and words, and saved again as it stands.
    void rowOfATopicGoneUnderAnEarlierRelease_data()
    {
        QTest::addColumn<bool>("byTopic");
        QTest::newRow("as stored") << false;
        QTest::newRow("by topic") << true;
    }
    void rowOfATopicGoneUnderAnEarlierRelease()
    {
        QFETCH(bool, byTopic);
        db::Database& database = modMain::gcnMain();
        const QVector<ReceptionTopicComment> rows{{QStringLiteral("Painting"), QStringLiteral("Bright colours")},
                                                  {QStringLiteral("Counting"), QStringLiteral("Counts to 20")}};
        report_cards::saveReceptionSheet(database, sheetKey(), texts(), rows);
        testsupport::deleteAsEarlierRelease(QStringLiteral("RecpMstr"), QStringLiteral("SubTopicID = 3"));
        const std::optional<report_cards::ReceptionSheet> sheet =
            byTopic ? report_cards::findReceptionSheetByTopic(database, sheetKey())
                    : report_cards::findReceptionSheet(database, sheetKey());
        QVERIFY(sheet);
        QVERIFY(shown(sheet->rows).contains(QStringLiteral("reception topic 3 - no longer exists|Bright colours")));
        const int savedAgain = report_cards::saveReceptionSheet(database, sheetKey(), texts(), sheet->rows);
        QCOMPARE(storedRows(savedAgain).size(), 2);
        QVERIFY(storedRows(savedAgain).contains(byTopic ? QStringLiteral("3|Bright colours|2")
                                                        : QStringLiteral("3|Bright colours|1")));
    }

    // A save refused at its last row, after the old sheet was deleted, keeps
    // the old sheet whole.
    void failedSaveKeepsTheStoredSheet()
    {
        db::Database& database = modMain::gcnMain();
        const QVector<ReceptionTopicComment> rows{{QStringLiteral("Counting"), QStringLiteral("Counts to 20")},
                                                  {QStringLiteral("Reading"), QStringLiteral("Reads")}};
        const int markId = report_cards::saveReceptionSheet(database, sheetKey(), texts(), rows);
        const QString head = storedHead(sheetKey());
        stafftest::refuseInserts(QStringLiteral("ReceptionMarkDetl"), QStringLiteral("NEW.nRowNo = 2"));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 report_cards::saveReceptionSheet(database, sheetKey(), texts(QStringLiteral("Changed")),
                                                                  rows));
        QCOMPARE(storedHead(sheetKey()), head);
        QCOMPARE(storedRows(markId), (QStringList{"1|Counts to 20|1", "2|Reads|2"}));
    }

    // The score sheet's work row: days absent with the half day, the term's
    // days and attendance computed here, no class teacher; a term without
    // days leaves the attendance empty; a key without a sheet leaves no row.
    void reportWorkRow_data()
    {
        QTest::addColumn<int>("termId");
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("half days") << 2 << "1001" << QStringList{"1", "05 March 2020", "1.50", "60", "97.50", "<null>"};
        QTest::newRow("term without days") << 3 << "1001" << QStringList{"1", "05 March 2020", "1.00", "0", "<null>", "<null>"};
        QTest::newRow("no birth date, no absence") << 2 << "1002" << QStringList{"1", "-", "0.00", "60", "100.00", "<null>"};
        QTest::newRow("no sheet") << 0 << "1001" << QStringList();
    }
    void reportWorkRow()
    {
        QFETCH(int, termId);
        QFETCH(QString, admnNo);
        QFETCH(QStringList, expected);
        db::Database& database = modMain::gcnMain();
        if (termId > 0)
            report_cards::saveReceptionSheet(database, sheetKey(admnNo, termId), texts(), {});
        // An earlier fill's row goes.
        report_cards::saveReceptionSheet(database, sheetKey(QStringLiteral("1003")), texts(), {});
        report_cards::FillReceptionReportRow(database, sheetKey(QStringLiteral("1003")));
        QCOMPARE(report_cards::FillReceptionReportRow(database, sheetKey(admnNo, termId)),
                 expected.isEmpty() ? 0 : expected.first().toInt());
        QCOMPARE(cardRow(), expected);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM tmpSecondaryRep WHERE nSessionId = ?"),
                                    {db::sessionId(database)}),
                 0);
    }

    // The score sheet prints the sheet of this session's work row, its topics
    // in the order entered and its texts; the empty sheet lists every topic
    // to be filled in by hand.
    void bothReportFiles()
    {
        db::Database& database = modMain::gcnMain();
        report_cards::saveReceptionSheet(database, sheetKey(),
                                         texts(),
                                         {{QStringLiteral("Reading"), QStringLiteral("Knows the letters")},
                                          {QStringLiteral("Counting"), QStringLiteral("Counts to 20")}});
        report_cards::FillReceptionReportRow(database, sheetKey());
        const QStringList lines = rendered(QStringLiteral("rptReceptionReport.rpt"), true);
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("Early Years Report for : ANN OKOT")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Name : ANN OKOT")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Class : KG 1 A")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Days Absent : 1.5 of 60")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Attendance : 97.50 %")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Class Teacher : JANE DOE")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Head of School : PRINCIPAL P")), qPrintable(text));
        const qsizetype reading = text.indexOf(QStringLiteral("Knows the letters"));
        const qsizetype counting = text.indexOf(QStringLiteral("Counts to 20"));
        const qsizetype general = text.indexOf(QStringLiteral("Settled in well"));
        QVERIFY2(reading >= 0 && reading < counting && counting < general, qPrintable(text));
        QCOMPARE(linesWith(lines, QStringLiteral("Knows the letters")).size(), 1);
        QVERIFY(linesWith(lines, QStringLiteral("Knows the letters")).first().startsWith(QStringLiteral("Reading")));

        // Another workstation's row is not this one's: nothing prints here.
        report_cards::FillReceptionReportRow(database, sheetKey(QStringLiteral("1002")));
        QVERIFY(!rendered(QStringLiteral("rptReceptionReport.rpt"), true)
                     .join(QLatin1Char('\n'))
                     .contains(QStringLiteral("Knows the letters")));

        const QString empty = rendered(QStringLiteral("rptReceptionReportEmpty.rpt"), false).join(QLatin1Char('\n'));
        const qsizetype first = empty.indexOf(QStringLiteral("Counting"));
        QVERIFY2(first >= 0 && first < empty.indexOf(QStringLiteral("Reading"))
                     && empty.indexOf(QStringLiteral("Reading")) < empty.indexOf(QStringLiteral("Painting")),
                 qPrintable(empty));
        QVERIFY(!empty.contains(QStringLiteral("ANN OKOT")));
    }

    // Through the window: the reception classes only; the students of the
    // division (off the roll too) come with the assessment type; a student
    // pick names this year's class teacher. Edit or New opens the topic and
    // text frames; Save stores the grid in its order and leaves Save and
    // Cancel off, the frames shut and the class and type still locked. A
    // student pick reloads the rows as entered, a type pick by topic; Delete
    // asks first, and No deletes nothing.
    void saveReloadAndDeleteInTheWindow()
    {
        testsupport::MessageLog log;
        std::unique_ptr<frmRecp> window = openWindow();
        QVERIFY(window);
        QCOMPARE(entries(window->dbcClass), (QStringList{"KG 1", "KG 2"}));
        QCOMPARE(entries(window->dcbSubTopic), (QStringList{"Counting", "Reading", "Painting"}));
        QCOMPARE(buttons(*window), QStringLiteral("10111111"));
        QVERIFY(!window->framSubTopic->isEnabled() && !window->framGeneral->isEnabled());

        pick(window->dbcClass, QStringLiteral("KG 1"));
        QCOMPARE(window->dbcDivision->currentText(), QStringLiteral("A"));
        QCOMPARE(window->dbcStudent->count(), 0);
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        QCOMPARE(entries(window->dbcStudent), (QStringList{"A.ANN  OKOT (1001)", "TOM  OUMA (1002)", "TOM  OUMA (1003)"}));
        pick(window->dbcStudent, QStringLiteral("A.ANN  OKOT (1001)"));
        QCOMPARE(window->txtClsTeacher->text(), QStringLiteral("JANE DOE"));

        window->cmdNew->click();
        QCOMPARE(buttons(*window), QStringLiteral("01111110"));
        QVERIFY(window->framSubTopic->isEnabled() && window->framGeneral->isEnabled());
        QVERIFY(!window->dbcClass->isEnabled() && !window->dbcExamType->isEnabled());
        addTopic(*window, QStringLiteral("Reading"), QStringLiteral(" Knows the letters "));
        addTopic(*window, QStringLiteral("Counting"), QStringLiteral("Counts to 20"));
        fillTexts(*window);
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), QStringList{"Record Saved Successfully"});
        QCOMPARE(buttons(*window), QStringLiteral("10011111"));
        QVERIFY(!window->framSubTopic->isEnabled() && !window->framGeneral->isEnabled());
        QVERIFY(!window->dbcClass->isEnabled() && !window->dbcExamType->isEnabled());
        QCOMPARE(storedHead(sheetKey()),
                 QStringLiteral("1|Settled in well|ANN OKOT|Swims on Fridays|JANE DOE|SECONDARY HEAD|PRINCIPAL P"));
        QCOMPARE(storedRows(1), (QStringList{"2|Knows the letters|1", "1|Counts to 20|2"}));

        window->Cancel();
        QCOMPARE(gridRows(*window), QStringList());
        QVERIFY(window->txtClsTeacher->text().isEmpty() && window->txtYrsRep->text().isEmpty());
        chooseSheet(*window);
        QCOMPARE(gridRows(*window), (QStringList{"Reading|Knows the letters", "Counting|Counts to 20"}));
        QCOMPARE(window->txtYrsRep->text(), QStringLiteral("ANN OKOT"));
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        QCOMPARE(gridRows(*window), (QStringList{"Counting|Counts to 20", "Reading|Knows the letters"}));
        QCOMPARE(window->txtGenComments->toPlainText(), QStringLiteral("Settled in well"));

        // The score sheet prints the chosen student's stored sheet; the empty
        // sheet every topic and nobody's texts.
        window->cmdOprn[frmRecp::ScoreSheetButton]->click();
        QVERIFY(window->rptMark->lastPreview());
        const QString printed = report::documentText(window->rptMark->lastPreview()->document());
        QVERIFY2(printed.contains(QStringLiteral("Knows the letters")) && printed.contains(QStringLiteral("Name : ANN OKOT")),
                 qPrintable(printed));
        window->cmdOprn[frmRecp::EmptySheetButton]->click();
        const QString empty = report::documentText(window->rptMark->lastPreview()->document());
        QVERIFY2(empty.contains(QStringLiteral("Painting")) && !empty.contains(QStringLiteral("Knows the letters")),
                 qPrintable(empty));

        log.clear();
        log.answerNext(ui::MsgAnswer::No);
        window->cmdDelete->click();
        QCOMPARE(log.texts(), QStringList{"Do you want to delete the mark sheet of A.ANN  OKOT (1001)?"});
        QCOMPARE(log.messages().last().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Question);
        QCOMPARE(log.messages().last().title, QStringLiteral("RECEPTION MARKSHEET"));
        QVERIFY(!storedHead(sheetKey()).isEmpty());
        QCOMPARE(storedRows(1).size(), 2);
        log.answerNext(ui::MsgAnswer::Yes);
        window->cmdDelete->click();
        QCOMPARE(log.texts().size(), 2);
        QCOMPARE(storedHead(sheetKey()), QString());
        QCOMPARE(storedRows(1), QStringList());
    }

    // The add button's checks, in order; a topic the grid shows is refused
    // (case counts), a new row goes last and the description box keeps its text.
    void addRowChecks_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows");
        const QStringList before{"Reading|Letters"};
        QTest::newRow("nothing") << "" << "" << "Subject / Topic can't be blank" << before;
        QTest::newRow("no topic") << "" << "Counts" << "Subject / Topic can't be blank" << before;
        QTest::newRow("no description") << "Counting" << "" << "Description can't be blank" << before;
        QTest::newRow("shown already") << "Reading" << "Again" << "Subject/ Topic already exist in the grid" << before;
        QTest::newRow("other case") << "READING" << " Loud " << "" << QStringList{"Reading|Letters", "READING|Loud"};
        QTest::newRow("added last") << "Counting" << "Counts" << "" << QStringList{"Reading|Letters", "Counting|Counts"};
    }
    void addRowChecks()
    {
        QFETCH(QString, topic);
        QFETCH(QString, description);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES (4, 'READING', 'Aloud')"));
        testsupport::MessageLog log;
        std::unique_ptr<frmRecp> window = openWindow();
        chooseSheet(*window);
        window->cmdOprn.editButton()->click();
        addTopic(*window, QStringLiteral("Reading"), QStringLiteral("Letters"));
        addTopic(*window, topic, description);
        QCOMPARE(log.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
            QCOMPARE(log.messages().first().title, QStringLiteral("RECEPTION MARKSHEET"));
        }
        QCOMPARE(gridRows(*window), rows);
        QCOMPARE(window->txtDesc->toPlainText(), description);
    }

    // Save and Delete check the four texts, then the five choices, in that
    // order; nothing is written or deleted until every check passes.
    void checkSheetOrder()
    {
        db::Database& database = modMain::gcnMain();
        report_cards::saveReceptionSheet(database, sheetKey(), texts(), {});
        testsupport::MessageLog log;
        std::unique_ptr<frmRecp> window = openWindow();
        const QList<std::pair<QString, std::function<void()>>> steps{
            {"Class Teacher cannot be blank", [&] { window->txtClsTeacher->setText(QStringLiteral("JANE DOE")); }},
            {"General Comments cannot be blank", [&] { window->txtGenComments->setPlainText(QStringLiteral("Good")); }},
            {"Early Years Report for cannot be blank", [&] { window->txtYrsRep->setText(QStringLiteral("ANN")); }},
            {"Other Details cannot be blank", [&] { window->txtOtherDetails->setText(QStringLiteral("-")); }},
            {"Class cannot be blank", [&] { window->dbcClass->setCurrentIndex(0); }},
            {"Division cannot be blank",
             [&] {
                 window->dbcDivision->setFilterValues({kYear, 1});
                 window->dbcDivision->refill();
                 window->dbcDivision->setCurrentIndex(0);
             }},
            {"Term cannot be blank", [&] { window->dbcTerm->setCurrentIndex(1); }},
            {"Student cannot be blank",
             [&] {
                 window->dbcStudent->setFilterValues({kYear, 1, QStringLiteral("A")});
                 window->dbcStudent->refill();
                 window->dbcStudent->setCurrentIndex(0);
             }},
            {"Exam Type cannot be blank", [&] { window->dbcExamType->setCurrentIndex(0); }}};
        for (const auto& [message, fill] : steps) {
            for (const std::function<void()>& press :
                 {std::function<void()>([&] { window->cmdDelete_Click(); }), std::function<void()>([&] { window->UpdateRecord(); })}) {
                log.clear();
                press();
                QCOMPARE(log.texts(), QStringList{message});
                QCOMPARE(log.messages().first().title, QStringLiteral("RECEPTION MARKSHEET"));
            }
            QCOMPARE(storedHead(sheetKey()).section(QLatin1Char('|'), 0, 1), QStringLiteral("1|Settled in well"));
            fill();
        }
        log.clear();
        window->cmdDelete_Click();  // asked, answered Yes
        QCOMPARE(log.texts().size(), 1);
        QVERIFY(log.last().startsWith(QStringLiteral("Do you want to delete the mark sheet of ")));
        QCOMPARE(storedHead(sheetKey()), QString());
    }

    // A save refused after the old sheet was deleted shows the database's
    // refusal and keeps the old sheet; two students of the same name each get
    // a sheet of their own.
    void failedSaveAndNamesakesInTheWindow()
    {
        db::Database& database = modMain::gcnMain();
        const int stored = report_cards::saveReceptionSheet(
            database, sheetKey(), texts(),
            {{QStringLiteral("Counting"), QStringLiteral("Counts")}, {QStringLiteral("Reading"), QStringLiteral("Reads")}});
        testsupport::MessageLog log;
        std::unique_ptr<frmRecp> window = openWindow();
        chooseSheet(*window);
        window->cmdOprn.editButton()->click();
        addTopic(*window, QStringLiteral("Painting"), QStringLiteral("Bright"));
        fillTexts(*window);
        stafftest::refuseInserts(QStringLiteral("ReceptionMarkDetl"), QStringLiteral("NEW.nRowNo = 3"));
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("RECEPTION MARKSHEET"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(storedRows(stored), (QStringList{"1|Counts|1", "2|Reads|2"}));
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());

        // The second TOM OUMA (1003), then the first (1002).
        for (const auto& [index, admnNo] : {std::pair{2, QStringLiteral("1003")}, std::pair{1, QStringLiteral("1002")}}) {
            log.clear();
            window->Cancel();
            chooseSheet(*window, QStringLiteral("TOM  OUMA (") + admnNo + QLatin1Char(')'), index);
            window->cmdOprn.editButton()->click();
            addTopic(*window, QStringLiteral("Counting"), QStringLiteral("Sheet of ") + admnNo);
            fillTexts(*window);
            window->cmdOprn.saveButton()->click();
            QCOMPARE(log.texts(), QStringList{"Record Saved Successfully"});
        }
        for (const QString& admnNo : {QStringLiteral("1002"), QStringLiteral("1003")}) {
            const auto sheet = report_cards::findReceptionSheet(database, sheetKey(admnNo));
            QVERIFY(sheet);
            QCOMPARE(shown(sheet->rows), QStringList{QStringLiteral("Counting|Sheet of ") + admnNo});
        }
    }

    // Each row keeps the topic it was added with: a topic renamed meanwhile
    // (in the Reception Master, at another workstation) keeps the comment;
    // one taken off the list meanwhile refuses the save in words, and nothing
    // is stored.
    void rowsKeepTheirTopicInTheWindow()
    {
        db::Database& database = modMain::gcnMain();
        testsupport::MessageLog log;
        std::unique_ptr<frmRecp> window = openWindow();
        chooseSheet(*window);
        window->cmdNew->click();
        addTopic(*window, QStringLiteral("Reading"), QStringLiteral("Knows the letters"));
        fillTexts(*window);
        assessment::ReceptionTopics::Replace(database, {{1, QStringLiteral("Counting"), QStringLiteral("Numbers to 20")},
                                                        {2, QStringLiteral("Reading aloud"), QStringLiteral("Letters")},
                                                        {3, QStringLiteral("Painting"), QStringLiteral("Colours")}});
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), QStringList{"Record Saved Successfully"});
        QCOMPARE(storedRows(1), QStringList{"2|Knows the letters|1"});

        log.clear();
        window->Cancel();
        chooseSheet(*window, QStringLiteral("TOM  OUMA (1002)"), 1);
        window->cmdNew->click();
        addTopic(*window, QStringLiteral("Painting"), QStringLiteral("Bright"));
        fillTexts(*window);
        assessment::ReceptionTopics::Replace(database, {{1, QStringLiteral("Counting"), QStringLiteral("Numbers to 20")},
                                                        {2, QStringLiteral("Reading aloud"), QStringLiteral("Letters")}});
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), QStringList{"The reception topic \"Painting\" was deleted: the mark sheet is "
                                          "not saved."});
        QCOMPARE(storedHead(sheetKey(QStringLiteral("1002"))), QString());
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());
    }
};

} // namespace tst_reception_mark_sheet

SCHOOL_TEST_MAIN(tst_reception_mark_sheet::ReceptionMarkSheetTest)
#include "tst_reception_mark_sheet.moc"
