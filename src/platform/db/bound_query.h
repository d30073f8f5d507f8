#pragma once

#include <QString>
#include <QVariantList>

namespace db {

// A statement with the values for its placeholders, made by a record class and
// run by a list or grid of a window whenever that list fills.
struct BoundQuery {
    QString sql;
    QVariantList params;
};

} // namespace db
