/*
 * Builds the small pieces the student windows share: a heading bar, a date box, a twips-to-pixels
 * conversion and the marks for a list of bound SQL values.
 */
#include "students/student_window_parts.h"
#include "platform/ui/form_widgets.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QStringList>

namespace students {

QFrame* makeHeadingBar(QWidget* parent, const QString& frameName, const QString& labelName, const QString& text,
                       QLabel** label)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(frameName);
    ui::paintBanner(bar);
    auto* heading = new QLabel(text, bar);
    heading->setObjectName(labelName);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(13);
    font.setBold(true);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(heading);
    // The caller may pass null when it needs no pointer to the heading.
    if (label)
        *label = heading;
    return bar;
}

QDateEdit* makeDatePicker(QWidget* parent, const QString& objectName)
{
    QDateEdit* picker = ui::makeDatePicker(parent);
    picker->setObjectName(objectName);
    return picker;
}

int twipsToPixels(const QWidget* widget, int twips)
{
    // At 96 dpi, 9000 twips give 9000 * 96 / 1440 = 600 pixels. A null widget or a dpi of zero or
    // less also counts as 96.
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return qRound(twips * (dpi > 0 ? dpi : 96) / 1440.0);
}

// A count of zero or less gives an empty string, with no mark in it.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace students
