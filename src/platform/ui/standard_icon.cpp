#include "platform/ui/standard_icon.h"

#include <QHash>
#include <QString>

namespace ui {

QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap which)
{
    // Kept by the style's name, not its address: a style made later may take the address
    // of one that is gone.
    static QHash<QString, QIcon> icons;
    const QString key = style->name() + QLatin1Char('/') + QString::number(int(which));
    auto found = icons.constFind(key);
    if (found == icons.constEnd())
        found = icons.insert(key, style->standardIcon(which));
    return *found;
}

} // namespace ui
