#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace admission {

// One line of a student's languages, special-attention areas or hobbies: the
// code's id and name, and the proficiency letter (F, G, E) or the description.
struct InterestLine {
    QVariant id;
    QString name;
    QString detail;
};

// The languages, special-attention areas and hobbies a student is entered
// with (StudLang, StudAttn, StudHobbies). Each save replaces the student's
// rows; it runs inside the caller's transaction. Failures are thrown as
// db::DbError.
class StudentInterests {
public:
    explicit StudentInterests(db::Database& database) : m_database(database) {}

    // Every hobby, to tick for the student (id and name), by id.
    QList<InterestLine> hobbies() const;
    // The languages (id, name) not among `excluded`, by id.
    static db::BoundQuery languagesExcept(const QVariantList& excluded);
    // The special-attention areas (id, name) not among `excluded`, by id.
    static db::BoundQuery attentionAreasExcept(const QVariantList& excluded);

    // The id of the language or area of that name; invalid when there is none.
    QVariant languageId(const QString& name) const;
    QVariant attentionAreaId(const QString& name) const;

    // The student's rows, by id; a language's detail is its proficiency
    // letter. A code gone under an earlier release is named by db::goneCodeName.
    QList<InterestLine> languagesOf(const QString& admnNo) const;
    QList<InterestLine> attentionOf(const QString& admnNo) const;
    QVariantList hobbyIdsOf(const QString& admnNo) const;
    // The hobbies the student's rows name that went under an earlier release
    // (hobbyIdsOf gives only those that exist), by id.
    QVariantList goneHobbiesOf(const QString& admnNo) const;

    // Lines with an invalid id have nothing to store and are passed over; a
    // language stores the first letter of its detail.
    void saveLanguages(const QString& admnNo, const QList<InterestLine>& lines);
    void saveAttention(const QString& admnNo, const QList<InterestLine>& lines);
    void saveHobbies(const QString& admnNo, const QVariantList& hobbyIds);

private:
    db::Database& m_database;
};

} // namespace admission
