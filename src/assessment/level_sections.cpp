/*
 * Puts into words what a class level's number decides, for windows that show levels or list
 * classes by them. sectionOfLevel() sorts the number into a section, and the longer notes are
 * built from the two short wordings of a section, so the boundary between sections rests on
 * kPrimaryLevelNumber alone. Nothing here keeps state or reads the database.
 */
#include "assessment/level_sections.h"

namespace assessment {

QString levelNumbersOf(LevelSection section)
{
    const QString primary = QString::number(kPrimaryLevelNumber);
    // Secondary leaves the switch and is answered by the return after it, so each path through the
    // function returns a text.
    switch (section) {
    case LevelSection::Reception:
        return QStringLiteral("levels below ") + primary;
    case LevelSection::Primary:
        return QStringLiteral("level ") + primary;
    case LevelSection::Secondary:
        break;
    }
    return QStringLiteral("levels above ") + primary;
}

QString sectionNameOf(LevelSection section)
{
    switch (section) {
    case LevelSection::Reception:
        return QStringLiteral("reception");
    case LevelSection::Primary:
        return QStringLiteral("primary");
    case LevelSection::Secondary:
        break;
    }
    return QStringLiteral("secondary");
}

QString levelReportCardNote(int levelNumber)
{
    const LevelSection section = sectionOfLevel(levelNumber);
    QString windows;
    switch (section) {
    case LevelSection::Reception:
        windows = QStringLiteral("the reception mark sheet and report (Student, Mark Report, Reception)");
        break;
    case LevelSection::Primary:
        windows = QStringLiteral("the primary mark sheet and report card (Student, Mark Report, Primary)");
        break;
    case LevelSection::Secondary:
        windows = QStringLiteral("the secondary mark sheets and report cards (Student, Mark Report, Secondary "
                                 "Mark Sheet, Secondary and Secondary New Report)");
        break;
    }
    // One arg() call fills the three markers in a single pass, so an inserted text is not searched
    // for markers again. Level 3 reads "Level 3 is a secondary level: its classes get the
    // secondary mark sheets ..."; level 2 takes "the", as one number alone is primary.
    return QStringLiteral("Level %1 is %2: its classes get %3.")
        .arg(QString::number(levelNumber),
             section == LevelSection::Primary ? QStringLiteral("the primary level")
                                              : QStringLiteral("a ") + sectionNameOf(section) + QStringLiteral(" level"),
             windows);
}

QString levelNumberingRule()
{
    return QStringLiteral("A level's number chooses its classes' report card: %1 reception, %2 primary, %3 "
                          "secondary. New levels are numbered 1, 2, 3 ... in the order they are made.")
        .arg(levelNumbersOf(LevelSection::Reception), levelNumbersOf(LevelSection::Primary),
             levelNumbersOf(LevelSection::Secondary));
}

QString noClassOfSectionNote(LevelSection section)
{
    return QStringLiteral("No class is listed: this window lists the classes of %1 (%2). Levels are numbered in "
                          "Setup, Level; a class's level is chosen in Setup, Class.")
        .arg(levelNumbersOf(section), sectionNameOf(section));
}

} // namespace assessment
