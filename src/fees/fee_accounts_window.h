#pragma once

#include <QDialog>
#include <QPair>
#include <QVariant>
#include <QVector>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace db {
struct ShownEntry;
}

namespace ui {
class LookupCombo;
class QueryTableModel;
}

namespace fees {

class FeeAccounts;

// "Fee - Accounts Link": the ledger account to which a class's fee of one
// type is booked. Create ledger opens the account through the accounts and
// stores the link with it; Save stores a link to a typed account code.
class frmFeeAccounts : public QDialog {
    Q_OBJECT
public:
    explicit frmFeeAccounts(QWidget* parent = nullptr);
    ~frmFeeAccounts() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    ui::LookupCombo* dcbClass = nullptr;
    ui::LookupCombo* dcbFees = nullptr;
    QLineEdit* txtAccountCode = nullptr;
    QToolButton* cmdCreateLedger = nullptr;
    QPushButton* cmdInsert = nullptr;
    // Columns: Class, Fee Type, Account Code; the class and fee ids stay in the model.
    QTableView* dgdFeeAccounts = nullptr;

    void cmdCreateLedger_Click();
    void cmdInsert_Click();

private:
    void Form_Load();
    // Class and fee type chosen; false (after saying so) when one is missing.
    bool choiceMade();
    // The class chosen, as its list showed it.
    QVector<db::ShownEntry> shownChoice() const;
    // The code box belongs to one class and fee type: another choice empties it.
    void choiceChanged();

    ui::QueryTableModel* m_links = nullptr;
    std::unique_ptr<FeeAccounts> m_record;
    QPair<QVariant, QVariant> m_codeChoice;
};

} // namespace fees
