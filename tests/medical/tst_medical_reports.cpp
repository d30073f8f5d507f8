/*
 * Checks the medical listings and reports by the text they print. Each test starts from a fresh
 * school in which two students have a medical record, saved directly without the window. The tests
 * set the choices on a listing or report window, click its button, and search the lines of the
 * last preview for what must and must not be there. The last two tests turn to the work tables
 * that carry the ticked choices to the report, where rows are kept apart by session.
 */
#include "medical/medical_listing_windows.h"
#include "medical/medical_record.h"
#include "medical/medical_record_window.h"
#include "medical/medical_report_window.h"
#include "medical/medical_reports.h"
#include "medical_fixture.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/window_registry.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace tst_medical_reports {

using namespace medicalfixture;

namespace {

// The printed lines of the last report, without page breaks and footers.
QStringList printed(report::ReportControl& control)
{
    // Without a preview a single marker line is returned, so a failed search prints the reason
    // instead of an empty text.
    report::ReportPreview* preview = control.lastPreview();
    return preview ? testsupport::bodyLines(report::documentText(preview->document())) : QStringList{"<no preview>"};
}

// Finds the text anywhere in a line, so "ASTHMA" is also found in "ASTHMA: INHALER" and "1234" in
// "00001234".
bool mentions(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines)
        if (line.contains(text))
            return true;
    return false;
}

// Anna: asthma with an inhaler, BCG, a drug allergy, insured with CARE PLUS,
// examined; Ben: cold and polio.
void addRecords()
{
    // The numbers are those of the code tables: disease 1 is ASTHMA and 3 COLD, vaccination 1 is
    // POLIO and 2 BCG. The expected texts of the tests depend on them. CARL, number 1236, gets no
    // record.
    medical::MedicalRecord record(modMain::gcnMain());
    medical::MedicalRecordData anna;
    anna.details.doctorName = QStringLiteral("Dr. Rao");
    anna.details.medicalExam = true;
    anna.details.medicalExamDetails = QStringLiteral("June, school clinic");
    anna.details.comments = QStringLiteral("Needs glasses");
    anna.details.insurance = true;
    anna.links[medical::LinkTable::Diseases] = {1};
    anna.links[medical::LinkTable::Vaccination] = {2};
    anna.links[medical::LinkTable::Allergy] = {1};
    anna.links[medical::LinkTable::Insurance] = {2};
    // Disease 1 with medicine 1, the inhaler; the other two members stay empty.
    anna.medication = {{1, 1, {}, {}}};
    record.save(QStringLiteral("00001234"), anna);
    medical::MedicalRecordData ben;
    ben.links[medical::LinkTable::Diseases] = {3};
    ben.links[medical::LinkTable::Vaccination] = {1};
    record.save(QStringLiteral("1235"), ben);
}

// The first column holds the admission number or the entry's number, depending on what is listed.
// A text that matches no row is passed over.
void tickRows(QTreeWidget* list, const QStringList& firstColumns)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (firstColumns.contains(list->topLevelItem(row)->text(0)))
            list->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

// Writes a row as "1235|BEN ROY", in list order, so the order is compared as well.
QStringList rows(const QTreeWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        result << list->topLevelItem(row)->text(0) + QLatin1Char('|') + list->topLevelItem(row)->text(1);
    return result;
}

} // namespace

// Keeps nothing between the tests: each makes its own window and log.
class MedicalReportsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The records name their codes by number, so the codes are added before them.
        addFreshSchool();
        addCodes();
        addRecords();
    }

    // The medical listing checks for an active student by numeric value and prints the stored one.
    void medicalListing()
    {
        testsupport::MessageLog log;
        medical::frmMedical window;
        // No number has been typed yet, so View only asks for one.
        window.cmdView->click();
        QCOMPARE(log.last(), QStringLiteral("Type Admission No."));
        // The letter is dropped while typing, which leaves 1236. Real key clicks are sent because
        // the point is what the field accepts from the keyboard.
        QTest::keyClicks(window.txtAdmnNo, QStringLiteral("12x36"));
        QCOMPARE(window.txtAdmnNo->text(), QStringLiteral("1236"));
        QTest::keyClick(window.txtAdmnNo, Qt::Key_Return);
        // The report window lists 1236 as a student, but this listing refuses the number and makes
        // no preview. Return does the same as the View button.
        QCOMPARE(log.last(), QStringLiteral("Admission no. does not exist."));
        QVERIFY(!window.rptMedical->lastPreview());
        window.txtAdmnNo->setText(QStringLiteral("1234"));
        window.cmdView->click();
        const QStringList lines = printed(*window.rptMedical);
        // The number was typed as 1234; the report shows the stored form with its leading zeros.
        QVERIFY2(mentions(lines, QStringLiteral("00001234")), qPrintable(lines.join('\n')));
        QVERIFY(mentions(lines, QStringLiteral("ASTHMA")));
        QVERIFY(mentions(lines, QStringLiteral("ASTHMA: INHALER")));
        QVERIFY(mentions(lines, QStringLiteral("CARE PLUS")));
        // COLD belongs to the other student, so it would mean that a second record got into the
        // listing.
        QVERIFY(!mentions(lines, QStringLiteral("COLD")));
        // These are the two refusals above; the successful listing adds no message.
        QCOMPARE(log.messages().size(), 2);
    }

    // A blood group compares without regard to case and keeps to the current
    // year; "<All>" lists every student of the year by blood group.
    void bloodGroupListing_data()
    {
        // The second and third columns hold admission numbers that must and must not be printed;
        // together they name all three students in every row.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("notListed");
        QTest::newRow("unknown") << "(UnKnown)" << QStringList{"1235"} << QStringList{"00001234", "1236"};
        QTest::newRow("B+") << "B+" << QStringList{"00001234", "1236"} << QStringList{"1235"};
        QTest::newRow("all") << "<All>" << QStringList{"00001234", "1235", "1236"} << QStringList{};
        QTest::newRow("none") << "O-" << QStringList{} << QStringList{"00001234", "1235", "1236"};
    }
    void bloodGroupListing()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, notListed);
        testsupport::MessageLog log;
        medical::frmRptBloodGroup window;
        // Nothing is chosen yet, so the first click only asks for a group.
        window.cmdView->click();
        QCOMPARE(log.last(), QStringLiteral("Select Blood group."));
        window.cmbBloodGroup->setCurrentText(group);
        window.cmdView->click();
        const QStringList lines = printed(*window.rptBloodGroup);
        for (const QString& number : listed)
            QVERIFY2(mentions(lines, number), qPrintable(lines.join('\n')));
        for (const QString& number : notListed)
            QVERIFY2(!mentions(lines, number), qPrintable(number));
        // Anna is listed once: her earlier year's class is not the current one.
        QVERIFY(lines.filter(QStringLiteral("00001234")).size() <= 1);
    }

    // Print of the record window shows the stored record of the student shown.
    void recordWindowPrint()
    {
        testsupport::MessageLog log;
        QPointer<medical::frmMedicalRecord> window =
            qobject_cast<medical::frmMedicalRecord*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmMedicalRecord")));
        // With no student shown, Print does nothing: there is no preview here, and the log is
        // still empty at the end.
        window->cmdOprn[window->PrintButton]->click();
        QVERIFY(!window->rptMed->lastPreview());
        window->txtAdmnNo->setText(QStringLiteral("1234"));
        QTest::keyClick(window->txtAdmnNo, Qt::Key_Return);
        window->cmdOprn[window->PrintButton]->click();
        const QStringList lines = printed(*window->rptMed);
        QVERIFY2(mentions(lines, QStringLiteral("Dr. Rao")), qPrintable(lines.join('\n')));
        QVERIFY(mentions(lines, QStringLiteral("June, school clinic")));
        QVERIFY(log.messages().isEmpty());
        // The window came from the registry, so the test deletes it itself and the next one starts
        // with a new window.
        delete window.data();
    }

    // The report window by student and by item, for several kinds.
    void reportWindow_data()
    {
        // The ticked texts are admission numbers when the report goes by student and code numbers
        // when it goes by item.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byItem");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("vaccination by student") << "Vaccination" << false << QStringList{"00001234"}
                                                << QStringList{"BCG"} << QStringList{"POLIO"};
        // Entry 1 is POLIO, which only 1235 has, so the other student must be missing.
        QTest::newRow("vaccination by item") << "Vaccination" << true << QStringList{"1"} << QStringList{"1235", "POLIO"}
                                             << QStringList{"00001234"};
        // Both students are ticked, but ASTHMA is not an illness, so only COLD is printed. The
        // "Diseases" kind in the next row prints both.
        QTest::newRow("illness by student") << "Illness" << false << QStringList{"00001234", "1235"}
                                            << QStringList{"COLD"} << QStringList{"ASTHMA"};
        QTest::newRow("diseases by student") << "Diseases" << false << QStringList{"00001234", "1235"}
                                             << QStringList{"COLD", "ASTHMA"} << QStringList{};
        QTest::newRow("medication by item") << "Medication" << true << QStringList{"1"}
                                            << QStringList{"00001234", "INHALER"} << QStringList{"1235"};
        QTest::newRow("insurance by item") << "Insurance" << true << QStringList{"2"} << QStringList{"00001234"}
                                           << QStringList{"1235"};
        QTest::newRow("allergy by student") << "Allergy" << false << QStringList{"00001234"}
                                            << QStringList{"PENICILLIN"} << QStringList{};
        // 1235 is ticked too but has no examination, so the report leaves that student out.
        QTest::newRow("examination") << "MedExam" << false << QStringList{"00001234", "1235"}
                                     << QStringList{"June, school clinic"} << QStringList{"1235"};
        QTest::newRow("comments") << "Comments" << false << QStringList{"00001234"} << QStringList{"Needs glasses"}
                                  << QStringList{};
    }
    void reportWindow()
    {
        QFETCH(QString, kind);
        QFETCH(bool, byItem);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        testsupport::MessageLog log;
        QPointer<medical::frmRptMedical> window =
            qobject_cast<medical::frmRptMedical*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmRptMedical")));
        // The kind is handed over before the window is shown; it decides which options the window
        // offers.
        window->Form_Load(kind);
        window->show();
        QVERIFY(window->optStudents->isChecked());
        QCOMPARE(window->cmbClass->currentText(), QStringLiteral("<All>"));
        QCOMPARE(rows(window->lvwItems), (QStringList{"00001234|ANNA M O'BRIEN K", "1235|BEN ROY", "1236|CARL"}));
        // Examination and comments have no entries to choose from, so the option to go by item is
        // hidden for them.
        QCOMPARE(window->optMedical->isVisibleTo(window), kind != "MedExam" && kind != "Comments");
        if (byItem) {
            // The click replaces the students in the list with the entries, so it has to come
            // before the ticks.
            window->optMedical->click();
            QVERIFY(window->lvwItems->topLevelItemCount() > 0);
        }
        tickRows(window->lvwItems, ticked);
        window->cmdPrint->click();
        // Printing hides the window but does not destroy it, so its preview can still be read
        // below.
        QVERIFY(!window->isVisible());
        const QStringList lines = printed(*window->rptMed);
        for (const QString& text : shown)
            QVERIFY2(mentions(lines, text), qPrintable(text + QLatin1Char('\n') + lines.join('\n')));
        for (const QString& text : hidden)
            QVERIFY2(!mentions(lines, text), qPrintable(text));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
        delete window.data();
    }

    // A class lists its students of the current year by division.
    void classAndDivision()
    {
        medical::frmRptMedical window;
        window.Form_Load(QStringLiteral("Vaccination"));
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        // Setting the index by code does not send activated(), which Qt keeps for the user's
        // choice, so it is sent by hand.
        emit window.cmbClass->activated(window.cmbClass->currentIndex());
        // Choosing the class also chooses a division, so the students are listed without a second
        // step.
        QCOMPARE(window.cmbDivision->currentText(), QStringLiteral("A"));
        QCOMPARE(rows(window.lvwItems), (QStringList{"1235|BEN ROY", "00001234|ANNA M O'BRIEN K"}));
        // No row was ticked by the test, so a tick on the second row comes from Select All.
        window.optSelect[0]->click();
        QCOMPARE(window.lvwItems->topLevelItem(1)->checkState(0), Qt::Checked);
        // A new list starts with neither choice chosen.
        window.optMedical->click();
        // Going over to the entries fills the list anew, and the earlier Select All no longer
        // holds for it.
        QVERIFY(!window.optSelect[0]->isChecked());
        QVERIFY(!window.optSelect[1]->isChecked());
    }

    // "Select All" and "Deselect All" are one choice, clicked as the user
    // clicks them, and leave the Students option as it is; each new list
    // starts with neither chosen.
    void selectChoicesAreOneChoice()
    {
        medical::frmRptMedical window;
        window.Form_Load(QStringLiteral("Vaccination"));
        // The mouse clicks below are sent to places on the window, so it has to be shown and
        // active first.
        QVERIFY(testsupport::showActive(&window));
        window.cmbClass->setCurrentIndex(window.cmbClass->findText(QStringLiteral("ONE")));
        emit window.cmbClass->activated(window.cmbClass->currentIndex());
        QCOMPARE(window.lvwItems->topLevelItemCount(), 2);
        // Students option, the two choices, the ticked rows.
        auto state = [&window] {
            int ticked = 0;
            for (int row = 0; row < window.lvwItems->topLevelItemCount(); ++row)
                ticked += window.lvwItems->topLevelItem(row)->checkState(0) == Qt::Checked ? 1 : 0;
            return QStringLiteral("%1 %2%3 %4")
                .arg(window.optStudents->isChecked() ? "students" : "-")
                .arg(window.optSelect[0]->isChecked() ? "S" : "-")
                .arg(window.optSelect[1]->isChecked() ? "D" : "-")
                .arg(ticked);
        };
        QCOMPARE(state(), QStringLiteral("students -- 0"));
        // Goes back and forth between the choices and clicks Select All twice in a row; the second
        // click must change nothing.
        for (const auto& [choice, expected] : {std::pair{0, "students S- 2"}, std::pair{1, "students -D 0"},
                                               std::pair{0, "students S- 2"}, std::pair{0, "students S- 2"},
                                               std::pair{1, "students -D 0"}}) {
            QTest::mouseClick(window.optSelect[choice], Qt::LeftButton);
            QCOMPARE(state(), QString::fromLatin1(expected));
        }
        // Sets a choice and two ticks first, so there is something for the new list to clear.
        QTest::mouseClick(window.optSelect[0], Qt::LeftButton);
        // The division chosen again lists its students anew.
        emit window.cmbDivision->activated(window.cmbDivision->currentIndex());
        QCOMPARE(state(), QStringLiteral("students -- 0"));
        // Deselect All can be chosen from the neutral state too, although there is no tick to take
        // away.
        QTest::mouseClick(window.optSelect[1], Qt::LeftButton);
        QCOMPARE(state(), QStringLiteral("students -D 0"));
    }

    // The ticked students and entries go into the work tables by the same
    // statements however many are ticked, each kept as it was given.
    void choicesOfAnySizeTakeTheSameStatements()
    {
        db::Database& database = modMain::gcnMain();
        // Reads only the rows of this connection's session, as the work tables may hold those of
        // others.
        const auto stored = [&](const QString& sql) {
            QStringList values;
            QSqlQuery rows = database.exec(sql, {db::sessionId(database)});
            while (rows.next())
                values << rows.value(0).toString();
            return values;
        };
        // This first round is not counted, so a statement needed only on first use cannot distort
        // the measure.
        medical::reports::fillStudents(database, {QStringLiteral("1234")});
        medical::reports::fillItems(database, {2});
        int before = database.statementsRun();
        medical::reports::fillStudents(database, {QStringLiteral("1234")});
        medical::reports::fillItems(database, {2});
        // The cost of one student and one entry, against which three students and four entries are
        // measured below.
        const int oneEach = database.statementsRun() - before;
        before = database.statementsRun();
        // The blank after 1235 and the apostrophe in O'Neil must arrive unchanged, neither trimmed
        // nor breaking the SQL.
        medical::reports::fillStudents(database, {QStringLiteral("00001234"), QStringLiteral("1235 "), QStringLiteral("O'Neil")});
        medical::reports::fillItems(database, {7, 1, 3, 40});
        QCOMPARE(database.statementsRun() - before, oneEach);
        // Exactly these three: the 1234 of the earlier rounds is gone, so a new choice replaces
        // the old one.
        QCOMPARE(stored(QStringLiteral("SELECT nadmnno FROM tempMedAdmnNo WHERE nSessionId = ? ORDER BY nadmnno")),
                 (QStringList{QStringLiteral("00001234"), QStringLiteral("1235 "), QStringLiteral("O'Neil")}));
        // Sorted as numbers, 40 comes last; as text it would stand before 7.
        QCOMPARE(stored(QStringLiteral("SELECT nid FROM tempMedIds WHERE nSessionId = ? ORDER BY nid")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("40")}));
    }

    // Two workstations filling the work tables at once each print their own choice.
    void twoWorkstationsNeverMix()
    {
        // The second connection has to see the same database, so it is reset to a shared one and
        // the data is added again.
        testsupport::resetSharedDatabase();
        addSchool();
        addCodes();
        addRecords();
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        // The other session chooses 1235 and entry 1, which is POLIO. It stays connected while
        // this window prints.
        medical::reports::fillStudents(*other, {QStringLiteral("1235")});
        medical::reports::fillItems(*other, {1});
        medical::frmRptMedical window;
        window.Form_Load(QStringLiteral("Vaccination"));
        // Ticks only the student with BCG, so POLIO in the print could come only from the other
        // session's choice.
        tickRows(window.lvwItems, {QStringLiteral("00001234")});
        window.cmdPrint->click();
        const QStringList lines = printed(*window.rptMed);
        QVERIFY(mentions(lines, QStringLiteral("BCG")));
        QVERIFY(!mentions(lines, QStringLiteral("POLIO")));
        // One row for each session: printing here neither removed the other's choice nor took it
        // over.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tempMedAdmnNo")), 2);
    }
};

} // namespace tst_medical_reports

// As this file defines a class with Q_OBJECT itself, its moc file is included after it.
SCHOOL_TEST_MAIN(tst_medical_reports::MedicalReportsTest)
#include "tst_medical_reports.moc"
