#include "vehicles/form_parts.h"

#include <QDateEdit>
#include <QLineEdit>

namespace vehicles {

QLineEdit* namedBox(QWidget* parent, const char* name, int limit)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (limit > 0)
        edit->setMaxLength(limit);
    return edit;
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

} // namespace vehicles
