#pragma once

#include "platform/db/db_error.h"

#include <QString>

namespace stores {

// A save or delete refused for a reason the user can mend (an invoice posted
// meanwhile, stock that would fall short): nothing was written, and the text
// says why in the user's terms, so it is shown alone, never followed by a
// message of an unexpected failure. Callers that take any database failure
// take it too.
class SaveRefused : public db::DbError {
public:
    explicit SaveRefused(const QString& text) : db::DbError(Kind::Other, 0, text), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace stores
