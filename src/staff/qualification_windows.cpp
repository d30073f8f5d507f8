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
    ui::CodeNavigatorSettings settings;
    settings.windowName = QString::fromLatin1(list.windowName);
    settings.caption = QString::fromLatin1(list.caption);
    settings.titleStrip = QString::fromLatin1(list.heading);
    settings.table = QString::fromLatin1(list.table);
    settings.idColumn = QStringLiteral("Id");
    settings.nameColumn = QStringLiteral("Name");
    settings.idLabel = QString::fromLatin1(list.idLabel);
    settings.nameLabel = QString::fromLatin1(list.nameLabel);
    settings.emptyNamePrompt = QString::fromLatin1(list.emptyNamePrompt);
    settings.behaviour.largestId = db::kLargestSmallId;
    settings.behaviour.endOfListTitle = QString::fromLatin1(list.failureTitle);
    settings.behaviour.reloadAfterInsert = false;
    settings.behaviour.deleteStatusCountsRows = true;
    return settings;
}

void makeBold(QWidget* widget)
{
    QFont font(QStringLiteral("Tahoma"), widget->font().pointSize());
    font.setBold(true);
    widget->setFont(font);
}

} // namespace

QualificationListForm::QualificationListForm(const QualificationList& list, QWidget* parent)
    : ui::CodeNavigatorForm(modMain::gcnMain(), listSettings(list), parent)
{
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    Label1 = headingWithoutBand(*this, QStringLiteral("Label1"), Qt::red, list.headingPoints);
    Label1->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {lblDegree[0], lblDegree[1]}) {
        makeBold(label);
        label->setAlignment((list.labelsRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    arrangeButtonColumn(cmdAdd, cmdEdit);
    for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete, cmdUpdate, cmdCancel, cmdClose})
        makeBold(button);
    resize(440, 190);
    ui::centerInClientArea(this);
    Form_Load();
}

frmUniversity::frmUniversity(QWidget* parent)
    : QualificationListForm({"frmUniversity", "University/Board", "U N I V E R S I T Y / B O A R D", 9,
                             "UniversityDtls", " ID :", " Name :", true, "Enter University Name",
                             "University Details"},
                            parent)
{
}

frmInstitute::frmInstitute(QWidget* parent)
    : QualificationListForm({"frmInstitute", "Institute", "I N S T I T U T E", 11.25, "InstitutionDtls",
                             "Institute ID :", "Institute Name :", false, "Enter Institute Name",
                             "Institution Details"},
                            parent)
{
}

frmCourse::frmCourse(QWidget* parent)
    : QualificationListForm({"frmCourse", "Course", "C O U R S E  ", 9, "CourseDtls", "Course ID :",
                             "Course Name :", false, "Enter Course Name", "Course Details"},
                            parent)
{
}

frmCourseLevel::frmCourseLevel(QWidget* parent)
    : QualificationListForm({"frmCourseLevel", "Level", "C O U R S E   L E V E L", 9, "CourseLevelDtls",
                             "Level ID :", "Level Name :", false, "Enter Course Level Name", "CourseLevelDtls"},
                            parent)
{
}

} // namespace staff

#include "moc_qualification_windows.cpp"
