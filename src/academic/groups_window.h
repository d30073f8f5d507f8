#pragma once

#include "academic/groups.h"
#include "platform/ui/bound_data_form.h"

class QLabel;
class QLineEdit;

namespace academic {

// The groups (streams) a class may be divided into, one at a time in name
// order. Group 0 stands for "no group" and is never renamed or deleted.
class frmGroups : public ui::BoundDataForm {
    Q_OBJECT
public:
    explicit frmGroups(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    // 0 the id, 1 the name.
    QLineEdit* txtFields[2] = {};

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;

protected:
    int NextId() override;
    bool checkBeforeWrite() override;
    void setEntryMode(bool entry) override;
    void afterWrite() override;
    bool confirmDelete() override;
    void closeEvent(QCloseEvent* event) override;

private:
    int shownGroupId() const;
};

} // namespace academic
