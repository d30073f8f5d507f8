// The sick report window's lists and the controls that follow the chosen
// consultation kind and the Admitted, Staff and Discharged boxes.
#include "sick_bay/sick_report_window.h"

#include "medical/check_list.h"
#include "platform/ui/shown_words.h"
#include "shell/mod_main.h"
#include "staff/teachers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace sick_bay {
// ---- Lists ----

void frmSickReport::LoadSymptoms()
{
    try {
        // The items are gathered before the list is touched, so a failed read leaves the symptoms
        // on display as they were.
        QVector<medical::codes::CodeItem> items;
        for (const CodeEntry& entry : symptoms(modMain::gcnMain()))
            items.push_back({entry.id, entry.name});
        lstSymptoms->fill(items);
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmSickReport::LoadStaff()
{
    try {
        QVector<medical::codes::CodeItem> items;
        for (const staff::StaffMember& member : staff::staffMembers(modMain::gcnMain()))
            items.push_back({member.code, member.name});
        lstStaff->fill(items);
        // Check2_Click fills this same list with codes of another meaning, so a refill ends with
        // nothing ticked.
        lstStaff->untickAll();
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmSickReport::LoadConsultation()
{
    try {
        // The chosen id is taken before clear() empties the box. The read also comes before
        // clear(), so when it throws, the box and m_consultations still match each other.
        const QVariant chosen = cmbConsultation->currentData();
        m_consultations = consultations(modMain::gcnMain());
        cmbConsultation->clear();
        for (const Consultation& kind : m_consultations)
            ui::addShownEntry(cmbConsultation, kind.description, kind.id, kind.description);
        // A refill keeps the kind shown while it is still listed.
        cmbConsultation->setCurrentIndex(chosen.isValid() ? cmbConsultation->findData(chosen) : -1);
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmSickReport::fillPlaces(QComboBox* box, const QVector<CarePlace>& places, QVector<CarePlace>& kept)
{
    // A refill keeps the place chosen while it is still listed.
    const QVariant chosen = box->currentIndex() >= 0 ? box->currentData() : QVariant();
    // The box holds only names and ids; this copy is where showAddress later finds the address.
    kept = places;
    box->clear();
    for (const CarePlace& place : places)
        ui::addShownEntry(box, place.name, place.id, place.name);
    // findData gives -1 for a place no longer listed, which leaves the box without a choice. With
    // ids 4, 7 and 9 listed in that order, a chosen 7 comes back at index 1 and a chosen 5 gives
    // -1.
    box->setCurrentIndex(chosen.isValid() ? box->findData(chosen) : -1);
}

void frmSickReport::LoadHospitals()
{
    try {
        fillPlaces(cmbHospital, hospitals(modMain::gcnMain()), m_hospitals);
    } catch (const std::exception& error) {
        failed(error);
    }
}

void frmSickReport::LoadDoctors()
{
    try {
        fillPlaces(cmbDoctor, doctors(modMain::gcnMain()), m_doctors);
    } catch (const std::exception& error) {
        failed(error);
    }
}

// Takes the address from the places already loaded, without a new query. When nothing is chosen
// the address box keeps its text.
void frmSickReport::showAddress(QComboBox* box, const QVector<CarePlace>& places)
{
    // With no choice, currentData() is invalid and toInt() gives 0, so the index check below keeps
    // a place with id 0 from being matched.
    const int id = box->currentData().toInt();
    for (const CarePlace& place : places)
        if (place.id == id && box->currentIndex() >= 0)
            txtAddress->setText(place.address);
}

void frmSickReport::cmbHospital_Click() { showAddress(cmbHospital, m_hospitals); }
void frmSickReport::cmbDoctor_Click() { showAddress(cmbDoctor, m_doctors); }

// ---- The consultation kind and the boxes ----

const Consultation* frmSickReport::chosenConsultation() const
{
    // A kind kept from a stored visit wins over the box's index. The pointers returned here and
    // below lead into members, so none may be held across LoadConsultation, which replaces
    // m_consultations.
    if (m_kept.chosen(cmbConsultation).isValid())
        return &m_keptConsultation;
    if (cmbConsultation->currentIndex() < 0)
        return nullptr;
    const int id = cmbConsultation->currentData().toInt();
    for (const Consultation& kind : m_consultations)
        if (kind.id == id)
            return &kind;
    return nullptr;
}

void frmSickReport::SetDefault()
{
    if (cmbConsultation->count() == 0)
        return;
    cmbConsultation->setCurrentIndex(0);
    // Setting the index from code does not emit activated, so the handler is called by hand. On
    // opening, this call also gives the doctor and hospital lists their first fill.
    cmbConsultation_Click();
}

void frmSickReport::cmbConsultation_Click()
{
    // Applying a kind drops the hospital or doctor chosen before.
    SetOptions();
    // Both choices are dropped before the refills, because fillPlaces would otherwise restore
    // them.
    cmbDoctor->setCurrentIndex(-1);
    cmbHospital->setCurrentIndex(-1);
    LoadDoctors();
    LoadHospitals();
    txtAddress->clear();
}

void frmSickReport::SetOptions()
{
    const Consultation* chosen = chosenConsultation();
    if (!chosen)
        return;
    const bool hospital = chosen->kind == ConsultationKind::Hospital;
    const bool doctor = chosen->kind == ConsultationKind::Doctor;
    if (hospital || doctor) {
        if (doctor) {
            // toggled fires only on a change, so with Check1 already unticked no handler would
            // run. Check3 and the discharge fields are therefore hidden here outright.
            Check1->setChecked(false);
            Check3->hide();
            for (QWidget* w : std::initializer_list<QWidget*>{dtDischarge, dtDistime, lblDischarge, Label12})
                w->hide();
        }
        Check1->setVisible(hospital);
        for (QWidget* w : std::initializer_list<QWidget*>{cmbHospital, cmdHospital, Label4})
            w->setVisible(hospital);
        for (QWidget* w : std::initializer_list<QWidget*>{cmbDoctor, cmdDoctor, Label8})
            w->setVisible(doctor);
        fraHospital->setEnabled(true);
        return;
    }
    // A kind that is neither hospital nor doctor empties the entries those two use. If Check1 was
    // ticked, its handler unticks and hides Check3, whose own handler hides the discharge date and
    // time.
    Check1->setChecked(false);
    fraHospital->setEnabled(false);
    txtNo->clear();
    txtSummary->clear();
    txtAdvice->clear();
    // The bill lines stay, and so does their total.
    txtAmount->setText(TotalBillAmt().toString());
    txtAddress->clear();
    cmbHospital->setCurrentIndex(-1);
    cmbDoctor->setCurrentIndex(-1);
}

void frmSickReport::Check1_Click()
{
    // Check3 is unticked before it is hidden, so no unseen tick remains and its handler puts the
    // discharge fields away.
    if (!Check1->isChecked())
        Check3->setChecked(false);
    Check3->setVisible(Check1->isChecked());
}

void frmSickReport::Check3_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{dtDischarge, dtDistime, lblDischarge, Label12})
        w->setVisible(Check3->isChecked());
}

void frmSickReport::Check2_Click()
{
    if (Check2->isChecked()) {
        LoadStaff();
        return;
    }
    // Unticked, the list offers three fixed entries with codes 1 to 3 instead of staff codes, so a
    // ticked code can be read only together with the state of Check2.
    lstStaff->clear();
    lstStaff->fill({{1, QStringLiteral(" Father")}, {2, QStringLiteral(" Mother")}, {3, QStringLiteral(" Guardian")}});
    lstStaff->untickAll();
}

} // namespace sick_bay
