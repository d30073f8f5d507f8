#include "platform/ui/window_placement.h"
#include "support/test_main.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_window_fit {

namespace {

// A list that asks for room to show its rows but makes do with less, as a grid does.
class Panel : public QWidget {
public:
    Panel(QSize wanted, QSize least, QWidget* parent) : QWidget(parent), m_wanted(wanted), m_least(least) {}
    QSize sizeHint() const override { return m_wanted; }
    QSize minimumSizeHint() const override { return m_least; }

private:
    QSize m_wanted;
    QSize m_least;
};

// A window of a label of the given height and a panel shown later.
QWidget* windowOf(int labelHeight, QSize wanted, QSize least, QWidget** panel)
{
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* label = new QLabel(QStringLiteral("Admission No :"), window);
    label->setMinimumHeight(labelHeight);
    layout->addWidget(label);
    *panel = new Panel(wanted, least, window);
    (*panel)->hide();
    layout->addWidget(*panel);
    return window;
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(900, 600);
        m_area->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    }
    void cleanup() { m_area.reset(); }

    // A window fits its work area: a short one at its own size, a tall one
    // at the area's height with its content scrolling inside it.
    void fitsTheWorkArea_data()
    {
        QTest::addColumn<int>("labelHeight");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("short") << 100 << false;
        QTest::newRow("taller than the area") << 1500 << true;
    }
    void fitsTheWorkArea()
    {
        QFETCH(int, labelHeight);
        QFETCH(bool, scrolls);
        QWidget* panel = nullptr;
        QWidget* window = windowOf(labelHeight, QSize(500, 50), QSize(50, 20), &panel);
        QMdiSubWindow* sub = m_area->addSubWindow(window);
        ui::fitToWorkArea(window);
        sub->show();
        QCoreApplication::processEvents();
        const QRect area(QPoint(0, 0), m_area->viewport()->size());
        QVERIFY2(area.contains(sub->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(sub->x()).arg(sub->y())
                                                                .arg(sub->width()).arg(sub->height())));
        auto* scroll = window->findChild<QScrollArea*>();
        QCOMPARE(scroll != nullptr, scrolls);
        if (scrolls) {
            QVERIFY(scroll->widget()->isAncestorOf(panel));
            QVERIFY(scroll->widget()->height() >= labelHeight);
        } else {
            QVERIFY(window->height() >= window->minimumSizeHint().height());
        }
    }

    // A panel shown after a choice makes the window grow to show it, within
    // the area; a panel whose least height is more than the area makes the
    // window scroll instead.
    void growsWithItsContent_data()
    {
        QTest::addColumn<int>("panelHeight");
        QTest::addColumn<int>("leastHeight");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a list that fits") << 300 << 20 << false;
        QTest::newRow("a list asking for more than the area") << 1200 << 20 << false;
        QTest::newRow("a list needing more than the area") << 1200 << 1000 << true;
    }
    void growsWithItsContent()
    {
        QFETCH(int, panelHeight);
        QFETCH(int, leastHeight);
        QFETCH(bool, scrolls);
        QWidget* panel = nullptr;
        QWidget* window = windowOf(20, QSize(500, panelHeight), QSize(50, leastHeight), &panel);
        QMdiSubWindow* sub = m_area->addSubWindow(window);
        ui::fitToWorkArea(window);
        sub->show();
        QCoreApplication::processEvents();
        const int before = sub->height();
        panel->show();
        QTRY_VERIFY(sub->height() > before);
        const QRect area(QPoint(0, 0), m_area->viewport()->size());
        QVERIFY(area.contains(sub->geometry()));
        QCOMPARE(window->findChild<QScrollArea*>() != nullptr, scrolls);
        if (!scrolls)
            QVERIFY(panel->height() >= std::min(panelHeight, area.height() - 100));
    }

    // A dialog of its own fits the screen's free area, its frame too.
    void aDialogFitsTheScreen()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(QStringLiteral("Medical Record"), &dialog);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        label->setMinimumHeight(screen.height() + 400);
        layout->addWidget(label);
        ui::fitToWorkArea(&dialog);
        dialog.show();
        QCoreApplication::processEvents();
        QVERIFY(dialog.height() <= screen.height());
        QVERIFY(dialog.findChild<QScrollArea*>());
        QTRY_VERIFY(screen.contains(dialog.frameGeometry()));
    }

private:
    std::unique_ptr<QMdiArea> m_area;
};

} // namespace tst_window_fit

SCHOOL_TEST_MAIN(tst_window_fit::WindowFitTest)
#include "tst_window_fit.moc"
