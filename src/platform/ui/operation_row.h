#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace ui {

// What a record window is doing with its boxes: showing stored rows, or
// taking a new row or changes to the shown one until Save or Cancel.
enum class EntryMode { Browsing, Adding, Editing };

inline bool isEntering(EntryMode mode)
{
    return mode != EntryMode::Browsing;
}

// The operation buttons of a record window (cmdOprn), in the order they stand.
// Each button may carry a role; the roles New, Edit, Delete, Save, Cancel and
// Exit follow the entry mode (setMode), the others are the window's own.
// Index access stays for windows and tests that name a button by its place.
class OperationRow {
public:
    enum class Role { New, Edit, Delete, Save, Cancel, Exit, Other };

    // One button of a row: its role, caption and tool tip. A button without a
    // caption (gap()) is not made: its index stays empty (nullptr), so that
    // the buttons after it keep their indexes and object names.
    struct Button {
        Role role = Role::Other;
        QString caption;
        QString toolTip = {};
    };

    static Button gap() { return {}; }

    // The places of the buttons in the usual row: New, Edit, Delete, Save, Cancel, Exit.
    enum StandardIndex { NewIndex = 0, EditIndex = 1, DeleteIndex = 2, SaveIndex = 3, CancelIndex = 4, ExitIndex = 5 };
    // The usual row, captioned &New, &Edit, &Delete, &Save, &Cancel and E&xit,
    // with the tool tips "Click to Add a new Record", ... when asked.
    static QVector<Button> standardButtons(bool withToolTips = false);
    // Of the usual row (with its tool tips) only Save, Cancel and Exit, at
    // their usual indexes; New, Edit and Delete are gaps.
    static QVector<Button> saveCancelExitButtons();

    // Makes the buttons under `parent`, adds them to `layout` (when given) and
    // calls click(index) when one is clicked. Object names are namePattern with
    // the index for %1 ("cmdOprn%1" gives cmdOprn0, cmdOprn1, ...; an empty
    // pattern leaves them unnamed). The buttons
    // are made and laid out in the order of their indexes, or in `order` (a
    // list of the indexes) when one is given; the tab key follows that order.
    void build(QWidget* parent, QBoxLayout* layout, const QVector<Button>& buttons,
               const std::function<void(int)>& click, const QString& namePattern = QStringLiteral("cmdOprn%1"),
               const QVector<int>& order = {});
    // Adds the buttons to `layout` in the order of these indexes.
    void placeIn(QBoxLayout* layout, std::initializer_list<int> order) const;
    // Adds a button made elsewhere; gives its index.
    int append(QPushButton* button, Role role = Role::Other);

    // Index access; nullptr at a gap.
    QPushButton* operator[](int index) const { return m_buttons.at(index); }
    QPushButton* at(int index) const { return m_buttons.at(index); }
    int size() const { return int(m_buttons.size()); }
    bool isEmpty() const { return m_buttons.isEmpty(); }
    QVector<QPushButton*>::const_iterator begin() const { return m_buttons.cbegin(); }
    QVector<QPushButton*>::const_iterator end() const { return m_buttons.cend(); }

    // The button of a role; nullptr when the row has none.
    QPushButton* button(Role role) const;
    // The index of a role's button; -1 when the row has none.
    int indexOf(Role role) const;
    Role roleAt(int index) const { return m_roles.at(index); }
    QPushButton* newButton() const { return button(Role::New); }
    QPushButton* editButton() const { return button(Role::Edit); }
    QPushButton* deleteButton() const { return button(Role::Delete); }
    QPushButton* saveButton() const { return button(Role::Save); }
    QPushButton* cancelButton() const { return button(Role::Cancel); }
    QPushButton* exitButton() const { return button(Role::Exit); }

    // Browsing: New, Edit, Delete and Exit on, Save and Cancel off; adding or
    // editing the other way round. Edit and Delete need a shown row: with none
    // shown they stay off. Buttons of other roles are left as they are.
    void setMode(EntryMode mode, bool rowShown = true) const;
    // Turns a role's button on or off, when the row has one.
    void setEnabled(Role role, bool enabled) const;
    // Exit stays on while a row is entered (the window's close guard asks what to do).
    void setExitWhileEntering(bool on) { m_exitWhileEntering = on; }
    // Whether Enter in a dialog clicks the button that has the focus (QPushButton::autoDefault).
    void setAutoDefault(bool autoDefault) const;
    // Every button on or off.
    void setAllEnabled(bool enabled) const;
    // Only the buttons of these roles on.
    void enableOnly(std::initializer_list<Role> roles) const;

private:
    QVector<QPushButton*> m_buttons;
    QVector<Role> m_roles;
    bool m_exitWhileEntering = false;
};

} // namespace ui
