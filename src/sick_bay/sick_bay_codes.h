#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVector>

// The sick bay's code tables as the sick report window lists them, each in
// id order. Failures are thrown as db::DbError.
namespace sick_bay {

// What a consultation kind names: a hospital (1), a doctor (2) or neither.
enum class ConsultationKind { Hospital = 1, Doctor = 2, Neither = 3 };

// A stored nFlag as its kind: 1 and 2 as they are, anything else neither.
ConsultationKind kindOfFlag(int flag);

struct Consultation {
    int id = 0;
    QString description;
    ConsultationKind kind = ConsultationKind::Neither;
};

// A hospital or a doctor, with the address shown beside the choice.
struct CarePlace {
    int id = 0;
    QString name;
    QString address;
};

struct CodeEntry {
    int id = 0;
    QString name;
};

QVector<Consultation> consultations(db::Database& database);
QVector<CodeEntry> symptoms(db::Database& database);
QVector<CarePlace> hospitals(db::Database& database);
QVector<CarePlace> doctors(db::Database& database);
QVector<CodeEntry> billTypes(db::Database& database);

} // namespace sick_bay
