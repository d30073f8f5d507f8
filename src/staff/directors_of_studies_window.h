#pragma once

#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace staff {

// Names the director of studies of a class level for the signed-in year. It
// only writes: who holds a level now is not shown.
class frmDirectorofStudies : public QWidget {
    Q_OBJECT
public:
    explicit frmDirectorofStudies(QWidget* parent = nullptr);

    ui::LookupCombo* cmbLevel = nullptr;   // item data: the level id
    ui::LookupCombo* cmbTeacher = nullptr; // item data: the employee code, whole
    ui::OperationRow cmdOprn; // Save, Close

    void cmdOprn_Click(int index);
    void SaveDirector();

private:
    void Form_Load();
    void LoadTeacher();
    void LoadLevels();
};

} // namespace staff
