/*
 * Sets up the caste code table: the form supplies its captions and boxes to the shared code table
 * form, and createRecord hands that form a record on the Caste table's columns.
 */
#include "code_tables/caste.h"

#include "code_tables/code_table_settings.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QLineEdit>

namespace code_tables {

Caste::Caste() : Caste(ui::CodeTableColumns{QStringLiteral("Caste"), QStringLiteral("Casteid"),
                                            QStringLiteral("Castename"), {}, false, db::kLargestSmallId})
{
}

Caste::Caste(ui::CodeTableColumns columns) : ui::CodeTableRecord(modMain::gcnMain(), std::move(columns)) {}

frmCaste::frmCaste(QWidget* parent) : ui::CodeTableForm(codeTableSettings("frmCaste", "Caste Setup", "Caste:", "txtCasteId", "txtCasteName",
                                          "Caste can't be left blank!"),
                        parent)
{
    txtCasteId = idBox();
    txtCasteName = nameBox();
    ui::attachKeyFilter(txtCasteName, modMain::UpperKey);
    // Run here and not in the base constructor, where a virtual call would not yet reach this
    // class's createRecord.
    Form_Load();
}

std::unique_ptr<ui::CodeTableRecord> frmCaste::createRecord()
{
    return std::make_unique<Caste>();
}

} // namespace code_tables

#include "moc_caste.cpp"
