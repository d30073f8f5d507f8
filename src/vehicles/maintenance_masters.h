#pragma once

#include "platform/ui/master_form.h"
#include "vehicles/maintenance_lists.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace vehicles {

// What a maintenance master sets: the kinds of work, the spare parts, the workshops.
struct MaintenanceMaster {
    QString windowName;
    QString caption;
    QString heading;
    QString table;
    QString keyColumn;
    // The text columns after the key, each with its label and box limit (0: none).
    QStringList textColumns;
    QStringList labels;      // the key's label first
    QList<int> limits;
    // Update with the first text box empty.
    QString blankPrompt;
    QString blankTitle;      // empty: the program's
    // The routine flag (nFlag) chosen with two options.
    bool hasRoutineFlag = false;
    // The list of the maintenance window this master feeds, reloaded when it closes.
    void (MaintenanceLists::*reload)() = nullptr;
};

// A record navigator over one maintenance master, opened modally from the
// maintenance window. Texts keep their letter case and blanks. Closing it with
// Close or Escape reloads the one list of the maintenance window it feeds.
class MaintenanceMasterForm : public ui::MasterForm {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLabel* lblDegree[4] = {};
    QLineEdit* txtFields[4] = {};
    // Work types only: "Routine / Not Routine".
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;

protected:
    explicit MaintenanceMasterForm(MaintenanceMaster master, QWidget* parent);

    void showRow(const QSqlRecord& row) override;
    void clearForNew() override;
    bool saveRow() override;
    void setEntryMode(bool entry) override;
    void clearRow() override;
    void saveFailed(const std::exception& error) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int boxCount() const { return int(m_master.textColumns.size()) + 1; }
    MaintenanceMaster m_master;
};

class frmWorkTypes : public MaintenanceMasterForm {
    Q_OBJECT
public:
    explicit frmWorkTypes(QWidget* parent = nullptr);
};

class frmSpare : public MaintenanceMasterForm {
    Q_OBJECT
public:
    explicit frmSpare(QWidget* parent = nullptr);
};

class frmWorkshop : public MaintenanceMasterForm {
    Q_OBJECT
public:
    explicit frmWorkshop(QWidget* parent = nullptr);
};

} // namespace vehicles
