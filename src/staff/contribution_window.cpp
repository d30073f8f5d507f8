/*
 * Fits the master form to the contribution table, with a third box for the percentage.
 * contributionSettings describes the table and its texts, the constructor hands that to
 * useCodeNavigator and then styles the boxes, and Form_Load comes last. Saving and deleting pass
 * through the overrides here: saveRow checks the percentage before the base class stores the row,
 * and deleteShownRow uses the contributions' own deletion.
 */
#include "staff/contribution_window.h"

#include "platform/db/db_error.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "staff/contributions.h"
#include "staff/navigator_heading.h"
#include "platform/db/id_limits.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace staff {

namespace {

ui::CodeNavigatorSettings contributionSettings()
{
    ui::CodeNavigatorSettings settings = ui::navigatorSettings(
        "frmContribution", "Contribution Details", "C O N T R I B U T I O N", "contribution", "ctbrnid", "ctbrnname",
        "Contribution ID :", "Contribution Name :", "Enter Contribution Name", "contribution");
    settings.valueColumn = QStringLiteral("npercent");
    settings.valueLabel = QStringLiteral("Percentage :");
    settings.valueText = percentText;
    // The way back from percentText: a stored 12.5000 is shown as 12.5, and the typed text is read
    // into the column's value again. valueOf gives 0 for a text it refuses, so this relies on
    // saveRow having checked the box first.
    settings.storedValue = [](const QString& typed) { return QVariant(kContributionPercent.valueOf(typed)); };
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.deleteStatusCountsRows = true;
    settings.buttonsInColumn = true;
    return settings;
}

} // namespace

frmContribution::frmContribution(QWidget* parent) : ui::MasterForm(parent)
{
    useCodeNavigator(modMain::gcnMain(), contributionSettings());
    const ui::CodeNavigatorBoxes& boxes = navigator();
    // A percentage is taken either way: the window sets it no range.
    ui::takesNumbers(boxes.txtFields[2], ui::NumberBox::decimal(kContributionPercent));
    // No border and no title bar: Close or Esc closes it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette background = palette();
    // The tooltip colours are put into the Window and WindowText roles, which Qt uses for a
    // widget's background and for label text.
    background.setColor(QPalette::Window, background.color(QPalette::ToolTipBase));
    background.setColor(QPalette::WindowText, background.color(QPalette::ToolTipText));
    setPalette(background);

    Label4 = headingWithoutBand(boxes, QStringLiteral("Label4"), QColor(0, 0x80, 0), 9.75);
    const char* labelNames[3] = {"Label1", "Label2", "Label7"};
    for (int i = 0; i < 3; ++i) {
        boxes.lblDegree[i]->setObjectName(QString::fromLatin1(labelNames[i]));
        boxes.lblDegree[i]->setFont(QFont(QStringLiteral("Tahoma"), 8));
    }
    makeButtonsBoldTahoma(*this);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    // The frame is as large as the window, so it must let clicks through to the boxes and buttons
    // and lie beneath them.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->lower();

    resize(440, 190);
    ui::centerInClientArea(this);
    Form_Load();
}

void frmContribution::resizeEvent(QResizeEvent* event)
{
    // The frame is placed by hand, so it has to follow each change of the window's size to remain
    // its border.
    Shape1->setGeometry(rect());
    ui::MasterForm::resizeEvent(event);
}

// "12.5%" would be read as 0 and stored as such, so it is refused here; returning false ends the
// save, with the cursor back in the box to correct it.
bool frmContribution::saveRow()
{
    QLineEdit* percentBox = navigator().txtFields[2];
    if (const QString refusal = ui::typedNumberRefusal(percentBox); !refusal.isEmpty()) {
        ui::MsgBox(refusal);
        percentBox->setFocus();
        return false;
    }
    return ui::MasterForm::saveRow();
}

// deleteContribution removes the SelectAll rows before it looks for other uses, so a
// contribution's own allowances do not prevent its deletion.
void frmContribution::deleteShownRow()
{
    deleteContribution(database(), shownId());
}

void frmContribution::saveFailed(const std::exception& error)
{
    ui::MsgBox(QStringLiteral("Unable to Update the Record") + db::describe(error));
}

} // namespace staff

#include "moc_contribution_window.cpp"
