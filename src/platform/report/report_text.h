#pragma once

#include "platform/money.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>

namespace report {

struct ReportData;

// What the placeholders of a report's texts read:
//   {column} or {column|format}  a value of the current row
//   {@Name}                      a named formula set by the window
//   {?Name}                      a parameter set by the window
//   {School.column}              the school's own record
//   {RecordCount} {PrintDate}    the number of rows, today's date
//   {AcademicYear}               the academic year the program works in
//   {PageNumber} {PageCount}     filled in when the pages are counted
struct TextValues {
    const ReportData* data = nullptr;
    int row = -1;
    QHash<QString, QString> formulas;   // lower-case names
    QHash<QString, QString> parameters; // lower-case names
    QHash<QString, QVariant> school;    // lower-case columns
    QHash<QString, QHash<QString, QString>> valueMaps;
    QDate printDate;
    QString academicYear;
};

// A value as the report shows it: dates as dd/mm/yyyy unless the format says
// otherwise, numbers with the format's decimals ("0.00"), codes through the map.
QString formatValue(const QVariant& value, const QString& format, const QHash<QString, QString>* map = nullptr);

// An exact number with the decimals of a format such as "0.00" ("0": none),
// or as few as it needs when there is no format.
QString formatAmount(const platform::Money& amount, const QString& format);

QString expandText(const QString& text, const TextValues& values);
// The page placeholders, once the pages are counted.
QString expandPageNumbers(const QString& text, int pageNumber, int pageCount);

} // namespace report
