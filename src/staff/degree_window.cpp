/*
 * Makes three windows out of one class. kindOf gives the texts and the status code of a kind,
 * degreeSettings turns them into navigator settings, and the constructor applies those and styles
 * the window. The kind is used only while the window is built and is not kept afterwards.
 */
#include "staff/degree_window.h"

#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "staff/degrees.h"
#include "staff/navigator_heading.h"
#include "platform/db/id_limits.h"

#include <QLabel>
#include <QPushButton>

namespace staff {

namespace {

// What differs in words between the three windows. The pointers are to string literals, which last
// as long as the program, so the struct can be returned and copied freely.
struct DegreeKind {
    const char* status;
    const char* windowName;
    const char* caption;
    const char* heading;
};

DegreeKind kindOf(frmDegree::Kind kind)
{
    switch (kind) {
    case frmDegree::Kind::PostGraduate:
        return {"PG", "frmPGraduation", "Qualification", "P O S T   G R A D U A T I O N"};
    case frmDegree::Kind::Additional:
        return {"A", "frmAdnlDegree", "Qualification", "Additional Qualification"};
    // Graduate, also the constructor's default, leaves the switch for the return below, so that
    // each path returns a value.
    case frmDegree::Kind::Graduate: break;
    }
    return {"G", "frmDegree", "Graduation", "Graduation"};
}

ui::CodeNavigatorSettings degreeSettings(frmDegree::Kind kind)
{
    const DegreeKind of = kindOf(kind);
    const QString status = QString::fromLatin1(of.status);
    ui::CodeNavigatorSettings settings =
        ui::navigatorSettings(of.windowName, of.caption, of.heading, "Degree", "ndegreeid", "tdegreename",
                              "Degree ID :", "Degree Name :", "Enter Degree Name", "EmpMaster");
    settings.emptyNameTitle = QStringLiteral("EmpMaster");
    // The same status filters the list and is written into new rows; were they to differ, a row
    // just added would be missing from its own window. For Additional both are "A", and the filter
    // lets row 0 in as well.
    settings.rowFilter = degreeKindFilter(status);
    settings.newRowColumns = QStringList{QStringLiteral("status")};
    // Matched by position with newRowColumns: one value for each column named there.
    settings.newRowValues = QVariantList{status};
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.snapshot = true;
    settings.behaviour.hidesUnusableButtons = true;
    settings.buttonsInColumn = kind == frmDegree::Kind::PostGraduate;
    return settings;
}

} // namespace

frmDegree::frmDegree(Kind kind, QWidget* parent) : ui::MasterForm(parent)
{
    useCodeNavigator(modMain::gcnMain(), degreeSettings(kind));
    const ui::CodeNavigatorBoxes& boxes = navigator();
    // A window of its own, not inside the main window.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    if (kind == Kind::PostGraduate) {
        headingWithoutBand(boxes, QStringLiteral("Label1"), Qt::red, 9);
        for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete, cmdUpdate, cmdCancel, cmdClose}) {
            QFont bold = button->font();
            bold.setBold(true);
            button->setFont(bold);
        }
        resize(450, 180);
    } else {
        // A copy of the label's palette: the colour shows only once setPalette hands it back.
        QPalette blue = boxes.Label3->palette();
        blue.setColor(QPalette::WindowText, QColor(0x80, 0xc0, 0xff));
        boxes.Label3->setPalette(blue);
        resize(400, 240);
    }
    // Just the id and name labels, as these windows set no value column and so have no third box
    // to label.
    for (QLabel* label : {boxes.lblDegree[0], boxes.lblDegree[1]}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    ui::centerInClientArea(this);
    Form_Load();
}

} // namespace staff

#include "moc_degree_window.cpp"
