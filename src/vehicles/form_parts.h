#pragma once

#include "platform/ui/operation_row.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <initializer_list>

class QDateEdit;
class QGridLayout;
class QLineEdit;
class QSize;
class QTableView;
class QWidget;

namespace ui {
class QueryTableModel;
}

namespace vehicles {

// The operation buttons of the fuel and maintenance windows, at the indexes
// their Operation enums name: New, Edit, Save, Cancel, Exit, Delete, Print.
QVector<ui::OperationRow::Button> fleetRecordButtons();
// A text box with the control name the windows give it; limit 0: no limit.
QLineEdit* namedBox(QWidget* parent, const char* name, int limit = 0);
// A date picker with its calendar, showing dd/mm/yyyy.
QDateEdit* datePicker(QWidget* parent, const char* name);
// A field of a form and the caption on the label before it.
struct CaptionedField {
    QString caption;
    QWidget* field = nullptr;
};
// Lays the fields out on the grid from `firstRow` on, `columns` of them to a
// row, each in the cell after a label of its caption (made under
// labelParent): the field of column c stands in grid column 2c + 1.
void addCaptionedFields(QGridLayout* grid, QWidget* labelParent, int columns, std::initializer_list<CaptionedField> fields,
                        int firstRow = 0);
// Two controls in one cell of a form, edge to edge; the first takes the
// stretch it is given.
QWidget* sideBySide(QWidget* parent, QWidget* first, QWidget* second, int firstStretch = 0);
// A list of the model's rows that drops down over a window: whole rows
// picked, never edited, hidden until asked for.
QTableView* dropList(QWidget* parent, const char* name, ui::QueryTableModel* rows, const QStringList& headings);
// The vehicle list that drops down under a vehicle id box: the vehicles'
// ids and registration numbers from the model, whole rows picked, hidden
// until asked for.
QTableView* vehicleDropList(QWidget* parent, ui::QueryTableModel* vehicles);
// Shows a drop list of `size` just below `box`, over the rest of the window
// that holds both.
void dropBelow(QTableView* list, const QWidget* box, const QSize& size);
// Puts the first two columns of the list's row (an id and its name) into the
// two boxes; false when the row is none of the list's.
bool takeListRow(const ui::QueryTableModel* rows, int row, QLineEdit* idBox, QLineEdit* nameBox);
// The keys of a vehicle id box with a drop-down vehicle list: Esc hides the
// list, Enter looks the typed id up; both are kept from the box.
void attachVehicleIdKeys(QLineEdit* idBox, QWidget* dropList, std::function<void()> lookUp);

} // namespace vehicles
