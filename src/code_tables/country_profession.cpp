/*
 * Builds the country and profession windows and their records. Country is a Caste pointed at
 * another table, so the caste operations work on country rows, while Profession goes straight to
 * the shared record class. Both windows follow the same order: base form with settings, boxes, key
 * filter, load.
 */
#include "code_tables/country_profession.h"

#include "code_tables/code_table_settings.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QLineEdit>

namespace code_tables {

namespace {

// The box names are those of frmCountry's members txtCasteId and txtCasteName, so a search for a
// box by a country name would not find it.
ui::CodeTableWindowSettings countrySettings()
{
    return codeTableSettings("frmCountry", "Country", "Country:", "txtCasteId", "txtCasteName",
                             "Country can't be left blank!");
}

ui::CodeTableWindowSettings professionSettings()
{
    ui::CodeTableWindowSettings settings = codeTableSettings("frmProfession", "Profession Setup", "Profession:",
                                                             "txtProfId", "txtProfName",
                                                             "Profession can't be left blank!");
    settings.focusNameOnEntry = false;
    return settings;
}

} // namespace

// Uses Caste's protected constructor, which takes the columns from outside. InsertCaste or
// CasteName called on a Country therefore concerns the table Country.
Country::Country()
    : Caste(ui::CodeTableColumns{QStringLiteral("Country"), QStringLiteral("ncounid"), QStringLiteral("tcounname"),
                                 {}, false, db::kLargestSmallId})
{
}

frmCountry::frmCountry(QWidget* parent) : ui::CodeTableForm(countrySettings(), parent)
{
    txtCasteId = idBox();
    txtCasteName = nameBox();
    ui::attachKeyFilter(txtCasteName, modMain::UpperKey);
    Form_Load();
}

std::unique_ptr<ui::CodeTableRecord> frmCountry::createRecord()
{
    return std::make_unique<Country>();
}

// The true is what sets this table apart from the other code tables: the row with id 0 is an
// ordinary profession and is listed.
Profession::Profession()
    : ui::CodeTableRecord(modMain::gcnMain(), {QStringLiteral("Profession"), QStringLiteral("ProfId"),
                                               QStringLiteral("ProfName"), {}, true, db::kLargestSmallId})
{
}

frmProfession::frmProfession(QWidget* parent) : ui::CodeTableForm(professionSettings(), parent)
{
    txtProfId = idBox();
    txtProfName = nameBox();
    ui::attachKeyFilter(txtProfName, modMain::UpperKey);
    // The box members are null until idBox and nameBox have been read above, so loading and
    // filtering must stay below those lines.
    Form_Load();
}

std::unique_ptr<ui::CodeTableRecord> frmProfession::createRecord()
{
    return std::make_unique<Profession>();
}

} // namespace code_tables

#include "moc_country_profession.cpp"
