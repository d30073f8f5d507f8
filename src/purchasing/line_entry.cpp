/*
 * Gives the purchase windows' entry boxes their shared behaviour: a pop-up list is made hidden by
 * popupList, filled, wired to its box by attachPopupKeys and shown by placeUnder. The Enter
 * handlers and the amount label hang on the boxes' own events, so once attached they need no
 * further calls. The helpers keep no state beyond the widgets, the key filters and the
 * connections. Amounts are read back from the text shown, through typedAmount.
 */
#include "purchasing/line_entry.h"

#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "shell/shared_procedures.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace purchasing {

namespace {

// One filter serves both the box and its list and tells them apart by the watched object. It is a
// child of the list and so is deleted with it.
class PopupKeys : public QObject {
public:
    PopupKeys(QLineEdit* box, QTableWidget* list, std::function<void(int)> pick, bool escapeFromHiddenList)
        : QObject(list), m_box(box), m_list(list), m_pick(std::move(pick)), m_escapeFromHidden(escapeFromHiddenList)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_box) {
            // With the list hidden, Down is left to the box. Otherwise the focus moves and the
            // first row becomes current, so that Enter has a row to pick at once.
            if (key == Qt::Key_Down && m_list->isVisible()) {
                m_list->setFocus();
                m_list->setCurrentCell(0, 0);
                return true;
            }
            // Returning true keeps Escape from the box and its window. Without m_escapeFromHidden,
            // an Escape typed while the list is hidden passes on to them.
            if (key == Qt::Key_Escape && (m_escapeFromHidden || m_list->isVisible())) {
                m_list->hide();
                return true;
            }
        } else if (watched == m_list) {
            if (key == Qt::Key_Escape) {
                m_list->hide();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The row is -1 when no cell is current, as in an empty list, so the pick function
                // must allow for it. The list is not hidden here; that is left to pick.
                m_pick(m_list->currentRow());
                return true;
            }
        }
        return false;
    }

private:
    QLineEdit* m_box;
    QTableWidget* m_list;
    std::function<void(int)> m_pick;
    bool m_escapeFromHidden;
};

} // namespace

QTableWidget* popupList(QWidget* parent, int columns, int hiddenColumn)
{
    auto* list = new QTableWidget(0, columns, parent);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (hiddenColumn >= 0)
        list->setColumnHidden(hiddenColumn, true);
    list->hide();
    return list;
}

void placeUnder(QTableWidget* list, QWidget* box, QWidget* window, int width)
{
    // The corner is in the window's coordinates while setGeometry takes those of the list's
    // parent, so the list must be a direct child of that window. The height comes to 8 * 22 + 4 =
    // 180 pixels.
    const QPoint corner = box->mapTo(window, QPoint(0, box->height()));
    list->setGeometry(corner.x(), corner.y(), width, 8 * 22 + 4);
    list->show();
    // Without this, sibling controls created after the list would be drawn over it.
    list->raise();
}

void attachPopupKeys(QLineEdit* box, QTableWidget* list, std::function<void(int row)> pick,
                     bool escapeFromHiddenList)
{
    auto* keys = new PopupKeys(box, list, std::move(pick), escapeFromHiddenList);
    box->installEventFilter(keys);
    list->installEventFilter(keys);
}

void fillVendorList(QTableWidget* list, const QVector<VendorRow>& vendors, bool idFirst)
{
    // The two columns are 0 and 1, so 1 - idColumn is the name's: with idFirst the id is in 0 and
    // the name in 1, without it the other way round.
    const int idColumn = idFirst ? 0 : 1;
    list->setRowCount(int(vendors.size()));
    for (int row = 0; row < vendors.size(); ++row) {
        list->setItem(row, idColumn, new QTableWidgetItem(QString::number(vendors.at(row).id)));
        list->setItem(row, 1 - idColumn, new QTableWidgetItem(vendors.at(row).name));
    }
}

void onEnter(QLineEdit* box, std::function<void()> entered)
{
    ui::attachKeyFilter(box, [entered = std::move(entered)](int key) {
        if (key == 13) {
            entered();
            return 0;
        }
        return key;
    });
}

void onNumberEnter(QLineEdit* box, std::function<void()> entered)
{
    ui::attachKeyFilter(box, [box, entered = std::move(entered)](int key) {
        // The number filter sees the key first, so Enter is recognised by what the filter gives
        // back, not by the key typed.
        key = modMain::SignedNumberKeyFilter(key, box->text());
        if (key == 13) {
            entered();
            return 0;
        }
        return key;
    });
}

bool lineBoxesTaken(const QVector<QLineEdit*>& boxes, const QString& title)
{
    for (QLineEdit* box : boxes) {
        // An empty refusal means the box's text can be taken. The loop stops at the first refused
        // box, so one message is shown at a time.
        const QString refusal = ui::typedNumberRefusal(box);
        if (refusal.isEmpty())
            continue;
        ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

QLabel* lineAmountLabel(QWidget* parent, bool shaded)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Box);
    if (shaded)
        label->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    return label;
}

void followLineAmount(QLabel* amount, QLineEdit* qty, QLineEdit* rate, QLineEdit* discount)
{
    // Runs only when a box changes: the label keeps its text until then, even if the boxes are
    // already filled. The label is the connections' context, so they end with it.
    const auto show = [amount, qty, rate, discount] {
        const Money lineDiscount = discount ? typedAmount(discount->text()) : Money();
        amount->setText(lineAmount(typedQuantity(qty->text()), typedAmount(rate->text()), lineDiscount).toString());
    };
    for (QLineEdit* box : {qty, rate, discount})
        if (box)
            QObject::connect(box, &QLineEdit::textChanged, amount, show);
}

Money columnTotal(const QTableWidget* grid, int column)
{
    Money sum;
    // Cells without an item add nothing, and an empty grid gives a zero Money.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (const QTableWidgetItem* item = grid->item(row, column))
            sum += typedAmount(item->text());
    return sum;
}

QString documentNumberText(int number)
{
    // Pads with zeros but never cuts: 42 gives 000042, and 1234567 stays as it is.
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

} // namespace purchasing
