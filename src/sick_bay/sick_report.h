#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"
#include "platform/money.h"
#include "sick_bay/sick_bay_codes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace sick_bay {

// One line of a visit's bill.
struct BillLine {
    int billTypeId = 0;
    platform::Money amount;
};

// One visit of a student to the sick bay (an "entry") with its child rows.
struct SickVisit {
    int id = 0;           // 0 for a visit not stored yet
    QString admnNo;       // the student's admission number as Students stores it
    // The student's first name as the window showed it under admnNo: a save
    // finding the number given meanwhile to another student is refused.
    // Empty: not compared.
    QString shownFirstName;
    // The consultation type, hospital or doctor, symptoms and escorting staff
    // as the window showed them chosen: a save finding a number given
    // meanwhile to another entry is refused.
    QVector<db::ShownEntry> shown;
    QDate date;
    QTime time;
    int typeId = 0;       // consultation.nid
    ConsultationKind kind = ConsultationKind::Neither; // of the consultation type
    int hospitalId = 0;   // hospital kind
    bool admitted = false;
    bool discharged = false;
    QDate dischargeDate;  // written with admission; may be null
    QTime dischargeTime;
    int doctorId = 0;     // doctor kind
    QString refNo;
    QString summary;
    QString advice;
    bool staffEscort = true;       // escorts in staff (true) or family (false)
    QVector<int> staff;            // Employee codes
    QStringList family;            // " Father", " Mother", " Guardian"
    QVector<int> symptoms;         // symptoms.nsymid
    // On loading, the symptoms and escorting staff named that went under an
    // earlier release (the lists lack them), by id.
    QVariantList goneSymptoms;
    QVariantList goneStaff;
    QVector<BillLine> bill;        // lines of non-zero amount
    platform::Money amount;        // the stored total (on loading)
};

// The entry numbers of the sick bay are 32-bit.
constexpr qlonglong kLargestEntry = 2147483647;

// The visits of the sick bay: StudSickReport and its child rows studsymptoms,
// studstaff, studguardian and StudSickBill. Every write is one transaction;
// on any failure nothing of it remains. Failures are thrown as db::DbError.
class SickReports {
public:
    explicit SickReports(db::Database& database) : m_database(database) {}

    // The stored visit of that entry number, with every child row.
    std::optional<SickVisit> load(int id) const;

    // Stores a new visit and returns its entry number, drawn inside the save
    // so that two workstations never get one number. The columns written
    // follow the kind: hospital and admission columns for the hospital kind,
    // the doctor for the doctor kind. The amount is the sum of the bill lines;
    // lines of zero are not stored.
    int insert(const SickVisit& visit);
    // Rewrites the stored visit visit.id. Columns of another kind keep their
    // stored values (a visit changed from hospital to doctor keeps its hospital).
    void update(const SickVisit& visit);
    // Removes the visit with its rows of the four child tables.
    void remove(int id);

    // The list of entries: entry number and admission number of every visit
    // whose student still exists, by entry number.
    static db::BoundQuery entryList();
    bool hasListedEntries() const;

private:
    void writeChildren(const SickVisit& visit, int id);

    db::Database& m_database;
};

// The sum of the lines, exact.
platform::Money billTotal(const QVector<BillLine>& lines);

// An admission number shown with at least five digits: the numeric value of
// a number of digits ("12" is "00012", "00001234" is "01234"); other text stays.
QString shownAdmissionNumber(const QString& stored);

} // namespace sick_bay
