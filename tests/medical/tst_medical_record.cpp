/*
 * Drives the medical record window as a user would and checks the result both on the window and in
 * the database. Before each test a fresh school with its codes and a message log are set up; the
 * test then opens the window, looks a student up by admission number, edits, saves, and reads the
 * tables back. The window must be open before a number is looked up, and Edit stays off until a
 * student is found. Several tests take a text copy of all medical rows and compare it later, which
 * shows that a save, a failed save or a change to another student left them alone. The last test
 * leaves the window out and saves the record from two sides at once.
 */
#include "medical/check_list.h"
#include "medical/code_table_windows.h"
#include "medical/medical_record.h"
#include "medical/medical_record_window.h"
#include "medical_fixture.h"
#include "platform/ui/window_registry.h"
#include "students/admission_numbers.h"
#include "support/combo_steps.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QtTest>

namespace tst_medical_record {

using medical::CheckList;
using medical::frmMedicalRecord;
using namespace medicalfixture;

namespace {

// The eight tables are used both for the text copy and for the checks by admission number.
// StudMedicines is not among them, so the test of older medicines counts its rows itself.
const QStringList kMedicalTables{"StudMedical", "StudMedication", "StudDiseases", "StudVaccination", "StudAllergy",
                                 "StudDeformity", "StudInsurance", "StudHospital"};

// Every medical row of the database as text, table by table, in a fixed order.
QStringList medicalRows()
{
    // Each row becomes one string, the table name, a colon and the values parted by bars. A null
    // is written as "<null>", so a column that changes from null to an empty text shows up as a
    // difference.
    QStringList rows;
    for (const QString& table : kMedicalTables) {
        QSqlQuery query = modMain::gcnMain().exec(QStringLiteral("SELECT * FROM %1").arg(table));
        QStringList tableRows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
            tableRows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
        // The query has no ORDER BY, so the rows may come in any order; sorting them makes two
        // copies of the same content equal.
        tableRows.sort();
        rows += tableRows;
    }
    return rows;
}

// Gives the rows in list order whether ticked or not, so comparisons also check the order and that
// nothing else is listed.
QStringList texts(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

QStringList ticked(const CheckList* list)
{
    return list->tickedTexts();
}

// A text that is not in the list ticks nothing and gives no sign of it; the caller finds out only
// from its later checks.
void tick(CheckList* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text)
            list->setTicked(row, true);
}

// Both cells of every row must hold an item, as the pointers are used unchecked. A row reads like
// "ASTHMA/STEROID".
QStringList gridRows(const QTableWidget* grid)
{
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << grid->item(row, 0)->text() + QLatin1Char('/') + grid->item(row, 1)->text();
    return rows;
}

using testsupport::chooseEntry;

} // namespace

// One object of this class runs all the tests, so the window and the log are made and dropped
// around each test rather than kept.
class MedicalRecordTest : public QObject {
    Q_OBJECT
private:
    // A QPointer turns null when the window is destroyed, so cleanup may delete it even in a test
    // that opened no window.
    QPointer<frmMedicalRecord> m_window;
    std::unique_ptr<testsupport::MessageLog> m_log;

    // The window comes from the registry by its name, not from a constructor. The cast gives null
    // for any other type and the next line would then fail at once.
    frmMedicalRecord* open()
    {
        m_window = qobject_cast<frmMedicalRecord*>(
            ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmMedicalRecord")));
        m_window->show();
        return m_window;
    }

    // Return in the number field starts the search. It uses m_window, so open() must have run
    // first.
    void lookUp(const QString& number)
    {
        m_window->txtAdmnNo->setText(number);
        QTest::keyClick(m_window->txtAdmnNo, Qt::Key_Return);
    }

    // Fills a whole record for the student shown and saves it.
    void fillAndSave()
    {
        // A student must already be shown, because Edit is off otherwise. The values put at least
        // one row into each table of kMedicalTables, and the admission number test relies on that.
        frmMedicalRecord* w = m_window;
        w->cmdOprn.editButton()->click();
        w->txtHeight->setText(QStringLiteral("135.5"));
        w->txtWeight->setText(QStringLiteral("30"));
        // The apostrophe shows that the name is stored and read back whole; the SQL checks write
        // it doubled, as 'Dr. D''Souza'.
        w->txtdoctorname->setText(QStringLiteral("Dr. D'Souza"));
        w->txtdoctoraddress->setPlainText(QStringLiteral("Main Road"));
        w->txtdoctorphone->setText(QStringLiteral("555"));
        w->chkfamilyyes->setChecked(true);
        w->chkseriousinjuryyes->setChecked(true);
        w->txtInjurydetails->setPlainText(QStringLiteral("Broken arm"));
        // Left off while the serious injury is on, so one saved record covers both a filled and an
        // empty details field.
        w->chksurgeryes->setChecked(false);
        w->chkmedexamyes->setChecked(true);
        w->txtmedexam->setPlainText(QStringLiteral("May, City clinic"));
        w->txtmedpsycom->setPlainText(QStringLiteral("Shy"));
        w->chkinsuranceyes->setChecked(true);
        tick(w->lstinsurance, QStringLiteral("CARE PLUS"));
        tick(w->lsthospital, QStringLiteral("CITY HOSPITAL"));
        tick(w->lstDisease, QStringLiteral("ASTHMA"));
        tick(w->lstIllness, QStringLiteral("COLD"));
        tick(w->lstVaccination, QStringLiteral("BCG"));
        tick(w->lstdeformity, QStringLiteral("SIGHT"));
        // The drug box fills the allergy list, which is empty until then, so it has to be ticked
        // before ASPIRIN can be.
        w->chkdrug->setChecked(true);
        tick(w->lstAllergy, QStringLiteral("ASPIRIN"));
        // The diseases on offer are gathered from the ticked ones when the list is about to drop
        // down. Choosing by code drops nothing down, so the signal is sent by hand, and only after
        // the ticks above.
        emit w->cmbdiseases->aboutToDropDown();
        chooseEntry(w->cmbdiseases, QStringLiteral("ASTHMA"));
        // Choosing the medicine is what completes the pair and puts it in the grid; no button is
        // clicked for it.
        chooseEntry(w->cmbmedicines, QStringLiteral("STEROID"));
        emit w->cmbdiseases->aboutToDropDown();
        // COLD was ticked in the illness list and ASTHMA in the disease list, yet both can be
        // chosen here.
        chooseEntry(w->cmbdiseases, QStringLiteral("COLD"));
        chooseEntry(w->cmbmedicines, QStringLiteral("SYRUP"));
        w->cmdOprn.saveButton()->click();
    }

private slots:
    // Runs before every test and before every data row, so each row of a data test starts from its
    // own fresh school.
    void init()
    {
        addFreshSchool();
        addCodes();
        m_log = std::make_unique<testsupport::MessageLog>();
    }
    void cleanup()
    {
        // The window is deleted while the log still exists, and the registry has to make a new
        // window for the next test.
        delete m_window.data();
        m_log.reset();
    }

    // A full record typed, saved under the stored number, read back field by
    // field and list by list; saved again unchanged it gives the same rows.
    void fullRecordRoundTrip()
    {
        frmMedicalRecord* w = open();
        QVERIFY(!w->cmdOprn.editButton()->isEnabled());
        // The short number finds the student stored as 00001234, and the rows saved below carry
        // the stored form.
        lookUp(QStringLiteral("1234"));
        QCOMPARE(w->txtName->text(), QStringLiteral("ANNA O'BRIEN K"));
        QVERIFY(w->optSex[1]->isChecked());
        QCOMPARE(w->cmbClass->text(), QStringLiteral("ONE"));
        QCOMPARE(w->Text1->text(), QStringLiteral("A"));
        QCOMPARE(w->txtBloodgroup->text(), QStringLiteral("B+"));
        QCOMPARE(texts(w->lstAddress), (QStringList{"Rose Villa,", "Kerala"}));
        QCOMPARE(w->txtMothername->text(), QStringLiteral("MARY"));
        QCOMPARE(w->txtcontact1->text(), QStringLiteral("111"));
        QCOMPARE(w->txtFathername->text(), QStringLiteral("JOHN"));
        QVERIFY(w->cmdOprn.editButton()->isEnabled());
        // The input frame stays off after a search; only Edit turns it on.
        QVERIFY(!w->Frame3->isEnabled());

        fillAndSave();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->texts().join('\n')));
        QVERIFY(w->cmdOprn.editButton()->isEnabled());
        QVERIFY(!w->cmdOprn.saveButton()->isEnabled());
        // The surgery box was off, so nsurgery is 0 and its details are null rather than an empty
        // text.
        QCOMPARE(count("SELECT count(*) FROM StudMedical WHERE nadmnno = '00001234' AND nheight = 135.5 AND nweight = 30 "
                       "AND tdocname = 'Dr. D''Souza' AND nsurgery = 0 AND tsurgerydetails IS NULL "
                       "AND tinjurydetails = 'Broken arm' AND tmedpsycomments = 'Shy' AND nmedicalinsurance = 1"),
                 1);
        // ASTHMA and COLD come from two lists on the window but go into this one table, hence two
        // rows.
        QCOMPARE(count("SELECT count(*) FROM StudDiseases WHERE nadmnno = '00001234'"), 2);
        QCOMPARE(count("SELECT count(*) FROM StudMedication WHERE nAdmnno = '00001234'"), 2);
        const QStringList saved = medicalRows();

        // Edit and Cancel empty the window, so what the next search shows can come only from the
        // database.
        w->cmdOprn.editButton()->click();
        w->cmdOprn.cancelButton()->click();
        QVERIFY(w->txtAdmnNo->text().isEmpty());
        QVERIFY(w->txtName->text().isEmpty());
        lookUp(QStringLiteral("00001234"));
        QCOMPARE(w->txtHeight->text(), QStringLiteral("135.5"));
        QCOMPARE(w->txtWeight->text(), QStringLiteral("30"));
        QCOMPARE(w->txtdoctorname->text(), QStringLiteral("Dr. D'Souza"));
        QVERIFY(w->chkfamilyyes->isChecked());
        QVERIFY(w->chkseriousinjuryyes->isChecked());
        QCOMPARE(w->txtInjurydetails->toPlainText(), QStringLiteral("Broken arm"));
        // isEnabledTo() leaves the state of Frame5 itself out of the answer. The field's own state
        // can thus be checked while the record is only being shown.
        QVERIFY(w->txtInjurydetails->isEnabledTo(w->Frame5));
        QVERIFY(!w->chksurgeryes->isChecked());
        QVERIFY(!w->txtsurgaricaldetails->isEnabledTo(w->Frame5));
        QCOMPARE(w->txtmedexam->toPlainText(), QStringLiteral("May, City clinic"));
        QCOMPARE(w->txtmedpsycom->toPlainText(), QStringLiteral("Shy"));
        QCOMPARE(ticked(w->lstinsurance), QStringList{"CARE PLUS"});
        QCOMPARE(ticked(w->lsthospital), QStringList{"CITY HOSPITAL"});
        // The two diseases from the shared table are sorted back into their own lists, with
        // neither ticked in the wrong one.
        QCOMPARE(ticked(w->lstDisease), QStringList{"ASTHMA"});
        QCOMPARE(ticked(w->lstIllness), QStringList{"COLD"});
        QCOMPARE(ticked(w->lstVaccination), QStringList{"BCG"});
        QCOMPARE(ticked(w->lstdeformity), QStringList{"SIGHT"});
        // With a stored record only the student's own reaction is listed. Ticking the drug box by
        // hand would list PENICILLIN as well.
        QCOMPARE(texts(w->lstAllergy), QStringList{"ASPIRIN"});
        QCOMPARE(ticked(w->lstAllergy), QStringList{"ASPIRIN"});
        QVERIFY(w->chkdrug->isChecked());
        QVERIFY(!w->chkfood->isChecked());
        QCOMPARE(gridRows(w->MSHmedicinedisplay), (QStringList{"ASTHMA/STEROID", "COLD/SYRUP"}));

        // Saved unchanged: the same rows.
        w->cmdOprn.editButton()->click();
        w->cmdOprn.saveButton()->click();
        // Rows added twice, rows lost, or a null rewritten as an empty text would all make the two
        // copies differ.
        QCOMPARE(medicalRows(), saved);

        // Unticking the examination empties its details and the comments.
        w->cmdOprn.editButton()->click();
        w->chkmedexamyes->setChecked(false);
        QVERIFY(w->txtmedexam->toPlainText().isEmpty());
        QVERIFY(w->txtmedpsycom->toPlainText().isEmpty());
        // The comments are emptied together with the examination, but the field still takes text.
        QVERIFY(w->txtmedpsycom->isEnabled());
        // Only the insurance box is unticked here, yet after the save the hospital rows are gone
        // too: both lists depend on this box.
        w->chkinsuranceyes->setChecked(false);
        QVERIFY(ticked(w->lstinsurance).isEmpty());
        w->cmdOprn.saveButton()->click();
        QCOMPARE(count("SELECT count(*) FROM StudMedical WHERE nmedicalexam = 0 AND tmedicalexamdetails IS NULL "
                       "AND tmedpsycomments IS NULL"),
                 1);
        QCOMPARE(count("SELECT count(*) FROM StudInsurance"), 0);
        QCOMPARE(count("SELECT count(*) FROM StudHospital"), 0);
        QVERIFY(m_log->messages().isEmpty());
    }

    // The same pair twice is refused in the grid; Delete removes the current row.
    void medicationPairs()
    {
        frmMedicalRecord* w = open();
        lookUp(QStringLiteral("1234"));
        w->cmdOprn.editButton()->click();
        tick(w->lstDisease, QStringLiteral("ASTHMA"));
        emit w->cmbdiseases->aboutToDropDown();
        // One disease is ticked, so one is on offer.
        QCOMPARE(w->cmbdiseases->count(), 1);
        chooseEntry(w->cmbdiseases, QStringLiteral("ASTHMA"));
        // Medicines follow the chosen disease: ASTHMA has INHALER and STEROID, so the count is
        // two.
        QCOMPARE(w->cmbmedicines->count(), 2);
        chooseEntry(w->cmbmedicines, QStringLiteral("INHALER"));
        emit w->cmbdiseases->aboutToDropDown();
        chooseEntry(w->cmbdiseases, QStringLiteral("ASTHMA"));
        chooseEntry(w->cmbmedicines, QStringLiteral("INHALER"));
        QCOMPARE(m_log->last(), QStringLiteral("The values exist"));
        QCOMPARE(gridRows(w->MSHmedicinedisplay), QStringList{"ASTHMA/INHALER"});
        // Delete works on the current row, so a cell has to be made current before the key is
        // sent.
        w->MSHmedicinedisplay->setCurrentCell(0, 0);
        QTest::keyClick(w->MSHmedicinedisplay, Qt::Key_Delete);
        QCOMPARE(w->MSHmedicinedisplay->rowCount(), 0);
    }

    // A save failing in its last step leaves the stored record as it was and
    // the window editing.
    void failedSaveKeepsStoredRecord()
    {
        frmMedicalRecord* w = open();
        lookUp(QStringLiteral("1234"));
        fillAndSave();
        // The copy is taken after a good save, so there is a complete record that the failed save
        // could damage.
        const QStringList saved = medicalRows();
        w->cmdOprn.editButton()->click();
        w->txtdoctorname->setText(QStringLiteral("Dr. New"));
        // Changes an earlier part of the save as well. If that part stayed in the database after
        // the failure, the BCG row would be missing from the copy compared below.
        w->lstVaccination->untickAll();
        // A pair listed twice: the medication insert, the save's last step, is refused.
        const int row = w->MSHmedicinedisplay->rowCount();
        // Writing into the grid directly goes round the window's own check for equal pairs. The
        // items are cloned because a table owns its items and one item cannot stand in two cells.
        w->MSHmedicinedisplay->insertRow(row);
        for (int column = 0; column < 2; ++column)
            w->MSHmedicinedisplay->setItem(row, column, w->MSHmedicinedisplay->item(0, column)->clone());
        // Clears the log so that the message read next belongs to this save.
        m_log->clear();
        w->cmdOprn.saveButton()->click();
        // The reason stands on a line of its own under "Record Not Saved".
        QVERIFY2(m_log->last().startsWith(QStringLiteral("Record Not Saved\n")), qPrintable(m_log->last()));
        // sizeof also counts the closing zero, so it gives 18 for a text of 17 characters. The
        // message must have at least 19, which means a reason of two characters or more.
        QVERIFY(m_log->last().size() > int(sizeof("Record Not Saved\n")));
        QCOMPARE(m_log->messages().last().title, QStringLiteral("MEDICAL RECORD"));
        QCOMPARE(medicalRows(), saved);
        // Save and the input frame are still on, so the user can correct the entry and try again.
        QVERIFY(w->cmdOprn.saveButton()->isEnabled());
        QVERIFY(w->Frame3->isEnabled());
    }

    // Height and weight must be numbers, read the same in every language; 0 or empty stores none.
    void heightAndWeight_data()
    {
        // The third column is read only for rows that are saved; the refused ones leave it empty.
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("stored");
        QTest::newRow("decimal") << "120.25" << true << "120.25";
        QTest::newRow("zero") << "0" << true << "<null>";
        QTest::newRow("empty") << "" << true << "<null>";
        QTest::newRow("letters") << "12a" << false << "";
        QTest::newRow("comma") << "12,5" << false << "";
    }
    void heightAndWeight()
    {
        QFETCH(QString, height);
        QFETCH(bool, saved);
        QFETCH(QString, stored);
        frmMedicalRecord* w = open();
        // This student has no medical record yet, so the count after the save is 1 if it went
        // through and 0 if it was refused.
        lookUp(QStringLiteral("1235"));
        w->cmdOprn.editButton()->click();
        w->txtHeight->setText(height);
        w->cmdOprn.saveButton()->click();
        QCOMPARE(count("SELECT count(*) FROM StudMedical"), saved ? 1 : 0);
        // A good save is silent and ends editing; a refused one gives a message and leaves Save
        // on.
        QCOMPARE(m_log->messages().isEmpty(), saved);
        QCOMPARE(w->cmdOprn.saveButton()->isEnabled(), !saved);
        if (saved) {
            // A null turned into a number would also read 0, so it is told apart first. For 120.25
            // the number is written back as "120.25".
            const QVariant value = modMain::gcnMain().scalar(QStringLiteral("SELECT nheight FROM StudMedical"));
            QCOMPARE(value.isNull() ? QStringLiteral("<null>") : QString::number(value.toDouble()), stored);
        }
    }

    // Edit follows whether the student was found, not whether parents are recorded.
    void editFollowsTheStudentFound()
    {
        frmMedicalRecord* w = open();
        lookUp(QStringLiteral("1235"));
        QVERIFY(w->cmdOprn.editButton()->isEnabled());
        QCOMPARE(w->txtName->text(), QStringLiteral("BEN ROY "));
        // A number nobody has must also clear the name of the student shown before and turn Edit
        // off again.
        lookUp(QStringLiteral("9999"));
        QVERIFY(!w->cmdOprn.editButton()->isEnabled());
        QVERIFY(w->txtName->text().isEmpty());
        // With an empty number the search button asks for one.
        w->txtAdmnNo->clear();
        w->cmdSearch->click();
        QCOMPARE(m_log->last(), QStringLiteral("Please enter the Admission number before Proceeding"));
    }

    // The stored photograph is shown from its bytes; unreadable bytes show none
    // and the rest of the record still shows.
    void photograph()
    {
        // Makes a small valid PNG in memory, so the test needs no picture file.
        QImage image(20, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The bytes are bound as a parameter, since a binary value cannot simply be written into
        // the SQL text.
        exec(QStringLiteral("UPDATE Students SET sphoto = ? WHERE sAdmnNo = '00001234'"), {png});
        exec(QStringLiteral("UPDATE Students SET sphoto = ? WHERE sAdmnNo = '1235'"), {QByteArray("not a picture")});
        frmMedicalRecord* w = open();
        lookUp(QStringLiteral("1234"));
        QVERIFY(!w->picStudent->pixmap().isNull());
        // The first student's picture is still on the window at this point, so this also shows
        // that it is taken away.
        lookUp(QStringLiteral("1235"));
        QVERIFY(w->picStudent->pixmap().isNull());
        QVERIFY(w->cmdOprn.editButton()->isEnabled());
        QVERIFY(m_log->messages().isEmpty());
    }

    // Deleting a student or changing the number carries every medical row of
    // that student, and only that student's.
    void admissionNumberChangesCarryTheRecord()
    {
        open();
        lookUp(QStringLiteral("1234"));
        fillAndSave();
        lookUp(QStringLiteral("1235"));
        fillAndSave();
        // Nothing may be stored under the number as it was typed; the rows belong to 00001234.
        for (const QString& table : kMedicalTables)
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE nadmnno = '1234'").arg(table)), 0);
        // The number is the first value in some tables and a later one in others. ":1235|" finds
        // it in the first place and "|1235|" between two bars.
        const QStringList other = medicalRows().filter(QStringLiteral("|1235|")) + medicalRows().filter(QStringLiteral(":1235|"));

        // The old number is given in its short form here, and the rows under 00001234 must still
        // move.
        students::renameAdmissionNumber(modMain::gcnMain(), QStringLiteral("1234"), QStringLiteral("7777"));
        for (const QString& table : kMedicalTables) {
            QVERIFY(count(QStringLiteral("SELECT count(*) FROM %1 WHERE nadmnno = '7777'").arg(table)) > 0);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE nadmnno = '00001234'").arg(table)), 0);
        }
        students::deleteAdmissionNumber(modMain::gcnMain(), QStringLiteral("7777"));
        for (const QString& table : kMedicalTables)
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE nadmnno = '7777'").arg(table)), 0);
        QCOMPARE(medicalRows().filter(QStringLiteral("|1235|")) + medicalRows().filter(QStringLiteral(":1235|")), other);
    }

    // Ticks survive a refill of a list; the code-table windows refill on Exit
    // (or Esc) only, never from the close box.
    void ticksSurviveRefills_data()
    {
        // The number stands for the way the window is closed: 0 clicks Exit, 1 presses Escape, 2
        // closes it as the close box does.
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("refilled");
        QTest::newRow("Exit") << 0 << true;
        QTest::newRow("Escape") << 1 << true;
        QTest::newRow("close box") << 2 << false;
    }
    void ticksSurviveRefills()
    {
        QFETCH(int, way);
        QFETCH(bool, refilled);
        frmMedicalRecord* w = open();
        lookUp(QStringLiteral("1234"));
        w->cmdOprn.editButton()->click();
        // This tick is not saved, so a refill that read the stored record again would lose it.
        tick(w->lstVaccination, QStringLiteral("BCG"));
        w->Command7->click();
        QPointer<ui::CodeNavigatorForm> vaccines = qobject_cast<ui::CodeNavigatorForm*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmVaccination")));
        QVERIFY(vaccines);
        vaccines->cmdAdd_Click();
        vaccines->navigator().txtFields[1]->setText(QStringLiteral("hepatitis b"));
        vaccines->cmdUpdate_Click();
        if (way == 0)
            vaccines->cmdClose->click();
        else if (way == 1)
            QTest::keyClick(vaccines, Qt::Key_Escape);
        else
            vaccines->close();
        // The new vaccine is added and updated in the same way each time; only the way of closing
        // decides whether the list shows it.
        const QStringList expected = refilled ? QStringList{"POLIO", "BCG", "MMR", "hepatitis b"}
                                              : QStringList{"POLIO", "BCG", "MMR"};
        QCOMPARE(texts(w->lstVaccination), expected);
        QCOMPARE(ticked(w->lstVaccination), QStringList{"BCG"});
        // The test deletes the code window itself, so the next data row does not meet it again.
        // The QPointer makes this harmless if it is already gone.
        delete vaccines.data();
    }

    // The Drug and Food boxes choose the reactions listed; the allergic
    // reactions window's Exit unticks both.
    void allergyKindsFollowDrugAndFood()
    {
        frmMedicalRecord* w = open();
        lookUp(QStringLiteral("1234"));
        w->cmdOprn.editButton()->click();
        QVERIFY(texts(w->lstAllergy).isEmpty());
        // Each combination has a list of its own: drug alone gives two reactions, both boxes give
        // DUST and not the sum of the two, food alone gives PEANUTS, and neither gives none.
        w->chkdrug->setChecked(true);
        QCOMPARE(texts(w->lstAllergy), (QStringList{"PENICILLIN", "ASPIRIN"}));
        w->chkfood->setChecked(true);
        QCOMPARE(texts(w->lstAllergy), QStringList{"DUST"});
        w->chkdrug->setChecked(false);
        QCOMPARE(texts(w->lstAllergy), QStringList{"PEANUTS"});
        w->Command1->click();
        QPointer<QWidget> reactions = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmAllergicReactions"));
        QVERIFY(reactions);
        qobject_cast<ui::CodeNavigatorForm*>(reactions.data())->cmdClose->click();
        QVERIFY(!w->chkdrug->isChecked());
        QVERIFY(!w->chkfood->isChecked());
        QVERIFY(texts(w->lstAllergy).isEmpty());
        delete reactions.data();

        // The hospital button marks its opener for the hospital window.
        modMain::gsHospitalOpener.clear();
        w->Command3->click();
        QCOMPARE(modMain::gsHospitalOpener, QStringLiteral("MedRec"));
    }

    // Saved through the window, the record keeps what the window does not
    // show: the student's older medicines stay as they stand, and a
    // medication pair naming a medicine gone under an earlier release is
    // shown by its words and written again as it stands.
    void savedRecordKeepsOlderMedicinesAndGonePairs()
    {
        exec(QStringLiteral("INSERT INTO Medicines (nMedId, tDescription, nDiseaseId) VALUES (9, 'TONIC', 3)"));
        // The window shows nothing of StudMedicines. A save that rewrote the whole student would
        // lose these two rows.
        exec(QStringLiteral("INSERT INTO StudMedicines (nadmnno, nmedid) VALUES ('00001234', 2), ('00001234', 4)"));
        exec(QStringLiteral("INSERT INTO StudMedication (nAdmnno, nDiseaseId, nMedId) VALUES ('00001234', 1, 4), "
                            "('00001234', 3, 9)"));
        // Removes the medicine but leaves the student's pair, which now names number 9 without a
        // description.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Medicines"), QStringLiteral("nMedId = 9"));
        frmMedicalRecord* w = open();
        lookUp(QStringLiteral("1234"));
        QCOMPARE(gridRows(w->MSHmedicinedisplay), (QStringList{"ASTHMA/STEROID", "COLD/medicine 9 - no longer exists"}));
        w->cmdOprn.editButton()->click();
        // Changes a field outside the grid, so the save has something to write while the pairs
        // stay untouched.
        w->txtdoctorname->setText(QStringLiteral("Dr. New"));
        w->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->texts(), QStringList());
        QCOMPARE(count("SELECT count(*) FROM StudMedical WHERE tdocname = 'Dr. New'"), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudMedicines WHERE nadmnno = '00001234'")), 2);
        // Checked by number: the words shown in place of the missing medicine must not have
        // changed or dropped the pair.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM StudMedication WHERE nAdmnno = '00001234' "
                                                   "AND ((nDiseaseId = 1 AND nMedId = 4) OR (nDiseaseId = 3 AND nMedId = 9))")),
                 2);
    }

    // Two workstations save one student's record, the first one's save still
    // open: both go through and the record is the last one's alone.
    void recordSavedAtOnce()
    {
        // Both saves need a database they can share. The diseases are added here, so 1 and 2 mean
        // FLU and ASTHMA and not the codes of the other tests.
        testsupport::resetSharedDatabase();
        exec(QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription) VALUES (1, 'FLU'), (2, 'ASTHMA')"));
        const auto data = [](const QString& doctor, int diseaseId) {
            medical::MedicalRecordData record;
            record.details.doctorName = doctor;
            record.links[medical::LinkTable::Diseases] = {diseaseId};
            return record;
        };
        // gcnMain() is asked for when the save runs, not when the lambda is made.
        const auto save = [&](const QString& doctor, int diseaseId) {
            medical::MedicalRecord(modMain::gcnMain()).save(QStringLiteral("1234"), data(doctor, diseaseId));
        };
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { save(QStringLiteral("FIRST"), 1); },
                                                    [&] { save(QStringLiteral("LAST"), 2); }),
                 QString());
        const medical::MedicalRecord record(modMain::gcnMain());
        QCOMPARE(record.details(QStringLiteral("1234"))->doctorName, QStringLiteral("LAST"));
        // Only the last save's disease is left. The links are replaced and not merged, or 1 would
        // be here as well.
        QCOMPARE(record.linkedIds(QStringLiteral("1234"), medical::LinkTable::Diseases), QSet<int>{2});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StudMedical")), 1);
    }
};

} // namespace tst_medical_record

// The class with Q_OBJECT is defined in this source file, so its moc file has to be included
// below.
SCHOOL_TEST_MAIN(tst_medical_record::MedicalRecordTest)
#include "tst_medical_record.moc"
