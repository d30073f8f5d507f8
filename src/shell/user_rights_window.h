#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace shell {

// Which menu items each user type may use: the types on the left, every
// governed menu item with a tick box on the right. "&Update" replaces the
// selected type's grants with the ticked items.
class frmUseraccess : public QWidget {
    Q_OBJECT
public:
    explicit frmUseraccess(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* lstUsertypes = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstMenu = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClose = nullptr;

    // Reads the types again; the ticks stay and no type is selected afterwards.
    void LoadUserTypes();
    void LoadMenu();
    // The id of the menu item listed under this caption.
    // Every menu item's id by its caption, read once for a whole save.
    QHash<QString, int> LoadMenuIds();

    void lstUsertypes_Click();
    void cmdSelect_Click();
    void cmdClear_Click();
    void cmdUpdate_Click();
    void cmdClose_Click();
    void Command2_Click();

private:
    QString selectedType() const;
    void setAllTicks(bool ticked);
};

} // namespace shell
