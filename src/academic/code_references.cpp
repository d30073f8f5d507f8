#include "academic/code_references.h"

#include "academic/class_weeks.h"
#include "academic/class_year_tables.h"
#include "academic/classes.h"
#include "academic/main_subjects.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

namespace academic {

namespace {

// How messages name the academic tables' rows.
void registerAcademicRowWords()
{
    using db::RowWordsForm;
    // A class's divisions of a year by the class; those naming a class by
    // their division and year.
    shell::registerRowWords("ClassDivision", classInWords("r.classid"), RowWordsForm::Of, "mnuClassDivision");
    shell::registerRowWordsOf("ClassDivision", "classid",
                              "trim(r.divisionid) || ' (' || "
                                  + shell::nameInWords("AcademicYear", "nyearid", "speriod", "year", "r.nyearid")
                                  + " || ')'",
                              RowWordsForm::Colon);
    // A class's subjects by the class; those naming a class by their subject.
    shell::registerRowWords("ClassSubjects", classInWords("r.nclassid"), RowWordsForm::Of, "mnuSetupClassSub");
    shell::registerRowWordsOf("ClassSubjects", "nclassid", subjectInWords("r.nsubjectid"), RowWordsForm::Of);
    shell::registerRowWords("ClassGroups", classInWords("r.nclassid"), RowWordsForm::Colon, "mnuSetupClass");
    // The classes of a level (its own check keeps them, clsLevels::Delete).
    shell::registerRowWords("Classes", classInWords("r.nclassid"), RowWordsForm::Colon, "mnuSetupClass");
    shell::registerRowWords("Subjects", subjectInWords("r.nsubjectid"), RowWordsForm::Colon, "mnuSetupSubject");
}

// A class's gone group goes, as Setup, Class... un-ticks it, unless the
// class has groups and would be left with none.
void registerClassGroupsMend()
{
    db::OrphanMend group = db::deletedOnly();
    group.check = refuseClassesLeftWithoutGroups;
    group.deletedIn = QStringLiteral("Setup, Class...: choose the class, Edit, un-tick the group, then Save");
    db::registerOrphanMend("ClassGroups", "ngroupid", group);
}

// How the rows of the academic structure naming a gone entry are mended.
void registerAcademicMends()
{
    // A class's division of a gone class or division goes once no pupil or
    // class teacher stands in it, as its own window takes it off.
    db::OrphanMend classDivisionGoes = db::deletedOnly(db::kNeededRowsRank);
    classDivisionGoes.check = [](db::Database& database, const db::OrphanChange& change) {
        refuseTakingOutOccupiedDivisions(database, change.rows);
    };
    classDivisionGoes.deletedIn = QStringLiteral("Setup, Class Division: the Delete key on a division, then Save");
    classDivisionGoes.window = QStringLiteral(
        "Setup, Class Division, signed in to the rows' year: choose the class marked \"no longer exists\", select "
        "each division and press the Delete key, then Save");
    db::registerOrphanMend("ClassDivision", "classid", classDivisionGoes);
    classDivisionGoes.window = QStringLiteral(
        "Setup, Class Division, signed in to the rows' year: choose the class, select the division marked \"no "
        "longer exists\" and press the Delete key, then Save; if Save names pupils' placements or a class teacher, "
        "mend those first");
    db::registerOrphanMend("ClassDivision", "divisionid", classDivisionGoes);
    db::registerOrphanMend("ClassDivision", "ngroupid", db::givenOrCleared());
    // A gone class's subjects go with it; a class's gone subject is shown
    // by its own window, which keeps or takes it out. Each keeps the class's
    // week as the window's Save keeps it.
    db::OrphanMend ofGoneClass = db::deletedOnly(db::kNeededRowsRank);
    ofGoneClass.check = refuseUnfilledClassWeeks;
    ofGoneClass.deletedIn = QStringLiteral("Setup, Class...: Delete, which takes the class's subjects with it");
    db::registerOrphanMend("ClassSubjects", "nclassid", ofGoneClass);
    db::OrphanMend ofGoneGroup = db::givenOrCleared();
    ofGoneGroup.check = refuseUnfilledClassWeeks;
    db::registerOrphanMend("ClassSubjects", "ngroupid", ofGoneGroup);
    db::OrphanMend classSubject = db::givenOrDeleted(db::kNeededRowsRank);
    classSubject.check = refuseUnfilledClassWeeks;
    classSubject.deletedIn = QStringLiteral("Setup, Class - Subjects: the Delete key on a subject, then Save");
    classSubject.window = QStringLiteral(
        "Setup, Class - Subjects, signed in to the rows' year: choose the class, and its group where it has groups; "
        "select the subject marked \"no longer exists\" and press Delete to take its row out; choose another subject, "
        "type its Periods/Week and press Enter, so that the periods still fill the class's week; then Save");
    db::registerOrphanMend("ClassSubjects", "nsubjectid", classSubject);
    registerClassGroupsMend();
    // A sub-subject of a gone main subject is given another, or stands as a
    // main subject of its own; a subject's gone room is given another or none.
    db::OrphanMend subSubject = db::givenOrCleared(db::kNeededRowsRank);
    subSubject.check = checkMainSubjectMend;
    db::registerOrphanMend("Subjects", "nMainId", subSubject);
    db::registerOrphanMend("Subjects", "nRoomID", db::givenOrCleared(db::kNeededRowsRank));
}

} // namespace

QByteArray classInWords(const QByteArray& column)
{
    return shell::nameInWords("Classes", "nclassid", "sclassname", "class", column);
}

QByteArray subjectInWords(const QByteArray& column)
{
    return shell::nameInWords("Subjects", "nsubjectid", "ssubjectname", "subject", column);
}

QByteArray classDivisionInWords(const QByteArray& classColumn, const QByteArray& divisionColumn)
{
    return classInWords(classColumn) + " || COALESCE(' ' || trim(" + divisionColumn + "), '')";
}

void registerCodeReferences()
{
    // A subject's main subject of 0, a pupil's class of 0 and a blank
    // division name none.
    db::registerCodeTable("Subjects", "nsubjectid", "ssubjectname", "subject", 0);
    // A subject group of one subject holds it under the same name: the group
    // is told as such, the subject by its short name and its group's name.
    db::registerEntryWords(
        "Subjects",
        "CASE WHEN r.nMainId <> 0 THEN COALESCE(NULLIF(rtrim(r.sshortname), '') || ', ', '') || 'of the group ' || "
        "COALESCE((SELECT rtrim(g.ssubjectname) FROM Subjects g WHERE g.nsubjectid = r.nMainId), 'that no longer "
        "exists') WHEN EXISTS (SELECT 1 FROM Subjects s WHERE s.nMainId = r.nsubjectid) THEN 'subject group' "
        "ELSE rtrim(r.sshortname) END");
    db::registerCodeTable("Classes", "nclassid", "sclassname", "class", 0);
    db::registerCodeTable("Division", "divname", "divname", "division", QString());
    db::registerCodeTable("Groups", "ngroupid", "sgroupname", "group");
    db::registerCodeTable("Levels", "nLevelID", "vLevelName", "level");
    db::registerCodeTable("Rooms", "iRoomsId", "vRoomsDesc", "room");

    // A class's divisions and subjects of a year. Those of the year a class
    // is deleted in go with it (Classes::DeleteClass); those of other years
    // keep it.
    db::registerCodeReference("ClassDivision", "classid", "Classes", "class divisions");
    db::registerCodeReference("ClassDivision", "divisionid", "Division", "class divisions");
    db::registerCodeReference("ClassDivision", "ngroupid", "Groups", "class divisions");
    db::registerCodeReference("ClassSubjects", "nclassid", "Classes", "class subjects");
    db::registerCodeReference("ClassSubjects", "ngroupid", "Groups", "class subjects");
    db::registerCodeReference("ClassSubjects", "nsubjectid", "Subjects", "class subjects");
    db::registerCodeReference("ClassGroups", "ngroupid", "Groups", "classes");
    // A main subject's sub-subjects go with it in the subject setup, each
    // refused first while other rows name it (deleteSubjects).
    db::registerCodeReference("Subjects", "nMainId", "Subjects", "sub-subjects");
    db::registerCodeReference("Subjects", "nRoomID", "Rooms", "subjects");
    // A purchase order line of no department names section 0.
    db::registerCodeTable("section", "tsectionid", "tsectionname", "department", 0);
    registerAcademicRowWords();
    registerAcademicMends();
}

} // namespace academic
