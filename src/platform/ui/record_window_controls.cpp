/*
 * Builds the command buttons and navigator strip of a record window and routes their clicks to the
 * window's own virtual steps. addRecordCommands and addRecordNavigator store the widgets they make
 * in the public members, and connectRecordCommands then reads the command buttons back from those
 * members, so it has to come after addRecordCommands. The strip needs no such second step, as its
 * buttons are connected while they are made.
 */
#include "platform/ui/record_window_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace ui {

namespace {

struct RecordCommandLook {
    // Names which member receives the button, so one loop can fill any of the six.
    QPushButton* RecordWindowControls::*button;
    const char* name;
    QStyle::StandardPixmap icon;
};

RecordCommandLook lookOfRecordCommand(RecordCommand command)
{
    switch (command) {
    case RecordCommand::Add:
        return {&RecordWindowControls::cmdAdd, "cmdAdd", QStyle::SP_FileIcon};
    case RecordCommand::Edit:
        return {&RecordWindowControls::cmdEdit, "cmdEdit", QStyle::SP_FileDialogDetailedView};
    case RecordCommand::Delete:
        return {&RecordWindowControls::cmdDelete, "cmdDelete", QStyle::SP_TrashIcon};
    case RecordCommand::Update:
        return {&RecordWindowControls::cmdUpdate, "cmdUpdate", QStyle::SP_DialogSaveButton};
    case RecordCommand::Cancel:
        return {&RecordWindowControls::cmdCancel, "cmdCancel", QStyle::SP_DialogCancelButton};
    case RecordCommand::Close:
        break;
    }
    // Close leaves the switch to reach this return, as would a value with no case of its own.
    return {&RecordWindowControls::cmdClose, "cmdClose", QStyle::SP_DialogCloseButton};
}

} // namespace

RecordKeyActions RecordWindowControls::recordKeyActions(std::function<void()> close)
{
    // The values fill RecordKeyActions by position: close, first, previous, next, last. All have
    // the same type, so a swapped pair would compile and move the wrong way. The lambdas hold
    // `this`, which must outlive them.
    return {std::move(close), [this] { cmdFirst_Click(); }, [this] { cmdPrevious_Click(); },
            [this] { cmdNext_Click(); }, [this] { cmdLast_Click(); }};
}

void RecordWindowControls::addRecordCommands(QWidget* bar, QBoxLayout* row,
                                             std::initializer_list<RecordCommandCaption> commands)
{
    for (const RecordCommandCaption& command : commands) {
        const RecordCommandLook look = lookOfRecordCommand(command.command);
        this->*look.button = addCommandButton(bar, row, look.name, command.caption, look.icon);
    }
}

void RecordWindowControls::addRecordNavigator(QWidget* owner, QHBoxLayout* row, const RecordKeyActions& moves)
{
    const NavigatorStrip strip = addNavigatorStrip(owner, row, moves);
    cmdFirst = strip.first;
    cmdPrevious = strip.previous;
    lblStatus = strip.status;
    cmdNext = strip.next;
    cmdLast = strip.last;
}

void RecordWindowControls::connectRecordCommands(QObject* window, std::function<void()> close)
{
    // Using the window as context ends the connections when it is destroyed. Connecting a second
    // time would run each step twice per click.
    const auto onClick = [window](QPushButton* button, std::function<void()> step) {
        QObject::connect(button, &QPushButton::clicked, window, [step = std::move(step)] { step(); });
    };
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(cmdClose, std::move(close));
}

} // namespace ui
