#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <exception>

class QWidget;
class QLineEdit;
class QTableWidget;

namespace db {
class DbError;
}

// Small procedures the windows of every part of the program call from their
// event handlers. Key filters take a character code and return the code to
// use: 0 cancels the key, 1 inserts nothing.
namespace modMain {

int NumericKeyFilter(int keyCode);
int SignedNumberKeyFilter(int keyCode, const QString& currentText);
int UpperKey(int keyCode);
void EnterToTab(int keyCode);
void EnterToFocus(int& keyCode, QWidget* control);
void SelectAllText(QLineEdit* control);
void FormatTwoDecimals(QLineEdit* control);

QString SqlQuote(const QString& text);
QString SqlQuoteTrim(const QVariant& value);
QString DateKey(const QDate& date);

// One-value look-ups. Text keys compare as the school's database always did:
// without regard to case or trailing blanks. Failures are shown and give the
// neutral result (0, empty text, false).
int LookupInt(db::Database& database, const QString& table, const QString& field, const QString& keyField, const QString& keyValue);
QString LookupString(db::Database& database, const QString& table, const QString& field, const QString& keyField, int keyId);
// The largest value of the column (0 for none); inside a transaction, read
// under the lock db::nextId takes on that column, until the transaction ends.
int MaxValue(db::Database& database, const QString& table, const QString& field);
bool RecordExists(db::Database& database, const QString& table, const QString& field, const QString& value);
// Deletes the rows whose column holds the id; refused, with nothing deleted,
// while rows of a registered reference name the row of a registered list
// (db::refuseCodeInUse). A failure is shown (ShowUnableToDelete).
void DeleteRecord(db::Database& database, const QString& table, const QString& field, int id);
// "Unable to Delete Record", followed on the next line by who still names the
// row when that refused the deletion.
void ShowUnableToDelete(const std::exception& error);

// The shared message for a database failure: a missing current row and a
// duplicate key have fixed texts, a value the column cannot hold is named in
// the user's terms, anything else shows its number and description.
void ShowDbError(const db::DbError& error);
// Called with no error pending: shows nothing.
void ShowDbError();
// A caught failure: a database failure as ShowDbError shows it, anything else
// its own text as a critical message.
void ShowFailure(const std::exception& error);

// The highlighted row of a list grid; only one row carries it at a time.
void GridHighlightRow(QTableWidget* grid);
void GridClearHighlight(QTableWidget* grid);

void ShowCurrentDate();

// Title of the boxes shown by the look-up and text procedures.
inline constexpr const char* kProceduresTitle = "HALVERIN";

} // namespace modMain
