#pragma once

#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

namespace fees {

// The fees of one class in the signed-in year under the older fee scheme
// (table ClassFees, with the fee types of FeeTypes).
class ClassFees {
public:
    // One fee line: the fee type, its amount, its type code and the fee type's name.
    struct Fee {
        int FeeId = 0;
        platform::Money Amount;
        QVariant nType;
        QString sfeename;
    };

    static constexpr int UpdateFailed = 1002;

    ClassFees();

    QVector<Fee> Fees;
    int mMonth = 0;
    QVariant ClassID;

    // Loads the class's fee lines of the signed-in year into Fees. Throws db::DbError.
    void GetFees(db::Database& database, const QVariant& classId);
    // Replaces the class's rows of the signed-in year by Fees, in one
    // transaction: 0 when done; UpdateFailed after showing the failure, with
    // nothing changed. Empty Fees is refused, so a class's fees are never
    // replaced by nothing.
    int UpdateClassFee(db::Database& database);
};

// The balance of an account of the older ledger (ACCMAST), found by its
// search code, through the server procedure spu_accbal.
class CurBalance {
public:
    // The account's balance up to and including the date; 0 when no account
    // has the code. The code is taken without the blanks around it. Throws db::DbError.
    platform::Money GetBalance(db::Database& database, const QString& Membercode, const QDate& Curdate);
};

// Registers spu_accbal (search code, date; balance as an exact decimal text)
// with the program's other server procedures.
void registerBalanceProcedure();

} // namespace fees
