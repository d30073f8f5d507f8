#pragma once

#include <QString>

namespace admission {

// The three kinds of student-interest report. The admission window's report
// buttons hand one to the report window, which takes its caption and its
// lists from it: one spelling for both sides.
namespace InterestKind {
inline const QString Hobbies = QStringLiteral("Hobbies");
inline const QString Language = QStringLiteral("Language");
inline const QString SpecialAttention = QStringLiteral("Special Attention");
} // namespace InterestKind

// What the admission window asks of the student-interest report window before
// each showing: to prepare itself for one kind of interest (an unknown kind
// keeps the kind it shows).
class InterestReportEntry {
public:
    virtual void Form_Load(const QString& kind) = 0;

protected:
    ~InterestReportEntry() = default;
};

} // namespace admission
