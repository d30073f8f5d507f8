#pragma once

#include <QString>

namespace student_reports {

// What the student-interest report window uses for each kind of interest.
enum class Interest { Hobbies, Language, SpecialAttention };

struct InterestKindSpec {
    Interest interest;
    QString caption;        // the kind option's caption, one of admission::InterestKind
    QString idHeading;      // the list's headings while it holds the kind's items
    QString nameHeading;
    QString reportByItems;  // students of each ticked item
    QString reportByStudents; // items of each ticked student
};

// The kind of that caption; nullptr for a text that names none.
const InterestKindSpec* interestKindOf(const QString& caption);
const InterestKindSpec& interestKind(Interest interest);

} // namespace student_reports
