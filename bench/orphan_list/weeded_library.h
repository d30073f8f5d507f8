#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

// The library of a school weeded under an earlier release: 5,000 copies of
// 1,000 titles lent in turn over the years, 3,000 of the copies deleted while
// their loans still named them, 1,000 deleted subjects named by class subjects
// and teacher subjects, and teachers gone while their subjects named them.
// Written as that release left it, for the benchmarks of the list of rows
// naming deleted entries and of the saves on a school whose list holds them.
namespace bench::weeded {

// The newest schema file of the release before this one.
inline constexpr int kReleaseBefore = 171;
inline constexpr int kTitles = 1000;
inline constexpr int kCopiesATitle = 5;
// Copies 1..kGoneCopiesATitle of every title went under the earlier release.
inline constexpr int kGoneCopiesATitle = 3;
inline constexpr int kGoneSubjects = 1000;
inline constexpr int kFirstGoneSubject = 80001;
// Titles whose first copy's loans are stored with trailing blanks, then
// titles whose second copy's loans are stored in lower case.
inline constexpr int kPaddedTitles = 120;
inline constexpr int kLowerCaseTitles = 120;
// Teachers gone while their subjects named them by a zero-padded code.
inline constexpr int kGoneTeachers = 100;
inline constexpr int kFirstGoneTeacher = 9001;
// The copy whose one open loan the mend benchmark gives the title's other copy.
inline const QString kMendedCopy = QStringLiteral("OLM1-1");
inline const QString kGivenCopy = QStringLiteral("OLM1-2");
// The same for a loan that stores its copy's number in lower case with
// trailing blanks.
inline const QString kPaddedMendedCopy = QStringLiteral("OLM2-1");
inline const QString kPaddedMendedLoan = QStringLiteral("olm2-1  ");
inline const QString kPaddedGivenCopy = QStringLiteral("OLM2-2");

// Whether the school's loans carry numbers of their own: the release before
// kept none, the upgrade gives them.
enum class LoanNumbers { Kept, NotKept };

// The weeded library with `loans` loans, written as the earlier release
// left it on the school open in its latest year.
void writeWeededLibrary(db::Database& database, int loans, LoanNumbers loanNumbers);

} // namespace bench::weeded
