/*
 * Turns the result of a class step into the text shown to the user. passedOverMessage builds one
 * line per passed-over student and takes each reason from passedOverWords.
 */
#include "students/passed_over.h"

namespace students {

QString passedOverWords(const PassedOver& student)
{
    switch (student.reason) {
    case PassedOverReason::NotOnRecord:
        return QStringLiteral("no longer on record");
    case PassedOverReason::DroppedOut:
        return QStringLiteral("dropped out");
    case PassedOverReason::Left:
        return QStringLiteral("left the school");
    case PassedOverReason::Moved:
        // With nowIn "II B" this gives "moved to II B".
        return student.nowIn.isEmpty() ? QStringLiteral("no longer in this class and division")
                                       : QStringLiteral("moved to %1").arg(student.nowIn);
    case PassedOverReason::Promoted:
        return QStringLiteral("promoted already");
    case PassedOverReason::Transferred:
        return QStringLiteral("transferred already");
    case PassedOverReason::Changed:
        // Leaves the switch for the general wording below, which a value outside the list would
        // get too.
        break;
    }
    return QStringLiteral("changed at another workstation");
}

QString passedOverMessage(const ClassStepOutcome& outcome, const QString& doneWords, const QString& notDoneHeading,
                          const std::function<QString(const QString&)>& nameOf)
{
    // Two done and one passed over give "2 of 3 students promoted."; a single listed student gives
    // "0 of 1 student".
    const qsizetype listed = outcome.done.size() + outcome.passedOver.size();
    QStringList lines{QStringLiteral("%1 of %2 %3 %4.")
                          .arg(outcome.done.size())
                          .arg(listed)
                          .arg(listed == 1 ? QStringLiteral("student") : QStringLiteral("students"), doneWords),
                      notDoneHeading};
    // The two-argument arg replaces both places at once, so a percent sign in a name is not taken
    // for a place.
    for (const PassedOver& student : outcome.passedOver)
        lines << QStringLiteral("%1: %2").arg(nameOf(student.admnNo), passedOverWords(student));
    return lines.join(QLatin1Char('\n'));
}

} // namespace students
