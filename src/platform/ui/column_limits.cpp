/*
 * Ties text boxes and grid columns to database columns, so that a user cannot enter more text than
 * the column holds. Each binding is kept as a dynamic property on the widget, window or grid
 * itself, where the later lookups read it back. A box is bound directly by feedsColumn, or through
 * feedsTable, which matches object names against the table's text columns at once and again
 * whenever the window is shown. Both ways end in applyLimit, which only ever narrows a limit. Grid
 * cells get theirs when their editor is created.
 */
#include "platform/ui/column_limits.h"

#include "platform/db/column_lengths.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QVariantMap>
#include <functional>

namespace ui {

namespace {

const char* const kFedColumn = "fedColumn";
const char* const kGridColumns = "fedGridColumns";
const char* const kFedTables = "fedTables";
const char* const kLimit = "textLimit";
// QLineEdit's own default maximum, read here as "no limit set".
const int kLineEditDefault = 32767;

QString columnName(const QString& table, const QString& column)
{
    return table + QLatin1Char('.') + column;
}

// Splits at the first dot, so the table name itself must not contain one. Without a dot the result
// is -1, which applyLimit ignores.
int lengthOf(const QString& fed)
{
    const qsizetype dot = fed.indexOf(QLatin1Char('.'));
    return dot < 0 ? -1 : db::columnLength(fed.left(dot), fed.mid(dot + 1));
}

// The smaller of two limits, 0 meaning none.
int narrower(int current, int wanted)
{
    // narrower(0, 20) and narrower(30, 20) give 20, and narrower(20, 30) stays 20: a later, wider
    // column never loosens a box.
    if (wanted <= 0)
        return current;
    return current > 0 ? qMin(current, wanted) : wanted;
}

template <typename Box>
void cutLines(Box* box, int limit)
{
    // The property doubles as the mark that the handler is connected, so it must be read before it
    // is set. A second call then only changes the number, which the handler reads afresh at each
    // change.
    const bool installed = box->property(kLimit).isValid();
    box->setProperty(kLimit, narrower(box->property(kLimit).toInt(), limit));
    if (installed)
        return;
    QObject::connect(box, &Box::textChanged, box, [box] {
        const int most = box->property(kLimit).toInt();
        const QString text = box->toPlainText();
        if (most <= 0 || text.size() <= most)
            return;
        // This emits textChanged again; the nested call finds the text exactly at the limit and
        // returns, which ends the recursion. Replacing the text also puts the cursor at the start,
        // hence the move to the end.
        box->setPlainText(text.left(most));
        box->moveCursor(QTextCursor::End);
    });
}

void applyLimit(QWidget* box, int limit)
{
    if (limit <= 0)
        return;
    // A combo box that is not editable has no line edit; box becomes null, the casts below all
    // fail and nothing is limited.
    if (auto* combo = qobject_cast<QComboBox*>(box))
        box = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        const int current = line->maxLength() == kLineEditDefault ? 0 : line->maxLength();
        line->setMaxLength(narrower(current, limit));
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
        cutLines(lines, limit);
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        cutLines(rich, limit);
    }
}

bool isTextBox(const QWidget* box)
{
    return qobject_cast<const QLineEdit*>(box) || qobject_cast<const QPlainTextEdit*>(box)
        || qobject_cast<const QTextEdit*>(box);
}

// The column of the table the box's name names, when exactly one does.
QString columnNamedBy(const QString& boxName, const QString& table)
{
    // Strips the leading small letters before a capital, digit or underscore: "txtCasteId" becomes
    // "CasteId".
    static const QRegularExpression prefix(QStringLiteral("^[a-z]+(?=[A-Z0-9_])"));
    QString stem = boxName;
    stem.remove(prefix);
    // A name in small letters throughout ("txtaims") loses its "txt".
    if (stem == boxName && boxName.startsWith(QLatin1String("txt")))
        stem = boxName.mid(3);
    if (stem.isEmpty() || stem == boxName)
        return QString();
    // The column's own name, with one letter of type before it (sRouteName),
    // or after the table's word for the thing (VendorAddress); letter case
    // aside, as PostgreSQL keeps the names in small letters.
    const QStringList columns = db::textColumnsOf(table);
    // The strict rule runs first, and the looser one only if it finds nothing. With the stem
    // "Name", the columns "Name" and "sName" both fit the strict rule, so the box stays unbound.
    for (const auto& names : {std::function<bool(const QString&)>([&stem](const QString& column) {
                                  return column.compare(stem, Qt::CaseInsensitive) == 0
                                      || (column.size() == stem.size() + 1
                                          && column.mid(1).compare(stem, Qt::CaseInsensitive) == 0);
                              }),
                              std::function<bool(const QString&)>([&stem](const QString& column) {
                                  // The minimum of four letters keeps a short stem such as "Id"
                                  // from matching every column that ends in it.
                                  return stem.size() >= 4 && column.endsWith(stem, Qt::CaseInsensitive);
                              })}) {
        QStringList found;
        for (const QString& column : columns)
            if (names(column))
                found << column;
        if (found.size() == 1)
            return found.first();
        if (found.size() > 1)
            return QString();
    }
    return QString();
}

void feedNamedBoxes(QWidget* window)
{
    const QStringList tables = window->property(kFedTables).toStringList();
    for (QWidget* box : window->findChildren<QWidget*>()) {
        // Skipping boxes already bound makes repeated runs harmless and lets an earlier explicit
        // feedsColumn prevail over the name match.
        if (!isTextBox(box) || box->property(kFedColumn).isValid() || box->objectName().isEmpty())
            continue;
        // A box inside another box (a spin box's line, a combo's) is its owner's.
        if (isTextBox(box->parentWidget()) || qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        // Tables are tried in the order they were named; the first with a matching column wins.
        for (const QString& table : tables)
            if (const QString column = columnNamedBy(box->objectName(), table); !column.isEmpty()) {
                feedsColumn(box, table, column);
                break;
            }
    }
}

// Feeds the boxes a window makes after naming its tables, when it is shown.
class ShownWindowFeeder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            feedNamedBoxes(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

// The editor of a grid cell, limited by its column.
class LimitedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The delegate's parent is the grid it was created for, which holds the column bindings;
        // the parameter named parent is the editor's parent instead.
        limitCellEditor(editor, qobject_cast<const QAbstractItemView*>(this->parent()), index.column());
        return editor;
    }
};

} // namespace

void feedsColumn(QWidget* box, const QString& table, const QString& column)
{
    if (!box)
        return;
    // Binding a box again replaces the recorded name, but the limit remains the narrowest so far.
    box->setProperty(kFedColumn, columnName(table, column));
    applyLimit(box, db::columnLength(table, column));
}

void feedsColumn(QAbstractItemView* grid, int gridColumn, const QString& table, const QString& column)
{
    if (!grid)
        return;
    // toMap returns a copy, so the changed map has to be written back.
    QVariantMap columns = grid->property(kGridColumns).toMap();
    columns.insert(QString::number(gridColumn), columnName(table, column));
    grid->setProperty(kGridColumns, columns);
    // A grid with the plain delegate gets one that limits its editors; the
    // program's own delegates call limitCellEditor themselves.
    if (grid->itemDelegate() && grid->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        grid->setItemDelegate(new LimitedCellDelegate(grid));
}

void feedsTable(QWidget* window, const QString& table)
{
    if (!window)
        return;
    QStringList tables = window->property(kFedTables).toStringList();
    if (tables.contains(table, Qt::CaseInsensitive))
        return;
    // One filter per window is enough, since it reads the table list anew at each show. The window
    // owns it.
    const bool first = tables.isEmpty();
    tables << table;
    window->setProperty(kFedTables, tables);
    if (first)
        window->installEventFilter(new ShownWindowFeeder(window));
    feedNamedBoxes(window);
}

// Records no column, so a box limited here can still be matched by name later; the smaller limit
// then holds.
void limitText(QWidget* box, int limit)
{
    if (box)
        applyLimit(box, limit);
}

QString fedColumn(const QWidget* box)
{
    return box ? box->property(kFedColumn).toString() : QString();
}

QString fedColumn(const QAbstractItemView* grid, int gridColumn)
{
    return grid ? grid->property(kGridColumns).toMap().value(QString::number(gridColumn)).toString() : QString();
}

// Returns 0 for no limit, also for a null box or a combo box without a line edit.
int textLimit(const QWidget* box)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        box = combo->lineEdit();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->maxLength() == kLineEditDefault ? 0 : line->maxLength();
    return box ? box->property(kLimit).toInt() : 0;
}

// An editor whose grid column was never bound is left as it is.
void limitCellEditor(QWidget* editor, const QAbstractItemView* grid, int gridColumn)
{
    const QString fed = fedColumn(grid, gridColumn);
    if (editor && !fed.isEmpty())
        applyLimit(editor, lengthOf(fed));
}

} // namespace ui
