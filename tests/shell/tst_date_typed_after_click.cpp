#include "shell/working_date_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// A date box reached with a click takes a whole date typed after it, wherever
// the click fell, as one reached with Tab does; a box that has the focus
// already takes a part typed again over the part clicked, and a whole date
// typed after the click, wherever it fell.
namespace tst_date_typed_after_click {

namespace {

const QDate kShown(2019, 3, 13);

// The point of the box's text field in front of the character at `position`
// (the end of the field when negative).
QPoint pointAt(const QLineEdit& field, int position)
{
    if (position < 0)
        return {field.width() - 4, field.height() / 2};
    const int left = field.contentsRect().left() + field.textMargins().left() + 2;
    const int advance = field.fontMetrics().horizontalAdvance(field.text().left(position));
    return {left + advance + 1, field.height() / 2};
}

} // namespace

class DateTypedAfterClickTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::resetDatabase();
    }

    void typedAfterAClick_data()
    {
        QTest::addColumn<bool>("hadFocus");
        QTest::addColumn<int>("clickedAt"); // a character of "13/03/2019"; -1 past its end
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("whole date, click in the day") << false << 1 << "14/03/2019" << QDate(2019, 3, 14);
        QTest::newRow("whole date, click in the month") << false << 4 << "14/03/2019" << QDate(2019, 3, 14);
        QTest::newRow("whole date, click in the year") << false << 8 << "21/11/2020" << QDate(2020, 11, 21);
        QTest::newRow("whole date, click past the end") << false << -1 << "01092026" << QDate(2026, 9, 1);
        QTest::newRow("the day again, box had the focus") << true << 1 << "21" << QDate(2019, 3, 21);
        QTest::newRow("the year again, box had the focus") << true << 8 << "2020" << QDate(2020, 3, 13);
        QTest::newRow("whole date, box had the focus, click in the day") << true << 1 << "01/09/2026" << QDate(2026, 9, 1);
        QTest::newRow("whole date, box had the focus, click in the month") << true << 4 << "01/09/2026" << QDate(2026, 9, 1);
        QTest::newRow("whole date, box had the focus, click in the year") << true << 8 << "01/09/2026" << QDate(2026, 9, 1);
        QTest::newRow("whole date, box had the focus, click past the end") << true << -1 << "18/12/2026"
                                                                              << QDate(2026, 12, 18);
        QTest::newRow("digits only, box had the focus, click past the end") << true << -1 << "01092026"
                                                                               << QDate(2026, 9, 1);
    }
    void typedAfterAClick()
    {
        QFETCH(bool, hadFocus);
        QFETCH(int, clickedAt);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        shell::frmCurrDate window;
        QVERIFY(testsupport::showActive(&window));
        QDateEdit* box = window.dtpCurrDate;
        box->setDate(kShown);
        auto* field = box->findChild<QLineEdit*>();
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("13/03/2019"));
        if (hadFocus)
            box->setFocus(Qt::TabFocusReason);
        else
            window.cmdOK->setFocus();
        QTest::mouseClick(field, Qt::LeftButton, {}, pointAt(*field, clickedAt));
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, typed);
        QCOMPARE(box->date(), date);
    }
};

} // namespace tst_date_typed_after_click

SCHOOL_TEST_MAIN(tst_date_typed_after_click::DateTypedAfterClickTest)
#include "tst_date_typed_after_click.moc"
