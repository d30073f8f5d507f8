#include "student_reports/report_formulas.h"

namespace student_reports {

namespace {

QString number(int value)
{
    return QString::number(value);
}

QString day(const QDate& date)
{
    return QStringLiteral("date(%1,%2,%3)").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace

QString formulaText(const QString& text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString dateRangeFormula(const QString& field, const QDate& from, const QDate& to)
{
    return QLatin1Char('{') + field + QStringLiteral("} >= ") + day(from) + QStringLiteral(" and {") + field
           + QStringLiteral("} <= ") + day(to);
}

QString namedFormula(const QString& name, const QString& text)
{
    return name + QStringLiteral(" = '") + formulaText(text) + QLatin1Char('\'');
}

QString masterReportFile(MasterList list)
{
    static const char* const files[] = {
        "\\Reports\\rptSubjectList.rpt",       "\\Reports\\rptClassSubject.rpt",
        "\\Reports\\rptSubTeacherClass.rpt",   "\\Reports\\rptClassTargetGrd.rpt",
        "\\Reports\\rptClassSubjectTopic.rpt", "\\Reports\\rptStudPromotionHist.rpt",
        "\\Reports\\rptStudDetailsClassDiv.rpt", "\\Reports\\rptStudDropoutDetails.rpt",
        "\\Reports\\rptStudEnqStatusDetails.rpt"};
    return QString::fromLatin1(files[int(list)]);
}

std::optional<QString> masterSelection(MasterList list, const MasterChoice& c)
{
    const bool k = !c.className.isEmpty();
    const bool d = !c.division.isEmpty();
    const bool s = !c.subject.isEmpty();
    const bool dates = c.from.has_value() && c.to.has_value();
    const QString y = number(c.yearId);
    const QString classId = number(c.classId);
    const QString kText = formulaText(c.className);
    const QString dText = formulaText(c.division);
    const QString sText = formulaText(c.subject);
    switch (list) {
    case MasterList::SubjectList:
        return std::nullopt;
    case MasterList::ClassSubject:
    case MasterList::ClassTargetGrade: {
        QString f = QStringLiteral("{ClassSubjects.nYearid}=") + y;
        if (k)
            f += QStringLiteral(" and {ClassSubjects.nclassid} = ") + classId;
        if (k && d)
            f += QStringLiteral(" and {ClassDivision.divisionid} = '") + dText + QLatin1Char('\'');
        return f;
    }
    case MasterList::SubjectTeacherClass: {
        QString f = QStringLiteral("{ClassSubjects.nYearid} = ") + y;
        if (k)
            f += QStringLiteral(" and {ClassSubjects.nclassid} = ") + classId;
        if (k && d)
            f += QStringLiteral(" and {ClassDivision.divisionid} ='") + dText + QLatin1Char('\'');
        if (k && d && s)
            f += QStringLiteral(" and {SubjectsCopy.ssubjectname} = '") + sText + QLatin1Char('\'');
        return f;
    }
    case MasterList::TopicDetails: {
        // Topics are kept per class, not per division: the division never selects.
        QString f = QStringLiteral("{ClassSubjects.nYearid} = ") + y;
        if (k)
            f += QStringLiteral(" and {ClassSubjects.nclassid} = ") + classId;
        if (k && d && s)
            f += QStringLiteral(" and {SubjectsCopy.ssubjectname} = '") + sText + QLatin1Char('\'');
        return f;
    }
    case MasterList::Promotion: {
        if (!k)
            return std::nullopt;
        // Promotion writes the new class rows under the next academic year.
        QString f = QStringLiteral("{StudentClass.nYearID} = ") + number(c.yearId + 1)
                    + QStringLiteral(" and {StudentClass.nclassid} = ") + classId;
        if (d)
            f += QStringLiteral(" and {StudentClass.cdivisionid} = '") + dText + QLatin1Char('\'');
        return f;
    }
    case MasterList::StudentClassDivision: {
        QString f = QStringLiteral("{StudentClass.nyearid} = ") + y;
        if (k)
            f += QStringLiteral(" and {StudentClass.nclassid} = ") + classId;
        if (k && d)
            f += QStringLiteral(" and {StudentClass.cdivisionid} = '") + dText + QLatin1Char('\'');
        return f;
    }
    case MasterList::DropOuts: {
        QStringList parts;
        if (dates)
            parts << dateRangeFormula(QStringLiteral("vDropOutStudList.dDropOutDate"), *c.from, *c.to);
        // The drop-out list selects its class by name.
        QString classPart;
        if (k)
            classPart = QStringLiteral("{vDropOutStudList.sClassName} = '") + kText + QLatin1Char('\'');
        if (k && d)
            classPart += QStringLiteral(" and {vDropOutStudList.cDiv} ='") + dText + QLatin1Char('\'');
        if (!classPart.isEmpty())
            parts << classPart;
        return parts.join(QStringLiteral(" and "));
    }
    case MasterList::EnquiryStatus: {
        QStringList parts;
        if (dates)
            parts << dateRangeFormula(QStringLiteral("EnquiryInfo.dEnquiryDate"), *c.from, *c.to);
        if (!c.status.isEmpty())
            parts << QStringLiteral("{EnquiryAdmStatus.vEnquiryStatus} = '") + formulaText(c.status) + QLatin1Char('\'');
        return parts.join(QStringLiteral(" and "));
    }
    }
    return std::nullopt;
}

QString generalReportFile(GeneralOrder order)
{
    static const char* const files[] = {"\\Reports\\rptStudentAdmissionNoWise.rpt",
                                        "\\Reports\\rptStudentNameWise.rpt",
                                        "\\Reports\\rptClasswiseStudentListNew.rpt"};
    return QString::fromLatin1(files[int(order)]);
}

QString generalSelection(GeneralOrder order, int yearId, const QString& className, const QString& division)
{
    QString f = QStringLiteral("{StudentClass.nyearid}=") + number(yearId);
    if (order != GeneralOrder::Class)
        return f;
    f += QStringLiteral(" and {Classes.sClassName} = '") + formulaText(className.trimmed()) + QLatin1Char('\'');
    // A class picked without a division lists the whole class.
    if (!division.isEmpty() || className.trimmed().isEmpty())
        f += QStringLiteral(" and {StudentClass.cdivisionid} ='") + formulaText(division) + QLatin1Char('\'');
    return f;
}

} // namespace student_reports
