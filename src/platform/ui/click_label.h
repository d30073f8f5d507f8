#pragma once

#include <QLabel>

namespace ui {

// A label used as a button: clicking it emits clicked(); with the mouse over
// it its caption turns bold and underlined.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setEmphasis(bool on);
};

} // namespace ui
