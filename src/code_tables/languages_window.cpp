#include "code_tables/languages_window.h"

#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QLineEdit>

namespace code_tables {

namespace {

ui::CodeNavigatorSettings languageSettings()
{
    ui::CodeNavigatorSettings settings;
    settings.windowName = QStringLiteral("frmLanguage");
    settings.caption = QStringLiteral("Language Setup");
    settings.titleStrip = QStringLiteral("Language Setup");
    settings.table = QStringLiteral("Languages");
    settings.idColumn = QStringLiteral("nLanguageId");
    settings.nameColumn = QStringLiteral("tLanguage");
    settings.idLabel = QStringLiteral("Language Id :");
    settings.nameLabel = QStringLiteral("Language :");
    settings.nameMaxLength = 35;
    settings.emptyNamePrompt = QStringLiteral("Enter language");
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.endOfListTitle = QStringLiteral("Languages");
    settings.behaviour.deleteStatusFromList = true;
    settings.behaviour.clearWhenDeletedLast = true;
    return settings;
}

} // namespace

frmLanguage::frmLanguage(QWidget* parent) : ui::CodeNavigatorForm(modMain::gcnMain(), languageSettings(), parent)
{
    ui::attachKeyFilter(txtFields[1], modMain::UpperKey);
    Form_Load();
}

} // namespace code_tables

#include "moc_languages_window.cpp"
