#include "vehicles/form_parts.h"
#include "platform/ui/form_widgets.h"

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
    QDateEdit* edit = ui::makeDatePicker(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace vehicles
