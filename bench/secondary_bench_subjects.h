#pragma once

#include <QString>

// What the secondary report-card benchmarks add to the generated school: the
// classes above 6 made secondary (level 3), five main subjects of their own
// ids with three sub-subjects each (fifteen in all), taken by the last
// secondary class only in the latest year, under an assessment type of their
// own; each sub-subject with its target grade for the year's first term.
namespace bench {

constexpr int kSecondarySubjects = 15;
constexpr int kSecondaryFirstMainId = 960;
constexpr int kSecondaryMainSubjects = 5;
constexpr int kSecondaryExamTypeId = 90;

// The last class of the generated school, a secondary one; other benchmarks
// add classes of their own levels and ids.
int lastSecondaryClass();

// Opens the generated school with the latest year signed in and adds the
// subjects once.
void openSecondarySchool();

} // namespace bench
