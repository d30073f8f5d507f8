/*
 * Runs a write and turns exceptions into an error result. The database handler stands first, so
 * that the general, silent one cannot take its failures.
 */
#include "students/record_result.h"

#include "platform/db/db_error.h"
#include "platform/ui/failure.h"

namespace students {

RecordResult runShowingFailure(int failure, const std::function<void()>& write)
{
    try {
        write();
        return RecordResult();
    } catch (const db::DbError& error) {
        ui::showFailure(error, QString(), ui::MsgIcon::None);
        return RecordResult::error(failure);
    } catch (const std::exception&) {
        return RecordResult::error(failure);
    }
}

} // namespace students
