#pragma once

#include "platform/report/report_control.h"
#include "platform/ui/lookup_combo.h"

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ui {
class QueryTableModel;
}

namespace students {

// Finds the students on the roll by the beginning of the first name, by class
// (optionally one division of it) or by division; opens a listed student in
// the admission window, and prints the list or the listed students' ID cards.
class frmSearchMember : public QWidget {
    Q_OBJECT
public:
    explicit frmSearchMember(QWidget* parent = nullptr);

    QFrame* Picture2 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;  // Name
    QRadioButton* Option2 = nullptr;  // Class
    QRadioButton* Option3 = nullptr;  // Division
    QLabel* lblSearch = nullptr;
    QLineEdit* txtFindText = nullptr;
    ui::LookupCombo* cmbClassDivision = nullptr;  // classes (item data: the class id) or divisions
    QLabel* lblDivision = nullptr;
    ui::LookupCombo* cmbDivision = nullptr;       // "<All>" and the divisions of the chosen class
    // Admission No, Name, Class, Division, Group; the students, then one empty row.
    QTableView* MSHFlexMemberDetails = nullptr;  // the students found (ids in the model)
    QLabel* Label2 = nullptr;
    QLabel* lblTotStudents = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdIdCard = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptStudent;

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void txtFindText_Change();
    void txtFindText_GotFocus();
    void cmbClassDivision_Click();
    void cmbDivision_Click();
    void MSHFlexMemberDetails_DblClick();
    void cmdprint_Click();
    void cmdIdCard_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::QueryTableModel* m_found = nullptr;
    enum class Mode { None, Name, Class, Division };

    void Form_Load();
    void FormatFlex();
    void setColumnWidths();
    void FindStudent(const QString& text);
    void LoadClass();
    void LoadDivision();
    void LoadDiv();

    Mode m_mode = Mode::None;
};

} // namespace students
