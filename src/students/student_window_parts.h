#pragma once

#include <QString>

class QDateEdit;
class QFrame;
class QLabel;
class QWidget;

// Small helpers the student-record windows share.
namespace students {

// The dark strip with the window's heading that runs across the top of a window.
QFrame* makeHeadingBar(QWidget* parent, const QString& frameName, const QString& labelName, const QString& text,
                       QLabel** label);

// A date box showing dd/mm/yyyy, with its calendar popup.
QDateEdit* makeDatePicker(QWidget* parent, const QString& objectName);

// Sizes in the layouts' twips (1/1440 inch) as pixels of this screen.
int twipsToPixels(const QWidget* widget, int twips);

// "?, ?, ?": the placeholders of an IN list of n bound values.
QString placeholders(qsizetype count);

} // namespace students
