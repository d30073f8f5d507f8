/*
 * Wires the section table into a master form: the code navigator supplies the boxes, the
 * constructor styles them and loads the form, and the move handlers fetch a row through Sections
 * and pass it to showIfFound. No list position is kept here; the id on screen, shownId(), is where
 * Next, Previous and Delete start from. Next and Previous go by id while First and Last go by
 * stored order, so the two pairs can differ about which row ends the list. Saving is left to the
 * base class.
 */
#include "academic/sections_window.h"

#include "academic/section.h"
#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "platform/db/id_limits.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace academic {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kSectionsWindowTitle = QStringLiteral("Section");

ui::CodeNavigatorSettings sectionSettings()
{
    ui::CodeNavigatorSettings settings =
        ui::navigatorSettings("frmSection", "Section", "S  E  C  T  I  O  N", "section", "tsectionid", "tsectionname",
                              "Section ID :", "Section Name :", "Enter Section Name", "Section");
    settings.behaviour.largestId = db::kLargestSmallId;
    return settings;
}

} // namespace

frmSection::frmSection(QWidget* parent) : ui::MasterForm(parent)
{
    // Has to come first: the pointers taken from navigator() below are used by the rest of the
    // constructor.
    useCodeNavigator(modMain::gcnMain(), sectionSettings());
    const ui::CodeNavigatorBoxes& boxes = navigator();
    Picture1 = boxes.Picture1;
    Label3 = boxes.Label3;
    lblDegree[0] = boxes.lblDegree[0];
    lblDegree[1] = boxes.lblDegree[1];
    txtFields[0] = boxes.txtFields[0];
    txtFields[1] = boxes.txtFields[1];

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(background);

    // The title is drawn twice, the white copy just beside the dark one.
    QPalette titlePalette = Label3->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    Label3->setPalette(titlePalette);
    Label3->setFont(QFont(QStringLiteral("Tahoma"), 14, QFont::Bold));
    // A child of Label3, so it moves and hides with it and its geometry is in Label3's own
    // coordinates.
    lblDesigSal = new QLabel(Label3->text(), Label3);
    lblDesigSal->setObjectName(QStringLiteral("lblDesigSal"));
    lblDesigSal->setFont(Label3->font());
    lblDesigSal->setAlignment(Label3->alignment());
    QPalette white = lblDesigSal->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblDesigSal->setPalette(white);
    // Installed once lblDesigSal exists, because eventFilter uses it without a null check.
    Label3->installEventFilter(this);
    Picture1->setPalette(background);
    QPalette strip = Picture1->palette();
    strip.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xa0));
    Picture1->setPalette(strip);

    for (QLineEdit* box : {txtFields[0], txtFields[1]}) {
        // One effect for each box, since a graphics effect can belong to only one widget at a
        // time. A blur radius of 0 gives the shadow a hard edge.
        auto* shadow = new QGraphicsDropShadowEffect(box);
        shadow->setColor(Qt::darkGray);
        shadow->setOffset(2, 2);
        shadow->setBlurRadius(0);
        box->setGraphicsEffect(shadow);
    }

    // Update and Cancel take the places of Edit and Delete while a row is entered.
    arrangeButtonColumn(cmdEdit, cmdDelete);

    ui::attachKeyFilter(txtFields[0], modMain::UpperKey);
    ui::attachKeyFilter(txtFields[1], modMain::UpperKey);
    resize(420, 190);
    ui::centerInClientArea(this);
    // Runs last, when the boxes, the title copy and the button column are in place.
    Form_Load();
}

bool frmSection::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps the white copy the size of the title, 2 pixels left and 1 up: a 200 by 30 label gives
    // it the rectangle at (-2, -1), still 200 by 30. The event goes on to the base class either
    // way.
    if (watched == Label3 && event->type() == QEvent::Resize)
        lblDesigSal->setGeometry(Label3->rect().translated(-2, -1));
    return ui::MasterForm::eventFilter(watched, event);
}

// With no row the boxes stay as they are, so the caller decides what that means: an error, a
// message or emptied boxes.
bool frmSection::showIfFound(const std::optional<QSqlRecord>& row)
{
    if (!row)
        return false;
    showRow(*row);
    return true;
}

// With ids 0, 3 and 8 the window opens on 3. When no id is above 0, neither the boxes nor the
// status text is touched.
void frmSection::InitialPosition()
{
    // Sections numbered 0 or below are left out of the opening list.
    if (showIfFound(Sections::NextAfter(database(), 0)))
        lblStatus->setText(QStringLiteral("First Record"));
}

void frmSection::cmdFirst_Click()
{
    // An empty table is turned into an exception, so it is reported the same way as a failed
    // query.
    try {
        if (!showIfFound(Sections::FirstStored(database())))
            throw db::DbError::noCurrentRow();
        lblStatus->setText(QStringLiteral(" Ist Record"));
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
    }
}

void frmSection::cmdLast_Click()
{
    try {
        if (!showIfFound(Sections::LastStored(database()))) {
            MsgBox(QStringLiteral("No record to view"), MsgButtons::Ok, MsgIcon::Information, kSectionsWindowTitle);
            return;
        }
        lblStatus->setText(QStringLiteral(" Last Record"));
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
    }
}

void frmSection::cmdNext_Click()
{
    try {
        if (showIfFound(Sections::NextAfter(database(), shownId()))) {
            // The number is the id of the row just shown, not its place in the list: section 7
            // reads " 7 Record" even if it is the second one.
            lblStatus->setText(QStringLiteral(" %1 Record").arg(shownId()));
            return;
        }
    } catch (const std::exception&) {
        // Reported as the end of the list.
    }
    // Reached both when no higher id exists and when the query failed. The row then shown is the
    // last in stored order, which need not be the highest id.
    MsgBox(QStringLiteral("No Further Records"), MsgButtons::Ok, MsgIcon::Information, kSectionsWindowTitle);
    cmdLast_Click();
}

void frmSection::cmdPrevious_Click()
{
    try {
        if (showIfFound(Sections::PreviousBefore(database(), shownId()))) {
            lblStatus->setText(QStringLiteral(" %1 Record").arg(shownId()));
            return;
        }
    } catch (const std::exception&) {
        // Reported as the start of the list.
    }
    // The mirror of Next: the message is followed by the first row in stored order, not
    // necessarily the lowest id.
    MsgBox(QStringLiteral("No Previous Record"), MsgButtons::Ok, MsgIcon::Information, kSectionsWindowTitle);
    cmdFirst_Click();
}

void frmSection::cmdUpdate_Click()
{
    ui::MasterForm::cmdUpdate_Click();
    PopulateSection();
}

void frmSection::cmdCancel_Click()
{
    ui::MasterForm::cmdCancel_Click();
    try {
        // Back on the first section of all, whatever the opening list leaves out.
        showIfFound(Sections::FirstById(database()));
    } catch (const std::exception&) {
    }
}

void frmSection::cmdDelete_Click()
{
    if (MsgBox(QStringLiteral("Do you Want to Delete (Y/N)"), MsgButtons::YesNo, MsgIcon::Information,
               QStringLiteral("Delete?"))
        != ui::MsgAnswer::Yes)
        return;
    try {
        // A refusal or a failed delete throws past the lookup below, so the section stays on
        // screen behind the message.
        Sections::DeleteSection(database(), shownId());
        // The first section is shown; with none left the boxes are emptied.
        if (!showIfFound(Sections::FirstById(database())))
            clearRow();
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
    }
}

} // namespace academic

#include "moc_sections_window.cpp"
