#pragma once

#include "platform/ui/code_table_form.h"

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

} // namespace code_tables
