#pragma once

#include "platform/ui/code_table_form.h"

namespace academic {

// The code tables with a short name beside the name (rooms, subjects): no
// banner, names of at most 50 characters, the id box keeping the focus on
// New, the boxes emptied when nothing is listed, and the short name of
// `shortColumn` typed into txtShortName.
inline ui::CodeTableWindowSettings shortNameTableSettings(const char* window, const char* caption,
                                                          const char* idLabel, const char* nameLabel,
                                                          const char* idBox, const char* nameBox,
                                                          const char* blankMessage, const char* shortColumn)
{
    ui::CodeTableWindowSettings settings =
        ui::codeTableWindowSettings(window, caption, idLabel, nameLabel, idBox, nameBox, blankMessage);
    settings.showBanner = false;
    settings.nameMaxLength = 50;
    settings.focusNameOnEntry = false;
    settings.clearWhenNoneListed = true;
    settings.shortName.column = QString::fromLatin1(shortColumn);
    settings.shortName.boxName = QStringLiteral("txtShortName");
    return settings;
}

} // namespace academic
