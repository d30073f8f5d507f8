// The Medical Record saves the entries of its lists ticked for the pupil and
// the disease and medicine of each medication row; the Sick Report saves a
// visit naming the consultation type and hospital its lists show chosen and
// the symptoms and escorting staff ticked. While the window is open another
// workstation deletes one of them (nothing names it yet) and makes a new one,
// which the numbering gives the same number: the Save is refused in words
// naming both, nothing saved. The entry renamed meanwhile is the same entry,
// and saves as an entry left alone does.
#include "medical/check_list.h"
#include "medical/medical_record_window.h"
#include "../sick_bay/sick_bay_fixture.h"
#include "medical_fixture.h"
#include "platform/ui/window_registry.h"
#include "sick_bay/sick_report_window.h"
#include "support/combo_steps.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

namespace tst_replaced_medical_entries {

namespace {

using OpenWindow = testsupport::ShownEntryWindow;
using Case = testsupport::ShownEntryCase;
using medical::frmMedicalRecord;
using sick_bay::frmSickReport;

// Ticks the entry of a list whose text is exactly the given one. The count must be 1, so a missing
// entry and two entries of the same text both stop the test here instead of ticking an arbitrary
// one. The tick is set through the item's check state, not by a mouse click. A failed check
// returns from this helper alone: the caller's steps go on, though the test is already marked as
// failed.
void tick(medical::CheckList* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    items.first()->setCheckState(Qt::Checked);
}

// ---- Medical Record ----

void seedMedicalCodes()
{
    medicalfixture::addSchool();
    medicalfixture::addCodes();
}

// Anna's record, looked up as 1234 and being edited, then `step` done in it.
std::function<void(OpenWindow&)> recordThen(const std::function<void(frmMedicalRecord*)>& step)
{
    // The step is captured by value, because the returned function is kept in the table of cases
    // and runs long after the argument is gone.
    return [step](OpenWindow& open) {
        auto* w = qobject_cast<frmMedicalRecord*>(
            ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmMedicalRecord")));
        QVERIFY(w);
        // The window is handed over before it is shown or used, so that the holder has it even
        // when a later check returns early.
        open.window.reset(w);
        w->show();
        // Setting the text does not count as typing, so the Return key is sent as well to start
        // the lookup. The short 1234 is enough to find the pupil whose rows are stored under
        // 00001234, the number the count queries below use.
        w->txtAdmnNo->setText(QStringLiteral("1234"));
        QTest::keyClick(w->txtAdmnNo, Qt::Key_Return);
        w->cmdOprn.editButton()->click();
        step(w);
        // Saving is only stored here, not done: the other workstation's change has to fall between
        // the ticks made by the step and this click. The closure holds a bare pointer, so it may
        // run only while the window exists.
        open.save = [w] { w->cmdOprn.saveButton()->click(); };
    };
}

void fever(frmMedicalRecord* w)
{
    tick(w->lstIllness, QStringLiteral("FEVER"));
}

void mmr(frmMedicalRecord* w)
{
    tick(w->lstVaccination, QStringLiteral("MMR"));
}

void asthmaWithSteroid(frmMedicalRecord* w)
{
    tick(w->lstDisease, QStringLiteral("ASTHMA"));
    // Choosing an entry from code does not open the list, so the signal that announces the opening
    // is sent by hand. It comes after ASTHMA is ticked, so whatever the window does on opening the
    // list already finds that tick.
    emit w->cmbdiseases->aboutToDropDown();
    testsupport::chooseEntry(w->cmbdiseases, QStringLiteral("ASTHMA"));
    testsupport::chooseEntry(w->cmbmedicines, QStringLiteral("STEROID"));
    // Choosing a medicine after its disease is enough to add the medication row; no further button
    // is pressed. Without this row the later Save would have no medicine number to check.
    QCOMPARE(w->MSHmedicinedisplay->rowCount(), 1);
}

// ---- Sick Report ----

// A new visit of Anna, typed as 1234, of the consultation kind `kind`, then
// `step` done in the window.
std::function<void(OpenWindow&)> visitOf(const QString& kind, const std::function<void(frmSickReport*)>& step)
{
    // Runs as the record's opening does, but starts a new entry before the pupil is looked up, and
    // chooses the consultation type before the step, so that the step finds the window already set
    // for that type. Both values are captured by copy, since the function outlives the call that
    // made it.
    return [kind, step](OpenWindow& open) {
        auto* w = qobject_cast<frmSickReport*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSickReport")));
        QVERIFY(w);
        open.window.reset(w);
        w->show();
        w->cmdOprn.newButton()->click();
        w->txtAdmnNo->setText(QStringLiteral("1234"));
        QTest::keyClick(w->txtAdmnNo, Qt::Key_Return);
        testsupport::chooseEntry(w->cmbConsultation, kind);
        step(w);
        open.save = [w] { w->cmdOprn.saveButton()->click(); };
    };
}

// For the case where the consultation type is itself the entry replaced: visitOf has already
// chosen it.
void nothingMore(frmSickReport*) {}

// Of the two hospitals named CITY, the one on Lake Road.
void lakeRoadCity(frmSickReport* w)
{
    // The name cannot tell the two apart, so the entry is found by its number, 2. A number not in
    // the list gives -1, which the next check catches.
    const int lakeRoad = w->cmbHospital->findData(2);
    QVERIFY(lakeRoad >= 0);
    w->cmbHospital->setCurrentIndex(lakeRoad);
    // Changing the index from code does not send activated, which a choice by the user does, so it
    // is sent by hand. The address check that follows proves that the window took the choice in.
    emit w->cmbHospital->activated(lakeRoad);
    QCOMPARE(w->txtAddress->text(), QStringLiteral("Lake Road"));
}

void rash(frmSickReport* w)
{
    tick(w->lstSymptoms, QStringLiteral("RASH"));
}

// The top number of the staff, which the numbering gives again.
void seedEveObi()
{
    sickfixture::addSickBay();
    // Staff number 10 is added on top of the fixture's own rows and must stay the highest for the
    // case to work.
    sickfixture::exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                                     "(10, 'Ms.', 'Eve', 'Obi')"));
}

void eveObi(frmSickReport* w)
{
    // The box has to be ticked already in a new HOME visit; this step relies on it and does not
    // set it.
    QVERIFY(w->Check2->isChecked());
    // The list joins title and names without a space after the title: 'Ms.', 'Eve' and 'Obi' read
    // Ms.Eve Obi.
    tick(w->lstStaff, QStringLiteral("Ms.Eve Obi"));
}

QHash<QString, Case> cases()
{
    // Each case gives, in order, the seed, the steps in the window, the table and its key column,
    // the number at stake, the insert of the new entry, the renaming, the refusal expected and a
    // count of saved rows naming the number. The number is repeated in the refusal and in the
    // count, so a change to one needs all three changed: FEVER is 4, the refusal begins "Disease 4
    // is now FLU", and the count looks for ndiseaseid = 4. The refusal for staff is worded
    // differently, without saying that the entry was deleted.
    return {
        {QStringLiteral("Medical Record: disease ticked"),
         {&seedMedicalCodes, recordThen(&fever), QStringLiteral("Diseases"), QStringLiteral("nDiseaseId"), 4,
          QStringLiteral("INSERT INTO Diseases (nDiseaseId, tDescription, nFlag) VALUES (?, 'FLU', 1)"),
          QStringLiteral("UPDATE Diseases SET tDescription = 'HIGH FEVER' WHERE nDiseaseId = ?"),
          QStringLiteral("Record Not Saved\nDisease 4 is now FLU, no longer FEVER as this window shows: FEVER was "
                         "deleted and its number given again. Choose the disease again: the medical record is not "
                         "saved."),
          QStringLiteral("SELECT count(*) FROM StudDiseases WHERE nadmnno = '00001234' AND ndiseaseid = 4")}},
        {QStringLiteral("Medical Record: vaccination ticked"),
         {&seedMedicalCodes, recordThen(&mmr), QStringLiteral("Vaccination"), QStringLiteral("nVaccId"), 3,
          QStringLiteral("INSERT INTO Vaccination (nVaccId, tDescription) VALUES (?, 'TETANUS')"),
          QStringLiteral("UPDATE Vaccination SET tDescription = 'MMR II' WHERE nVaccId = ?"),
          QStringLiteral("Record Not Saved\nVaccination 3 is now TETANUS, no longer MMR as this window shows: MMR was "
                         "deleted and its number given again. Choose the vaccination again: the medical record is not "
                         "saved."),
          QStringLiteral("SELECT count(*) FROM StudVaccination WHERE nadmnno = '00001234' AND nvaccid = 3")}},
        {QStringLiteral("Medical Record: medication's medicine"),
         {&seedMedicalCodes, recordThen(&asthmaWithSteroid), QStringLiteral("Medicines"), QStringLiteral("nMedId"), 4,
          QStringLiteral("INSERT INTO Medicines (nMedId, tDescription, nDiseaseId) VALUES (?, 'PATCH', 1)"),
          QStringLiteral("UPDATE Medicines SET tDescription = 'ORAL STEROID' WHERE nMedId = ?"),
          QStringLiteral("Record Not Saved\nMedicine 4 is now PATCH, no longer STEROID as this window shows: STEROID "
                         "was deleted and its number given again. Choose the medicine again: the medical record is not "
                         "saved."),
          QStringLiteral("SELECT count(*) FROM StudMedication WHERE nAdmnno = '00001234' AND nMedId = 4")}},
        {QStringLiteral("Sick Report: consultation type"),
         {&sickfixture::addSickBay, visitOf(QStringLiteral("HOME"), &nothingMore), QStringLiteral("consultation"),
          QStringLiteral("nid"), 3,
          QStringLiteral("INSERT INTO consultation (nid, tDescription, nFlag) VALUES (?, 'CLINIC', 3)"),
          QStringLiteral("UPDATE consultation SET tDescription = 'AT HOME' WHERE nid = ?"),
          QStringLiteral("Consultation type 3 is now CLINIC, no longer HOME as this window shows: HOME was deleted and "
                         "its number given again. Choose the consultation type again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM StudSickReport WHERE ntypeid = 3")}},
        {QStringLiteral("Sick Report: hospital"),
         {&sickfixture::addSickBay, visitOf(QStringLiteral("HOSPITAL"), &lakeRoadCity), QStringLiteral("Hospital"),
          QStringLiteral("nHospitalId"), 2,
          QStringLiteral("INSERT INTO Hospital (nHospitalId, tName, tAddr, tPhone) VALUES (?, 'MERCY', '', '')"),
          QStringLiteral("UPDATE Hospital SET tName = 'CITY GENERAL' WHERE nHospitalId = ?"),
          QStringLiteral("Hospital 2 is now MERCY, no longer CITY as this window shows: CITY was deleted and its "
                         "number given again. Choose the hospital again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM StudSickReport WHERE nhospitalid = 2")}},
        {QStringLiteral("Sick Report: symptom ticked"),
         {&sickfixture::addSickBay, visitOf(QStringLiteral("HOME"), &rash), QStringLiteral("symptoms"),
          QStringLiteral("nsymid"), 3, QStringLiteral("INSERT INTO symptoms (nsymid, tDescription) VALUES (?, 'HEADACHE')"),
          QStringLiteral("UPDATE symptoms SET tDescription = 'SKIN RASH' WHERE nsymid = ?"),
          QStringLiteral("Symptom 3 is now HEADACHE, no longer RASH as this window shows: RASH was deleted and its "
                         "number given again. Choose the symptom again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM studsymptoms WHERE symptomid = 3")}},
        {QStringLiteral("Sick Report: escorting staff ticked"),
         {&seedEveObi, visitOf(QStringLiteral("HOME"), &eveObi), QStringLiteral("Employee"), QStringLiteral("Emp_Code"),
          10, QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (?, NULL, 'Dora', 'Kamau')"),
          QStringLiteral("UPDATE Employee SET SurName = 'Obi-Mensah' WHERE Emp_Code = ?"),
          QStringLiteral("Member of staff 10 is now Dora Kamau, no longer Ms.Eve Obi as this window shows. Choose the "
                         "member of staff again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM studstaff WHERE tempid = 10")}},
    };
}

} // namespace

// Runs one test over a table of rows, each pairing a family from cases() with what happens
// meanwhile.
class ReplacedMedicalEntriesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every row, so each seed starts from a reset database and the fixed
    // numbers in the cases hold whatever row ran before.
    void init() { testsupport::resetSharedDatabase(); }

    // Qt Test pairs this with the test by the _data ending. The families come from the keys of the
    // same table the test looks them up in, so a lookup cannot miss and yield an empty case.
    void theSaveNamesTheEntryTheListShowed_data() { testsupport::addShownEntryRows(cases().keys()); }
    void theSaveNamesTheEntryTheListShowed()
    {
        QFETCH(QString, family);
        QFETCH(QString, meanwhile);
        testsupport::checkSaveNamesShownEntry(cases().value(family), meanwhile);
    }
};

} // namespace tst_replaced_medical_entries

// The class is declared in a source file, so the moc output has to be included after it.
SCHOOL_TEST_MAIN(tst_replaced_medical_entries::ReplacedMedicalEntriesTest)
#include "tst_replaced_medical_entries.moc"
