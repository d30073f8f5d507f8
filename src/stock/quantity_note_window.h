#pragma once

#include "stock/quantity_document_form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace stock {

struct QuantityNoteData;

// Transfer notes of item quantities to a stock location, each quantity
// within the stock available on the note date. No menu opens it.
class frmTranStock : public QuantityDocumentForm {
    Q_OBJECT
public:
    explicit frmTranStock(QWidget* parent = nullptr);

    QLineEdit* txtGTNNo = nullptr;
    QDateEdit* dtpGTN = nullptr;
    QComboBox* dbcLoc = nullptr;
    QLineEdit* txtRemark = nullptr;
    QLabel* lblStatus = nullptr;

    int loadedNote() const { return m_loaded; }

protected:
    void LockEntry(bool locked) override;
    void ClearHeader() override;
    bool ValidateNote() override;
    void SaveNote() override;
    void DeleteNote() override;
    void ViewHeader() override;
    QVector<purchasing::ItemRow> SearchItemsByCode(const QString& typed) override;
    QVector<purchasing::ItemRow> SearchItemsByName(const QString& typed) override;
    void AcceptItem(const purchasing::ItemRow& item) override;
    bool CodeEntered() override;
    void AfterSave() override;
    void AfterDelete() override;
    void AfterNew() override;
    void AfterEdit() override;
    QVector<int> NotesOn(const QDate& day) override;
    void NoteChosen(int number) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void showNote(const QuantityNoteData& note);

    int m_loaded = 0;
};

} // namespace stock
