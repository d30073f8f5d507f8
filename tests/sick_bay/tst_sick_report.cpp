/*
 * Takes visits through the sick report window and the SickReports store beneath it: entered,
 * saved, found by number, edited, deleted and printed. A visit is spread over five tables, so the
 * tests compare their rows as text, or count them, before and after a step; a lost, doubled or
 * changed child row then shows. Visits are entered by clicking and typing in the window, or
 * inserted through SickReports where only their presence matters. The window itself comes from the
 * registry, where cleanup() finds it again.
 */
#include "medical/check_list.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/master_form.h"
#include "platform/ui/window_registry.h"
#include "sick_bay/sick_report.h"
#include "sick_bay/sick_report_window.h"
#include "sick_bay_fixture.h"
#include "students/admission_numbers.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

namespace tst_sick_report {

using namespace sickfixture;
using sick_bay::frmSickReport;

namespace {

// Every row of the visit's five tables, as text.
QStringList rowsOf(int id)
{
    QStringList rows;
    for (const char* table : {"StudSickReport", "studsymptoms", "studstaff", "studguardian", "StudSickBill"}) {
        // Sorted by the second column so that two readings of unchanged rows compare equal. The
        // table name is one of the constants above and has to be put into the text, as only values
        // can be bound.
        QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT * FROM %1 WHERE id = ? ORDER BY 2").arg(QLatin1String(table)), {id});
        while (query.next()) {
            QStringList values;
            // The id comes first, so symptom 3 of visit 1 reads "studsymptoms:1|3". NULL and an
            // empty string both give an empty part.
            for (int column = 0; column < query.record().count(); ++column)
                values << query.value(column).toString();
            rows << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Adds up the visit's own row and its child rows: one report, two symptoms, one escort and one
// bill line make 5, the figure deleting() works with.
int rowsFor(int id)
{
    int total = 0;
    for (const char* table : {"StudSickReport", "studsymptoms", "studstaff", "studguardian", "StudSickBill"})
        total += count(QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(QLatin1String(table)), {id});
    return total;
}

// The bill type stands in column 1 and its amount in column 2. An unlisted type gives -1, for
// which item() returns null, so callers must name a type the grid has.
int rowOf(QTableWidget* grid, const QString& billType)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 1)->text() == billType)
            return row;
    return -1;
}

// Matches the whole text, blanks included: the family entries begin with one, as in " Mother".
int rowOf(QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text)
            return row;
    return -1;
}

// Qt sends activated() only for a choice made by the user, not for setCurrentIndex(). It is
// emitted by hand so that whatever the window does on such a choice runs here too.
void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void typeEnter(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Return);
}

// A visit of student 00001234 to hospital 1, of type 1.
sick_bay::SickVisit hospitalVisit()
{
    // Type 1 is the fixture's 'HOSPITAL' with flag 1, so typeId and kind belong together: a caller
    // that changes one has to change the other, as keptCodesSavedAgain() does.
    sick_bay::SickVisit visit;
    visit.admnNo = QStringLiteral("00001234");
    visit.typeId = 1;
    visit.kind = sick_bay::ConsultationKind::Hospital;
    visit.hospitalId = 1;
    return visit;
}

frmSickReport* openWindow()
{
    // Taken from the registry and not built directly, so that cleanup() finds it among the open
    // instances.
    auto* window = qobject_cast<frmSickReport*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSickReport")));
    window->show();
    return window;
}

// A new visit of Anna (stored as 00001234, typed as 1234) up to the consultation kind.
void beginVisit(frmSickReport* window, const QString& kind)
{
    // New comes first, as the entry is locked until then. Enter in the number box brings up the
    // student's name and class. Date and time are fixed values so that the stored row can be
    // compared with them.
    window->cmdOprn.newButton()->click();
    window->txtAdmnNo->setText(QStringLiteral("1234"));
    typeEnter(window->txtAdmnNo);
    window->DTPicker2->setDate(QDate(2026, 9, 14));
    window->DTPicker3->setTime(QTime(10, 35));
    choose(window->cmbConsultation, window->cmbConsultation->findText(kind));
}

} // namespace

class SickReportTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        addSickBay();
    }
    void cleanup()
    {
        // QtTest calls cleanup() after a failed check too, so a window left by a test that stopped
        // early is gone before the next init() resets the database.
        for (QWidget* window : ui::WindowRegistry::instance().openInstances())
            delete window;
    }

    // Opening: the lists filled, the first kind applied, the entry locked, only New and Exit.
    void opening()
    {
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("SICK REPORT"));
        QCOMPARE(window->cmbConsultation->currentText(), QStringLiteral("HOSPITAL"));
        // isVisibleTo() asks whether the box would show with its window, so the result does not
        // depend on the window being on screen.
        QVERIFY(window->cmbHospital->isVisibleTo(window) && !window->cmbDoctor->isVisibleTo(window));
        // The title is joined to the names without a blank, giving "Mr.Ann Lee". Employee 9 has a
        // NULL title, which must leave no gap or stray text before "Raj Kumar".
        QCOMPARE(window->lstStaff->item(0)->text(), QStringLiteral("Mr.Ann Lee"));
        QCOMPARE(window->lstStaff->item(1)->text(), QStringLiteral("Raj Kumar"));
        QCOMPARE(window->flxBill->rowCount(), 5);
        QCOMPARE(window->flxBill->item(0, 2)->text(), QStringLiteral("0.00"));
        const bool enabled[6] = {true, false, false, false, false, true};
        for (int index = 0; index < 6; ++index)
            QCOMPARE(window->cmdOprn[index]->isEnabled(), enabled[index]);
        QVERIFY(window->txtAdmnNo->isReadOnly() && !window->cmbConsultation->isEnabled());
        QVERIFY(!window->cmdRpt->isVisibleTo(window));
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
    }

    // A visit of each consultation kind saved, its rows checked, loaded back
    // into the window and saved again unchanged: every row stays the same.
    void visitRoundTrip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("place");       // index chosen in the hospital or doctor list
        QTest::addColumn<bool>("admitted");
        QTest::addColumn<bool>("discharged");
        QTest::addColumn<bool>("staff");
        // Must hold exactly one "?", to which visitRoundTrip() binds the discharge date. Rows
        // without a discharge use it up with "dDate <> ?", which is true because the visit is on
        // the 14th and the bound date is the 16th.
        QTest::addColumn<QString>("columns"); // what the visit's row holds besides the common columns
        // Each is the table, a colon and the stored value: an employee's code for staff, the text
        // for family. The blank in "studguardian: Mother" belongs to the value.
        QTest::addColumn<QStringList>("escorts");
        QTest::newRow("hospital, admitted and discharged")
            << "HOSPITAL" << 1 << true << true << true
            << "nhospitalid = 2 AND nflag = 1 AND disflag = 1 AND disDate = ? AND ndoctorid IS NULL AND ntypeid = 1"
            << QStringList{"studstaff:7"};
        QTest::newRow("hospital, not admitted")
            << "HOSPITAL" << 0 << false << false << false
            << "nhospitalid = 1 AND nflag = 0 AND disflag = 0 AND disDate IS NULL AND dDate <> ? AND ntypeid = 1"
            << QStringList{"studguardian: Mother"};
        QTest::newRow("doctor") << "DOCTOR" << 1 << false << false << true
                                << "ndoctorid = 2 AND nhospitalid IS NULL AND nflag IS NULL AND dDate <> ? AND ntypeid = 2"
                                << QStringList{"studstaff:7", "studstaff:9"};
        QTest::newRow("neither") << "HOME" << -1 << false << false << false
                                 << "ndoctorid IS NULL AND nhospitalid IS NULL AND dDate <> ? AND ntypeid = 3"
                                 << QStringList{"studguardian: Father"};
    }
    void visitRoundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(int, place);
        QFETCH(bool, admitted);
        QFETCH(bool, discharged);
        QFETCH(bool, staff);
        QFETCH(QString, columns);
        QFETCH(QStringList, escorts);
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        beginVisit(window, kind);
        QCOMPARE(window->txtName->text(), QStringLiteral("ANNA O'BRIEN K"));
        QCOMPARE(window->txtClass->text(), QStringLiteral("ONE"));
        QCOMPARE(window->txtHeight->text().toDouble(), 120.5);
        if (place >= 0) {
            QComboBox* box = kind == QLatin1String("DOCTOR") ? window->cmbDoctor : window->cmbHospital;
            // Both hospitals are called CITY and both doctors DR ROY, so the address is what tells
            // the second choice from the first.
            choose(box, place);
            QCOMPARE(window->txtAddress->text(), place == 1 ? (kind == "DOCTOR" ? "Hill Road" : "Lake Road")
                                                            : QStringLiteral("Rose Road"));
        }
        // Admission shows the discharge box, and that one shows the discharge date, so they are
        // ticked in this order.
        window->Check1->setChecked(admitted);
        QCOMPARE(window->Check3->isVisibleTo(window), admitted);
        window->Check3->setChecked(discharged);
        QCOMPARE(window->dtDischarge->isVisibleTo(window), discharged);
        // Set even when the box is hidden. The row "hospital, not admitted" expects disDate to be
        // NULL, so a date left in a hidden box must not be stored.
        window->dtDischarge->setDate(QDate(2026, 9, 16));
        window->dtDistime->setTime(QTime(16, 5));
        window->Check2->setChecked(staff);
        for (const QString& escort : escorts) {
            const QString text = escort.section(QLatin1Char(':'), 1);
            // Employees 7 and 9 are rows 0 and 1 of the staff list; family members are found by
            // their text.
            const int row = staff ? (text == "7" ? 0 : 1) : rowOf(window->lstStaff, text);
            window->lstStaff->setTicked(row, true);
        }
        window->lstSymptoms->setTicked(0, true);
        window->lstSymptoms->setTicked(2, true);
        window->txtNo->setText(QStringLiteral("R-9"));
        window->txtSummary->setPlainText(QStringLiteral("Child's fever eased"));
        window->txtAdvice->setPlainText(QStringLiteral("Rest; don't run"));
        // Only two of these four amounts count: 12.50 and -2.25 make the 10.25 checked below,
        // while "0" and "abc" add nothing to the total.
        window->flxBill->item(rowOf(window->flxBill, "Medicines"), 2)->setText(QStringLiteral("12.5"));
        QCOMPARE(window->flxBill->item(rowOf(window->flxBill, "Medicines"), 2)->text(), QStringLiteral("12.50"));
        window->flxBill->item(rowOf(window->flxBill, "Transport"), 2)->setText(QStringLiteral("-2.25"));
        window->flxBill->item(rowOf(window->flxBill, "Consultation Fee"), 2)->setText(QStringLiteral("0"));
        window->flxBill->item(rowOf(window->flxBill, "Laboratory Tests"), 2)->setText(QStringLiteral("abc"));
        QCOMPARE(window->txtAmount->text(), QStringLiteral("10.25"));
        // A bill amount that is no amount is refused at the save, saying why.
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Laboratory Tests: ") + testsupport::notAnAmount("abc")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport")), 0);
        log.clear();
        // Clearing the cell is enough to mend the entry: an empty amount is no error.
        window->flxBill->item(rowOf(window->flxBill, "Laboratory Tests"), 2)->setText(QString());
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
        QCOMPARE(window->txtId->text(), QStringLiteral("1"));
        // The saved visit cannot be edited straight away; it has to be found by its number first,
        // as done further down.
        QVERIFY(!window->cmdOprn.editButton()->isEnabled() && window->cmdOprn.newButton()->isEnabled());

        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport WHERE id = 1 AND admnno = '00001234' AND "
                                      "dDate = ? AND refno = 'R-9' AND tsummary = ? AND tadvice = ? AND amount = 10.25 "
                                      "AND staffflag = ? AND ")
                           + columns,
                       {QDate(2026, 9, 14), QStringLiteral("Child's fever eased"), QStringLiteral("Rest; don't run"),
                        staff ? 1 : 0, QDate(2026, 9, 16)}),
                 1);
        // Kept for the last line of the test, which reads the same rows again after the second
        // save.
        const QStringList rows = rowsOf(1);
        QCOMPARE(rows.filter(QStringLiteral("studsymptoms:")), (QStringList{"studsymptoms:1|1", "studsymptoms:1|3"}));
        QStringList expectedEscorts;
        // Turns "studstaff:7" into "studstaff:1|7", the form rowsOf() gives for visit 1.
        for (const QString& escort : escorts)
            expectedEscorts << escort.section(QLatin1Char(':'), 0, 0) + ":1|" + escort.section(QLatin1Char(':'), 1);
        QCOMPARE(rows.filter(QRegularExpression(QStringLiteral("^stud(staff|guardian):"))), expectedEscorts);
        // Two lines and not five: amounts of zero and empty cells get no row.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickBill WHERE id = 1")), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickBill WHERE id = 1 AND "
                                      "((BillID = 2 AND Amount = 12.5) OR (BillID = 5 AND Amount = -2.25))")),
                 2);

        // Loaded back: what was stored is shown; an unchanged save changes nothing.
        window->cmdOprn.cancelButton()->click();
        window->txtId->setText(QStringLiteral("1"));
        window->cmdSearch->click();
        // The box shows a shorter form of the number than the stored 00001234. The unchanged save
        // must still write the stored form, or the comparison of rows at the end fails.
        QCOMPARE(window->txtAdmnNo->text(), QStringLiteral("01234"));
        QCOMPARE(window->txtName->text(), QStringLiteral("ANNA O'BRIEN K"));
        QCOMPARE(window->DTPicker2->date(), QDate(2026, 9, 14));
        QCOMPARE(window->DTPicker3->time(), QTime(10, 35));
        QCOMPARE(window->cmbConsultation->currentText(), kind);
        QCOMPARE(window->txtNo->text(), QStringLiteral("R-9"));
        QCOMPARE(window->txtAdvice->toPlainText(), QStringLiteral("Rest; don't run"));
        QCOMPARE(window->txtAmount->text(), QStringLiteral("10.25"));
        QCOMPARE(window->Check1->isChecked(), admitted);
        QCOMPARE(window->Check3->isChecked(), discharged);
        QCOMPARE(window->Check2->isChecked(), staff);
        QCOMPARE(window->lstSymptoms->tickedIds(), (QVector<int>{1, 3}));
        QCOMPARE(window->lstStaff->tickedTexts().size(), escorts.size());
        QCOMPARE(window->flxBill->item(rowOf(window->flxBill, "Medicines"), 2)->text(), QStringLiteral("12.50"));
        // The index is checked and not the text, as the two places have the same name.
        if (place >= 0)
            QCOMPARE((kind == "DOCTOR" ? window->cmbDoctor : window->cmbHospital)->currentIndex(), place);
        QVERIFY(window->cmdOprn.editButton()->isEnabled() && window->cmdOprn.deleteButton()->isEnabled());
        window->cmdOprn.editButton()->click();
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
        QCOMPARE(rowsOf(1), rows);
    }

    // A visit naming a consultation type, hospital or doctor gone under an
    // earlier release shows it by its words and is saved again as it stands;
    // a new visit is not offered it.
    void keptCodesSavedAgain_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("codeTable");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("box");
        QTest::newRow("consultation type") << 1 << "consultation" << "nid = 1" << "cmbConsultation";
        QTest::newRow("hospital") << 1 << "Hospital" << "nHospitalId = 2" << "cmbHospital";
        QTest::newRow("doctor") << 2 << "doctor" << "ndoctorid = 2" << "cmbDoctor";
    }
    void keptCodesSavedAgain()
    {
        QFETCH(int, typeId);
        QFETCH(QString, codeTable);
        QFETCH(QString, where);
        QFETCH(QString, box);
        sick_bay::SickVisit visit = hospitalVisit();
        visit.typeId = typeId;
        visit.kind = typeId == 1 ? sick_bay::ConsultationKind::Hospital : sick_bay::ConsultationKind::Doctor;
        // 0 means no hospital, and likewise no doctor below: a visit of type 1 names hospital 2, a
        // visit of type 2 names doctor 2.
        visit.hospitalId = typeId == 1 ? 2 : 0;
        visit.doctorId = typeId == 2 ? 2 : 0;
        visit.admitted = typeId == 1;
        visit.refNo = QStringLiteral("R-4");
        visit.date = visit.dischargeDate = QDate(2026, 9, 14);
        visit.time = visit.dischargeTime = QTime(10, 35);
        visit.symptoms = {2};
        visit.staff = {7};
        const int id = db::runInTransaction(modMain::gcnMain(), [&] { return sick_bay::SickReports(modMain::gcnMain()).insert(visit); });
        // Read before the code is removed, so the comparison at the end shows that neither the
        // removal nor the second save touched the visit.
        const QStringList stored = rowsOf(id);
        testsupport::deleteAsEarlierRelease(codeTable, where);
        // Takes the key from the condition: "nHospitalId = 2" gives 2.
        const int key = where.section(QLatin1Char('='), 1).trimmed().toInt();

        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        auto* combo = window->findChild<QComboBox*>(box);
        window->txtId->setText(QString::number(id));
        window->cmdSearch->click();
        QCOMPARE(combo->currentText(), db::goneCodeName(codeTable, key));
        QCOMPARE(window->txtNo->text(), QStringLiteral("R-4"));
        window->cmdOprn.editButton()->click();
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
        QCOMPARE(rowsOf(id), stored);

        // A new visit has the list built afresh, and the words for the removed code must not be in
        // it.
        window->cmdOprn.newButton()->click();
        QCOMPARE(combo->findText(db::goneCodeName(codeTable, key)), -1);
    }

    // The checks before a save, in their order; nothing is written on a refusal.
    void checksBeforeSaving_data()
    {
        QTest::addColumn<QString>("admnNo");
        QTest::addColumn<QString>("kind"); // empty: none chosen
        QTest::addColumn<QString>("message");
        // Two blanks count as no number. No kind is chosen in this row either, yet the number is
        // what gets asked for, so its check runs first.
        QTest::newRow("blank number") << "  " << "" << "Enter Admission No";
        QTest::newRow("no student") << "9999" << "" << "Invalid Admission no";
        QTest::newRow("no kind") << "1235" << "" << "Select Consultation Type";
        QTest::newRow("no hospital") << "1235" << "HOSPITAL" << "Select hospital";
        QTest::newRow("no doctor") << "1235" << "DOCTOR" << "Select doctor";
    }
    void checksBeforeSaving()
    {
        QFETCH(QString, admnNo);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        window->cmdOprn.newButton()->click();
        window->txtAdmnNo->setText(admnNo);
        // The window opens with the first kind already applied, so "none chosen" has to be made by
        // hand with index -1.
        if (kind.isEmpty())
            window->cmbConsultation->setCurrentIndex(-1);
        else
            choose(window->cmbConsultation, window->cmbConsultation->findText(kind));
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport")), 0);
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());
        // A number without a student is cleared, not left in the box.
        if (message == QLatin1String("Invalid Admission no"))
            QVERIFY(window->txtAdmnNo->text().isEmpty());
        // A visit of the neither kind needs no hospital or doctor.
        log.clear();
        // Goes on in the same entry, which the refusal left open, so this also shows that a
        // refused visit can be put right and saved.
        window->txtAdmnNo->setText(QStringLiteral("1235"));
        choose(window->cmbConsultation, window->cmbConsultation->findText(QStringLiteral("HOME")));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport WHERE admnno = '1235'")), 1);
    }

    // A bill cell takes what SignedNumberKeyFilter lets through and only a
    // signed number: typed as a user types, in an active window.
    void billCellsTakeSignedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("total");
        // Typed key by key, the second point never gets into the cell. Set as a whole text, which
        // passes by the key filter, "12.50.0" is refused in typedBillAmountIsReadWhole().
        QTest::newRow("second point") << QStringLiteral("12.50.0") << QStringLiteral("12.50") << QStringLiteral("12.50");
        QTest::newRow("letters") << QStringLiteral("1a2b") << QStringLiteral("12.00") << QStringLiteral("12.00");
        QTest::newRow("negative") << QStringLiteral("-7.5") << QStringLiteral("-7.50") << QStringLiteral("-7.50");
        // A sign is taken only in front, so the minus after the 5 is dropped and the amount stays
        // positive.
        QTest::newRow("sign after digits") << QStringLiteral("5-") << QStringLiteral("5.00") << QStringLiteral("5.00");
        QTest::newRow("whole") << QStringLiteral("7") << QStringLiteral("7.00") << QStringLiteral("7.00");
    }
    void billCellsTakeSignedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        // The cell editor gets the keyboard focus only in an active window, and the test finds the
        // editor through that focus.
        QVERIFY(testsupport::showActive(window));
        beginVisit(window, QStringLiteral("HOME"));
        const int medicines = rowOf(window->flxBill, "Medicines");
        window->flxBill->setCurrentCell(medicines, 2);
        // Making the cell current has already opened its editor. The check below confirms that the
        // focus is inside the grid before any keys are sent.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && window->flxBill->isAncestorOf(editor));
        // Selects the amount already shown, so the typed text replaces it and is not added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(window->flxBill->item(medicines, 2)->text(), shown);
        QCOMPARE(window->txtAmount->text(), total);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
    }

    // An amount still in its open cell editor when Save is pressed by its
    // mnemonic is saved with the others; a text that is not yet a number is
    // refused with its cell named, and nothing is saved.
    void saveByMnemonicTakesTheOpenCell()
    {
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        QVERIFY(testsupport::showActive(window));
        beginVisit(window, QStringLiteral("HOME"));
        window->lstSymptoms->setTicked(0, true);
        window->flxBill->setCurrentCell(rowOf(window->flxBill, "Medicines"), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12.5"));
        // Moving to another cell closes the first editor and takes over its 12.5; the editor of
        // the Transport cell is then the open one.
        window->flxBill->setCurrentCell(rowOf(window->flxBill, "Transport"), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-"));
        // Sent to the window and not to the editor, because the mnemonic belongs to the Save
        // button. The focus stays in the cell, which is the case under test.
        QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::AltModifier);
        QTest::qWait(300); // a mnemonic clicks its button after a short while
        QCOMPARE(log.texts().size(), 1);
        QVERIFY2(log.last().startsWith(QStringLiteral("\"-\" in row ")), qPrintable(log.last()));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport")), 0);

        // The refusal left the editor open with its "-", so this key makes it -7. With the 12.5
        // from Medicines the sum stored is 5.5.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::AltModifier);
        // Polls for the row, because the mnemonic's click comes with a delay.
        QTRY_COMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport")), 1);
        // Still the one message of the first try: the second save raised none.
        QCOMPARE(log.texts().size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickBill")), 2);
        QCOMPARE(modMain::gcnMain().scalar(QStringLiteral("SELECT sum(Amount) FROM StudSickBill")).toDouble(), 5.5);
        QCOMPARE(window->txtAmount->text(), QStringLiteral("5.50"));
    }

    // A failure in the bill step: a new visit leaves nothing and stays open;
    // an edited visit keeps its old rows.
    void failedBillStepLeavesNothing()
    {
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        beginVisit(window, QStringLiteral("HOME"));
        window->lstSymptoms->setTicked(0, true);
        // The bill type disappears while the window lists it.
        exec(QStringLiteral("DELETE FROM BillTypes WHERE nBillTypeId = 4"));
        // Bill type 4 is gone from its table but still has its line in the grid, so the save fails
        // at the bill. What was written before that step has to be undone as well, which the two
        // counts of 0 show.
        window->flxBill->item(rowOf(window->flxBill, "Hospital Charges"), 2)->setText(QStringLiteral("40"));
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("SICK REPORT"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM studsymptoms")), 0);
        // No number is shown for a visit that was not stored, and the entry stays open so that
        // nothing has to be typed again.
        QVERIFY(window->txtId->text().isEmpty());
        QVERIFY(window->cmdOprn.saveButton()->isEnabled() && !window->txtAdmnNo->isReadOnly());
        // Mended, the same entry saves.
        window->flxBill->item(rowOf(window->flxBill, "Hospital Charges"), 2)->setText(QStringLiteral("0"));
        // With Hospital Charges back at 0 no line of the missing type is stored, so the save has
        // only this valid line to write.
        window->flxBill->item(rowOf(window->flxBill, "Medicines"), 2)->setText(QStringLiteral("5"));
        window->cmdOprn.saveButton()->click();
        // The failed save used up no entry number: the first stored visit is still 1.
        QCOMPARE(window->txtId->text(), QStringLiteral("1"));
        const QStringList stored = rowsOf(1);

        window->txtId->setText(QStringLiteral("1"));
        typeEnter(window->txtId);
        window->cmdOprn.editButton()->click();
        exec(QStringLiteral("DELETE FROM BillTypes WHERE nBillTypeId = 3"));
        // Symptom and advice are changed along with the bill, so a save that kept part of the edit
        // would show in the comparison with the old rows.
        window->lstSymptoms->setTicked(1, true);
        window->txtAdvice->setPlainText(QStringLiteral("changed"));
        window->flxBill->item(rowOf(window->flxBill, "Laboratory Tests"), 2)->setText(QStringLiteral("7"));
        log.clear();
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(rowsOf(1), stored);
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());
    }

    // The "..." buttons open the code-table windows while a visit is entered;
    // leaving them with Close refills the lists and keeps what was chosen.
    void codeTableWindowsRefillTheLists()
    {
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        QVERIFY(!window->cmdSymptoms->isEnabled());
        beginVisit(window, QStringLiteral("DOCTOR"));
        // The second of two doctors with the same name, so that falling back to the first after
        // the refill would be noticed.
        choose(window->cmbDoctor, 1);
        window->lstSymptoms->setTicked(1, true);
        window->cmdSymptoms->click();
        auto* symptoms = qobject_cast<ui::CodeNavigatorForm*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmSymptoms")));
        QVERIFY(symptoms && symptoms->isVisible());
        symptoms->cmdAdd->click();
        QTest::keyClicks(symptoms->navigator().txtFields[1], QStringLiteral("VOMITING"));
        symptoms->cmdUpdate->click();
        symptoms->cmdClose->click();
        // The fixture's three symptoms and the new one.
        QCOMPARE(window->lstSymptoms->count(), 4);
        // The tick is followed by its id: row 1 was COUGH, id 2, and it must still be ticked after
        // the list has been filled again.
        QCOMPARE(window->lstSymptoms->tickedIds(), QVector<int>{2});
        window->cmdDoctor->click();
        auto* doctors = qobject_cast<ui::CodeNavigatorForm*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmDoctor")));
        QVERIFY(doctors);
        doctors->cmdClose->click();
        QCOMPARE(window->cmbDoctor->currentIndex(), 1);
        window->cmdHospital->click();
        QCOMPARE(modMain::gsHospitalOpener, QStringLiteral("Sick"));
        // Carries out any pending deleteLater() now, as the test does not return to an event loop
        // in between. A message raised by it still reaches the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
    }

    // Past the largest entry number a save is refused; nothing is stored as entry 0.
    void entryNumbersThatRunOutAreRefused()
    {
        // The largest 32-bit signed number, so there is no next entry number to draw.
        exec(QStringLiteral("INSERT INTO StudSickReport (id, admnno, ntypeid) VALUES (2147483647, '1235', 3)"));
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        beginVisit(window, QStringLiteral("HOME"));
        window->cmdOprn.saveButton()->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("SICK REPORT"));
        // Only the row inserted above is there: the refused visit was not stored under any other
        // number.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport")), 1);
        QVERIFY(window->txtId->text().isEmpty());
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());
    }

    // The entry-number box is read whole: Enter shows the entry whose number
    // the whole text holds ("=" and its reference), never the one the text
    // begins with; any other text finds nothing.
    void typedEntryNumberIsReadWhole_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        const QString none = QStringLiteral("Id not found");
        // The outcomes go by position with the texts the helper supplies. The last belongs to " 12
        // ", given here: its blanks are ignored and entry 12, with the reference REF 12, is shown.
        addNumberBoxRows("txtId", QStringLiteral(" 12 "),
                         {none, none, none, none, none, none, QStringLiteral("=REF 12")});
        // Entry 12 exists, so reading only the leading digits would show it instead of finding
        // nothing.
        QTest::newRow("txtId \"12abc\"") << "txtId" << "12abc" << none;
    }
    void typedEntryNumberIsReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        sick_bay::SickReports reports(modMain::gcnMain());
        sick_bay::SickVisit visit = hospitalVisit();
        // Entries 1, 12 and 31, which "1,250,000.50", "12.50.0" and "31/02/2025" begin with.
        for (int id = 1; id <= 31; ++id) {
            visit.refNo = QStringLiteral("REF %1").arg(id);
            // Confirms that the numbers run from 1 without a gap, so "REF 12" really is the
            // reference of entry 12.
            QCOMPARE(reports.insert(visit), id);
        }
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        window->txtId->setText(typed);
        typeEnter(window->txtId);
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.texts(), QStringList{outcome});
            QVERIFY(window->txtNo->text().isEmpty());
            // Delete stays disabled when nothing was found, so it cannot act on an entry that is
            // not on show.
            QVERIFY(!window->cmdOprn.deleteButton()->isEnabled());
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // mid(1) drops the "=" that marks an outcome as a value and not as a message.
        QCOMPARE(window->txtNo->text(), outcome.mid(1));
        QVERIFY(window->cmdOprn.deleteButton()->isEnabled());
    }

    // A bill amount is read whole: stored as the amount the text holds ("="
    // and the bill total) or refused at the save saying why, nothing stored.
    void typedBillAmountIsReadWhole_data()
    {
        using namespace testsupport;
        addNumberBoxColumns();
        // A refusal names the bill line in front of the reason, so these outcomes start with the
        // row's text.
        const QString row = QStringLiteral("Medicines: ");
        const QString range = outOfRange(QStringLiteral("-9999999999.99"), QStringLiteral("9999999999.99"));
        addNumberBoxRows("Medicines", QStringLiteral(" 12.5 "),
                         {QStringLiteral("=1250000.50"), row + notAnAmount("12.50.0"), row + notAnAmount("31/02/2025"),
                          QStringLiteral("=-5.00"), row + range, QStringLiteral("=0.00"), QStringLiteral("=12.50")});
    }
    void typedBillAmountIsReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        beginVisit(window, QStringLiteral("DOCTOR"));
        choose(window->cmbDoctor, 1);
        // Set on the cell directly, past the editor and its key filter, so the save itself has to
        // judge the whole text.
        window->flxBill->item(rowOf(window->flxBill, "Medicines"), 2)->setText(typed);
        window->cmdOprn.saveButton()->click();
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.texts(), QStringList{outcome});
            // Kept as typed (a number shown with its two decimals).
            QVERIFY(window->flxBill->item(rowOf(window->flxBill, "Medicines"), 2)->text().startsWith(typed));
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport")), 0);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
        // Needs no condition, as this is the only visit in the table.
        const QVariant total = modMain::gcnMain().scalar(QStringLiteral("SELECT amount FROM StudSickReport"));
        // Money gives the amount with two decimals, so a stored 12.5 becomes "=12.50" and can be
        // compared as text.
        QCOMPARE(QLatin1Char('=') + platform::Money::fromValue(total).toString(), outcome);
    }

    // Delete removes that entry's rows only; deleting a student, or changing
    // the number, carries the visits with every child row.
    void deleting()
    {
        sick_bay::SickReports reports(modMain::gcnMain());
        sick_bay::SickVisit visit = hospitalVisit();
        visit.symptoms = {1, 2};
        visit.staff = {7};
        visit.bill = {{1, platform::Money::fromCents(500)}};
        QCOMPARE(reports.insert(visit), 1);
        QCOMPARE(reports.insert(visit), 2);
        visit.admnNo = QStringLiteral("1235");
        // The staff list still holds employee 7, but without a staff escort it is not stored.
        // rowsFor(3) is 5 at the end: the report, two symptoms, one guardian and one bill line.
        visit.staffEscort = false;
        visit.family = {QStringLiteral(" Guardian")};
        QCOMPARE(reports.insert(visit), 3);

        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        QVERIFY(!window->cmdOprn.deleteButton()->isEnabled());
        // The blanks around the number are ignored for the look-up, and the box keeps them as
        // typed.
        window->txtId->setText(QStringLiteral(" 2 "));
        typeEnter(window->txtId);
        QCOMPARE(window->txtId->text(), QStringLiteral(" 2 "));
        // Answered No first: all five rows must still be there before the Yes takes them away.
        log.answerNext(ui::MsgAnswer::No);
        window->cmdOprn.deleteButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Delete (Y/N)?"));
        QCOMPARE(rowsFor(2), 5);
        log.answerNext(ui::MsgAnswer::Yes);
        window->cmdOprn.deleteButton()->click();
        QCOMPARE(rowsFor(2), 0);
        // Visit 1 has the same student and the same contents as the deleted one, so it would also
        // have gone if the rows were matched by anything but the id.
        QCOMPARE(rowsFor(1), 5);
        QVERIFY(window->txtId->text().isEmpty() && window->txtAdmnNo->text().isEmpty());
        QVERIFY(!window->cmdOprn.deleteButton()->isEnabled() && !window->cmdOprn.editButton()->isEnabled());

        // Not found.
        window->txtId->setText(QStringLiteral("2"));
        window->cmdSearch->click();
        QCOMPARE(log.last(), QStringLiteral("Id not found"));
        QVERIFY(window->txtId->text().isEmpty());

        students::renameAdmissionNumber(modMain::gcnMain(), QStringLiteral("1235"), QStringLiteral("2235"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickReport WHERE id = 3 AND admnno = '2235'")), 1);
        // Given as 1234 while the visit is stored under 00001234, so the number has to be brought
        // to its stored form before the rows are removed.
        students::deleteAdmissionNumber(modMain::gcnMain(), QStringLiteral("1234"));
        QCOMPARE(rowsFor(1), 0);
        QCOMPARE(rowsFor(3), 5);
    }

    // The list of entries, and the hidden report called directly.
    void listAndReport()
    {
        testsupport::MessageLog log;
        QPointer<frmSickReport> window = openWindow();
        window->cmdList->click();
        QCOMPARE(log.texts(), QStringList{"No Data found"});
        window->cmdSearch->click();
        QCOMPARE(log.last(), QStringLiteral("Please Enter the Sick Report Id before Proceeding"));
        // The report button is hidden, as opening() checks, so its handler is called directly.
        window->cmdRpt_Click();
        QCOMPARE(log.last(), QStringLiteral("Select an entry no first!"));

        beginVisit(window, QStringLiteral("DOCTOR"));
        choose(window->cmbDoctor, 0);
        window->txtNo->setText(QStringLiteral("R-77"));
        window->txtAdvice->setPlainText(QStringLiteral("Rest at home"));
        window->cmdOprn.saveButton()->click();
        // The save leaves the number in the box, and with it there the report below runs where it
        // refused before.
        QCOMPARE(window->txtId->text(), QStringLiteral("1"));
        log.clear();
        window->cmdRpt_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join('\n')));
        report::ReportPreview* preview = window->rptSick->lastPreview();
        QVERIFY(preview);
        const QString text = testsupport::bodyLines(report::documentText(preview->document())).join('\n');
        // The preview must show the stored number with its zeros, though 1234 was typed.
        QVERIFY2(text.contains(QStringLiteral("00001234")) && text.contains(QStringLiteral("R-77"))
                     && text.contains(QStringLiteral("DR ROY")) && text.contains(QStringLiteral("Rest at home")),
                 qPrintable(text));
        QVERIFY(window->rptSick->selectionFormula().contains(QStringLiteral("'00001234'")));
    }

    // Two workstations saving at once draw different entry numbers.
    void concurrentSavesGetDifferentNumbers()
    {
        // The fixture data went into the database that init() prepared, so it has to be added
        // again to the shared one.
        testsupport::resetSharedDatabase();
        addSickBay();
        // Sized before the runs start, so that each run writes only its own element and the vector
        // never grows under them.
        QVector<int> ids(4);
        const QStringList failures = testsupport::runAtOnce(4, [&ids](int place) {
            sick_bay::SickVisit visit;
            visit.admnNo = QStringLiteral("1235");
            visit.typeId = 3;
            visit.bill = {{1, platform::Money::fromCents(100 * (place + 1))}};
            ids[place] = sick_bay::SickReports(modMain::gcnMain()).insert(visit);
        });
        // QStringList(4) is four empty texts, one for each run that ended without a failure.
        QCOMPARE(failures, QStringList(4));
        // Which run gets which number is left open, so the numbers are sorted before they are
        // compared with 1 to 4.
        QList<int> sorted(ids.begin(), ids.end());
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (QList<int>{1, 2, 3, 4}));
        // One bill line for each visit: none was lost or doubled while the four saved together.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudSickBill")), 4);
    }
};

} // namespace tst_sick_report

SCHOOL_TEST_MAIN(tst_sick_report::SickReportTest)
#include "tst_sick_report.moc"
