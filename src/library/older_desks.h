#pragma once

#include "library/returns.h"
#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// The statements of the two older desks: the five-book issue window and the
// return by admission number. Accession numbers are matched as trimmed text,
// and a typed number of digits only also by its value, so "12", "00012" and
// a stored "012" name one copy while coded numbers ("SCI 12") work as typed.
namespace library::OlderDesks {

struct Student {
    bool found = false;
    QString sadmnno; // as stored
    QString name;    // first name, or first name, a blank and the last name
    QString firstName = {};
};

// The student of the typed number, found by its value.
Student FindStudent(db::Database& database, const QString& typed);

// The student's loans still on loan ('I').
int LoansOut(db::Database& database, const QString& sadmnno);

struct Copy {
    bool found = false;
    QString naceno; // as stored
    QString title;
};

// The copy on the shelf (state 1) the typed accession number names.
Copy FindAvailableCopy(db::Database& database, const QString& typed);

// True when the typed accession number names the stored one.
bool SameAccessionNumber(const QString& typed, const QString& stored);

struct IssuedLoan {
    int loan = 0; // the loan's own number
    QString naceno;
    QString title;
    QDate issued;
    QDate due;
};

// The student's loans on loan ('I'), by accession number.
QVector<IssuedLoan> IssuedLoans(db::Database& database, const QString& sadmnno);

// Whole calendar days after the due date times the rate, kept to the cent; 0
// on the due date or before.
platform::Money Fine(const QDate& due, const QDate& returned, platform::Money rate);

// Checks the rows in, in one transaction: each row's own loan, still on loan
// ('I') and naming the copy listed, becomes returned with the date and its
// fine, and only then its copy available. The number of loans returned.
int CheckIn(db::Database& database, const QVector<BookReturn::ReturnRow>& rows, const QDate& returned);

} // namespace library::OlderDesks
