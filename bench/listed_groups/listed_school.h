#pragma once

#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <QVector>

// The saves the office makes all day, on a school whose list of rows naming
// deleted entries holds many groups: the weeded library's school of the
// orphan list's benchmarks (100,000 loans, some 3,000 groups of loans naming
// deleted copies), written on the release before and upgraded by the
// program's start, which also left 12,000 more rows naming deleted entries
// in each table these saves write. These files use only what the release
// before this one has too, so that the same benchmarks time both releases.
namespace listed_groups {

// The newest schema file of the release the school is written on.
constexpr int kWrittenOnRelease = 171;
// Rows naming deleted entries the earlier release left in each table written
// (as many groups: each names its own entry), beyond the library's own.
constexpr int kMoreGroups = 12000;
// The keys the extra rows name: numbers from here on, copies "LG1" on.
constexpr int kFirstGoneKey = 200001;

// The rows the timed saves write, each naming entries that stand.
struct DeskRows {
    // Book Return: an open loan found by its copy's number, and one found by
    // its pupil's admission number (the pupil's only loan).
    QString loanedCopy;
    QString loanedCopyPupil;
    QString pupilsCopy;
    QString pupil;
    // Book Issue: a copy on the shelf and a pupil with no book out.
    QString shelvedCopy;
    QString borrower;
    // Class Teachers and Promotion: a division of the latest year with its
    // class teacher, and a pupil of it moved to another division of the class.
    int classId = 0;
    QString division;
    QString otherDivision;
    QString teacher;
    QString movedPupil;
    // Mark sheets: the subject, term and assessment type of the division's sheet.
    int subjectId = 1;
    int termId = 1;
    int examTypeId = 0;
    // Stock issue: a stored issue of an item in stock to the teacher.
    int issueNumber = 0;
    QDate issueDate;
    int itemCode = 0;
};

// The school, made once a run, open on the shared connection (the latest
// year signed in) until leaveListedSchool.
db::Database& openListedSchool();
void leaveListedSchool();
const DeskRows& deskRows();

// The list holding, while a benchmark runs, the groups the upgrade listed
// apart from the extra rows', with `groups` of the table's (the upgrade's own
// first, then the extra rows'; 0 takes the table's groups off the list); the
// list as found is put back when it ends.
class ListedGroups {
public:
    ListedGroups(db::Database& database, const QString& table, int groups);
    ~ListedGroups();
    ListedGroups(const ListedGroups&) = delete;
    ListedGroups& operator=(const ListedGroups&) = delete;

    // The table's groups listed, and every group listed.
    int ofTable() const { return m_ofTable; }
    int listed() const { return m_listed; }

private:
    db::Database& m_database;
    db::QueryRows m_found;
    int m_ofTable = 0;
    int m_listed = 0;
};

} // namespace listed_groups
