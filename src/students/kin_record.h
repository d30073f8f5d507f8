#pragma once

#include "students/record_result.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Database;
template <class Record>
class ColumnList;
}

namespace students {

// One of a student's two kin (kin place '1' or '2'): a row of KinDetails with
// the kin's name, class name, division, own admission number and relation,
// copied at the save. A null property is written as NULL, an empty one as ''.
// The operations run on the shared connection inside the caller's
// transaction; a database failure is shown with its description and given
// back as an error value.
class KinDet {
public:
    // The student's admission number, held for the caller; the operations take it as an argument.
    QVariant Admnno;
    QVariant KName;
    QVariant KClass;
    QVariant KDiv;
    QVariant KAdmnno;
    QVariant KRelation;

    // Rewrites the five kin columns of the row; a missing row changes nothing and succeeds.
    RecordResult UpdateKin(db::Database& database, const QVariant& admnNo, const QString& kinPlace);
    RecordResult InsertKin(db::Database& database, const QVariant& admnNo, const QString& kinPlace);
    // UpdateKin and InsertKin for a caller holding a transaction: a failure is
    // thrown (db::DbError) instead of shown, so that the caller can roll back
    // before the user sees it.
    void updateRow(db::Database& database, const QVariant& admnNo, const QString& kinPlace);
    void insertRow(db::Database& database, const QVariant& admnNo, const QString& kinPlace);
    // The kin's columns of a row of KinDetails, beside the student's admission
    // number and the kin place that address it.
    static const db::ColumnList<KinDet>& columns();
    // The Student record reads kin rows itself; this one does nothing.
    RecordResult FindKin(const QVariant& admnNo);
};

// A student named as kin, as a kin row copies it.
struct KinStudent {
    QString admnNo; // as stored
    QString name;
    QString className;
    QString division;
};

// The student of that number (by value) with the class of `yearId`, or else of
// the latest year the student was placed in; none when the student has no
// class. Throws db::DbError.
std::optional<KinStudent> findKinStudent(db::Database& database, const QString& typedNumber, int yearId);

} // namespace students
