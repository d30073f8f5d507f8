#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace students {

// What became of a student, listed for a step over a class, that the step then
// left alone: something done since the list was read, at this workstation or
// at another.
enum class PassedOverReason {
    NotOnRecord,  // no student has the number any more (deleted or renumbered)
    DroppedOut,   // off the roll, with a drop-out recorded in the class and division
    Left,         // off the roll otherwise (a transfer certificate)
    Moved,        // in another class or division of the year now, or in none
    Promoted,     // out of the class, with a class in the next year
    Transferred,  // out of the class without one (the promotion window's Transfer)
    Changed,      // back as the list had it by now: changed and changed back meanwhile
};

struct PassedOver {
    QString admnNo;  // as listed
    PassedOverReason reason = PassedOverReason::Changed;
    QString nowIn;   // Moved: the class and division held now ("II B"); empty when none
};

// What a step over a class's listed students did: the admission numbers it
// changed, in the order of their characters, and those it passed over, in the
// order listed.
struct ClassStepOutcome {
    QStringList done;
    QVector<PassedOver> passedOver;
};

// Why the student was passed over, in the user's words: "dropped out", "left
// the school", "moved to II B".
QString passedOverWords(const PassedOver& student);

// The message of a step that passed students over: how many of those listed it
// changed (`doneWords` says what was done: "promoted"), then under `notDoneHeading`
// each passed-over student, by the name `nameOf` gives the number, with why.
QString passedOverMessage(const ClassStepOutcome& outcome, const QString& doneWords, const QString& notDoneHeading,
                          const std::function<QString(const QString&)>& nameOf);

} // namespace students
