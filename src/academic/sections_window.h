#pragma once

#include "platform/ui/master_form.h"

#include <QSqlRecord>
#include <optional>

class QLabel;
class QLineEdit;

namespace academic {

// The school's sections (departments), each an id and a name. A window of its
// own, not inside the main window: the buttons stand in a column at the right
// and are shown or hidden with the mode; First and Last walk the table in the
// order the database keeps it, and the moves say when they reach an end.
class frmSection : public ui::MasterForm {
    Q_OBJECT
public:
    explicit frmSection(QWidget* parent = nullptr);

    QWidget* Picture1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblDesigSal = nullptr;
    QLabel* lblDegree[2] = {};
    QLineEdit* txtFields[2] = {};

    // Called by Save as its last step; the sections have nothing to refresh.
    void PopulateSection() {}

    void InitialPosition() override;
    void cmdFirst_Click() override;
    void cmdLast_Click() override;
    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
    void cmdUpdate_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows a row that was found; false when there is none.
    bool showIfFound(const std::optional<QSqlRecord>& row);
};

} // namespace academic
