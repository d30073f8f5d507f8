#include "stock_fixture.h"

#include "stock/opening_stock_window.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_opening_stock {

using namespace stocktest;
using stock::frmCorrectStock;
using testsupport::MessageLog;

namespace {

int rowOf(const frmCorrectStock& w, const QString& code)
{
    for (int row = 0; row < w.flxItem->rowCount(); ++row)
        if (w.flxItem->item(row, 0) && w.flxItem->item(row, 0)->text() == code)
            return row;
    return -1;
}

QString opening(int code)
{
    return stock::quantityOf(conn().scalar(QStringLiteral("SELECT OpnStk FROM Items WHERE Itemcode = ?"), {code}))
        .toString(3);
}

void typeQuantity(frmCorrectStock& w, const QString& code, const QString& typed)
{
    w.flxItem->setCurrentCell(rowOf(w, code), 3);
    w.txtCell->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(w.txtCell, Qt::Key_Backspace);
    else
        QTest::keyClicks(w.txtCell, typed);
}

} // namespace

class OpeningStockTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }
    void init()
    {
        testsupport::resetDatabase();
        seedStock();
        location(2, QStringLiteral("MAIN STORE"));
        location(3, QStringLiteral("KITCHEN STORE"));
        location(4, QStringLiteral("OFFICE"), QStringLiteral("NNN"));
        item(30, QStringLiteral("NO UNIT"), QStringLiteral("1"), 1, 9);
        exec(QStringLiteral("UPDATE Items SET OpnStk = 4 WHERE Itemcode = 30"));
    }

    void listsItemsByName()
    {
        frmCorrectStock w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Opening Stock"));
        QCOMPARE(w.cmbLocation->count(), 2);
        QCOMPARE(w.cmbLocation->currentText(), QStringLiteral("KITCHEN STORE"));
        QVERIFY(!w.cmbLocation->isEnabled());
        QVERIFY(w.cmdUpdate->isEnabled());
        QStringList names;
        for (int row = 0; row < w.flxItem->rowCount(); ++row)
            names << w.flxItem->item(row, 0)->text() + QLatin1Char('|') + w.flxItem->item(row, 1)->text() +
                         QLatin1Char('|') + w.flxItem->item(row, 3)->text();
        QCOMPARE(names, (QStringList{"0012|CHALK|2.000", "0007|PEN|0.000", "0005|PENCIL|10.000", "0020|STAPLER|0.000"}));
        QCOMPARE(w.flxItem->currentRow(), 0);
        QCOMPARE(w.flxItem->currentColumn(), 3);
    }

    void findsByCodeAndLetter()
    {
        MessageLog log;
        frmCorrectStock w;
        w.txtCode->setText(QStringLiteral("7"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(w.flxItem->currentRow(), rowOf(w, QStringLiteral("0007")));
        QVERIFY(w.txtCell->isVisibleTo(&w));
        w.txtCode->setText(QStringLiteral("99"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(log.last(), QStringLiteral("Item not found!"));
        w.flxItem->setCurrentCell(2, 1);
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(w.flxItem, Qt::Key_S);
            QCOMPARE(w.flxItem->currentRow(), rowOf(w, QStringLiteral("0020")));
        }
    }

    void savesTypedAndEmptyValues()
    {
        MessageLog log;
        frmCorrectStock w;
        typeQuantity(w, QStringLiteral("0007"), QStringLiteral("5"));
        QCOMPARE(w.flxItem->item(rowOf(w, QStringLiteral("0007")), 3)->text(), QStringLiteral("5.000"));
        typeQuantity(w, QStringLiteral("0012"), QStringLiteral("1.2345"));
        typeQuantity(w, QStringLiteral("0005"), QString());
        w.cmdUpdate->click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(opening(7), QStringLiteral("5.000"));
        QCOMPARE(opening(12), QStringLiteral("1.235"));
        QCOMPARE(opening(5), QStringLiteral("0.000"));
        QCOMPARE(opening(30), QStringLiteral("4.000"));
        // A success keeps the window locked.
        QVERIFY(!w.cmdUpdate->isEnabled());
        QVERIFY(w.txtCell->isReadOnly());
    }

    void failedSaveRollsBackAndStaysUsable()
    {
        MessageLog log;
        frmCorrectStock w;
        typeQuantity(w, QStringLiteral("0007"), QStringLiteral("5"));
        // Another workstation deletes an item meanwhile.
        exec(QStringLiteral("DELETE FROM Items WHERE Itemcode = 20"));
        w.cmdUpdate->click();
        QVERIFY2(log.last().endsWith(QStringLiteral("  Unexpected error occured. Stock not updated!")), qPrintable(log.last()));
        QVERIFY2(log.last().startsWith(QStringLiteral("Item 0020 no longer exists.")), qPrintable(log.last()));
        QCOMPARE(log.messages().last().title, QStringLiteral("Opening Stock"));
        QCOMPARE(opening(7), QStringLiteral("0.000"));
        QVERIFY(w.cmdUpdate->isEnabled());
        QVERIFY(!w.txtCell->isReadOnly());
        QCOMPARE(w.flxItem->item(rowOf(w, QStringLiteral("0007")), 3)->text(), QStringLiteral("5.000"));
    }
};

} // namespace tst_opening_stock

SCHOOL_TEST_MAIN(tst_opening_stock::OpeningStockTest)
#include "tst_opening_stock.moc"
