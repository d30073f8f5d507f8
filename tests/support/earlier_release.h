#pragma once

#include <QString>
#include <QVariantList>

namespace testsupport {

// Deletes the rows of `table` matching `where` (with its bound values) as the
// release before this one did, with one click: the schema's references that
// now refuse deleting a row others name are passed over, and the deletion is
// not noted as one made through this release. The rows naming what went are
// left as a school upgrading finds them. On the shared connection.
void deleteAsEarlierRelease(const QString& table, const QString& where, const QVariantList& params = {});

// Runs one statement writing `table` (with its bound values) as an earlier
// release, or another program, could: the schema's references and the
// table's triggers rest for it. On the shared connection.
void writeAsEarlierRelease(const QString& table, const QString& statement, const QVariantList& params = {});

} // namespace testsupport
