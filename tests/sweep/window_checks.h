#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace sweep {

// One thing wrong with a window as shown: what kind, on which widget (its
// object name, or its class and place among its parent's children), and how.
struct Finding {
    QString kind;
    QString widget;
    QString detail;
    QString text() const;
};

// Checks a shown window: its frame fits the work area, no widget lies
// outside its parent or over a sibling, no label's, button's or box's text is
// cut, and every grid shows at least three rows.
QList<Finding> checkWindow(QWidget* window, QWidget* frame, const QRect& workArea);

// A name for a widget that stays the same from run to run.
QString widgetName(const QWidget* widget);

} // namespace sweep
