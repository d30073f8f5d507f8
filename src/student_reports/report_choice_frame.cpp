#include "student_reports/report_choice_frame.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace student_reports {

QLabel* makeReportChoiceHeading(const QString& text, QWidget* window)
{
    auto* heading = new QLabel(text, window);
    heading->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    heading->setStyleSheet(QStringLiteral("color: darkblue;"));
    return heading;
}

PrintCancelButtons layOutReportChoice(QWidget* window, QLabel* heading, QWidget* frame, QLayout* options,
                                      QLayout* inputs)
{
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addLayout(options);
    frameLayout->addSpacing(20);
    frameLayout->addLayout(inputs, 1);

    PrintCancelButtons buttons{new QPushButton(QStringLiteral("&Print"), window),
                               new QPushButton(QStringLiteral("&Cancel"), window)};
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(buttons.print);
    bottom->addWidget(buttons.cancel);

    auto* layout = new QVBoxLayout(window);
    layout->addWidget(heading);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    return buttons;
}

} // namespace student_reports
