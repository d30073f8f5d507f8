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
    // The name the staff list showed (Teacher::name), which the save checks
    // still goes with staffId; empty for an unknown staff id.
    QString staffName;
    QVector<IssueLine> lines;
};

} // namespace stock
