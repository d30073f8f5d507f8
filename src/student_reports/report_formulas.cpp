/*
 * Writes the selection formulas, named formulas and file names of the student reports as plain
 * text. masterSelection condenses a MasterChoice into MasterChoiceTexts, which holds flags for
 * what was given and texts already escaped, and passes it to the builder of the chosen list. A
 * division narrows a master list only together with a class. generalSelection does the same work
 * for the general student lists from separate arguments.
 */
#include "student_reports/report_formulas.h"

namespace student_reports {

namespace {

QString number(int value)
{
    return QString::number(value);
}

// 5 March 2024 becomes date(2024,3,5), without leading zeros.
QString day(const QDate& date)
{
    return QStringLiteral("date(%1,%2,%3)").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace

// O'Neil becomes O''Neil. Apply it exactly once: a second pass would double the apostrophes again
// and the text would no longer match.
QString formulaText(const QString& text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The field is passed without braces, as in Students.djoindate, because they are added here. Both
// dates must be valid.
QString dateRangeFormula(const QString& field, const QDate& from, const QDate& to)
{
    return QLatin1Char('{') + field + QStringLiteral("} >= ") + day(from) + QStringLiteral(" and {") + field
           + QStringLiteral("} <= ") + day(to);
}

// Class with the text O'Neil gives Class = 'O''Neil'. Callers pass the raw text, since the
// escaping happens here; the name is written as it is.
QString namedFormula(const QString& name, const QString& text)
{
    return name + QStringLiteral(" = '") + formulaText(text) + QLatin1Char('\'');
}

QString masterReportFile(MasterList list)
{
    // Indexed by the enum value, so the files must stay in the order of MasterList.
    static const char* const files[] = {
        "\\Reports\\rptSubjectList.rpt",       "\\Reports\\rptClassSubject.rpt",
        "\\Reports\\rptSubTeacherClass.rpt",   "\\Reports\\rptClassTargetGrd.rpt",
        "\\Reports\\rptClassSubjectTopic.rpt", "\\Reports\\rptStudPromotionHist.rpt",
        "\\Reports\\rptStudDetailsClassDiv.rpt", "\\Reports\\rptStudDropoutDetails.rpt",
        "\\Reports\\rptStudEnqStatusDetails.rpt"};
    return QString::fromLatin1(files[int(list)]);
}

namespace {

// What a master list's choice gives its selection: the texts as a formula writes them.
struct MasterChoiceTexts {
    // The flags test the raw texts, while kText, dText and sText are escaped here, so the builders
    // must not call formulaText on them again. The date flag needs both ends of the range.
    explicit MasterChoiceTexts(const MasterChoice& c)
        : k(!c.className.isEmpty()), d(!c.division.isEmpty()), s(!c.subject.isEmpty()),
          dates(c.from.has_value() && c.to.has_value()), y(number(c.yearId)), classId(number(c.classId)),
          kText(formulaText(c.className)), dText(formulaText(c.division)), sText(formulaText(c.subject))
    {
    }
    bool k, d, s, dates;
    QString y, classId, kText, dText, sText;
};

// The year, then the class as far as the choice names one.
QString yearClassSelection(const QString& yearTerm, const char* classField, const MasterChoiceTexts& t)
{
    // yearTerm has to end with its equals sign. Year 5 and class 3 on ClassSubjects give
    // {ClassSubjects.nYearid}=5 and {ClassSubjects.nclassid} = 3; without a class the formula
    // stops after the 5.
    QString f = yearTerm + t.y;
    if (t.k)
        f += QStringLiteral(" and {%1} = ").arg(QLatin1String(classField)) + t.classId;
    return f;
}

// The lead brings the opening apostrophe and this adds the closing one. The text must be escaped
// already.
QString quotedTerm(const QString& lead, const QString& text)
{
    return lead + text + QLatin1Char('\'');
}

// Empty unless class, division and subject are all given, so the result can be appended without a
// test.
QString subjectTerm(const MasterChoiceTexts& t)
{
    return t.k && t.d && t.s ? quotedTerm(QStringLiteral(" and {SubjectsCopy.ssubjectname} = '"), t.sText) : QString();
}

// Serves both Class Subject and Class Target Grade. A division without a class is ignored, and the
// whole year is listed.
QString classSubjectSelection(const MasterChoiceTexts& t)
{
    return yearClassSelection(QStringLiteral("{ClassSubjects.nYearid}="), "ClassSubjects.nclassid", t)
           + (t.k && t.d ? quotedTerm(QStringLiteral(" and {ClassDivision.divisionid} = '"), t.dText) : QString());
}

QString subjectTeacherSelection(const MasterChoiceTexts& t)
{
    return yearClassSelection(QStringLiteral("{ClassSubjects.nYearid} = "), "ClassSubjects.nclassid", t)
           + (t.k && t.d ? quotedTerm(QStringLiteral(" and {ClassDivision.divisionid} ='"), t.dText) : QString())
           + subjectTerm(t);
}

// Topics are kept per class, not per division: the division never selects.
QString topicSelection(const MasterChoiceTexts& t)
{
    return yearClassSelection(QStringLiteral("{ClassSubjects.nYearid} = "), "ClassSubjects.nclassid", t) + subjectTerm(t);
}

// Promotion writes the new class rows under the next academic year.
std::optional<QString> promotionSelection(const MasterChoice& c, const MasterChoiceTexts& t)
{
    // Without a class no formula is produced, not even one for the year.
    if (!t.k)
        return std::nullopt;
    // Relies on the next year's id being one higher: signed in to year 5, the report selects year
    // 6.
    QString f = QStringLiteral("{StudentClass.nYearID} = ") + number(c.yearId + 1)
                + QStringLiteral(" and {StudentClass.nclassid} = ") + t.classId;
    if (t.d)
        f += QStringLiteral(" and {StudentClass.cdivisionid} = '") + t.dText + QLatin1Char('\'');
    return f;
}

QString studentClassSelection(const MasterChoiceTexts& t)
{
    return yearClassSelection(QStringLiteral("{StudentClass.nyearid} = "), "StudentClass.nclassid", t)
           + (t.k && t.d ? quotedTerm(QStringLiteral(" and {StudentClass.cdivisionid} = '"), t.dText) : QString());
}

QString dropOutSelection(const MasterChoice& c, const MasterChoiceTexts& t)
{
    // Terms are collected and joined at the end, so a missing one leaves no stray "and". There is
    // no year term here; only the dates limit the period.
    QStringList parts;
    if (t.dates)
        parts << dateRangeFormula(QStringLiteral("vDropOutStudList.dDropOutDate"), *c.from, *c.to);
    // The drop-out list selects its class by name.
    QString classPart;
    if (t.k)
        classPart = QStringLiteral("{vDropOutStudList.sClassName} = '") + t.kText + QLatin1Char('\'');
    // Only reached with a class, so classPart already holds the name term that this "and"
    // continues.
    if (t.k && t.d)
        classPart += QStringLiteral(" and {vDropOutStudList.cDiv} ='") + t.dText + QLatin1Char('\'');
    if (!classPart.isEmpty())
        parts << classPart;
    return parts.join(QStringLiteral(" and "));
}

QString enquiryStatusSelection(const MasterChoice& c, const MasterChoiceTexts& t)
{
    // With neither dates nor status the joined text is empty, which is still a value and is set as
    // the formula. The status is escaped here because MasterChoiceTexts does not carry it.
    QStringList parts;
    if (t.dates)
        parts << dateRangeFormula(QStringLiteral("EnquiryInfo.dEnquiryDate"), *c.from, *c.to);
    if (!c.status.isEmpty())
        parts << QStringLiteral("{EnquiryAdmStatus.vEnquiryStatus} = '") + formulaText(c.status) + QLatin1Char('\'');
    return parts.join(QStringLiteral(" and "));
}

} // namespace

std::optional<QString> masterSelection(MasterList list, const MasterChoice& c)
{
    const MasterChoiceTexts t(c);
    switch (list) {
    case MasterList::SubjectList: return std::nullopt;
    case MasterList::ClassSubject:
    case MasterList::ClassTargetGrade: return classSubjectSelection(t);
    case MasterList::SubjectTeacherClass: return subjectTeacherSelection(t);
    case MasterList::TopicDetails: return topicSelection(t);
    case MasterList::Promotion: return promotionSelection(c, t);
    case MasterList::StudentClassDivision: return studentClassSelection(t);
    case MasterList::DropOuts: return dropOutSelection(c, t);
    case MasterList::EnquiryStatus: return enquiryStatusSelection(c, t);
    }
    return std::nullopt;
}

QString generalReportFile(GeneralOrder order)
{
    // Indexed by the enum value, so it must follow the order of GeneralOrder.
    static const char* const files[] = {"\\Reports\\rptStudentAdmissionNoWise.rpt",
                                        "\\Reports\\rptStudentNameWise.rpt",
                                        "\\Reports\\rptClasswiseStudentListNew.rpt"};
    return QString::fromLatin1(files[int(order)]);
}

QString generalSelection(GeneralOrder order, int yearId, const QString& className, const QString& division)
{
    QString f = QStringLiteral("{StudentClass.nyearid}=") + number(yearId);
    // The lists by admission number and by name cover the whole year; class and division are not
    // looked at.
    if (order != GeneralOrder::Class)
        return f;
    // The class is matched by its trimmed name. Year 3, class " 5 " and no division give
    // {StudentClass.nyearid}=3 and {Classes.sClassName} = '5'. With a blank class name the
    // division term is written too, even when it is empty.
    f += QStringLiteral(" and {Classes.sClassName} = '") + formulaText(className.trimmed()) + QLatin1Char('\'');
    // A class picked without a division lists the whole class.
    if (!division.isEmpty() || className.trimmed().isEmpty())
        f += QStringLiteral(" and {StudentClass.cdivisionid} ='") + formulaText(division) + QLatin1Char('\'');
    return f;
}

} // namespace student_reports
