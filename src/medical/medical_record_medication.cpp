// The medication entry of the medical record window, its student finder and
// its report buttons.
#include "medical/check_list.h"
#include "medical/medical_codes.h"
#include "medical/medical_record_window.h"
#include "medical/medical_report_window.h"
#include "medical/student_finder_window.h"
#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "platform/ui/window_placement.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace medical {

// Rebuilds the choices when the list is about to open, so that ticks changed since the last time
// are picked up. The id goes along as item data, which cmbdiseases_Click and cmbmedicines_Click
// read back.
void frmMedicalRecord::cmbdiseases_DropDown()
{
    // The diseases and illnesses ticked as the student's, diseases first.
    cmbdiseases->clear();
    for (CheckList* list : {lstDisease, lstIllness})
        for (const codes::CodeItem& item : list->tickedItems())
            cmbdiseases->addItem(item.text, item.id);
}

// Offers the medicines recorded for the picked disease. The old ones are cleared first, so a
// failed query leaves an empty list and not the medicines of another disease.
void frmMedicalRecord::cmbdiseases_Click()
{
    cmbmedicines->clear();
    const int index = cmbdiseases->currentIndex();
    if (index < 0)
        return;
    try {
        for (const codes::CodeItem& medicine :
             codes::medicinesOf(modMain::gcnMain(), cmbdiseases->itemData(index).toInt()))
            cmbmedicines->addItem(medicine.text, medicine.id);
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmMedicalRecord::cmbmedicines_Click()
{
    const QString disease = cmbdiseases->currentText().trimmed();
    const QString medicine = cmbmedicines->currentText().trimmed();
    if (disease.isEmpty() || medicine.isEmpty())
        return;
    // Duplicates are found by text and before the id check, so a pair typed by hand also gets this
    // message if it is already there.
    for (int row = 0; row < MSHmedicinedisplay->rowCount(); ++row)
        if (MSHmedicinedisplay->item(row, 0)->text().trimmed() == disease
            && MSHmedicinedisplay->item(row, 1)->text().trimmed() == medicine) {
            ui::MsgBox(QStringLiteral("The values exist"));
            return;
        }
    // Only a disease and a medicine picked from the lists carry their ids.
    const int diseaseIndex = cmbdiseases->currentIndex();
    const int medicineIndex = cmbmedicines->currentIndex();
    // An editable combo can keep its current index while other text is typed over it, so the index
    // alone proves nothing; the item's text must equal what is shown.
    if (diseaseIndex < 0 || cmbdiseases->itemText(diseaseIndex) != cmbdiseases->currentText() || medicineIndex < 0
        || cmbmedicines->itemText(medicineIndex) != cmbmedicines->currentText()) {
        failed(db::DbError::other(QStringLiteral("Choose the disease and the medicine from their lists.")));
        return;
    }
    addMedicationRow({cmbdiseases->itemData(diseaseIndex).toInt(), cmbmedicines->itemData(medicineIndex).toInt(),
                      cmbdiseases->currentText(), cmbmedicines->currentText()});
    cmbdiseases->setCurrentIndex(-1);
    cmbdiseases->setEditText(QString());
    cmbmedicines->setCurrentIndex(-1);
    cmbmedicines->setEditText(QString());
}

// The ids put in Qt::UserRole are what gatherRecord saves, so a row added in some other way would
// be incomplete.
void frmMedicalRecord::addMedicationRow(const MedicationPair& pair)
{
    const int row = MSHmedicinedisplay->rowCount();
    MSHmedicinedisplay->insertRow(row);
    auto* disease = new QTableWidgetItem(pair.disease);
    disease->setData(Qt::UserRole, pair.diseaseId);
    auto* medicine = new QTableWidgetItem(pair.medicine);
    medicine->setData(Qt::UserRole, pair.medicineId);
    MSHmedicinedisplay->setItem(row, 0, disease);
    MSHmedicinedisplay->setItem(row, 1, medicine);
}

void frmMedicalRecord::removeMedicationRow()
{
    if (MSHmedicinedisplay->rowCount() == 0)
        return;
    // With no current row the first one is removed.
    const int row = MSHmedicinedisplay->currentRow();
    MSHmedicinedisplay->removeRow(row < 0 ? 0 : row);
}

void frmMedicalRecord::findmedication()
{
    MSHmedicinedisplay->setRowCount(0);
    for (const MedicationPair& pair : m_record.medication(m_storedAdmnNo))
        addMedicationRow(pair);
}

void frmMedicalRecord::cmdList_Click()
{
    auto* finder = new frmSearch(shell::mdiORVIK::instance(), frmSearch::Opener::MedicalRecord);
    finder->setAttribute(Qt::WA_DeleteOnClose);
    ui::centerInClientArea(finder);
    ui::runModal(finder);
    // By now the finder is closed and may have filled the number box through setAdmissionNumber;
    // the search runs whether or not a student was picked. The finder deletes itself on closing,
    // so it must not be used from here on.
    cmdSearch_Click();
}

void frmMedicalRecord::openMedicalReport(const QString& kind)
{
    try {
        auto* reports = qobject_cast<frmRptMedical*>(
            ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmRptMedical")));
        if (!reports)
            return;
        // The kind has to be loaded before runModal, which holds this method until the window is
        // closed.
        reports->Form_Load(kind);
        ui::runModal(reports);
    } catch (const std::exception& error) {
        failed(error);
    }
}

} // namespace medical
