#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"
#include "students/kin_record.h"
#include "students/parent_record.h"
#include "students/record_result.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

namespace students {

// One student's record as the admission window edits it: a property per
// column of Students, and five related records (father, mother, guardian,
// first and second kin). The window fills the properties before a save and
// reads them after a find; the same object serves every operation, so a value
// stays until it is assigned again or a find replaces it.
//
// Value properties are empty (never assigned, an invalid QVariant), null, or
// a value. On saving, null becomes NULL and an empty text '' (for the text
// columns that are never null, null becomes '' as well). Texts are stored
// exactly as held, apostrophes included.
//
// Admission numbers are matched by numeric value ("42" finds "00000042"), and
// the rows are written under the number as stored.
class Student {
public:
    // The parent account code (ParentMaster.nParentCode); null for none.
    QVariant Parentcode;
    // "Y" when the student came from an enquiry; null is stored as "N".
    QVariant EnquiryData;
    QVariant TCFrom;
    // State and country ids; a find gives 0 for none.
    QVariant OState;
    QVariant OCountry;
    QVariant TcNo;
    QVariant SchoolMail;
    // 1, 2 or 3; none is stored as NULL.
    QVariant Scholastic;
    bool Instl = false;
    bool Disc = false;
    // Bus route and boarding point ids, 0 for none.
    QVariant Route;
    QVariant Board;
    // The route and boarding point as the window showed them: a save finding
    // either number given since to another (db::refuseReplacedEntries) is
    // refused; one removed meanwhile is not stored, as routeRemovedMeanwhile says.
    QVector<db::ShownEntry> ShownBoarding;
    // The numbered entries of the lists the window chose from (religion,
    // caste, category, country, state, the parents' professions, and those
    // saved with the student: languages, special-attention areas, hobbies,
    // the class group) as it showed them: a save finding a number given
    // since to another entry is refused, nothing saved.
    QVector<db::ShownEntry> ShownCodes;
    QVariant InterestSG;
    // Class ids of the previous school's first and last class when saving; the
    // classes' names after a find (null when none is stored), but for a class
    // gone under an earlier release, whose id (a number) is kept.
    QVariant FromClass;
    QVariant ToClass;
    QVariant MName;
    QVariant Initials;
    // 1 male, 0 female.
    int Sex = 0;
    QVariant IDMark;
    QVariant BGroup;
    // Kept for the caller; no operation reads or writes them.
    QVariant HNature;
    int Handicape = 0;
    bool PExservice = false;
    int Category = 0;
    int Caste = 0;
    int Religion = 0;
    QVariant Nationality;
    // A date when saving; after a find the date as "dd/MM/yyyy", or "" when none.
    QVariant Joindate;
    // A find gives 1 January 1800 when none is stored; an invalid date is stored as NULL.
    QDate DOB;
    QVariant Phone;
    // 1 when the correspondence address is the permanent one.
    QVariant AddrFlag;
    QVariant IPhone;
    QVariant Pin;
    QVariant IPin;
    QVariant State;
    QVariant IState;
    QVariant District;
    QVariant IDistrict;
    QVariant PostOffice;
    QVariant IPostOffice;
    QVariant Address;
    QVariant IAddress;
    QVariant Admnno;
    QVariant LName;
    QVariant Fname;
    QVariant EmrName;
    QVariant EmrPhone;
    QVariant EmrMobile;
    QVariant EmrEmail;
    QVariant PrinciName;
    QVariant PrinciEmail;
    QVariant PrinciPhone;

    // The related records: reading one that holds nothing creates an empty
    // record and keeps it. After a find the father holds the parent account
    // (ParentId = its code, Profession = its profession's name) with the
    // e-mail and emergency number of the student's own father row; a student
    // without an account gets the father row's details instead.
    Parent& Father();
    Parent& mother();
    Parent& Guardian();
    KinDet& kin();
    KinDet& Kin2();
    void setFather(std::shared_ptr<Parent> parent) { m_father = std::move(parent); }
    void setMother(std::shared_ptr<Parent> parent) { m_mother = std::move(parent); }
    void setGuardian(std::shared_ptr<Parent> parent) { m_guardian = std::move(parent); }
    void setKin(std::shared_ptr<KinDet> kin) { m_kin = std::move(kin); }
    void setKin2(std::shared_ptr<KinDet> kin) { m_kin2 = std::move(kin); }

    // Whether the last insertRow or updateRow found the chosen route (or its
    // boarding point) removed meanwhile and stored the student on no route.
    bool routeRemovedMeanwhile() const { return m_routeRemovedMeanwhile; }

    // Loads the student with that number, the parent account, the father's,
    // mother's and guardian's rows and both kin. What the student lacks is
    // emptied, so nothing of an earlier find remains. NotFound, changing
    // nothing, when no student has the number. Database failures are thrown
    // as db::DbError.
    RecordResult FindStudent(db::Database& database, const QVariant& admnNo);
    // Stores a new student with the father, mother, guardian (when named) and
    // both kin rows, all or nothing: inside the caller's transaction when one
    // is open, else in one of its own. Refused when the number, by value, is
    // already a student's. UpdateFailed when nothing was stored.
    RecordResult InsertStudent(db::Database& database, const QString& admnNo);
    // Rewrites the stored student: the Students row, the father and mother
    // rows (inserted when missing), the guardian (replaced when named) and
    // both kin rows (inserted when missing), all or nothing. The admission
    // number itself is never changed here. UpdateFailed when no student has
    // the number or anything failed.
    RecordResult UpdateStudent(db::Database& database, const QVariant& admnNo);
    // InsertStudent and UpdateStudent for a caller holding a transaction: a
    // failure (a taken or missing number included) is thrown as db::DbError,
    // or values::ValueError for a value that cannot be written, instead of
    // shown, so that the caller can roll back before the user sees anything.
    void insertRow(db::Database& database, const QString& admnNo);
    void updateRow(db::Database& database, const QVariant& admnNo);
    // Whether the student (stored form) has a kin row for that place. Throws db::DbError.
    bool FindKin(db::Database& database, const QVariant& admnNo, const QString& kinStatus);
    // The next admission number written with eight digits.
    QString NewAdmnNo(db::Database& database);

    // Single columns of a stored student (the number as stored), written by
    // the windows that own them; each throws db::DbError on failure and
    // announces that Students changed.
    // The photograph as image file bytes; empty when none is stored.
    static QByteArray Photo(db::Database& database, const QString& admnNo);
    static void StorePhoto(db::Database& database, const QString& admnNo, const QByteArray& bytes);
    // Null for no parent account.
    static void SetParentCode(db::Database& database, const QString& admnNo, const QVariant& parentCode);
    static void SetJoinedClass(db::Database& database, const QString& admnNo, int classId);
    static void SetCurrentClass(db::Database& database, const QString& admnNo, int classId);
    // The current class of several students, with one statement.
    static void SetCurrentClass(db::Database& database, const QStringList& admnNos, int classId);
    // A new active student known so far only by the first name an enquiry gave.
    static void InsertFromEnquiry(db::Database& database, const QString& admnNo, const QString& firstName);
    // The student no longer attends (a drop-out).
    static void Deactivate(db::Database& database, const QString& admnNo);
    // Takes the student off the roll only while still on it: false, changing
    // nothing, when the student has left already (another workstation may have
    // done it a moment ago) or is unknown.
    static bool TakeOffRoll(db::Database& database, const QString& admnNo);
    // The student leaves with a transfer certificate of that number and date from the class.
    static void RecordLeaving(db::Database& database, const QString& admnNo, const QDate& issueDate, int tcNo,
                              int classId);

private:
    void readStudentRow(db::Database& database, const class QSqlRecord& row);
    void readFather(db::Database& database, const QString& stored, const QVariant& parentCode);
    void readParentRow(db::Database& database, Parent& parent, const QString& stored, const QString& relation);
    void readKin(db::Database& database, KinDet& kin, const QString& stored, const QString& kinPlace);
    static QVariant className(db::Database& database, const QVariant& classId);
    static QVariant professionName(db::Database& database, const QVariant& professionId);
    // Writes the father, mother, guardian and kin rows of a save; throws on failure.
    void writeRelated(db::Database& database, const QString& stored, bool inserting);
    // Under the route's lock: whether the route or boarding point chosen was
    // removed by another workstation since; it is then not stored (the
    // "<NONE>" route instead). The chosen ones stay as they are, so that a save
    // run again after a passing lock looks at them afresh.
    bool boardingRemovedMeanwhile(db::Database& database) const;
    // After boardingRemovedMeanwhile: refuses (db::CodeRefusal) a route or
    // boarding point still there whose number names another than ShownBoarding's.
    void refuseReplacedBoarding(db::Database& database, bool boardingGone) const;
    // The student as the save stores it: without route and boarding point when they are gone.
    Student asStored(bool boardingGone) const;

    std::shared_ptr<Parent> m_father;
    std::shared_ptr<Parent> m_mother;
    std::shared_ptr<Parent> m_guardian;
    std::shared_ptr<KinDet> m_kin;
    std::shared_ptr<KinDet> m_kin2;
    bool m_routeRemovedMeanwhile = false;
};

// Keeps a bus route for this transaction: a student's save naming the route or
// one of its boarding points and the removal of the route or of its points
// wait for each other, so no student is left naming one removed meanwhile.
void lockRoute(db::Database& database, int routeId);

} // namespace students
