/*
 * Builds and adjusts the widgets that forms share, from headings and buttons to grid cells and
 * tick lists. The functions keep no state: those that make a widget give it the caller's parent,
 * which then owns it, and hand it back as the result, through a reference or in a member. The
 * buttons added below a grid or for editing it in place are all built by makeCommandButton, so a
 * change there reaches them too.
 */
#include "platform/ui/form_widgets.h"

#include "platform/ui/operation_row.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidgetItem>
#include <QTreeWidget>
#include <QWidget>

namespace ui {

void setHeadingFont(QLabel* label, qreal scale)
{
    // The label's font is copied, changed and set again, so the scale applies to its present size:
    // 10 points at 1.5 become 15, and a second call would make them 22.5. The font must be sized
    // in points, as one sized in pixels reports -1 here.
    QFont heading = label->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * scale);
    label->setFont(heading);
}

void paintBanner(QWidget* strip, const QColor& colour)
{
    // A plain child widget does not paint its own background by default, so without this the
    // Window colour below would not show. Labels inside the strip inherit the white text from its
    // palette.
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(palette);
}

void addGridCommandButtons(QWidget* parent, QHBoxLayout* row, QPushButton*& add, QPushButton*& edit,
                           QPushButton*& remove, QPushButton*& save, QPushButton*& cancel)
{
    const auto make = [parent](const char* name, const QString& caption, const QString& tip) {
        auto* button = new QPushButton(caption, parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(tip);
        button->setMinimumWidth(90);
        // A push button in a dialog is an auto-default one unless told otherwise, and Enter in
        // another box could then press it.
        button->setAutoDefault(false);
        return button;
    };
    add = make("cmdNew", QStringLiteral("&Add Row"), QStringLiteral("Click to Add a new record"));
    edit = make("cmdEdit", QStringLiteral("&Edit"), QStringLiteral("Click to Edit the record"));
    remove = make("cmdDelete", QStringLiteral("&Del Row"), QStringLiteral("Click to Delete the Record"));
    save = make("cmdSave", QStringLiteral("&Save"), QStringLiteral("Click to Save the record"));
    cancel = make("cmdCancel", QStringLiteral("&Cancel"), QStringLiteral("Click to Cancel the entry"));
    // Equal stretches here and after the buttons share the spare width, which centres the five.
    row->addStretch();
    for (QPushButton* button : {add, edit, remove, save, cancel})
        row->addWidget(button);
    row->addStretch();
}

void GridEditCommands::addGridEditCommands(QWidget* parent, QBoxLayout* row)
{
    const QVector<OperationRow::Button> texts = OperationRow::standardButtons(true);
    // The index picks caption and tip from one entry of the standard texts, so it must lie within
    // that list. The order of the calls below is the order of the buttons in the row.
    const auto add = [&](const char* name, OperationRow::StandardIndex index) {
        return appendCommandButton(row, name, texts.at(index).caption, texts.at(index).toolTip, parent);
    };
    cmdEdit = add("cmdEdit", OperationRow::EditIndex);
    cmdDelete = add("cmdDelete", OperationRow::DeleteIndex);
    cmdSave = add("cmdSave", OperationRow::SaveIndex);
    cmdCancel = add("cmdCancel", OperationRow::CancelIndex);
}

QHBoxLayout* printCloseRow(QWidget* parent, const QString& printCaption, const QString& closeCaption,
                           QPushButton*& print, QPushButton*& close)
{
    print = new QPushButton(printCaption, parent);
    print->setObjectName(QStringLiteral("cmdPrint"));
    close = new QPushButton(closeCaption, parent);
    close->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* button : {print, close})
        button->setAutoDefault(false);
    // The buttons belong to `parent` already, but the layout has no parent yet: the caller has to
    // add it to the window's layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    return buttons;
}

QDateEdit* makeDatePicker(QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

QLabel* makeHeading(const QString& objectName, const QString& text, QWidget* parent, qreal scale)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    setHeadingFont(label, scale);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* makeCaption(const QString& text, QWidget* box, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The buddy is what makes the "&" letter in the text a shortcut to the box.
    label->setBuddy(box);
    return label;
}

QPushButton* makeCommandButton(const char* objectName, const QString& caption, const QString& toolTip, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

QPushButton* appendCommandButton(QBoxLayout* row, const char* objectName, const QString& caption,
                                 const QString& toolTip, QWidget* parent)
{
    QPushButton* button = makeCommandButton(objectName, caption, toolTip, parent);
    row->addWidget(button);
    return button;
}

QPushButton* makeAddBelowButton(QWidget* parent)
{
    QPushButton* button =
        makeCommandButton("cmdAddFlex", QStringLiteral("v"), QStringLiteral("Click here to Add below"), parent);
    button->setFixedWidth(32);
    return button;
}

QTableWidgetItem* readOnlyCell(const QString& text)
{
    // The item belongs to no table yet; the caller owns it until it is put into one, which then
    // deletes it.
    auto* item = new QTableWidgetItem(text);
    // This replaces the whole default set of flags, and leaving out ItemIsEditable is what keeps
    // an editor from opening on the cell.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void setTabChain(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* next : widgets) {
        // setTabOrder links two widgets at a time, so A, B, C becomes A to B, then B to C. The
        // first has nothing before it, and a list of one or none links nothing.
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void widenToHeadings(QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    // Columns only grow: with a heading that needs 72, a width of 40 becomes 72 and one of 100
    // stays. A hidden column reports width 0 and would pass for too narrow, hence the check.
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column) && grid->columnWidth(column) < header->sectionSizeHint(column))
            grid->setColumnWidth(column, header->sectionSizeHint(column));
}

void clearChoice(const QList<QRadioButton*>& options)
{
    for (QRadioButton* option : options) {
        // An exclusive group ignores unchecking its chosen button, so exclusivity is lifted for
        // that step and put back afterwards, ready for the next click.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void tickAllRows(QTreeWidget* list, bool ticked)
{
    // Each row whose state changes emits itemChanged, so a slot connected to it runs during the
    // loop.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

QList<QTreeWidgetItem*> tickedRows(const QTreeWidget* list)
{
    QList<QTreeWidgetItem*> rows;
    // A partly checked row does not count as ticked. The items returned still belong to the list.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            rows << list->topLevelItem(row);
    return rows;
}

} // namespace ui
