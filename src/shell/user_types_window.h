#pragma once

#include "platform/ui/master_form.h"

#include <QVariant>

class QLabel;
class QLineEdit;

namespace shell {

// The user types: the names under which users are grouped and menu items are
// granted. Types are added and removed here, never renamed, because users and
// grants refer to a type by its name.
class frmUserTypes : public ui::MasterForm {
    Q_OBJECT
public:
    explicit frmUserTypes(QWidget* parent = nullptr);

    QLabel* lblFields = nullptr;
    // 0 the id (hidden), 1 the name.
    QLineEdit* txtFields[2] = {};
    // 0 New, 1 Remove, 2 Save, 3 Cancel, 4 Close.
    ui::OperationRow cmdOprn;

    void cmdOprn_Click(int index);
    void cmdCancel_Click() override;

signals:
    // A type was added or removed: lists of types elsewhere are read again.
    void typesChanged();

protected:
    void showRow(const QSqlRecord& row) override;
    void clearForNew() override;
    bool saveRow() override;
    void setEntryMode(bool entry) override;
    void moveFailed(bool forward, const std::exception& error) override;
    // Users and grants of a removed type keep its name: they are not removed with it.
    void deleteShownRow() override;
};

} // namespace shell
