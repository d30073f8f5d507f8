/*
 * Builds a row of push buttons and switches them on and off by role. Pointers and roles sit in two
 * parallel lists that must grow together, and a gap keeps its index with a null pointer. build and
 * append fill the lists; role lookups go through indexOf, while the methods that walk the row skip
 * the null entries.
 */
#include "platform/ui/operation_row.h"

#include <algorithm>

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace ui {

QVector<OperationRow::Button> OperationRow::standardButtons(bool withToolTips)
{
    QVector<Button> buttons{{Role::New, QStringLiteral("&New")},       {Role::Edit, QStringLiteral("&Edit")},
                            {Role::Delete, QStringLiteral("&Delete")}, {Role::Save, QStringLiteral("&Save")},
                            {Role::Cancel, QStringLiteral("&Cancel")}, {Role::Exit, QStringLiteral("E&xit")}};
    if (withToolTips) {
        buttons[NewIndex].toolTip = QStringLiteral("Click to Add a new Record");
        buttons[EditIndex].toolTip = QStringLiteral("Click to Edit the record");
        buttons[DeleteIndex].toolTip = QStringLiteral("Click to Delete the Record");
        buttons[SaveIndex].toolTip = QStringLiteral("Click to Save the Record");
        buttons[CancelIndex].toolTip = QStringLiteral("Click to Cancel the entry");
    }
    return buttons;
}

QVector<OperationRow::Button> OperationRow::saveCancelExitButtons()
{
    QVector<Button> buttons = standardButtons(true);
    // Replaced, not removed, so Save keeps index 3. A gap's role is Other, so looking up New, Edit
    // or Delete in this row finds nothing.
    for (int index : {NewIndex, EditIndex, DeleteIndex})
        buttons[index] = gap();
    return buttons;
}

void OperationRow::build(QWidget* parent, QBoxLayout* layout, const QVector<Button>& buttons,
                         const std::function<void(int)>& click, const QString& namePattern, const QVector<int>& order)
{
    // Indexes continue after buttons already in the row: with two present, place 0 of this call
    // becomes index 2 and the default pattern names it cmdOprn2.
    const int first = size();
    // The order holds places within `buttons`, not indexes of the whole row. A place left out of a
    // given order gets no button and stays null.
    QVector<int> places = order;
    if (places.isEmpty())
        for (int place = 0; place < buttons.size(); ++place)
            places.append(place);
    // Every slot is reserved before a button is made, because the next loop assigns by index and
    // may visit the places in any order.
    for (const Button& spec : buttons) {
        m_buttons.append(nullptr);
        m_roles.append(spec.role);
    }
    for (int place : places) {
        const Button& spec = buttons.at(place);
        // Only a null caption marks a gap; an empty but non-null one still makes a button.
        if (spec.caption.isNull())
            continue;
        const int index = first + place;
        auto* button = new QPushButton(spec.caption, parent);
        if (!namePattern.isEmpty())
            button->setObjectName(namePattern.arg(index));
        if (!spec.toolTip.isEmpty())
            button->setToolTip(spec.toolTip);
        // With the parent as context, the connection ends when the parent is destroyed. The lambda
        // holds its own copies of the callback and the index.
        if (click)
            QObject::connect(button, &QPushButton::clicked, parent, [click, index] { click(index); });
        if (layout)
            layout->addWidget(button);
        m_buttons[index] = button;
    }
}

void OperationRow::placeIn(QBoxLayout* layout, std::initializer_list<int> order) const
{
    // Each index must lie within the row; gaps are passed over.
    for (int index : order)
        if (m_buttons.at(index))
            layout->addWidget(m_buttons.at(index));
}

int OperationRow::append(QPushButton* button, Role role)
{
    m_buttons.append(button);
    m_roles.append(role);
    return size() - 1;
}

int OperationRow::indexOf(Role role) const
{
    // Other is shared by gaps and the window's own buttons, so it cannot identify one button.
    if (role == Role::Other)
        return -1;
    return int(m_roles.indexOf(role));
}

QPushButton* OperationRow::button(Role role) const
{
    const int index = indexOf(role);
    // The result can still be null for a role that is present, when its place was never made into
    // a button.
    return index < 0 ? nullptr : m_buttons.at(index);
}

void OperationRow::setEnabled(Role role, bool enabled) const
{
    if (QPushButton* found = button(role))
        found->setEnabled(enabled);
}

void OperationRow::setAutoDefault(bool autoDefault) const
{
    for (QPushButton* button : m_buttons)
        if (button)
            button->setAutoDefault(autoDefault);
}

void OperationRow::setAllEnabled(bool enabled) const
{
    for (QPushButton* button : m_buttons)
        if (button)
            button->setEnabled(enabled);
}

void OperationRow::enableOnly(std::initializer_list<Role> roles) const
{
    // Buttons with the role Other are switched off too, unless Other is among the roles given.
    for (int index = 0; index < size(); ++index)
        if (m_buttons.at(index))
            m_buttons.at(index)->setEnabled(std::find(roles.begin(), roles.end(), m_roles.at(index)) != roles.end());
}

void OperationRow::setMode(EntryMode mode, bool rowShown) const
{
    // rowShown matters only while browsing: without a row, New and Exit are on and the other four
    // off. While entering, Save and Cancel are on, and Exit follows m_exitWhileEntering.
    const bool browsing = !isEntering(mode);
    setEnabled(Role::New, browsing);
    setEnabled(Role::Exit, browsing || m_exitWhileEntering);
    for (Role role : {Role::Edit, Role::Delete})
        setEnabled(role, browsing && rowShown);
    for (Role role : {Role::Save, Role::Cancel})
        setEnabled(role, !browsing);
}

} // namespace ui
