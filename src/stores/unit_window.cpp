/*
 * Lets the user browse and edit units of measure, with a choice between simple and compound that
 * decides which boxes count. Showing copies the Unit record into the boxes and filling copies them
 * back, while validation refuses entries that must not reach the record. The type and the lock
 * together set the state of the small-unit list and the factor box; followType() is the one place
 * that combines them, so code changing either must call it afterwards.
 */
#include "stores/unit_window.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace stores {

namespace {

StoresWindowSettings unitSettings()
{
    StoresWindowSettings settings;
    settings.windowName = QStringLiteral("frmUnit");
    settings.caption = QStringLiteral("Unit of Meassure");
    settings.messageTitle = QStringLiteral("Unit of Meassure");
    settings.nameLabel = QStringLiteral("Formal Name:");
    settings.notFoundMessage = QStringLiteral("Unit not found. Try another one!");
    settings.deleteQuestion = QStringLiteral("You are about to delete current unit details! ");
    settings.firstButtonIndex = 1;
    settings.upperCaseName = false;
    return settings;
}

} // namespace

frmUnit::frmUnit(QWidget* parent) : StoresRecordForm(unitSettings(), parent)
{
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setMaxLength(50);
    ui::feedsColumn(txtDesc, QStringLiteral("Unit"), QStringLiteral("Description"));
    addField(QStringLiteral("Descriptin:"), txtDesc);

    addTypeOptions({QStringLiteral("Simple"), QStringLiteral("Compound")}, Qt::Horizontal,
                   [this](int index) { optType_Click(index); });

    cmbUnit = new ui::LookupCombo(this);
    cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
    addField(QStringLiteral("Simple Unit:"), cmbUnit);
    txtFactor = new QLineEdit(this);
    txtFactor->setObjectName(QStringLiteral("txtFactor"));
    txtFactor->setMaximumWidth(120);
    ui::takesNumbers(txtFactor, ui::NumberBox::decimal({4, 0, Decimal::kLargestStoredUnits}));
    addField(QStringLiteral("Con. Factor:"), txtFactor);

    txtName->setMaxLength(20);
    setNameEnterTarget(optType[0]);
    // Keys typed in the factor box pass the signed-number filter first. Enter (13) is then turned
    // into 0, so it goes no further as a key.
    ui::attachKeyFilter(txtFactor, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtFactor->text());
        return key == 13 ? 0 : key;
    });
    try {
        // Columns 0 and 1 of the query are the id and the shown text, both the formal name here.
        cmbUnit->setSource(modMain::gcnMain(), Unit::smallUnitList(modMain::gcnMain()), 0, 1);
        cmbUnit->refill();
        // Units saved meanwhile are offered at once.
        cmbUnit->refillOn({QStringLiteral("Unit")});
    } catch (const std::exception&) {
        // The window reports the database when its record cannot be read either.
    }
    // Runs after the boxes and the list are set up, since showFields(), blankFields() and
    // lockFields() use them without null checks.
    Form_Load();
}

std::unique_ptr<StoresRecord> frmUnit::createRecord()
{
    return std::make_unique<Unit>(modMain::gcnMain());
}

bool frmUnit::compound() const
{
    return optType[1]->isChecked();
}

void frmUnit::followType()
{
    // The list opens only for an unlocked compound unit with something to choose from. The factor
    // box of a locked compound unit stays enabled but read-only, so its number can still be
    // selected and copied.
    cmbUnit->setEnabled(!m_locked && compound() && cmbUnit->count() > 0);
    txtFactor->setEnabled(compound());
    txtFactor->setReadOnly(m_locked);
}

void frmUnit::optType_Click(int index)
{
    optType[index]->setChecked(true);
    if (index == 1) {
        // A new compound unit starts with the first small unit; one already chosen is kept.
        if (cmbUnit->count() > 0 && cmbUnit->currentIndex() < 0)
            cmbUnit->setCurrentIndex(0);
    } else {
        // A simple unit's factor is fixed at 1 by fillFields(), so a number left in the box would
        // only mislead.
        txtFactor->clear();
    }
    followType();
}

void frmUnit::showFields()
{
    txtName->setText(unit().UnitKey());
    txtDesc->setText(unit().Name());
    if (unit().UnitType == Unit::Simple) {
        // The small-unit list keeps its last choice here; followType() disables it and
        // fillFields() does not read it for a simple unit.
        optType[0]->setChecked(true);
        txtFactor->clear();
    } else if (unit().UnitType == Unit::Compound) {
        optType[1]->setChecked(true);
        // The stored small unit is a formal name, which works as the id because the list query
        // returns the name in both columns.
        cmbUnit->setCurrentIndex(cmbUnit->indexOfId(unit().SmallUnit()));
        txtFactor->setText(unit().ConvertFactor().toShortString());
    }
    followType();
}

void frmUnit::fillFields()
{
    unit().setUnitKey(txtName->text().trimmed());
    unit().setName(txtDesc->text().trimmed());
    if (compound()) {
        unit().setSmallUnit(cmbUnit->currentText().trimmed());
        // Text that is no number falls back to the default Decimal, the same value
        // ValidateFields() compares against and refuses.
        unit().setConvertFactor(Decimal::fromText(txtFactor->text()).value_or(Decimal()));
    } else {
        // A simple unit is its own small unit.
        unit().setSmallUnit(txtName->text().trimmed());
        unit().setConvertFactor(Decimal::fromInt(1));
    }
}

void frmUnit::blankFields()
{
    txtDesc->clear();
    txtFactor->clear();
    // Simple is the starting type, so followType() then disables both the small-unit list and the
    // factor box.
    optType[0]->setChecked(true);
    followType();
}

void frmUnit::lockFields(bool locked)
{
    // Must be set before followType(), which reads it.
    m_locked = locked;
    txtDesc->setReadOnly(locked);
    fmeType->setEnabled(!locked);
    followType();
}

bool frmUnit::ValidateFields()
{
    // While browsing there is no entry to save, so the answer is no, without a message.
    if (Action() == StoresRecord::Browsing)
        return false;
    // A code that cannot be read and a code of 0 are refused alike. The checks stop at the first
    // failure, so the user sees one message at a time.
    if (!typedCode() || *typedCode() == 0)
        return refuse("UOM code cannot be left blank!", txtCode);
    if (txtName->text().trimmed().isEmpty())
        return refuse("UOM formal name cannot be left blank!", txtName);
    if (txtDesc->text().trimmed().isEmpty())
        return refuse("UOM description cannot be left blank!", txtDesc);
    if (compound() && cmbUnit->currentText().trimmed().isEmpty())
        return refuse("Select small unit from the list!", cmbUnit);
    // "abc" falls back to the default Decimal and is refused together with 0 and -2, while 12
    // passes.
    if (compound() && Decimal::fromText(txtFactor->text()).value_or(Decimal()) <= Decimal())
        return refuse("Conversion factor must be a valid positive number!", txtFactor);
    // Catches numbers that are positive but that the box's own limits turn down. The refusal is
    // worked out for both types but counts only for a compound unit, as a simple one ignores the
    // box.
    if (const QString refusal = ui::typedNumberRefusal(txtFactor); compound() && !refusal.isEmpty()) {
        message(refusal);
        txtFactor->setFocus();
        return false;
    }
    return true;
}

} // namespace stores

#include "moc_unit_window.cpp"
