#pragma once

#include <QWidget>

class QToolButton;

namespace assessment {

// Up and down arrows beside a box; each click steps the box by the increment.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    double Increment = 1;

signals:
    void UpClick();
    void DownClick();
};

} // namespace assessment
