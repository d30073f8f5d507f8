#pragma once

#include "purchasing/quantity_line.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace stock {

// One line of an issue of items (to staff, or the kitchen's consumption): an
// item and the quantity issued.
using IssueLine = purchasing::QuantityLine;

struct IssueData {
    int number = 0; // 0 for an issue not saved yet
    QDate date;
    QString staffId;   // Employee's code as text; empty where nobody receives the items
    QString staffName; // as the staff list shows it; empty for an unknown staff id
    QVector<IssueLine> lines;
};

} // namespace stock
