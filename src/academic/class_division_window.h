#pragma once

#include "academic/class_division.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace academic {

// The divisions each class runs in the signed-in academic year, and the group
// each division teaches. One class is edited at a time in a grid that is saved
// as a whole.
class frmclassdivision : public QWidget {
    Q_OBJECT
public:
    explicit frmclassdivision(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QGroupBox* fmeClass = nullptr;
    ui::LookupCombo* cmbClass = nullptr;    // item data: the class id
    ui::LookupCombo* cmbDivision = nullptr; // item data: the division's name
    ui::LookupCombo* cmbGroup = nullptr;    // item data: the group id, 0 for the empty entry
    QPushButton* cmdAddFlex = nullptr;
    // Columns: the division (item data: the group's id, 0 for none), the group's name.
    QTableWidget* flexDivision = nullptr;
    // Only 3 (Save), 4 (Cancel) and 5 (Exit) exist.
    ui::OperationRow cmdOprn;

    void cmbClass_Click();
    void cmdAddFlex_Click();
    void flexDivision_KeyDown(int key);
    void flexDivision_MouseDown(Qt::MouseButton button);
    void cmdOprn_Click(int index);

    void SaveRecord();
    void InitGrid();
    void PopulateGroups(int classId);
    void LoadDivision();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void clearGrid();
    void removeCurrentRow();
    // `gone`: the division went under an earlier release; the row shows its words.
    void addGridRow(const QString& division, const QString& groupName, int groupId, bool gone = false);
    int chosenClassId() const;
    void dropDivisionsInGrid();
    void divisionsChanged();

    ClassDivision m_record;
    QString m_pickedDivision; // the division the user picked last and has not added yet
};

} // namespace academic
