/*
 * Builds the small pieces the vehicle forms share: operation buttons, named boxes, captioned grids
 * and lists that drop down over a window. A drop list starts hidden; dropBelow places and shows
 * it, takeListRow copies a row of its model into two boxes, and Esc hides it again through
 * attachVehicleIdKeys. The widgets are made under the parent passed in, so Qt deletes them with
 * it, while a list's model stays with the caller.
 */
#include "vehicles/form_parts.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/query_table_model.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <utility>

namespace vehicles {

QVector<ui::OperationRow::Button> fleetRecordButtons()
{
    using Role = ui::OperationRow::Role;
    return {{Role::New, QStringLiteral("&New")},       {Role::Edit, QStringLiteral("&Edit")},
            {Role::Save, QStringLiteral("&Save")},     {Role::Cancel, QStringLiteral("&Cancel")},
            {Role::Exit, QStringLiteral("E&xit")},     {Role::Delete, QStringLiteral("&Delete")},
            {Role::Other, QStringLiteral("&Print")}};
}

QLineEdit* namedBox(QWidget* parent, const char* name, int limit)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Setting a length of 0 would stop all typing, so 0 leaves Qt's own default in place.
    if (limit > 0)
        edit->setMaxLength(limit);
    return edit;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    QDateEdit* edit = ui::makeDatePicker(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

void addCaptionedFields(QGridLayout* grid, QWidget* labelParent, int columns, std::initializer_list<CaptionedField> fields,
                        int firstRow)
{
    int place = 0;
    for (const CaptionedField& entry : fields) {
        // `columns` must be at least 1, as it divides here. With columns 2 and firstRow 1, the
        // third field has place 2: row 1 + 2 / 2 = 2, its label in grid column 0 and the field in
        // 1.
        const int row = firstRow + place / columns;
        const int column = place % columns;
        grid->addWidget(new QLabel(entry.caption, labelParent), row, column * 2);
        grid->addWidget(entry.field, row, column * 2 + 1);
        ++place;
    }
}

QWidget* sideBySide(QWidget* parent, QWidget* first, QWidget* second, int firstStretch)
{
    auto* place = new QWidget(parent);
    auto* row = new QHBoxLayout(place);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first, firstStretch);
    row->addWidget(second);
    return place;
}

QTableView* dropList(QWidget* parent, const char* name, ui::QueryTableModel* rows, const QStringList& headings)
{
    rows->setHeadings(headings);
    auto* list = new QTableView(parent);
    list->setObjectName(QLatin1String(name));
    list->setModel(rows);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->hide();
    return list;
}

QTableView* vehicleDropList(QWidget* parent, ui::QueryTableModel* vehicles)
{
    return dropList(parent, "flexVehicle", vehicles, {QStringLiteral("VehicleId"), QStringLiteral("RegNo")});
}

void dropBelow(QTableView* list, const QWidget* box, const QSize& size)
{
    // A child's geometry is in its parent's coordinates, so the box's lower left corner is mapped
    // there first. The list's parent must therefore be an ancestor of the box.
    const QPoint below = box->mapTo(list->parentWidget(), QPoint(0, box->height()));
    list->setGeometry(QRect(below, size));
    list->raise();
    list->show();
}

bool takeListRow(const ui::QueryTableModel* rows, int row, QLineEdit* idBox, QLineEdit* nameBox)
{
    // A row of -1, or one past the last, leaves both boxes as they were.
    if (row < 0 || row >= rows->recordCount())
        return false;
    idBox->setText(rows->valueAt(row, 0).toString());
    nameBox->setText(rows->valueAt(row, 1).toString());
    return true;
}

void attachVehicleIdKeys(QLineEdit* idBox, QWidget* dropList, std::function<void()> lookUp)
{
    // The filter returns the key the box is to receive, and 0 swallows it. 27 is Esc and 13 is
    // Enter; other keys pass unchanged.
    ui::attachKeyFilter(idBox, [dropList, lookUp = std::move(lookUp)](int key) {
        if (key == 27) {
            dropList->hide();
            return 0;
        }
        if (key != 13)
            return key;
        lookUp();
        return 0;
    });
}


} // namespace vehicles
