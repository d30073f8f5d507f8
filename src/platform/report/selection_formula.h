#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace report {

// A WHERE condition with its values, to be bound in order.
struct SqlCondition {
    QString sql;
    QVariantList values;
};

// Maps a field written {Table.column} to the SQL expression that names it in
// the report's query, or an empty text when the report has no such field.
// The names arrive as the formula writes them (letter case kept); the
// expression is put into the SQL as it is, so it must come from the report's
// own definition, never from typed text.
using FieldResolver = std::function<QString(const QString& table, const QString& column)>;

// Translates a record-selection formula, such as
//   {Students.sadmnno}='1001' and {StudentClass.nyearid}=3
//   {Purchase.InvoiceDate}>=Date(2026,04,01)
// into a SQL condition whose values are all bound. Throws ReportError for
// anything outside the language, naming what was not understood.
//
// The language the printing windows write:
//   selection  := blank | or
//   or         := and { OR and }               keywords in any letter case
//   and        := condition { AND condition }
//   condition  := "(" or ")" | operand compare operand
//   compare    := = | <> | < | > | <= | >=
//   operand    := {Table.column} | 'text' | number | Date(y,m,d)
// Text doubles an apostrophe to hold one; a number is digits with an optional
// leading minus and decimal part (bound as qlonglong, or as double when it has
// a decimal part); Date takes any letter case and blanks around its numbers and
// is bound as a QDate. A comparison needs a field on at least one side; either
// side may be the field, and two fields may be compared.
//
// Every AND or OR list comes out in brackets, so the condition can be joined to
// the report's own WHERE without changing its meaning; a blank formula gives an
// empty condition.
SqlCondition translateSelection(const QString& formula, const FieldResolver& resolveField);

// Tells whether a field holds text that compares as the school's original
// server compared it: without regard to letter case or trailing blanks.
using LooseTextTest = std::function<bool(const QString& table, const QString& column)>;

// As above; a comparison of such a field with a text or another field compares
// upper(rtrim(...)) of both sides, so 'Fiction ' finds "FICTION".
SqlCondition translateSelection(const QString& formula, const FieldResolver& resolveField,
                                const LooseTextTest& comparesLooseText);

} // namespace report
