/*
 * Shows and edits one Location record: its name and three tick boxes for the flags. The base form
 * is given its settings, and this class supplies the record, moves values between record and
 * widgets, and blanks or locks the boxes. The constructor builds the boxes first and only then
 * loads the form.
 */
#include "stores/location_window.h"

#include "shell/mod_main.h"

#include <QCheckBox>

namespace stores {

namespace {

StoresWindowSettings locationSettings()
{
    StoresWindowSettings settings;
    settings.windowName = QStringLiteral("frmLocation");
    settings.caption = QStringLiteral("Location");
    settings.messageTitle = QStringLiteral("Location Details");
    settings.nameMissingMessage = QStringLiteral("Item Name cannot be left blank!");
    settings.notFoundMessage = QStringLiteral("Location not found. Try another one!");
    settings.deleteQuestion = QStringLiteral("You are about to delete current item details! ");
    settings.codeDigits = 3;
    settings.lookupGrid = true;
    settings.gridHeadings = {QStringLiteral("LocationCode"), QStringLiteral("Locationname")};
    return settings;
}

} // namespace

frmLocation::frmLocation(QWidget* parent) : StoresRecordForm(locationSettings(), parent)
{
    auto flag = [this](const char* name, const QString& label) {
        // The box starts unticked with the matching caption "No". The signal comes only when the
        // state changes, so a wrong starting caption would stay until the first change.
        auto* box = new QCheckBox(QStringLiteral("No"), this);
        box->setObjectName(QString::fromLatin1(name));
        // The caption says what the box holds.
        connect(box, &QCheckBox::toggled, box,
                [box](bool ticked) { box->setText(ticked ? QStringLiteral("Yes") : QStringLiteral("No")); });
        addField(label, box);
        return box;
    };
    chkServe = flag("chkServe", QStringLiteral("Serving:"));
    chkService = flag("chkService", QStringLiteral("Servicing:"));
    chkStock = flag("chkStock", QStringLiteral("Stocking:"));
    setNameEnterTarget(chkServe);
    // Comes last: the overrides that fill, blank and lock the fields dereference the three boxes,
    // which are null until created above.
    Form_Load();
}

std::unique_ptr<StoresRecord> frmLocation::createRecord()
{
    // location() casts the form's record to Location without a check, so this must go on returning
    // a Location or a class derived from it.
    return std::make_unique<Location>(modMain::gcnMain());
}

void frmLocation::showFields()
{
    txtName->setText(location().Name());
    chkServe->setChecked(location().Serve());
    chkService->setChecked(location().Service());
    chkStock->setChecked(location().Stock());
}

void frmLocation::fillFields()
{
    location().setName(txtName->text());
    location().setServe(chkServe->isChecked());
    location().setService(chkService->isChecked());
    location().setStock(chkStock->isChecked());
}

void frmLocation::blankFields()
{
    // Only the flags are blanked here; unticking a ticked box also turns its caption back to "No".
    for (QCheckBox* box : {chkServe, chkService, chkStock})
        box->setChecked(false);
}

void frmLocation::lockFields(bool locked)
{
    for (QCheckBox* box : {chkServe, chkService, chkStock})
        box->setEnabled(!locked);
}

db::BoundQuery frmLocation::lookupQuery(const QString& typed) const
{
    // The grid always lists every location, whatever has been typed.
    (void)typed;
    return Location::lookupList(modMain::gcnMain());
}

} // namespace stores

#include "moc_location_window.cpp"
