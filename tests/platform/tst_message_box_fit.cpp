// The real message box on the screen of a school office: whatever the length
// of its text, it stays on the screen with its buttons in view.
#include "platform/ui/message_box.h"
#include "shell/payroll_copy.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QtTest>

namespace tst_message_box_fit {

namespace {

// The message Update Employee ends with when it kept staff on the staff list.
QString keptStaffMessage(int staff)
{
    // Each member carries the same two reasons, so the length of the text follows from the number
    // of staff alone.
    QVector<shell::KeptEmployee> kept;
    for (int code = 1; code <= staff; ++code)
        kept.push_back({code, QStringLiteral("Member Of Staff Number %1").arg(code),
                        {QStringLiteral("class teachers"), QStringLiteral("stock issues")}});
    return QStringLiteral("Data Updated Successfully\n\n") + shell::keptEmployeesText(kept);
}

QString linesOfText(int lines)
{
    // The join puts breaks between lines only: 120 lines hold 119 breaks, with none at the end.
    QStringList text;
    for (int line = 1; line <= lines; ++line)
        text << QStringLiteral("Line %1 of a long message that the office reads to the end.").arg(line);
    return text.join(QLatin1Char('\n'));
}

// How the box stood while it was shown.
struct Seen {
    QRect frame;
    QStringList buttonsOutOfView; // by their texts
    QString shownText;
    // Stays false when no label is found, so a box without one fails the test.
    bool textWhole = false; // the label holds the whole text at its full height
    bool scrolls = false;
};

// The box's label shows its text at the height the text takes.
bool labelHoldsItsText(const QLabel* label)
{
    // A wrapped label needs more height the narrower it is, so its actual width is asked about;
    // the size hint serves only when the height does not depend on the width.
    const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    return label->height() >= needed;
}

// Must run while the box is still open and laid out: positions and visibility are read from the
// live widgets and copied into the result, which outlives the box.
Seen look(QDialog* box)
{
    Seen seen;
    const QRect screen = box->screen()->geometry();
    seen.frame = box->frameGeometry();
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        // Buttons hidden within the box are not expected in view, and one without text could not
        // be named in a failure.
        if (button->text().isEmpty() || !button->isVisibleTo(box))
            continue;
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        // Two views are checked: the screen in global coordinates, then the box in its own, since
        // a button past the box's edge is cut off even where the screen has room. Geometry is
        // relative to the parent: a button at 10,5 in a parent at 200,300 of the box stands at
        // 210,305.
        if (!button->isVisible() || !screen.contains(onScreen) || !box->rect().contains(button->geometry().translated(
                                                                         button->parentWidget()->mapTo(box, QPoint(0, 0)))))
            seen.buttonsOutOfView << button->text();
    }
    // Qt's message box gives its text label this object name; the search goes through nested
    // children, so a label moved into a scroll area is found too.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        seen.shownText = label->text();
        seen.textWhole = labelHoldsItsText(label);
    }
    // Presence counts, not whether anything needs scrolling. The text edit Qt uses for details is
    // no QScrollArea, so it does not count.
    seen.scrolls = box->findChild<QScrollArea*>() != nullptr;
    return seen;
}

// The office's screen with the box where it stands, for a person to look at.
void keepPicture(QDialog* box, const QString& name)
{
    const QRect screen = box->screen()->geometry();
    QImage picture(screen.size(), QImage::Format_RGB32);
    picture.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter painter(&picture);
    // The grab leaves out the window frame, hence geometry() here and not frameGeometry().
    painter.drawPixmap(box->geometry().topLeft() - screen.topLeft(), box->grab());
    painter.end();
    QDir().mkpath(QStringLiteral("message-box-pictures"));
    picture.save(QStringLiteral("message-box-pictures/%1.png").arg(name));
}

} // namespace

class MessageBoxFitTest : public QObject {
    Q_OBJECT
private slots:
    // When this fails, QtTest runs none of the tests, whose limits are written for this screen
    // size.
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768)); }

    void cleanup() { ui::setMessageBoxAnswerer(nullptr); }

    void fitsTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ui::MsgButtons>("buttons");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("30 kept staff") << keptStaffMessage(30) << ui::MsgButtons::Ok << QString() << true;
        QTest::newRow("a short message") << QStringLiteral("Data Updated Successfully") << ui::MsgButtons::Ok << QString()
                                         << false;
        QTest::newRow("a long question with details shown")
            << linesOfText(120) << ui::MsgButtons::YesNoCancel << linesOfText(20) << true;
    }

    void fitsTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(ui::MsgButtons, buttons);
        QFETCH(QString, details);
        QFETCH(bool, scrolls);
        // The real box, as the program shows it, closed by its first button once looked at.
        ui::setMessageBoxAnswerer(nullptr);
        QList<Seen> seen;
        // The call that shows the box does not return until the box closes, so the looking is done
        // from a timer that fires in the box's event loop.
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            QDialog* box = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                    box = dialog;
            if (!box)
                return;
            // Stopped before events are processed, or the timer could fire again inside this
            // handler.
            watch.stop();
            QCoreApplication::processEvents();
            const QString picture = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
            seen << look(box);
            keepPicture(box, picture);
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                // The open box is a second state to check, so this row adds two entries to the
                // list.
                if (button->text().startsWith(QStringLiteral("Show Details"))) {
                    button->click();
                    QCoreApplication::processEvents();
                    seen << look(box);
                    keepPicture(box, picture + QStringLiteral("-open"));
                }
            }
            box->reject();
        });
        watch.start();
        ui::MsgBox(ui::MessageBoxRequest{text, buttons, ui::MsgIcon::Exclamation, QStringLiteral("UPDATE EMPLOYEE"), details});
        // With nothing seen, the loop below would pass without checking anything.
        QVERIFY2(!seen.isEmpty(), "no box was shown");
        const QRect screen(0, 0, 1366, 768);
        for (const Seen& box : std::as_const(seen)) {
            QVERIFY2(screen.contains(box.frame), qPrintable(QStringLiteral("the box stands at %1,%2 %3x%4")
                                                                 .arg(box.frame.x())
                                                                 .arg(box.frame.y())
                                                                 .arg(box.frame.width())
                                                                 .arg(box.frame.height())));
            QVERIFY2(box.buttonsOutOfView.isEmpty(), qPrintable(box.buttonsOutOfView.join(QLatin1String(", "))));
            QCOMPARE(box.shownText, text);
            QVERIFY(box.textWhole);
            QCOMPARE(box.scrolls, scrolls);
        }
    }
};

} // namespace tst_message_box_fit

SCHOOL_TEST_OFFICE_SCREEN_MAIN(tst_message_box_fit::MessageBoxFitTest)
#include "tst_message_box_fit.moc"
