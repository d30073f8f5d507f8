#pragma once

#include "platform/ui/master_form.h"
#include "vehicles/maintenance_lists.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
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
    // The box (counted with the key's as 0) that takes several lines; 0: none.
    // Enter in the box before it moves on into it.
    int multiLineBox = 0;
    // The list of the maintenance window this master feeds, reloaded when it closes.
    void (MaintenanceLists::*reload)() = nullptr;
};

// A record navigator over one maintenance master, opened modally from the
// maintenance window. Texts keep their letter case and blanks. Closing it with
// Close or Escape reloads the one list of the maintenance window it feeds.
class MaintenanceMasterForm final : public ui::MasterForm {
    Q_OBJECT
public:
    explicit MaintenanceMasterForm(MaintenanceMaster master, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* lblDegree[4] = {};
    // The one-line boxes; the several-line box, when there is one, is txtLines instead.
    QLineEdit* txtFields[4] = {};
    QPlainTextEdit* txtLines = nullptr;
    // Work types only: "Routine / Not Routine".
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;

protected:
    void showRow(const QSqlRecord& row) override;
    void clearForNew() override;
    bool saveRow() override;
    void setEntryMode(bool entry) override;
    void clearRow() override;
    void saveFailed(const std::exception& error) override;
    void closeEvent(QCloseEvent* event) override;

    QWidget* box(int index) const;

private:
    int boxCount() const { return int(m_master.textColumns.size()) + 1; }
    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);
    void setBoxReadOnly(int index, bool readOnly);
    MaintenanceMaster m_master;
};

// frmWorkTypes, frmSpare, frmWorkshop.
MaintenanceMaster workTypesMaster();
MaintenanceMaster sparePartsMaster();
MaintenanceMaster workshopMaster();

} // namespace vehicles
