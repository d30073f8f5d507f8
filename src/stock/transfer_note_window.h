#pragma once

#include "purchasing/stores_document_form.h"
#include "platform/report/report_control.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace stock {

struct ParticularNoteData;

// Transfer notes of item particulars: each line moves one identified
// particular from where it stands to another location. Prints where every
// particular stands on a date.
class frmTranItem final : public purchasing::StoresDocumentForm {
    Q_OBJECT
public:
    explicit frmTranItem(QWidget* parent = nullptr);

    QLineEdit* txtGTNNo = nullptr;
    QDateEdit* dtpGTN = nullptr;
    QDateEdit* dtpAson = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPlainTextEdit* txtRemark = nullptr;
    QComboBox* dbcPresent = nullptr;
    QComboBox* dbcToLoc = nullptr;
    report::ReportControl rptRep;

    void cmdPrint_Click();
    // A double click on a line: it goes back into the entry row.
    void flxDetail_DblClick();

protected:
    void LockEntry(bool locked) override;
    void ClearHeader() override;
    void ClearItemEntry() override;
    void SaveNote() override;
    void showStoredNote(int number) override;
    void ItemChosen(const purchasing::ItemRow& item) override;
    bool CodeEntered() override;
    void cmdAddFlex_Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    void buildEntryRow();
    void showNote(const ParticularNoteData& note);
};

} // namespace stock
