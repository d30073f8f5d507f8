/*
 * Turns a set of constants into a window: listSettings maps a list onto the settings of the shared
 * navigator form, and qualificationListWindow builds the form from them, then restyles, sizes and
 * places it. The constants at the end differ only in names, texts, table, heading size and label
 * alignment; the behaviour is the same for all four.
 */
#include "staff/qualification_windows.h"

#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "staff/navigator_heading.h"
#include "platform/db/id_limits.h"

#include <QLabel>
#include <QPushButton>

namespace staff {

namespace {

ui::CodeNavigatorSettings listSettings(const QualificationList& list)
{
    ui::CodeNavigatorSettings settings =
        ui::navigatorSettings(list.windowName, list.caption, list.heading, list.table, "Id", "Name", list.idLabel,
                              list.nameLabel, list.emptyNamePrompt, list.failureTitle);
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.reloadAfterInsert = false;
    settings.behaviour.deleteStatusCountsRows = true;
    settings.buttonsInColumn = true;
    return settings;
}

} // namespace

ui::CodeNavigatorForm* qualificationListWindow(const QualificationList& list, QWidget* parent)
{
    auto* window = new ui::CodeNavigatorForm(modMain::gcnMain(), listSettings(list), parent);
    // The hint is added to the flags the form already has; setting it alone would drop them.
    window->setWindowFlags(window->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    QLabel* heading = headingWithoutBand(window->navigator(), QStringLiteral("Label1"), Qt::red, list.headingPoints);
    heading->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {window->navigator().lblDegree[0], window->navigator().lblDegree[1]}) {
        makeBoldTahoma(label);
        // setAlignment replaces the whole alignment, so the vertical part has to be given along
        // with the horizontal one.
        label->setAlignment((list.labelsRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    makeButtonsBoldTahoma(*window);
    window->resize(440, 190);
    // Centred after the resize, because the position depends on the window's size.
    ui::centerInClientArea(window);
    return window;
}

// The values follow the field order of QualificationList, so a field inserted in its middle shifts
// them in all four lists.
const QualificationList universityList{"frmUniversity", "University/Board", "U N I V E R S I T Y / B O A R D", 9,
                                      "UniversityDtls", " ID :", " Name :", true, "Enter University Name",
                                      "University Details"};

const QualificationList instituteList{"frmInstitute", "Institute", "I N S T I T U T E", 11.25, "InstitutionDtls",
                                      "Institute ID :", "Institute Name :", false, "Enter Institute Name",
                                      "Institution Details"};

const QualificationList courseList{"frmCourse", "Course", "C O U R S E  ", 9, "CourseDtls", "Course ID :",
                                   "Course Name :", false, "Enter Course Name", "Course Details"};

const QualificationList courseLevelList{"frmCourseLevel", "Level", "C O U R S E   L E V E L", 9, "CourseLevelDtls",
                                        "Level ID :", "Level Name :", false, "Enter Course Level Name",
                                        "CourseLevelDtls"};

} // namespace staff
