// The sick report window's entry: loading a stored visit, the student's
// details, the checks before a save, the save, and the bill grid.
#include "sick_bay/sick_report_window.h"

#include "medical/check_list.h"
#include "medical/medical_record.h"
#include "platform/db/kept_rows.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "staff/teachers.h"
#include "students/admission_numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTimeEdit>

namespace sick_bay {

namespace {

// findData() gives -1 for an id the list does not hold, and setCurrentIndex(-1) then leaves
// nothing chosen. selectStored() tests for that index to tell a missing code from a listed one.
void selectData(QComboBox* box, int id)
{
    box->setCurrentIndex(box->findData(id));
}

// Chooses the stored code in the list, or, when the list lacks it (gone
// under an earlier release), shows it by its words, kept as it stands.
void selectStored(QComboBox* box, int id, const QString& codeTable, ui::KeptCodes& kept)
{
    // The list is tried first, and only a miss goes to kept. An id of 0 means no code was stored,
    // so no name is looked up for it.
    selectData(box, id);
    if (box->currentIndex() < 0 && id != 0)
        kept.show(box, db::goneCodeName(codeTable, id), id);
}

QString measureText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// ---- The student ----

void frmSickReport::txtAdmnNo_KeyPress()
{
    try {
        const QString typed = txtAdmnNo->text();
        medical::MedicalRecord record(modMain::gcnMain());
        medical::StudentSummary student;
        if (!typed.trimmed().isEmpty())
            student = record.student(typed, modMain::gnYearId);
        // A number of no student leaves the details shown; the save refuses it.
        if (student.found) {
            // Number and first name are remembered as a pair: shownVisit() hands the name to the
            // save only while the number being saved equals m_shownAdmnNo.
            m_shownAdmnNo = student.admnNo;
            m_shownFirstName = student.firstName;
            txtName->setText(student.name);
            // A sex of 1 checks optSex[0] and 0 checks optSex[1]; with another value the buttons
            // stay as they were.
            if (student.sex == 1 || student.sex == 0)
                optSex[student.sex == 1 ? 0 : 1]->setChecked(true);
            // A date edit cannot stand empty, so today's date is shown for a student without a
            // valid birth date.
            dt1->setDate(student.birthDate.isValid() ? student.birthDate : QDate::currentDate());
            txtBloodgroup->setText(student.bloodGroup);
        }
        // Class and division are written whether or not a student was found; for a blank number
        // they come from the untouched summary.
        txtClass->setText(student.className);
        txtDiv->setText(student.division);
        if (student.found) {
            if (const std::optional<medical::MedicalDetails> details = record.details(student.admnNo)) {
                if (!details->height.isNull())
                    txtHeight->setText(measureText(details->height));
                if (!details->weight.isNull())
                    txtWeight->setText(measureText(details->weight));
            }
        }
    } catch (const std::exception& error) {
        failed(error);
    }
}

// ---- Loading a stored visit ----

void frmSickReport::txtId_KeyPress()
{
    try {
        Clearfields();
        const std::optional<SickVisit> visit = SickReports(modMain::gcnMain()).load(entryNumber());
        if (!visit) {
            // With no entry shown the id goes back to 0, so that shownVisit() cannot carry the id
            // of a visit loaded earlier.
            m_shownId = 0;
            ui::MsgBox(QStringLiteral("Id not found"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            ToolEnable(ui::EntryMode::Browsing, false);
            txtId->clear();
            txtId->setFocus();
            return;
        }
        showVisit(*visit);
        // This id, not the text of txtId, is what shownVisit() puts into the visit and so names
        // the row that update() rewrites. It is set only after showVisit() has returned.
        m_shownId = visit->id;
        ToolEnable(ui::EntryMode::Browsing, true);
    } catch (const std::exception& error) {
        failed(error);
    }
}

// Fills the window from a stored visit; shownVisit() is the way back. The order matters: the
// student comes first, then the consultation type, then the hospital or doctor that depends on it.
// The student lookup catches its own exceptions, so the filling goes on after a failed one.
void frmSickReport::showVisit(const SickVisit& visit)
{
    txtAdmnNo->setText(shownAdmissionNumber(visit.admnNo));
    txtAdmnNo_KeyPress();
    DTPicker2->setDate(visit.date.isValid() ? visit.date : QDate::currentDate());
    if (visit.time.isValid())
        DTPicker3->setTime(visit.time);

    // The kind first: applying it empties what the stored visit shows below.
    m_keptConsultation = Consultation{visit.typeId, db::goneCodeName(QStringLiteral("consultation"), visit.typeId),
                                      ConsultationKind::Neither};
    selectStored(cmbConsultation, visit.typeId, QStringLiteral("consultation"), m_kept);
    cmbConsultation_Click();
    // The kind is taken from the type now chosen in the window, not from visit.kind. A kind of
    // Neither selects no hospital and no doctor.
    if (const Consultation* kind = chosenConsultation()) {
        if (kind->kind == ConsultationKind::Hospital) {
            selectStored(cmbHospital, visit.hospitalId, QStringLiteral("Hospital"), m_kept);
            cmbHospital_Click();
        } else if (kind->kind == ConsultationKind::Doctor) {
            selectStored(cmbDoctor, visit.doctorId, QStringLiteral("doctor"), m_kept);
            cmbDoctor_Click();
        }
    }
    Check1->setChecked(visit.admitted);
    // Discharge counts only with admission: a row stored as discharged but not admitted shows this
    // box unticked.
    Check3->setChecked(visit.admitted && visit.discharged);
    if (visit.dischargeDate.isValid())
        dtDischarge->setDate(visit.dischargeDate);
    if (visit.dischargeTime.isValid())
        dtDistime->setTime(visit.dischargeTime);
    txtNo->setText(visit.refNo);
    txtSummary->setPlainText(visit.summary);
    txtAdvice->setPlainText(visit.advice);

    Check2->setChecked(visit.staffEscort);
    lstStaff->untickAll();
    // A symptom or member of staff gone under an earlier release is shown
    // ticked, and kept while it stays so.
    if (visit.staffEscort) {
        lstStaff->tickIds(QSet<int>(visit.staff.begin(), visit.staff.end()));
        lstStaff->showGoneCodes(QStringLiteral("Employee"), visit.goneStaff);
    } else {
        // The family has no ids, so rows are matched by their whole text, leading blank included:
        // " Father" ticks the row " Father" but would not tick "Father".
        for (int row = 0; row < lstStaff->count(); ++row)
            lstStaff->setTicked(row, visit.family.contains(lstStaff->item(row)->text()));
    }
    lstSymptoms->untickAll();
    lstSymptoms->tickIds(QSet<int>(visit.symptoms.begin(), visit.symptoms.end()));
    lstSymptoms->showGoneCodes(QStringLiteral("symptoms"), visit.goneSymptoms);

    // The bill lines on their types' lines; the total is their sum.
    m_fillingBill = true;
    // While m_fillingBill is set, flxBill_Changed() returns at once, so writing the cells does not
    // recompute the total each time. The total is set once, after the loop.
    for (int row = 0; row < flxBill->rowCount(); ++row) {
        const int type = flxBill->item(row, 0)->text().toInt();
        for (const BillLine& line : visit.bill)
            if (line.billTypeId == type)
                flxBill->item(row, 2)->setText(line.amount.toString());
    }
    m_fillingBill = false;
    txtAmount->setText(billTotal(visit.bill).toString());
}

// ---- Checking and saving ----

bool frmSickReport::ValidInput()
{
    // The checks run from top to bottom and stop at the first that fails, so the user sees one
    // message at a time. The result is always false, which lets a check return it directly.
    auto refuse = [](const char* text) {
        ui::MsgBox(QString::fromLatin1(text), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    };
    try {
        if (txtAdmnNo->text().trimmed().isEmpty()) {
            refuse("Enter Admission No");
            txtAdmnNo->setFocus();
            return false;
        }
        // An empty result means that the typed number belongs to no student. SaveRecord() makes
        // the same conversion again to get the number it saves.
        if (students::storedAdmissionNumber(modMain::gcnMain(), txtAdmnNo->text()).isEmpty()) {
            refuse("Invalid Admission no");
            txtAdmnNo->clear();
            txtAdmnNo->setFocus();
            return false;
        }
    } catch (const std::exception& error) {
        failed(error);
        return false;
    }
    const Consultation* kind = chosenConsultation();
    if (!kind || cmbConsultation->currentText().trimmed().isEmpty()) {
        refuse("Select Consultation Type");
        cmbConsultation->setFocus();
        return false;
    }
    // placeChosen() gives 0 when nothing is chosen. The hospital is asked for only with the
    // hospital kind and the doctor only with the doctor kind; Neither needs no place.
    if (kind->kind == ConsultationKind::Hospital && placeChosen(cmbHospital) == 0)
        return refuse("Select hospital");
    if (kind->kind == ConsultationKind::Doctor && placeChosen(cmbDoctor) == 0)
        return refuse("Select doctor");
    // A bill amount is read whole: one that is no amount is refused, saying
    // why, and kept for mending rather than counted as 0.
    for (int row = 0; row < flxBill->rowCount(); ++row) {
        QTableWidgetItem* amount = flxBill->item(row, 2);
        if (const QString refusal = amount ? ui::amountRefusal(amount->text()) : QString(); !refusal.isEmpty()) {
            ui::MsgBox(flxBill->item(row, 1)->text() + QStringLiteral(": ") + refusal, ui::MsgButtons::Ok,
                       ui::MsgIcon::Information);
            // Moving to the cell also opens its editor, through the CurrentChanged trigger that
            // buildLayout() sets, so the amount can be mended at once.
            flxBill->setCurrentItem(amount);
            return false;
        }
    }
    return true;
}

int frmSickReport::placeChosen(const QComboBox* box) const
{
    // The id is asked of m_kept rather than of the box, because selectStored() may have shown a
    // code there that the list lacks. A value that is no number becomes 0, which ValidInput()
    // takes as nothing chosen.
    return m_kept.idOf(box).toInt();
}

// Gathers the window into a visit for insert() or update(). The total and the lists of gone
// symptoms and staff are left at their defaults, as those fields are filled on loading.
SickVisit frmSickReport::shownVisit(const QString& admnNo) const
{
    SickVisit visit;
    visit.id = m_shownId;
    visit.admnNo = admnNo;
    // The name shown belongs to the number saved only while the number was not changed since.
    if (admnNo == m_shownAdmnNo)
        visit.shownFirstName = m_shownFirstName;
    visit.date = DTPicker2->date();
    visit.time = DTPicker3->time();
    if (const Consultation* kind = chosenConsultation()) {
        visit.typeId = kind->id;
        visit.kind = kind->kind;
    }
    // Both places are read whatever the kind is; visit.kind decides which of them the save writes.
    visit.hospitalId = placeChosen(cmbHospital);
    visit.doctorId = placeChosen(cmbDoctor);
    // Each number saved as the window showed it, for the save to compare
    // with the entry it names then; a code kept as it stands shows no words.
    visit.shown << ui::chosenEntry(cmbConsultation, QStringLiteral("consultation"));
    if (visit.kind == ConsultationKind::Hospital)
        visit.shown << ui::chosenEntry(cmbHospital, QStringLiteral("Hospital"));
    if (visit.kind == ConsultationKind::Doctor)
        visit.shown << ui::chosenEntry(cmbDoctor, QStringLiteral("doctor"));
    visit.admitted = Check1->isChecked();
    visit.discharged = Check3->isChecked();
    visit.dischargeDate = dtDischarge->date();
    visit.dischargeTime = dtDistime->time();
    visit.refNo = txtNo->text();
    visit.summary = txtSummary->toPlainText();
    visit.advice = txtAdvice->toPlainText();
    visit.staffEscort = Check2->isChecked();
    // Check2 tells how lstStaff is to be read: as employee ids when ticked, as family texts when
    // not. The list not read stays empty in the visit.
    if (visit.staffEscort) {
        visit.staff = lstStaff->tickedIds();
        for (const medical::codes::CodeItem& member : lstStaff->tickedItems())
            visit.shown << staff::shownStaffMember({member.id, member.text});
    } else {
        visit.family = lstStaff->tickedTexts();
    }
    visit.symptoms = lstSymptoms->tickedIds();
    visit.shown << lstSymptoms->tickedEntries(QStringLiteral("symptoms"));
    for (int row = 0; row < flxBill->rowCount(); ++row) {
        bool ok = false;
        const platform::Money amount = platform::Money::fromTextRounded(flxBill->item(row, 2)->text().trimmed(), &ok);
        // A line of zero is left out, so an untouched "0.00" stores nothing, while a negative
        // amount is kept. Text that is no amount was already refused by ValidInput().
        if (ok && amount.cents() != 0)
            visit.bill.push_back({flxBill->item(row, 0)->text().toInt(), amount});
    }
    return visit;
}

// Does nothing unless an entry is being added or edited. After the checks, the window is read into
// one visit and written; only a successful write goes on to return the window to browsing.
void frmSickReport::SaveRecord()
{
    if (!ui::isEntering(mnOprnMode))
        return;
    if (!ValidInput())
        return;
    try {
        SickReports reports(modMain::gcnMain());
        const SickVisit visit =
            shownVisit(students::storedAdmissionNumber(modMain::gcnMain(), txtAdmnNo->text()));
        // A new visit gets its number from insert(), and that number is then shown. An edited one
        // keeps the id that loading put into m_shownId.
        if (mnOprnMode == ui::EntryMode::Adding) {
            const int id = reports.insert(visit);
            txtId->setText(QString::number(id));
        } else {
            reports.update(visit);
        }
    } catch (const std::exception& error) {
        // Nothing of the save remains; the entry stays open to be mended or cancelled.
        failed(error);
        return;
    }
    // The saved visit is let go of, and the number box is opened again after the locking so that
    // the next entry can be typed.
    m_shownId = 0;
    ToolEnable(ui::EntryMode::Browsing, false);
    LockControl(true);
    txtId->setReadOnly(false);
    txtId->setFocus();
}

// ---- The bill ----

void frmSickReport::LoadBillTypes()
{
    // Putting items into the table raises its change signal, so the flag stays set throughout. It
    // is cleared after the catch, so a failed load leaves an empty grid that still reacts to later
    // changes.
    m_fillingBill = true;
    flxBill->setRowCount(0);
    try {
        const QVector<CodeEntry> types = billTypes(modMain::gcnMain());
        flxBill->setRowCount(int(types.size()));
        for (int row = 0; row < types.size(); ++row) {
            auto* id = new QTableWidgetItem(QString::number(types[row].id));
            // Neither this cell nor the name has the editable flag; the amount keeps the default
            // flags and is the one cell of the row that takes typing.
            id->setFlags(Qt::ItemIsEnabled);
            auto* name = new QTableWidgetItem(types[row].name);
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            auto* amount = new QTableWidgetItem(QStringLiteral("0.00"));
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            flxBill->setItem(row, 0, id);
            flxBill->setItem(row, 1, name);
            flxBill->setItem(row, 2, amount);
        }
    } catch (const std::exception& error) {
        failed(error);
    }
    m_fillingBill = false;
    txtAmount->setText(QStringLiteral("0.00"));
}

void frmSickReport::flxBill_Changed(QTableWidgetItem* item)
{
    if (m_fillingBill || !item || item->column() != 2)
        return;
    // A number is shown with two decimals; other text stays, counting 0 in
    // the total, until the save refuses it.
    bool ok = false;
    const platform::Money amount = platform::Money::fromTextRounded(item->text().trimmed(), &ok);
    // Setting the text raises the change signal again, and the flag stops this method from calling
    // itself. An entry of "12.5" becomes "12.50" here, and then the total is taken anew.
    m_fillingBill = true;
    if (ok)
        item->setText(amount.toString());
    m_fillingBill = false;
    txtAmount->setText(TotalBillAmt().toString());
}

// Adds up the cells as they stand, passing over text that is no amount: cells of "10.00", "abc"
// and "2.50" give 12.50.
platform::Money frmSickReport::TotalBillAmt() const
{
    platform::Money total;
    for (int row = 0; row < flxBill->rowCount(); ++row) {
        bool ok = false;
        const platform::Money amount = platform::Money::fromTextRounded(flxBill->item(row, 2)->text().trimmed(), &ok);
        if (ok)
            total += amount;
    }
    return total;
}

} // namespace sick_bay
