#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace ui {

// The list of a report window that prints for the rows ticked in it, with
// its "Select All" and "Deselect All" choices, under the names the windows
// and their tests use. Each window lays them out in its own place.
class TickListControls {
public:
    QTreeWidget* lvwItems = nullptr;
    QRadioButton* optSelect[2] = {}; // "Select All", "Deselect All"

    // Ticks every row (0) or none (1).
    void optSelect_Click(int index);

protected:
    // Makes the list (two columns, no tree lines, the last column stretched)
    // under `listParent` and the two choices under `choiceParent`; a click on
    // a choice runs optSelect_Click.
    void makeTickList(QWidget* listParent, QWidget* choiceParent);
    // Leaves neither choice chosen.
    void clearSelectOptions();
    // The rows, each unticked, under the headings, in place of the list's
    // rows; neither choice is chosen for the new list.
    void listTickRows(const QStringList& headings, const QVector<QPair<QString, QString>>& rows);
    // The first cell of each ticked row, in list order.
    QStringList tickedKeys() const;

private:
    // The two choices are one choice wherever the window lays them out,
    // whatever other options share their parent.
    QButtonGroup* m_selectChoice = nullptr;
};

} // namespace ui
