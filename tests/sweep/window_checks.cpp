/*
 * Walks the visible widget tree of a window and lists layout faults: text that does not fit,
 * widgets outside their parent or over each other, headings cut, views too short for three rows.
 * checkWindow measures the window itself first and then hands it to a Checker, whose container and
 * widget methods call each other down the tree. Leaf text is judged in texts, item views in grid
 * and the two heading methods. Findings go to one list, in the order of the walk, each labelled by
 * widgetName. Since hidden widgets are skipped and sizes are read as they stand, the window has to
 * be shown and laid out before the call.
 */
#include "sweep/window_checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

namespace sweep {

namespace {

// Widgets whose children are their own parts, checked as one.
bool isWhole(const QWidget* widget)
{
    // inherits compares class names up the whole chain, so subclasses count too: any item view
    // matches through QAbstractScrollArea. A class missing here has its children checked one by
    // one.
    for (const char* kind : {"QAbstractScrollArea", "QComboBox", "QAbstractSpinBox", "QTabBar", "QCalendarWidget",
                             "QAbstractButton", "QLabel", "QLineEdit", "QProgressBar", "QAbstractSlider",
                             "QMenuBar", "QToolBar", "QStatusBar"})
        if (widget->inherits(kind))
            return true;
    return false;
}

bool isIgnored(const QWidget* widget)
{
    for (const char* kind : {"QSizeGrip", "QRubberBand", "QFocusFrame", "QSplitterHandle", "QMenu"})
        if (widget->inherits(kind))
            return true;
    // A child that is a window of its own, such as a dialog, has a position in screen coordinates,
    // which can't be compared with its parent's rectangle.
    return widget->isWindow();
}

// A line, or a box drawn behind other widgets (a frame with nothing in it that
// lets the mouse through): a drawing, which may lie under its siblings.
bool isDrawing(const QWidget* widget)
{
    const auto* frame = qobject_cast<const QFrame*>(widget);
    // The exact class name is compared because QLabel, scroll areas and others derive from QFrame
    // and would pass the cast. A subclass that declares its own meta-object is not taken for a
    // drawing either.
    if (!frame || qstrcmp(frame->metaObject()->className(), "QFrame") != 0)
        return false;
    if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)
        return true;
    return frame->testAttribute(Qt::WA_TransparentForMouseEvents) && frame->findChildren<QWidget*>().isEmpty();
}

// The text a button shows: "&Save" shows "Save", "&&" shows "&".
QString shownText(QString text)
{
    // The doubled ampersand is parked as a control character so that removing the single ones
    // can't eat it. "Save && &Exit" becomes "Save \x01 Exit" and then "Save & Exit".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Measures each line by itself, since the advance of the whole string would add up the lines. An
// empty text gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QList<QWidget*> shownChildren(const QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isVisible is true only if every ancestor is shown as well. This leaves out the pages of
        // a stacked widget that are not current, which share the same place and would otherwise be
        // reported as overlapping.
        if (child && child->isVisible() && !isIgnored(child))
            children << child;
    }
    return children;
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3").arg(rect.x()).arg(rect.y()).arg(sizeText(rect.size()));
}

// Carries the findings list through the recursion. It holds a reference, so the caller's list must
// outlive it.
class Checker {
public:
    explicit Checker(QList<Finding>& findings) : m_findings(findings) {}

    void add(const QString& kind, const QWidget* widget, const QString& detail)
    {
        m_findings.append({kind, widgetName(widget), detail});
    }

    // Checks how the children of one parent lie, then goes into each child. The parent's own text
    // is not looked at here; widget does that before it calls this.
    void container(QWidget* parent)
    {
        const QList<QWidget*> children = shownChildren(parent);
        // Child geometry is in the parent's coordinates, so it is compared with rect and not with
        // the parent's geometry. One pixel of overhang is allowed on each side: a child at x = -1
        // passes, one at x = -2 is reported.
        const QRect inside = parent->rect().adjusted(-1, -1, 1, 1);
        for (int i = 0; i < children.size(); ++i) {
            QWidget* child = children.at(i);
            if (!inside.contains(child->geometry()))
                add(QStringLiteral("outside its parent"), child,
                    QStringLiteral("%1 in %2").arg(rectText(child->geometry()), sizeText(parent->size())));
            // Starting at i + 1 looks at each pair once. The finding bears the name of the earlier
            // child and mentions the later one in its detail.
            for (int j = i + 1; j < children.size(); ++j) {
                QWidget* other = children.at(j);
                if (isDrawing(child) || isDrawing(other))
                    continue;
                const QRect common = child->geometry().intersected(other->geometry());
                // Both directions must exceed 2 pixels. Two rows 100 wide and 20 high, at y = 0
                // and y = 18, share 100x2 and pass; at y = 17 they share 100x3 and are reported.
                if (common.width() > 2 && common.height() > 2)
                    add(QStringLiteral("overlaps a sibling"), child,
                        QStringLiteral("%1 over %2 by %3").arg(widgetName(other), rectText(other->geometry()),
                                                             sizeText(common.size())));
            }
            widget(child);
        }
    }

    void widget(QWidget* widget)
    {
        // This has to come before isWhole, which would stop at any scroll area. The content is
        // checked against its own size, not the viewport's, so content that needs scrolling is no
        // finding.
        if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
            if (scroll->widget() && scroll->widget()->isVisible())
                container(scroll->widget());
            return;
        }
        texts(widget);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            grid(view);
        if (!isWhole(widget))
            container(widget);
    }

    // Picks one measure by widget class and returns after it. The order matters: check boxes and
    // radio buttons are also QAbstractButtons and must be caught before that branch, whose
    // allowance knows nothing of their indicator.
    void texts(QWidget* widget)
    {
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                return;
            if (label->wordWrap()) {
                // A wrapped label can trade width for height, so the question is how high the text
                // becomes at the present width. One pixel of shortage is tolerated, as in the
                // other comparisons with a size hint.
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height() + 1)
                    add(QStringLiteral("text cut"), label,
                        QStringLiteral("\"%1\" needs %2 high, has %3").arg(label->text()).arg(needed).arg(label->height()));
                return;
            }
            const QSize needed = label->sizeHint();
            if (needed.width() > label->width() + 1 || needed.height() > label->height() + 1)
                add(QStringLiteral("text cut"), label,
                    QStringLiteral("\"%1\" needs %2, has %3").arg(label->text(), sizeText(needed), sizeText(label->size())));
            return;
        }
        if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            auto* button = static_cast<QAbstractButton*>(widget);
            const QSize needed = button->sizeHint();
            if (!button->text().isEmpty() && (needed.width() > button->width() + 1 || needed.height() > button->height() + 1))
                add(QStringLiteral("text cut"), button,
                    QStringLiteral("\"%1\" needs %2, has %3").arg(button->text(), sizeText(needed), sizeText(button->size())));
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (widget->parentWidget() && widget->parentWidget()->inherits("QAbstractSpinBox"))
                return;
            const QString text = shownText(button->text());
            const auto* tool = qobject_cast<QToolButton*>(button);
            // An arrow button draws its arrow without a caption or icon, so it would be reported
            // as empty below.
            if (tool && tool->arrowType() != Qt::NoArrow)
                return;
            if (text.isEmpty() && button->icon().isNull()) {
                add(QStringLiteral("empty button"), button, QStringLiteral("no caption and no picture, %1").arg(sizeText(button->size())));
                return;
            }
            // A caption needs its widest line plus 8, an icon its width plus 4. A caption 40 wide
            // with an icon 16 wide needs 40 + 8 + 16 + 4 = 68; the icon alone needs 20.
            int needed = text.isEmpty() ? 0 : widestLine(metrics, text) + 8;
            if (!button->icon().isNull())
                needed += button->iconSize().width() + (text.isEmpty() ? 4 : 4);
            if (needed > button->width() || (!text.isEmpty() && metrics.height() > button->height()))
                add(QStringLiteral("text cut"), button,
                    QStringLiteral("\"%1\" needs %2 wide, has %3").arg(text).arg(needed).arg(sizeText(button->size())));
            return;
        }
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            const QString title = shownText(group->title());
            // Fixed allowances are added to the title: one 100 wide needs 112, or 132 if the group
            // box is checkable. An empty title needs 0 and can't be reported.
            const int needed = title.isEmpty() ? 0 : metrics.horizontalAdvance(title) + 12 + (group->isCheckable() ? 20 : 0);
            if (needed > group->width())
                add(QStringLiteral("text cut"), group,
                    QStringLiteral("title \"%1\" needs %2 wide, has %3").arg(title).arg(needed).arg(group->width()));
            return;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Other echo modes don't show the text as stored, so its width would mean nothing. The
            // edit inside a spin box or combo box is judged through its owner.
            if (edit->echoMode() != QLineEdit::Normal || edit->text().isEmpty()
                || (edit->parentWidget() && (edit->parentWidget()->inherits("QAbstractSpinBox")
                                             || edit->parentWidget()->inherits("QComboBox"))))
                return;
            const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
            const QMargins margins = edit->textMargins();
            // Frame and margins are taken off both sides. An edit 100 wide with a frame of 1 and
            // no text margins has 100 - 2 - 4 = 94 left for text.
            const int room = edit->width() - 2 * frame - 4 - margins.left() - margins.right();
            const int needed = metrics.horizontalAdvance(edit->text());
            if (needed > room)
                add(QStringLiteral("text cut"), edit,
                    QStringLiteral("\"%1\" needs %2 wide, has %3").arg(edit->text()).arg(needed).arg(room));
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // Measures the current entry only; longer entries in the list are not looked at.
            const QString text = combo->currentText();
            const int needed = metrics.horizontalAdvance(text) + 26;
            if (!text.isEmpty() && needed > combo->width())
                add(QStringLiteral("text cut"), combo,
                    QStringLiteral("\"%1\" needs %2 wide, has %3").arg(text).arg(needed).arg(combo->width()));
            return;
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            // Qt works this hint out from the texts of the smallest and largest values, so a box
            // can be reported although the value it shows now would fit.
            const QSize needed = spin->minimumSizeHint();
            if (needed.width() > spin->width() + 1)
                add(QStringLiteral("text cut"), spin,
                    QStringLiteral("\"%1\" needs %2 wide, has %3").arg(spin->text()).arg(needed.width()).arg(spin->width()));
        }
    }

    void grid(QAbstractItemView* view)
    {
        // This estimate from the font remains in use for a view other than a table that has no
        // model or no rows to measure.
        int rowHeight = view->fontMetrics().height() + 4;
        if (auto* table = qobject_cast<QTableView*>(view)) {
            rowHeight = table->verticalHeader()->defaultSectionSize();
            // At most one of these two reports anything: headings needs a visible header,
            // headingRow a hidden one.
            headings(table, table->horizontalHeader());
            headingRow(table);
        } else {
            if (auto* tree = qobject_cast<QTreeView*>(view))
                headings(tree, tree->header());
            // At least 1, because a hint of 0 or less would make the comparison below impossible
            // to fail.
            if (view->model() && view->model()->rowCount() > 0)
                rowHeight = qMax(1, view->sizeHintForRow(0));
        }
        // The viewport excludes headers and scroll bars, so this is the room the rows really get.
        // With rows of 20, a viewport 59 high is reported and one of 60 passes.
        if (view->viewport()->height() < 3 * rowHeight)
            add(QStringLiteral("fewer than three rows"), view,
                QStringLiteral("%1 high for rows of %2").arg(view->viewport()->height()).arg(rowHeight));
    }

    // A grid without a header row of its own shows its headings in its first
    // row, a fixed row of a grid of the older kind: each of them whole too.
    void headingRow(QTableView* table)
    {
        // With fewer than two rows there is nothing below the first one for it to head.
        if (table->horizontalHeader()->isVisible() || !table->model() || table->model()->rowCount() < 2)
            return;
        const QFontMetrics metrics = table->fontMetrics();
        // Follows the margin Qt's item delegates keep on each side of a cell's text, the focus
        // frame margin plus one. A style metric of 2 gives 2 * (2 + 1) = 6.
        const int padding = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            if (table->isColumnHidden(column) || table->columnWidth(column) <= 0)
                continue;
            const QString text = table->model()->index(0, column).data().toString();
            const int needed = widestLine(metrics, text) + padding;
            if (!text.isEmpty() && needed > table->columnWidth(column))
                add(QStringLiteral("column heading cut"), table,
                    QStringLiteral("first row, column %1 \"%2\" needs %3 wide, has %4")
                        .arg(column)
                        .arg(text)
                        .arg(needed)
                        .arg(table->columnWidth(column)));
        }
    }

    // Every heading whole: the room the style gives a section's text (its
    // margins, a sort mark) measured as the header itself measures it.
    void headings(QAbstractItemView* view, QHeaderView* header)
    {
        if (!header->isVisible() || !view->model())
            return;
        // Columns are the model's, which the header takes as logical indexes, so sections the user
        // has moved still match their texts.
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const int size = header->sectionSize(column);
            if (header->isSectionHidden(column) || size <= 0)
                continue;
            const QString text = view->model()->headerData(column, Qt::Horizontal).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionHeader option;
            // Sets the state, palette and font metrics from the header, so it must run before the
            // fields set below, or it would overwrite the metrics of the heading font.
            option.initFrom(header);
            option.section = column;
            option.text = text;
            option.textAlignment = header->defaultAlignment();
            const QVariant font = view->model()->headerData(column, Qt::Horizontal, Qt::FontRole);
            QFont headingFont = header->font();
            // resolve fills whatever the model's font leaves unset from the header's font. A model
            // that asks for bold alone keeps the header's family and size.
            if (font.canConvert<QFont>())
                headingFont = qvariant_cast<QFont>(font).resolve(headingFont);
            option.fontMetrics = QFontMetrics(headingFont);
            // The mark makes the style reserve room for it. Either direction would do, as only the
            // size is wanted.
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
                option.sortIndicator = QStyleOptionHeader::SortDown;
            QSize needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
            // The style's answer is raised to the widest line plus both header margins where it is
            // smaller.
            needed.setWidth(qMax(needed.width(), widestLine(option.fontMetrics, text)
                                                     + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)));
            // The header's own measure, which allows for the heading shown bold
            // while its column holds the selection.
            if (header->highlightSections() && view->selectionMode() != QAbstractItemView::NoSelection)
                needed.setWidth(qMax(needed.width(), header->sectionSizeHint(column)));
            if (needed.width() > size)
                add(QStringLiteral("column heading cut"), view,
                    QStringLiteral("column %1 \"%2\" needs %3 wide, has %4").arg(column).arg(text).arg(needed.width()).arg(size));
        }
    }

private:
    QList<Finding>& m_findings;
};

} // namespace

QString Finding::text() const
{
    // The three texts go in with a single arg call, so a "%1" inside a name or detail stays as it
    // is and is not replaced.
    return QStringLiteral("%1: %2: %3").arg(kind, widget, detail);
}

// Gives an object name if there is one, else a path from the nearest named ancestor or the window.
// The third QPushButton in a panel named "form" becomes "form>QPushButton[2]". Names starting with
// "qt_" are Qt's internal ones and count as unnamed.
QString widgetName(const QWidget* widget)
{
    if (!widget)
        return QString();
    const QString own = widget->objectName();
    if (!own.isEmpty() && !own.startsWith(QLatin1String("qt_")))
        return own;
    const QWidget* parent = widget->parentWidget();
    int place = 0;
    if (parent)
        for (QObject* sibling : parent->children()) {
            // Counts earlier siblings of the same class, hidden ones included, so showing or
            // hiding a sibling does not renumber the rest.
            if (sibling == widget)
                break;
            if (qstrcmp(sibling->metaObject()->className(), widget->metaObject()->className()) == 0)
                ++place;
        }
    const QString mine = QStringLiteral("%1[%2]").arg(QString::fromLatin1(widget->metaObject()->className())).arg(place);
    // Names start at the window: its MDI frame and the main window are not part of them.
    if (!parent || widget->isWindow() || qobject_cast<const QMdiSubWindow*>(parent))
        return mine;
    return widgetName(parent) + QLatin1Char('>') + mine;
}

// Neither window nor frame may be null. workArea must use the same coordinates as the frame: those
// of the subwindow's parent for an MDI subwindow, the screen's for a top-level window.
QList<Finding> checkWindow(QWidget* window, QWidget* frame, const QRect& workArea)
{
    QList<Finding> findings;
    Checker checker(findings);
    // An MDI subwindow draws its title bar and border inside its own geometry, while a top-level
    // window's decorations lie outside it and are included by frameGeometry.
    const QRect frameRect = qobject_cast<QMdiSubWindow*>(frame) ? frame->geometry() : frame->frameGeometry();
    if (!workArea.contains(frameRect))
        checker.add(QStringLiteral("does not fit the work area"), window,
                    QStringLiteral("frame %1 in %2").arg(rectText(frameRect), rectText(workArea)));
    const QSize minimum = window->minimumSizeHint();
    // With a layout, the hint is the least size at which the layout can place its contents. A
    // plain widget without one has no valid hint to compare with.
    if (window->layout() && (window->width() < minimum.width() || window->height() < minimum.height()))
        checker.add(QStringLiteral("content squeezed"), window,
                    QStringLiteral("%1 for a content of at least %2").arg(sizeText(window->size()), sizeText(minimum)));
    checker.container(window);
    return findings;
}

} // namespace sweep
