#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace ui {
class LookupCombo;
class QueryTableModel;
}

namespace medical {

// "Search": the student finder. The user picks a class, a year and a division
// and then a student of that class division; OK hands the admission number
// to the medical record window when that window opened the finder. Cancel
// hands nothing back.
class frmSearch : public QDialog {
    Q_OBJECT
public:
    enum class Opener { Menu, MedicalRecord };
    explicit frmSearch(QWidget* parent = nullptr, Opener opener = Opener::Menu);

    QGroupBox* Frame2 = nullptr;
    ui::LookupCombo* dbcClass = nullptr;
    ui::LookupCombo* dbcYear = nullptr;
    ui::LookupCombo* dbcDivision = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTableView* msfGridSearch = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    void dbcClass_Click();
    void dbcDivision_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    // The number chosen by the last OK; empty after Cancel.
    QString chosenAdmissionNumber() const { return m_chosen; }

private:
    ui::QueryTableModel* m_students = nullptr;
    QString m_chosen;
    Opener m_opener;
};

} // namespace medical
