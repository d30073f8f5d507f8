#include "platform/ui/lookup_combo.h"

#include "platform/db/database.h"
#include "platform/db/table_changes.h"
#include "platform/ui/failure.h"
#include "platform/ui/shown_words.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

namespace {

// Past this many entries a combo is not sized by measuring each of them.
constexpr qsizetype kMeasuredComboEntries = 300;
// How many of a long list's longest entries (by characters) are measured for its width.
constexpr qsizetype kLongestComboEntries = 40;

// A combo sizes itself to its widest entry by shaping every entry's text, twice (for its
// size and its least size): with thousands of entries that is most of opening a window.
// A long list is sized instead by its longest entries, which are the widest ones but for
// a few pixels, as a contents length the combo takes without measuring.
void sizeLongListByItsLongestEntries(QComboBox& combo, const QList<QPair<QString, QVariant>>& entries)
{
    if (entries.size() <= kMeasuredComboEntries
        || combo.sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
        return;
    QList<std::pair<qsizetype, qsizetype>> byLength; // (characters, entry)
    byLength.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        byLength.append({entries.at(i).first.size(), i});
    std::nth_element(byLength.begin(), byLength.begin() + kLongestComboEntries, byLength.end(), std::greater<>());
    const QFontMetrics metrics = combo.fontMetrics();
    int widest = 0;
    for (qsizetype i = 0; i < kLongestComboEntries; ++i)
        widest = std::max(widest, metrics.boundingRect(entries.at(byLength.at(i).second).first).width());
    const int letter = std::max(1, metrics.horizontalAdvance(QLatin1Char('X')));
    combo.setMinimumContentsLength(std::max(1, (widest + letter - 1) / letter));
    combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

// An entry of the source's rows, answering its words (most often its text) from
// a member: a second role set on each of thousands of items is a tenth of a
// long list's refill.
class WordedItem : public QStandardItem {
public:
    WordedItem(const QString& text, const QString& words)
        : QStandardItem(text), m_words(words == text ? QString() : words)
    {
    }

    QVariant data(int role) const override
    {
        if (role != shownWordsRole())
            return QStandardItem::data(role);
        // Words set on the entry since (QComboBox::setItemData) come first.
        const QVariant set = QStandardItem::data(role);
        if (set.isValid())
            return set;
        return m_words.isNull() ? QStandardItem::data(Qt::DisplayRole) : QVariant(m_words);
    }

private:
    QString m_words;
};

// Each entry's text and id, and the words of each from `firstWorded` on (the
// source's rows, after the leading entries, which name no entry).
void addComboEntries(QComboBox& combo, const QList<QPair<QString, QVariant>>& entries, qsizetype firstWorded,
                     const QStringList& words)
{
    auto* standard = qobject_cast<QStandardItemModel*>(combo.model());
    if (!standard) {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            combo.addItem(entries.at(i).first, entries.at(i).second);
            if (i >= firstWorded)
                combo.setItemData(int(i), words.value(i - firstWorded), shownWordsRole());
        }
        return;
    }
    // All rows handed to the model at once: a list of thousands is one insertion for
    // the combo and its view instead of one each.
    QList<QStandardItem*> items;
    items.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& text = entries.at(i).first;
        QStandardItem* item = i >= firstWorded ? new WordedItem(text, words.value(i - firstWorded))
                                               : new QStandardItem(text);
        item->setData(entries.at(i).second, Qt::UserRole);
        items.append(item);
    }
    standard->invisibleRootItem()->appendRows(items);
    sizeLongListByItsLongestEntries(combo, entries);
}

} // namespace

bool sameId(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const bool aNumber = a.typeId() != QMetaType::QString;
    const bool bNumber = b.typeId() != QMetaType::QString;
    if (aNumber && bNumber)
        return a.toLongLong() == b.toLongLong();
    return a.toString() == b.toString();
}

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent) {}

void LookupCombo::setSource(db::Database& database, db::BoundQuery query, int idColumn, int nameColumn)
{
    m_database = &database;
    m_query = std::move(query);
    m_idColumn = idColumn;
    m_nameColumn = nameColumn;
}

void LookupCombo::setFilterValues(const QVariantList& values)
{
    m_query.params = values;
}

void LookupCombo::addLeadingEntry(const QString& text, const QVariant& id)
{
    m_leading.append({text, id});
}

void LookupCombo::clearLeadingEntries()
{
    m_leading.clear();
}

void LookupCombo::refillOn(const QStringList& tables)
{
    if (m_watchedTables.isEmpty() && !tables.isEmpty())
        connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this,
                &LookupCombo::tableChanged);
    m_watchedTables += tables;
}

void LookupCombo::tableChanged(const QString& table)
{
    for (const QString& watched : std::as_const(m_watchedTables)) {
        if (db::TableChanges::names(table, watched)) {
            runShowingFailure([this] { refill(); });
            return;
        }
    }
}

void LookupCombo::refill()
{
    fillWith(readSource());
}

void LookupCombo::refillTogether(std::initializer_list<LookupCombo*> lists)
{
    std::vector<std::pair<const LookupCombo*, SourceRows>> read;
    for (LookupCombo* list : lists) {
        const auto shared = std::find_if(read.cbegin(), read.cend(),
                                         [list](const auto& done) { return list->sameSource(*done.first); });
        if (shared != read.cend()) {
            list->fillWith(shared->second);
        } else {
            read.emplace_back(list, list->readSource());
            list->fillWith(read.back().second);
        }
    }
}

LookupCombo::SourceRows LookupCombo::readSource() const
{
    SourceRows rows;
    if (!m_database)
        return rows;
    // Read to the end here, so that the statement stays prepared for the next
    // refill: a list of what stored rows name is a long statement to prepare again.
    m_database->readEach(m_query.sql, m_query.params, [this, &rows](const QSqlQuery& query) {
        const QString name = query.value(m_nameColumn).toString();
        rows.append({query.value(m_idColumn), name, m_wordsColumn < 0 ? name : query.value(m_wordsColumn).toString()});
    });
    return rows;
}

bool LookupCombo::sameSource(const LookupCombo& other) const
{
    return m_database == other.m_database && m_query.sql == other.m_query.sql
        && m_query.params == other.m_query.params && m_idColumn == other.m_idColumn
        && m_nameColumn == other.m_nameColumn && m_wordsColumn == other.m_wordsColumn;
}

void LookupCombo::fillWith(const SourceRows& rows)
{
    const QVariant chosen = currentIndex() >= 0 ? currentId() : QVariant();
    const bool hadChoice = currentIndex() >= 0;
    {
        const QSignalBlocker quiet(this);
        clear();
        QList<QPair<QString, QVariant>> entries = m_leading;
        QStringList words;
        words.reserve(rows.size());
        for (const SourceRow& row : rows) {
            entries.append({m_idWithName ? nameWithId(row.name, row.id) : row.name, row.id});
            words.append(row.words);
        }
        addComboEntries(*this, entries, m_leading.size(), words);
        setCurrentIndex(hadChoice ? indexOfId(chosen) : -1);
    }
    emit refilled();
}

void LookupCombo::clearEntries()
{
    clear();
}

QVariant LookupCombo::currentId() const
{
    return currentData();
}

int LookupCombo::indexOfId(const QVariant& id) const
{
    for (int i = 0; i < count(); ++i)
        if (sameId(itemData(i), id))
            return i;
    return -1;
}

int LookupCombo::widthShowingEntries() const
{
    // As QComboBox sizes a list of texts without icons to its contents.
    const QFontMetrics metrics = fontMetrics();
    int widest = count() == 0 ? 7 * metrics.horizontalAdvance(QLatin1Char('x')) : 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.boundingRect(itemText(i)).width());
    const int height = std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, height), this).width();
}

bool LookupCombo::selectId(const QVariant& id)
{
    const int index = indexOfId(id);
    setCurrentIndex(index);
    return index >= 0;
}

QString nameWithId(const QString& name, const QVariant& id)
{
    return QStringLiteral("%1 (%2)").arg(name.trimmed(), id.toString().trimmed());
}

} // namespace ui

#include "moc_lookup_combo.cpp"
