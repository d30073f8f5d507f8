#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

// The values a write statement gives `column` of `table`, each once: through
// an INSERT's column list and its VALUES (one for each of its rows), or an
// UPDATE's "column = ...", bound or written as a whole number or a quoted
// text. None when the statement does not say them plainly: a value is an
// expression, or the statement writes another table.
QVariantList writtenValuesOfColumn(const QString& sql, const QVariantList& params, const QString& table,
                                   const QString& column);

} // namespace db
