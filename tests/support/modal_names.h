#pragma once

#include "platform/ui/modal.h"

#include <QDialog>
#include <QStringList>

namespace testsupport {

// Every window opened modally from now on is shown without waiting and its
// object name added to `names`.
inline void recordModalNames(QStringList& names)
{
    ui::setModalRunner([&names](QDialog* dialog) {
        names << dialog->objectName();
        dialog->show();
        return 0;
    });
}

} // namespace testsupport
