#pragma once

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

namespace student_reports {

// The print and cancel buttons of a report choice window.
struct PrintCancelButtons {
    QPushButton* print = nullptr;
    QPushButton* cancel = nullptr;
};

// One report a report choice window offers: where its option button is kept
// and its caption.
struct ReportOption {
    QRadioButton** button;
    const char* caption;
};

// Makes the option buttons under `frame`, stacked in `column` in the order
// given; a click on one calls chosen(its index).
void makeReportOptions(QWidget* frame, QBoxLayout* column, std::initializer_list<ReportOption> options,
                       const std::function<void(int)>& chosen);

// The window's heading: large dark blue letters.
QLabel* makeReportChoiceHeading(const QString& text, QWidget* window);

// Lays out a window of the student reports that chooses a report: the
// heading on top, the frame holding the report options beside their inputs,
// and "&Print" and "&Cancel" at the bottom right.
PrintCancelButtons layOutReportChoice(QWidget* window, QLabel* heading, QWidget* frame, QLayout* options,
                                      QLayout* inputs);

} // namespace student_reports
