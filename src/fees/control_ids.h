#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace fees {

// The document-number settings (tblControlId). The invoice settings carry
// the module letter 'I' and the document name 'INVOICE'; a year may hold
// several rows.
class ControlIds {
public:
    struct Setting {
        int yearId = 0;
        QString yearText; // the year's period; empty when no year has the id
        QString moduleId;
        QString tableName;
        int prePostFix = 0;
        QVariant prefix;  // null when not set
        QVariant postfix;
        int dateIncluded = 0;
        QVariant startNo;
        qlonglong lastIncreNo = 0;
    };

    // Every row, in the order entered.
    static QVector<Setting> All(db::Database& database);
    // Adds one invoice setting (module 'I', 'INVOICE') in one transaction.
    // The start number is a whole number's text; anything else is refused and nothing is written.
    static void AddInvoiceSetting(db::Database& database, int yearId, int prePostFix, const QString& prefix,
                                  const QString& postfix, int dateIncluded, const QString& startNo,
                                  qlonglong lastIncreNo);
    // Deletes every invoicing row ('I') of the year; the number of rows deleted.
    static int DeleteYear(db::Database& database, int yearId);
};

} // namespace fees
