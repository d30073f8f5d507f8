#pragma once

#include "platform/ui/operation_row.h"
#include "platform/ui/record_navigator.h"

#include <QString>
#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {

// The record commands that every window of one row at a time makes, each
// with its object name and icon.
enum class RecordCommand { Add, Edit, Delete, Update, Cancel, Close };

struct RecordCommandCaption {
    RecordCommand command;
    QString caption;
};

// The buttons, status line and entry mode shared by the record windows of
// one row at a time (MasterForm, BoundDataForm), under the names their
// members and tests use. Each window lays them out in its own order and
// captions; the clicks and navigator keys run the window's own steps.
class RecordWindowControls {
public:
    virtual ~RecordWindowControls() = default;

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
    QToolButton* cmdFirst = nullptr;
    QToolButton* cmdPrevious = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdLast = nullptr;
    QLabel* lblStatus = nullptr;

    EntryMode mode() const { return m_mode; }
    bool isAdding() const { return m_mode == EntryMode::Adding; }
    bool isEditing() const { return m_mode == EntryMode::Editing; }

    virtual void cmdAdd_Click() = 0;
    virtual void cmdEdit_Click() = 0;
    virtual void cmdUpdate_Click() = 0;
    virtual void cmdCancel_Click() = 0;
    virtual void cmdDelete_Click() = 0;
    virtual void cmdFirst_Click() = 0;
    virtual void cmdPrevious_Click() = 0;
    virtual void cmdNext_Click() = 0;
    virtual void cmdLast_Click() = 0;

protected:
    // Escape runs `close`; the other navigator keys run the moves.
    RecordKeyActions recordKeyActions(std::function<void()> close);
    // Makes the commands under `bar`, in `row`, in the order given.
    void addRecordCommands(QWidget* bar, QBoxLayout* row, std::initializer_list<RecordCommandCaption> commands);
    // The strip First, Previous, status, Next, Last under `owner`, its buttons running the moves.
    void addRecordNavigator(QWidget* owner, QHBoxLayout* row, const RecordKeyActions& moves);
    // A click on a command made so far runs its step; Close runs `close`.
    void connectRecordCommands(QObject* window, std::function<void()> close);

    EntryMode m_mode = EntryMode::Browsing;
};

} // namespace ui
