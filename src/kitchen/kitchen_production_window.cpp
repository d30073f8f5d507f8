/*
 * Edits the KitchenProduction table one row at a time, through six bound integer boxes and a date
 * picker handled by hand. The picker is filled from the current row by showPickedDate after each
 * move, and beforeWrite puts its value back into the recordset. The hidden date box only mirrors
 * the picker, with the time. The constructor makes and binds the boxes before it opens the
 * recordset, then shows the first date itself.
 */
#include "kitchen/kitchen_production_window.h"

#include "kitchen/kitchen_production.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shell/mod_main.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

namespace kitchen {

namespace {

// The index is also the grid row and the number in the control names. Index 0 is the date, so the
// loops that bind or lock the count boxes start at 1.
const char* const kColumns[7] = {"dDate", "iBreackFast", "iBreackFastCon", "iLunch", "iLunchCon", "iDinner", "iDinnerCon"};
const QString kShownDate = QStringLiteral("dd/MM/yyyy hh:mm");

} // namespace

frmKitchenProduction::frmKitchenProduction(QWidget* parent) : ui::BoundDataForm(parent)
{
    setObjectName(QStringLiteral("frmKitchenProduction"));
    setWindowTitle(QStringLiteral("KitchenProduction"));

    auto* grid = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        const QString column = QString::fromLatin1(kColumns[i]);
        lblLabels[i] = new QLabel(column + QLatin1Char(':'), body());
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
        txtFields[i]->setMaximumWidth(160);
        lblLabels[i]->setBuddy(txtFields[i]);
        grid->addWidget(lblLabels[i], i, 0);
        grid->addWidget(txtFields[i], i, 1);
    }
    // The picker stands over the date box and holds the row's date and time.
    txtFields[0]->setReadOnly(true);
    dtpDate = new QDateTimeEdit(body());
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    grid->addWidget(dtpDate, 0, 1);
    txtFields[0]->hide();
    txtRowId = new QLineEdit(body());
    txtRowId->setObjectName(QStringLiteral("txtRowId"));
    txtRowId->hide();
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(body());
    layout->addLayout(grid);
    layout->addStretch();
    // Runs for the user's picks and for cmdAdd_Click; showPickedDate blocks the signal and writes
    // the text itself.
    connect(dtpDate, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime& when) { txtFields[0]->setText(when.toString(kShownDate)); });

    bindField(txtRowId, QStringLiteral("nRowId"), FieldKind::Integer);
    for (int i = 1; i < 7; ++i)
        bindField(txtFields[i], QString::fromLatin1(kColumns[i]), FieldKind::Integer);
    setEntryMode(false);
    // A failed open is reported, and the window is still completed with its buttons set.
    try {
        openRecordset(modMain::gcnMain(), KitchenProduction::RowsSql(), KitchenProduction::table(),
                      {QStringLiteral("nRowId")});
        claimIdOnSave(QStringLiteral("nRowId"), std::numeric_limits<int>::max());
        showPickedDate();
    } catch (const std::exception& error) {
        showError(error);
    }
    SetButtons(true);
}

int frmKitchenProduction::NextId()
{
    return KitchenProduction::NextRowId(modMain::gcnMain());
}

void frmKitchenProduction::cmdAdd_Click()
{
    if (!addWithNewId(txtRowId))
        return;
    // A new row holds the moment of the Add, its day as the user then picks it.
    dtpDate->setDateTime(QDateTime::currentDateTime());
}

void frmKitchenProduction::setEntryMode(bool entry)
{
    dtpDate->setEnabled(entry);
    for (int i = 1; i < 7; ++i)
        txtFields[i]->setReadOnly(!entry);
}

void frmKitchenProduction::beforeWrite()
{
    // The date has no bindField, so without this line the picked date would not reach the row.
    recordset()->setValue(QStringLiteral("dDate"), dtpDate->dateTime());
}

void frmKitchenProduction::adoPrimaryRS_MoveComplete()
{
    ui::BoundDataForm::adoPrimaryRS_MoveComplete();
    showPickedDate();
}

void frmKitchenProduction::showPickedDate()
{
    db::Recordset* rs = recordset();
    // During an add the picker holds the moment set by cmdAdd_Click or the day picked since;
    // reading the row here would overwrite it.
    if (!rs || rs->addingNew())
        return;
    // With no row to show, the picker falls back to today at midnight while the date box stays
    // empty.
    if (!rs->hasCurrentRow()) {
        const QSignalBlocker quiet(dtpDate);
        dtpDate->setDateTime(QDateTime(QDate::currentDate(), QTime()));
        txtFields[0]->clear();
        return;
    }
    const QVariant stored = rs->value(QStringLiteral("dDate"));
    // A value that does not convert directly is tried again as ISO text. If that fails too, the
    // picker shows today and the empty date box tells that no date was read.
    QDateTime when = stored.toDateTime();
    if (!when.isValid())
        when = QDateTime::fromString(stored.toString(), Qt::ISODate);
    const QSignalBlocker quiet(dtpDate);
    dtpDate->setDateTime(when.isValid() ? when : QDateTime(QDate::currentDate(), QTime()));
    txtFields[0]->setText(when.isValid() ? when.toString(kShownDate) : QString());
}

} // namespace kitchen

#include "moc_kitchen_production_window.cpp"
