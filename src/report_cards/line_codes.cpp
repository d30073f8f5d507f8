#include "report_cards/line_codes.h"

#include "shell/code_references.h"

namespace report_cards {

void refuseDeletedLineCodes(db::Database& database, const QVector<int>& teacherCodes, const QVector<int>& commentIds,
                            const QString& notSaved, const QVector<db::NamedCodes>& others)
{
    db::NamedCodes comments{QStringLiteral("Comments"), {}};
    for (const int id : commentIds)
        if (!comments.keys.contains(id))
            comments.keys << id;
    db::refuseDeletedCodes(database, QVector<db::NamedCodes>{shell::namedStaff(teacherCodes), comments} + others,
                           notSaved);
}

} // namespace report_cards
