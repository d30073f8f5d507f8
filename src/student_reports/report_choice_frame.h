#pragma once

class QLabel;
class QLayout;
class QPushButton;
class QString;
class QWidget;

namespace student_reports {

// The print and cancel buttons of a report choice window.
struct PrintCancelButtons {
    QPushButton* print = nullptr;
    QPushButton* cancel = nullptr;
};

// The window's heading: large dark blue letters.
QLabel* makeReportChoiceHeading(const QString& text, QWidget* window);

// Lays out a window of the student reports that chooses a report: the
// heading on top, the frame holding the report options beside their inputs,
// and "&Print" and "&Cancel" at the bottom right.
PrintCancelButtons layOutReportChoice(QWidget* window, QLabel* heading, QWidget* frame, QLayout* options,
                                      QLayout* inputs);

} // namespace student_reports
