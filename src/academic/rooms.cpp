/*
 * Runs the setup window for rooms, a code table form with a short name beside the description. The
 * settings are built first and passed to the base form, whose boxes the constructor then takes
 * over, puts in tab order and fills through Form_Load. Records come from createRecord, while
 * deletion goes through the shared DeleteRecord procedure.
 */
#include "academic/rooms.h"

#include "academic/short_name_keys.h"
#include "academic/short_name_settings.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace academic {

namespace {

ui::CodeTableWindowSettings roomWindowSettings()
{
    // The shared short name settings come first; the assignments below replace their values, so
    // they have to follow this call.
    ui::CodeTableWindowSettings settings =
        shortNameTableSettings("frmRooms", "Room Details", "Room ID:", "Description :", "txtRoomId", "txtRoomName",
                               "Enter Room Description", "vshortname");
    settings.messageTitle = QStringLiteral("ROOMS");
    settings.ignorePositionFailures = false;
    // The record's own report of a failed save is all the user sees.
    settings.insertFailedMessage.clear();
    settings.updateFailedMessage.clear();
    settings.pendingMessage = QStringLiteral("Please SAVE or CANCEL the data entry before proceeding");
    settings.pendingTitle = QStringLiteral("ROOMS");
    const QString title = QStringLiteral("ROOMS");
    settings.deleteQuestion = QStringLiteral("You are about to delete the current record. \nDo you want to proceed?");
    settings.deleteIcon = ui::MsgIcon::Question;
    settings.deleteTitle = title;
    ui::CodeTableShortName& shortName = settings.shortName;
    shortName.nameBlank = {QStringLiteral("Enter Room Description"), title};
    shortName.nameTakenNew = {QStringLiteral("Room already exists"), title};
    shortName.nameTakenEdit = {QStringLiteral("Room Description already exists"), title};
    shortName.shortBlankNew = {QStringLiteral("Enter Short Name for the room"), title};
    shortName.shortBlankEdit = {QStringLiteral("Enter Short Name for the Room"), title};
    shortName.shortTaken = {QStringLiteral("ShortName already exists"), title};
    shortName.errorTitle = title;
    return settings;
}

} // namespace

frmRooms::frmRooms(QWidget* parent) : ui::CodeTableForm(roomWindowSettings(), parent)
{
    attachShortNameKeys(*this);
    // The base form owns these boxes. The pointers must be set before setTabChain, which receives
    // them.
    txtRoomId = idBox();
    txtRoomName = nameBox();
    txtShortName = shortBox();
    // Short name, id, scroll bar, description, then the buttons.
    ui::setTabChain({txtShortName, txtRoomId, hsMove, txtRoomName, cmdOprn[New], cmdOprn[Edit], cmdOprn[Delete],
                     cmdOprn[Save], cmdOprn[Cancel], cmdOprn[Exit]});
    // A failure while loading is reported and goes no further; an exception leaving the
    // constructor would mean no window at all.
    try {
        Form_Load();
    } catch (const std::exception& error) {
        ui::showFailure(error, settings().shortName.errorTitle, ui::MsgIcon::Critical);
    }
}

std::unique_ptr<records::CodeTableRecord> frmRooms::createRecord()
{
    // Rooms picks the main connection itself, so unlike Division it is given none.
    return std::make_unique<Rooms>();
}

void frmRooms::deleteShownRecord()
{
    // Rooms::Deleteroom has an empty body, so the row is deleted here by the id shown. The key
    // column is taken from the record, which keeps its name defined in one place, the Rooms
    // constructor.
    modMain::DeleteRecord(modMain::gcnMain(), QStringLiteral("ROOMS"), record().columns().keyColumn, shownId());
}

} // namespace academic

#include "moc_rooms.cpp"
