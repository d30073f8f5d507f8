#include "staff/leave_types.h"

#include "platform/db/column_list.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/money.h"
#include "platform/ui/failure.h"
#include "platform/db/id_limits.h"
#include "platform/ui/typed_number.h"

#include <limits>

namespace staff {

namespace {

// Leave ids are 16-bit wherever the payroll keeps them.
constexpr int kLargestLeaveId = db::kLargestSmallId;

bool isEmpty(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

QVariant wholeNumberOrNull(const QVariant& value, const char* what)
{
    if (isEmpty(value))
        return QVariant();
    bool ok = false;
    const QString text = value.toString().trimmed();
    const qlonglong number = text.toLongLong(&ok);
    if (!ok)
        throw db::DbError::other(QStringLiteral("The %1 must be a whole number.").arg(QLatin1String(what)));
    if (const QString refusal =
            ui::wholeNumberRefusal(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        !refusal.isEmpty())
        throw db::DbError::other(QStringLiteral("The %1: %2").arg(QLatin1String(what), refusal));
    return number;
}

// Percentages are kept to four decimals, up to 99999.9999 either way.
constexpr ui::DecimalColumn kLeavePercentColumn = ui::DecimalColumn::eitherSign(4, 999999999);

// The whole text read ("1,250.5" is 1250.5); bound as its decimal text, so
// that the database keeps the decimals exactly.
QVariant decimalOrNull(const QVariant& value, const char* what)
{
    if (isEmpty(value))
        return QVariant();
    const QString text = value.toString();
    if (const QString refusal = kLeavePercentColumn.refusal(text); !refusal.isEmpty())
        throw db::DbError::other(QStringLiteral("The %1: %2").arg(QLatin1String(what), refusal));
    const int places = kLeavePercentColumn.places;
    return ui::decimalText(ui::decimalOf(text, places).value_or(0), places);
}

QVariant amountOrNull(const QVariant& value)
{
    if (isEmpty(value))
        return QVariant();
    bool ok = false;
    const platform::Money amount = platform::Money::fromValue(value, &ok);
    if (!ok)
        throw db::DbError::other(QStringLiteral("The amount deducted must be an amount of money."));
    return amount.toSqlValue();
}

QVariant textOrNull(const QVariant& value, bool trimmed)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    return trimmed ? value.toString().trimmed() : value.toString();
}

// The two databases hand NUMERIC back as a double or as text with all its
// decimals; both read here as the shortest decimal text.
QVariant readDecimal(const QVariant& value)
{
    if (value.isNull())
        return QVariant();
    return ui::withoutTrailingZeros(value.toString());
}

QVariant readAmount(const QVariant& value)
{
    return value.isNull() ? QVariant() : QVariant(platform::Money::fromValue(value).toString());
}

QVariant readWholeNumber(const QVariant& value)
{
    return value.isNull() ? QVariant() : QVariant(value.toInt());
}

// Every column but the id. A new leave type's name is stored trimmed, an
// edited one's as it is.
const db::ColumnList<LeaveTypes>& leaveTypeColumns()
{
    using Columns = db::ColumnList<LeaveTypes>;
    static const Columns list{
        Columns::converted("leavecode", &LeaveTypes::LeaveCode,
                           [](const QVariant& code) { return textOrNull(code, false); }),
        Columns::converted("tleavename", &LeaveTypes::LeaveName, [](const QVariant& name) { return textOrNull(name, true); })
            .updatedAs([](const LeaveTypes& type) { return textOrNull(type.LeaveName, false); }),
        // A row written outside the program may lack it: no leave is then allowed.
        Columns::field("nmaxleave", &LeaveTypes::MaximumLeave),
        Columns::converted(
            "tnatureofdeduct", &LeaveTypes::NatureOfDeduct,
            [](const QVariant& nature) { return wholeNumberOrNull(nature, "nature of deduction"); }, readWholeNumber),
        Columns::converted(
            "tpercent", &LeaveTypes::PercentDed,
            [](const QVariant& percent) { return decimalOrNull(percent, "percentage deducted"); }, readDecimal),
        Columns::converted("tamount", &LeaveTypes::AmountDed, amountOrNull, readAmount)};
    return list;
}

// A failure is shown once the transaction has been rolled back, so that no
// workstation waits on it while the message is on the screen.
bool runShowingFailure(const std::function<void()>& work)
{
    return ui::runShowingFailure(work, QString(), ui::MsgIcon::None);
}

} // namespace

LeaveTypes::LeaveTypes(db::Database& database) : m_database(database) {}

records::RecordResult LeaveTypes::InsertLeaveType()
{
    int newId = 0;
    const bool done = runShowingFailure([this, &newId] {
        db::runInTransaction(m_database, [&] {
            newId = db::nextId(m_database, QStringLiteral("LeaveTypes"), QStringLiteral("tleaveid"), kLargestLeaveId);
            m_database.exec(QStringLiteral("INSERT INTO LeaveTypes (tleaveid, %1) VALUES (?, %2)")
                                .arg(leaveTypeColumns().names(), leaveTypeColumns().placeholders()),
                            QVariantList{newId} + leaveTypeColumns().values(*this));
            m_database.announceChange(QStringLiteral("LeaveTypes"));
        });
    });
    return done ? records::RecordResult::of(newId) : records::RecordResult::error();
}

records::RecordResult LeaveTypes::UpdateLeaveType(const QVariant& id)
{
    const bool done = runShowingFailure([this, &id] {
        db::runInTransaction(m_database, [&] {
            m_database.exec(QStringLiteral("UPDATE LeaveTypes SET %1 WHERE tleaveid = ?").arg(leaveTypeColumns().assignments()),
                            leaveTypeColumns().updatedValues(*this) + QVariantList{id});
            m_database.announceChange(QStringLiteral("LeaveTypes"));
        });
    });
    return done ? records::RecordResult::empty() : records::RecordResult::error();
}

void LeaveTypes::FindLeaveType(const QVariant& id)
{
    QSqlQuery row = m_database.exec(
        QStringLiteral("SELECT tleaveid, %1 FROM LeaveTypes WHERE tleaveid = ?").arg(leaveTypeColumns().selected()), {id});
    if (!row.next())
        return;
    LeaveId = row.value(QStringLiteral("tleaveid")).toInt();
    leaveTypeColumns().read(*this, row);
}

int LeaveTypes::NewLeaveId()
{
    return db::proposedId(m_database, QStringLiteral("LeaveTypes"), QStringLiteral("tleaveid"), kLargestLeaveId);
}

} // namespace staff
