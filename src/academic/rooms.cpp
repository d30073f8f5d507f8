#include "academic/rooms.h"

#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "shell/mod_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace academic {

namespace {

ui::CodeTableWindowSettings roomWindowSettings()
{
    ui::CodeTableWindowSettings settings;
    settings.windowName = QStringLiteral("frmRooms");
    settings.caption = QStringLiteral("Room Details");
    settings.messageTitle = QStringLiteral("ROOMS");
    settings.showBanner = false;
    settings.idLabel = QStringLiteral("Room ID:");
    settings.nameLabel = QStringLiteral("Description :");
    settings.idBoxName = QStringLiteral("txtRoomId");
    settings.nameBoxName = QStringLiteral("txtRoomName");
    settings.nameMaxLength = 50;
    settings.blankMessage = QStringLiteral("Enter Room Description");
    settings.focusNameOnEntry = false;
    settings.ignorePositionFailures = false;
    // The record's own report of a failed save is all the user sees.
    settings.insertFailedMessage.clear();
    settings.updateFailedMessage.clear();
    settings.pendingMessage = QStringLiteral("Please SAVE or CANCEL the data entry before proceeding");
    settings.pendingTitle = QStringLiteral("ROOMS");
    return settings;
}

ShortNameSettings roomShortNameSettings()
{
    const QString title = QStringLiteral("ROOMS");
    ShortNameSettings settings;
    settings.shortColumn = QStringLiteral("vshortname");
    settings.shortBoxName = QStringLiteral("txtShortName");
    settings.nameBlank = {QStringLiteral("Enter Room Description"), title};
    settings.nameTakenNew = {QStringLiteral("Room already exists"), title};
    settings.nameTakenEdit = {QStringLiteral("Room Description already exists"), title};
    settings.shortBlankNew = {QStringLiteral("Enter Short Name for the room"), title};
    settings.shortBlankEdit = {QStringLiteral("Enter Short Name for the Room"), title};
    settings.shortTaken = {QStringLiteral("ShortName already exists"), title};
    settings.deleteQuestion = QStringLiteral("You are about to delete the current record. \nDo you want to proceed?");
    settings.deleteIcon = ui::MsgIcon::Question;
    settings.deleteTitle = title;
    settings.deleteTable = QStringLiteral("ROOMS");
    settings.errorTitle = title;
    return settings;
}

} // namespace

frmRooms::frmRooms(QWidget* parent) : ShortNameCodeTableForm(roomWindowSettings(), roomShortNameSettings(), parent)
{
    txtRoomId = idBox();
    txtRoomName = nameBox();
    txtShortName = shortBox();
    // Short name, id, scroll bar, description, then the buttons.
    ui::setTabChain({txtShortName, txtRoomId, hsMove, txtRoomName, cmdOprn[New], cmdOprn[Edit], cmdOprn[Delete],
                     cmdOprn[Save], cmdOprn[Cancel], cmdOprn[Exit]});
    try {
        Form_Load();
    } catch (const std::exception& error) {
        ui::showFailure(error, shortSettings().errorTitle, ui::MsgIcon::Critical);
    }
}

std::unique_ptr<records::CodeTableRecord> frmRooms::createRecord()
{
    return std::make_unique<Rooms>();
}

} // namespace academic

#include "moc_rooms.cpp"
