#pragma once

#include "platform/ui/gone_codes.h"
#include "purchasing/stores_document_form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace stock {

struct QuantityNoteData;

// Transfer notes of item quantities to a stock location, each quantity
// within the stock available on the note date. No menu opens it.
class frmTranStock final : public purchasing::StoresDocumentForm {
    Q_OBJECT
public:
    explicit frmTranStock(QWidget* parent = nullptr);

    QLineEdit* txtGTNNo = nullptr;
    QDateEdit* dtpGTN = nullptr;
    QComboBox* dbcLoc = nullptr;
    QLineEdit* txtRemark = nullptr;
    QLabel* lblStatus = nullptr;


protected:
    void ClearHeader() override;
    bool ValidateNote() override;
    void SaveNote() override;
    void showStoredNote(int number) override;
    bool CodeEntered() override;
    int lineCode() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void showNote(const QuantityNoteData& note);

    // The destination of the note shown that the list lacks (gone under an
    // earlier release), kept as it stands.
    ui::KeptCodes m_keptLocation;
};

} // namespace stock
