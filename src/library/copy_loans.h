#pragma once

#include "library/catalogue.h"
#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/rows_naming_key.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The loans that name a copy a title's save puts on the shelf: loans of a
// copy deleted under that number, in whatever form they keep it ('ln4930-2'
// for copy LN4930-2, as the upgrade spelled the gone copy after most of its
// loans). An open or missing one stays the only loan of its copy; a returned
// one, with its fine, becomes the new copy's only once the office agrees.
namespace library {

// A title's save that would put copies on the shelf under numbers returned
// loans name: nothing is saved. The office is asked `what()`; the title's
// save again after Title::agreeToNamingLoans(rows()) stores the copies and
// writes those loans in their spelling.
class CopiesNamedByLoans : public CatalogueError {
public:
    CopiesNamedByLoans(const QStringList& rows, const QString& question);
    const QStringList& rows() const { return m_rows; }

private:
    QStringList m_rows;
};

// The forms loans keep the copies' numbers in, and others beside them: the
// loans' accession numbers of every code the copies begin with, through the
// loans' index on that code, for the rule of stored keys to tell apart.
db::BoundQuery loanFormsQuery(const QStringList& accessionNumbers);

// Inside a title's save, before the copies it adds (`accessionNumbers`) go
// on the shelf: takes each copy's lock, as the list of rows naming deleted
// entries takes it to mend its gone copy's loans; refused in words
// (CatalogueError) where an open or missing loan names one of them in any
// form, and with CopiesNamedByLoans where returned loans do, unless the
// office agreed to those very loans (`agreed`). Gives the loans that the
// save writes in the copies' spelling once they are stored
// (db::respellRowsInForms).
QVector<db::RowsInForms> loansOfAddedCopies(db::Database& database, QStringList accessionNumbers,
                                            const QStringList& agreed);

} // namespace library
