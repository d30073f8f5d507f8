#include "platform/accounts/accounts_link.h"

#include "platform/db/database.h"

namespace accounts {

bool AccountsConnection::OpenConnection()
{
    m_open = m_database.isOpen();
    return m_open;
}

void AccountsConnection::CloseConnection()
{
    m_open = false;
}

void AccountsLink::SetConnection(std::shared_ptr<AccountsConnection> connection)
{
    m_connection = std::move(connection);
}

bool AccountsLink::GetLocation(int& locationCode, int, int)
{
    if (!m_connection || !m_connection->isOpen())
        return false;
    const QVariant code = m_connection->database().scalar(
        QStringLiteral("SELECT nLocCode FROM AccLocation ORDER BY nLocCode LIMIT 1"));
    if (!code.isValid() || code.isNull())
        return false;
    locationCode = code.toInt();
    return true;
}

} // namespace accounts
