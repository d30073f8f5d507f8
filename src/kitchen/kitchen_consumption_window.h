#pragma once

#include "stock/quantity_document_form.h"

class QDateEdit;
class QLineEdit;

namespace kitchen {

using purchasing::ItemRow;

struct ConsumptionData;

// "Item Issue Details": the kitchen's consumption notes. The store issue
// window's family member for the kitchen: a numbered note with its date and
// one line per kitchen item, each within what the kitchen holds of it on the
// note's date. Edit chooses a note of the picker's date from the list.
class frmKitchenConsumption : public stock::QuantityDocumentForm {
    Q_OBJECT
public:
    explicit frmKitchenConsumption(QWidget* parent = nullptr);

    QLineEdit* txtSTINo = nullptr;
    QDateEdit* dtpStIssue = nullptr;

    int loadedNote() const { return m_loaded; }
    // The stores' stock reports window (the seventh button).
    void ViewReports();
    // The add button: a second line of an item adds to its first line,
    // checked on the item's total.
    void cmdAddFlex_Click() override;

protected:
    void LockEntry(bool locked) override;
    void ClearHeader() override;
    bool ValidateNote() override;
    void SaveNote() override;
    void DeleteNote() override;
    void ViewHeader() override;
    QVector<ItemRow> SearchItemsByCode(const QString& typed) override;
    QVector<ItemRow> SearchItemsByName(const QString& typed) override;
    void AcceptItem(const ItemRow& item) override;
    void AfterSave() override;
    void AfterDelete() override;
    void AfterNew() override;
    void AfterEdit() override;
    QVector<int> NotesOn(const QDate& day) override;
    void NoteChosen(int number) override;

private:
    void buildHeader();
    void showNote(const ConsumptionData& note);
    // What the kitchen holds of the item on the note's date, what the note
    // being edited holds of it counted back in.
    stock::Decimal AvailableQty(int itemNo);

    int m_loaded = 0;
};

} // namespace kitchen
