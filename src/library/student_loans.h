#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace library {

// A student cannot leave the school database while a copy is still out on
// loan or reported missing: its copy would stay issued for ever. Names the
// copies ("accession number title") in the order of their accession numbers.
class OpenLoans : public std::runtime_error {
public:
    explicit OpenLoans(const QStringList& books);
    const QStringList& books() const { return m_books; }
    QString text() const;

private:
    QStringList m_books;
};

// The loans of the student (found by the value of the admission number) that
// are on loan ('I') or missing ('M'), as "accession number title".
QStringList openLoansOf(db::Database& database, const QString& admissionNumber);

// Throws OpenLoans when the student has a loan still open; call it inside
// the transaction that deletes the student.
void refuseDeletingWithOpenLoans(db::Database& database, const QString& admissionNumber);

} // namespace library
