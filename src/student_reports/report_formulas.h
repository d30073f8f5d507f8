#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace student_reports {

// A text put between apostrophes in a selection or named formula, its own
// apostrophes doubled so that the report engine reads it back unchanged.
QString formulaText(const QString& text);

// "{field} >= date(y,m,d) and {field} <= date(y,m,d)", both days included.
QString dateRangeFormula(const QString& field, const QDate& from, const QDate& to);

// A named formula: Name = 'text'.
QString namedFormula(const QString& name, const QString& text);

// The master lists, in the order Print tests their options.
enum class MasterList {
    SubjectList,
    ClassSubject,
    SubjectTeacherClass,
    ClassTargetGrade,
    TopicDetails,
    Promotion,
    StudentClassDivision,
    DropOuts,
    EnquiryStatus
};

struct MasterChoice {
    QString className;  // as shown; "given" when not empty
    QString division;
    QString subject;
    int classId = 0;
    int yearId = 0;
    std::optional<QDate> from; // a date while its tick box is ticked
    std::optional<QDate> to;
    QString status;
};

QString masterReportFile(MasterList list);
// The selection of a master list; nothing where the report runs with its own.
std::optional<QString> masterSelection(MasterList list, const MasterChoice& choice);

// The general student lists.
enum class GeneralOrder { AdmissionNo, Name, Class };
QString generalReportFile(GeneralOrder order);
QString generalSelection(GeneralOrder order, int yearId, const QString& className, const QString& division);

} // namespace student_reports
