#include "student_reports/report_choice_frame.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace student_reports {

void makeReportOptions(QWidget* frame, QBoxLayout* column, std::initializer_list<ReportOption> options,
                       const std::function<void(int)>& chosen)
{
    int index = 0;
    for (const ReportOption& option : options) {
        *option.button = new QRadioButton(QString::fromLatin1(option.caption), frame);
        QObject::connect(*option.button, &QRadioButton::clicked, frame, [chosen, index] { chosen(index); });
        column->addWidget(*option.button);
        ++index;
    }
}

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
