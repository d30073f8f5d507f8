#pragma once

#include <QString>

// What a class level's number chooses: the report cards and mark sheets list
// a class by the number of its level, reception below 2, primary 2 and
// secondary above 2. New levels are numbered 1, 2, 3, ... in the order they
// are made, so the first level made is a reception level.
namespace assessment {

enum class LevelSection { Reception, Primary, Secondary };

// The one primary level's number.
constexpr int kPrimaryLevelNumber = 2;

constexpr LevelSection sectionOfLevel(int levelNumber)
{
    if (levelNumber < kPrimaryLevelNumber)
        return LevelSection::Reception;
    return levelNumber == kPrimaryLevelNumber ? LevelSection::Primary : LevelSection::Secondary;
}

// The level numbers of a section: "levels below 2", "level 2", "levels above 2".
QString levelNumbersOf(LevelSection section);
// "reception", "primary", "secondary".
QString sectionNameOf(LevelSection section);

// What the levels window says under a level's number: the section the number
// makes its classes part of and the Mark Report windows that list them.
QString levelReportCardNote(int levelNumber);
// The rule for every level, shown with it.
QString levelNumberingRule();

// What a mark sheet window of the section shows while it lists no class: the
// levels it lists and where levels and a class's level are set up.
QString noClassOfSectionNote(LevelSection section);

} // namespace assessment
