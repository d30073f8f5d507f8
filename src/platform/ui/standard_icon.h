#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

// The style's standard icon, made once per style and kept: the style reads each
// from its image files, which costs more than the rest of a button.
QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap which);

} // namespace ui
