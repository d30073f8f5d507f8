#pragma once

#include "platform/db/id_limits.h"
#include "platform/ui/code_table_form.h"
#include "platform/ui/master_form.h"

namespace code_tables {

// The settings most code-table windows of this subsystem share: the id label
// "ID:", names of at most 25 characters, the window's caption as banner and
// message title.
inline ui::CodeTableWindowSettings codeTableSettings(const char* windowName, const char* caption,
                                                     const char* nameLabel, const char* idBox, const char* nameBox,
                                                     const char* blankMessage)
{
    ui::CodeTableWindowSettings settings;
    settings.windowName = QString::fromLatin1(windowName);
    settings.caption = QString::fromLatin1(caption);
    settings.nameLabel = QString::fromLatin1(nameLabel);
    settings.idBoxName = QString::fromLatin1(idBox);
    settings.nameBoxName = QString::fromLatin1(nameBox);
    settings.nameMaxLength = 25;
    settings.blankMessage = QString::fromLatin1(blankMessage);
    return settings;
}

// The settings the record-navigator windows of this subsystem share: 16-bit
// ids, the deletion told from the list, the boxes cleared when the last
// record is deleted.
inline ui::CodeNavigatorSettings codeNavigatorSettings(const char* window, const char* caption, const char* heading,
                                                       const char* table, const char* idColumn,
                                                       const char* nameColumn, const char* idLabel,
                                                       const char* nameLabel, const char* emptyPrompt,
                                                       const char* endOfListTitle)
{
    ui::CodeNavigatorSettings settings = ui::navigatorSettings(window, caption, heading, table, idColumn, nameColumn,
                                                               idLabel, nameLabel, emptyPrompt, endOfListTitle);
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.deleteStatusFromList = true;
    settings.behaviour.clearWhenDeletedLast = true;
    return settings;
}

} // namespace code_tables
