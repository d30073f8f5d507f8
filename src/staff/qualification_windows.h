#pragma once

#include "platform/ui/master_form.h"

namespace staff {

// What a list of the places and courses of staff qualifications sets.
struct QualificationList {
    const char* windowName;
    const char* caption;
    const char* heading;
    qreal headingPoints;
    const char* table;
    const char* idLabel;
    const char* nameLabel;
    bool labelsRightAligned;
    const char* emptyNamePrompt;
    const char* failureTitle; // of the messages when Next or Previous fail
};

// The lists of the places and courses of staff qualifications, each a table
// of an id and a name walked afresh at every move: universities and boards,
// institutes, courses and course levels. The buttons stand in a column at the
// right, Update in the place of Add and Cancel in that of Edit; reaching
// either end of a list changes nothing; a new row stays shown after Save; the
// status after Delete counts the rows left.
ui::CodeNavigatorForm* qualificationListWindow(const QualificationList& list, QWidget* parent = nullptr);

// The four lists: frmUniversity, frmInstitute, frmCourse, frmCourseLevel.
extern const QualificationList universityList;
extern const QualificationList instituteList;
extern const QualificationList courseList;
extern const QualificationList courseLevelList;

} // namespace staff
