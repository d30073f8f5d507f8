#include "mark_sheet_fixture.h"
#include "platform/ui/lookup_combo.h"
#include "support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tst_mark_sheet_frame {

using namespace marksheettest;
using report_cards::ReportCardForm;

// One row per mark-sheet window. A window added to the frame adds its row in
// addRows(); the tests below run over every row.
struct FrameCase {
    QString window;         // registry name
    QString caption;
    QStringList classes;    // the class list: the window's section only
    QString className;      // the class the tests pick
    QString student;        // a student of its division A, as listed
    QString editTitle;      // title of Edit's messages
    QString errorTitle;
    bool cancelWhileBrowsing = false;
    QString headTable;      // NewMarkId's table
    bool exitWhileEditing = false;
};
} // namespace tst_mark_sheet_frame
Q_DECLARE_METATYPE(tst_mark_sheet_frame::FrameCase)
namespace tst_mark_sheet_frame {

namespace {

void addRows()
{
    QTest::newRow("frmPrimaryMark") << FrameCase{QStringLiteral("frmPrimaryMark"),
                                                 QStringLiteral("Primary Mark Sheet"),
                                                 {QStringLiteral("STD 1"), QStringLiteral("STD 2")},
                                                 QStringLiteral("STD 1"),
                                                 QStringLiteral("JOHN  DOE"),
                                                 QStringLiteral("EXAM MARKSHEET"),
                                                 QStringLiteral("EXAM MARKSHEET"),
                                                 false,
                                                 QStringLiteral("PrimaryMarkHead"),
                                                 false};
    QTest::newRow("frmRecp") << FrameCase{QStringLiteral("frmRecp"),
                                          QStringLiteral("Reception Mark Sheet"),
                                          {QStringLiteral("BABY CLASS")},
                                          QStringLiteral("BABY CLASS"),
                                          QStringLiteral("AMY  BABY (1001)"),
                                          QStringLiteral("Mark Setup"),
                                          QStringLiteral("RECEPTION MARKSHEET"),
                                          true,
                                          QStringLiteral("ReceptionMrkHD"),
                                          true};
    QTest::newRow("frmSecondaryMarkSheet") << FrameCase{QStringLiteral("frmSecondaryMarkSheet"),
                                                        QStringLiteral("Secondary Mark Sheet"),
                                                        {QStringLiteral("FORM 1")},
                                                        QStringLiteral("FORM 1"),
                                                        QStringLiteral("FRED  FORM"),
                                                        QStringLiteral("Mark Setup"),
                                                        QStringLiteral("EXAM MARKSHEET"),
                                                        true,
                                                        QStringLiteral("SecondaryMarkHeader"),
                                                        false};
}

bool enabled(const ReportCardForm& window, int button)
{
    return window.cmdOprn.at(button)->isEnabled();
}

// Edit, Save, Cancel, Exit, Score Sheet: which are enabled, e.g. "10011".
QString buttons(const ReportCardForm& window)
{
    QString states;
    for (int button = 0; button <= ReportCardForm::ScoreSheetButton; ++button)
        states += enabled(window, button) ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

} // namespace

class MarkSheetFrameTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        startWithSchool();
    }

    void opensBrowsing_data() { QTest::addColumn<FrameCase>("c"); addRows(); }
    // Opening: the section's classes, every term and type, nothing chosen,
    // browsing with Edit, Exit and Score Sheet enabled.
    void opensBrowsing()
    {
        QFETCH(FrameCase, c);
        auto window = openWindow<ReportCardForm>(c.window);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), c.caption);
        QCOMPARE(entries(window->dbcClass), c.classes);
        QCOMPARE(entries(window->dbcTerm), (QStringList{"TERM 1", "TERM 2", "TERM 1"}));
        QCOMPARE(entries(window->dbcExamType), (QStringList{"MID TERM", "END TERM"}));
        QCOMPARE(window->dbcDivision->count(), 0);
        QCOMPARE(window->dbcSubject->count(), 0);
        for (const QComboBox* selector : {static_cast<QComboBox*>(window->dbcClass),
                                          static_cast<QComboBox*>(window->dbcTerm),
                                          static_cast<QComboBox*>(window->dbcExamType)})
            QCOMPARE(selector->currentText(), QString());
        QCOMPARE(buttons(*window), c.cancelWhileBrowsing ? QStringLiteral("10111") : QStringLiteral("10011"));
        QCOMPARE(window->cmdOprn.at(ReportCardForm::ScoreSheetButton)->text(), QStringLiteral("&Score Sheet"));
        QCOMPARE(window->cmdOprn.exitButton()->toolTip(), QStringLiteral("Click to Cancel the entry"));
        QVERIFY(!window->flxGrid->isEnabled());
        QCOMPARE(window->mnEditMode(), 0);
    }

    void selectorChain_data() { QTest::addColumn<FrameCase>("c"); addRows(); }
    // A class pick fills its divisions of the year and shows the first, the
    // first term, no assessment type and no student; the assessment type
    // asks for what is missing; the students are the active ones of the division.
    void selectorChain()
    {
        QFETCH(FrameCase, c);
        testsupport::MessageLog log;
        auto window = openWindow<ReportCardForm>(c.window);
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        QCOMPARE(log.last(), QStringLiteral("Please select a class"));
        pick(window->dbcClass, c.className);
        QCOMPARE(entries(window->dbcDivision), (QStringList{"A", "B"}));
        QCOMPARE(window->dbcDivision->currentText(), QStringLiteral("A"));
        QCOMPARE(window->dbcTerm->currentText(), QStringLiteral("TERM 1"));
        QCOMPARE(window->dbcExamType->currentIndex(), -1);
        QCOMPARE(window->dbcSubject->currentIndex(), -1);
        window->dbcDivision->setCurrentIndex(-1);
        log.clear();
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Please select a Division")});
        window->dbcDivision->setCurrentIndex(0);
        window->dbcTerm->setCurrentIndex(-1);
        log.clear();
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Please select a term")});
        pick(window->dbcTerm, QStringLiteral("TERM 1"), 1);
        pick(window->dbcDivision, QStringLiteral("A"));
        QVERIFY(entries(window->dbcSubject).contains(c.student));
        QVERIFY(!entries(window->dbcSubject).contains(QStringLiteral("GONE  AWAY")));
    }

    void editChecks_data() { QTest::addColumn<FrameCase>("c"); addRows(); }
    // Edit asks for class, division, student and term in that order, with
    // the window's title; the assessment type is not needed. Editing locks
    // the class and type; Cancel empties the choices and the grid.
    void editChecks()
    {
        QFETCH(FrameCase, c);
        testsupport::MessageLog log;
        auto window = openWindow<ReportCardForm>(c.window);
        window->cmdOprn_Click(ReportCardForm::EditButton);
        QCOMPARE(log.last(), QStringLiteral("Select class from the given list!!"));
        QCOMPARE(log.messages().last().title, c.editTitle);
        pick(window->dbcClass, c.className);
        window->dbcDivision->setCurrentIndex(-1);
        window->cmdOprn_Click(ReportCardForm::EditButton);
        QCOMPARE(log.last(), QStringLiteral("Select division from the given list!!"));
        pick(window->dbcDivision, QStringLiteral("A"));
        window->cmdOprn_Click(ReportCardForm::EditButton);
        QCOMPARE(log.last(), QStringLiteral("Select Student from the given list!!"));
        pick(window->dbcExamType, QStringLiteral("MID TERM"));
        pick(window->dbcSubject, c.student);
        window->dbcExamType->setCurrentIndex(-1);
        window->dbcTerm->setCurrentIndex(-1);
        window->cmdOprn_Click(ReportCardForm::EditButton);
        QCOMPARE(log.last(), QStringLiteral("Select exam term from the given list!!"));
        QCOMPARE(log.messages().last().title, c.editTitle);
        QCOMPARE(window->mnEditMode(), 0);
        window->dbcTerm->setCurrentIndex(2);
        log.clear();
        window->cmdOprn_Click(ReportCardForm::EditButton);
        QVERIFY(log.texts().isEmpty());
        QCOMPARE(window->mnEditMode(), 1);
        QCOMPARE(buttons(*window), c.exitWhileEditing ? QStringLiteral("01111") : QStringLiteral("01101"));
        QVERIFY(!window->dbcClass->isEnabled());
        QVERIFY(!window->dbcExamType->isEnabled());
        QVERIFY(window->dbcSubject->isEnabled());
        QVERIFY(window->flxGrid->isEnabled());

        window->cmdOprn_Click(ReportCardForm::CancelButton);
        QCOMPARE(window->mnEditMode(), 0);
        for (const QComboBox* selector : reportcardtest::cardSelectors(*window))
            QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(window->sheetRowCount(), 0);
        QCOMPARE(buttons(*window), c.cancelWhileBrowsing ? QStringLiteral("10111") : QStringLiteral("10011"));
        QVERIFY(window->dbcClass->isEnabled());
        QCOMPARE(window->dbcClass->count(), c.classes.size());
    }

    // A window whose section has no class yet says which level numbers it
    // lists and where levels and classes are set up, instead of an empty list
    // with nothing said; a class given such a level is listed at once and
    // the word goes.
    void noClassSaysWhichLevels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("level");
        QTest::newRow("frmRecp") << "frmRecp" << "the classes of levels below 2 (reception)" << "BABY CLASS" << 1;
        QTest::newRow("frmPrimaryMark") << "frmPrimaryMark" << "the classes of level 2 (primary)" << "STD 1" << 2;
        QTest::newRow("frmSecondaryMarkSheet") << "frmSecondaryMarkSheet" << "the classes of levels above 2 (secondary)"
                                               << "FORM 1" << 3;
        QTest::newRow("frmExamMarkII") << "frmExamMarkII" << "the classes of levels above 2 (secondary)" << "FORM 1" << 3;
    }

    void noClassSaysWhichLevels()
    {
        QFETCH(QString, window);
        QFETCH(QString, levels);
        QFETCH(QString, className);
        QFETCH(int, level);
        // Every class in one level (a new school's first one) but the section's.
        exec(QStringLiteral("UPDATE Classes SET nLevelID = ?"), {level == 1 ? 2 : 1});
        auto sheet = openWindow<ReportCardForm>(window);
        QVERIFY(sheet);
        QCOMPARE(sheet->dbcClass->count(), 0);
        auto* note = sheet->findChild<QLabel*>(QStringLiteral("lblNoClass"));
        QVERIFY(note);
        QVERIFY(note->isVisibleTo(sheet.get()));
        QVERIFY2(note->text().contains(levels) && note->text().contains(QStringLiteral("Setup, Level"))
                     && note->text().contains(QStringLiteral("Setup, Class")),
                 qPrintable(note->text()));

        exec(QStringLiteral("UPDATE Classes SET nLevelID = ? WHERE sclassname = ?"), {level, className});
        modMain::gcnMain().announceChange(QStringLiteral("Classes"));
        QCOMPARE(entries(sheet->dbcClass), QStringList{className});
        QVERIFY(!note->isVisibleTo(sheet.get()));
    }

    void newMarkId_data() { QTest::addColumn<FrameCase>("c"); addRows(); }
    // 1 for an empty table, the largest plus one otherwise.
    void newMarkId()
    {
        QFETCH(FrameCase, c);
        auto window = openWindow<ReportCardForm>(c.window);
        QCOMPARE(window->settings().markHeadTable, c.headTable);
        QCOMPARE(window->NewMarkId(), 1);
        exec(QStringLiteral("INSERT INTO %1 (MarkID, nClassID, sAdmnno, nYearID) VALUES (41, 2, '1002', 3), "
                            "(7, 2, '1003', 3)")
                 .arg(c.headTable));
        QCOMPARE(window->NewMarkId(), 42);
    }
};

} // namespace tst_mark_sheet_frame

SCHOOL_TEST_MAIN(tst_mark_sheet_frame::MarkSheetFrameTest)
#include "tst_mark_sheet_frame.moc"
