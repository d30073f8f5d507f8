#include "assessment/setup_bound_form.h"

#include "assessment/setup_tables.h"
#include "platform/db/database.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "platform/ui/standard_icon.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace assessment {

SetupBoundForm::SetupBoundForm(const SetupFormLayout& layout, QWidget* parent)
    : ui::BoundDataForm(parent), m_layout(layout)
{
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);

    auto* column = new QVBoxLayout(body());
    if (!layout.titleBand.isEmpty()) {
        auto* band = new QHBoxLayout;
        auto* Image1 = new QLabel(body());
        Image1->setObjectName(QStringLiteral("Image1"));
        Image1->setPixmap(ui::standardIcon(style(), QStyle::SP_FileDialogContentsView).pixmap(32, 32));
        Label3 = new QLabel(layout.titleBand, body());
        Label3->setObjectName(QStringLiteral("Label3"));
        ui::setHeadingFont(Label3, 1.4);
        band->addWidget(Image1);
        band->addWidget(Label3, 1);
        column->addLayout(band);
    }

    m_fields = new QGridLayout;
    const QString captions[2] = {layout.idLabel, layout.textLabel};
    for (int i = 0; i < 2; ++i) {
        lblLabels[i] = new QLabel(captions[i], body());
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
        m_fields->addWidget(lblLabels[i], i, 0, i == 1 && layout.multiLineText ? Qt::AlignTop : Qt::Alignment());
    }
    auto* id = new QLineEdit(body());
    id->setMaximumWidth(120);
    txtFields[0] = id;
    if (layout.multiLineText) {
        auto* text = new QPlainTextEdit(body());
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setMinimumHeight(110);
        text->setTabChangesFocus(true);
        txtFields[1] = text;
    } else {
        auto* text = new QLineEdit(body());
        if (layout.textLength > 0)
            text->setMaxLength(layout.textLength);
        txtFields[1] = text;
    }
    for (int i = 0; i < 2; ++i) {
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
        lblLabels[i]->setBuddy(txtFields[i]);
        m_fields->addWidget(txtFields[i], i, 1);
    }
    m_fields->setColumnStretch(1, 1);
    column->addLayout(m_fields);
    column->addStretch();
    setTabOrder(txtFields[0], txtFields[1]);

    if (auto* line = qobject_cast<QLineEdit*>(txtFields[0]))
        bindField(line, layout.idColumn, FieldKind::Integer);
    if (auto* line = qobject_cast<QLineEdit*>(txtFields[1]))
        bindField(line, layout.textColumn);
    else
        bindField(static_cast<QPlainTextEdit*>(txtFields[1]), layout.textColumn);
    ui::feedsColumn(txtFields[1], layout.table, layout.textColumn);

    resize(layout.multiLineText ? 520 : 460, layout.multiLineText ? 300 : 220);
}

QLineEdit* SetupBoundForm::idBox() const
{
    return static_cast<QLineEdit*>(txtFields[0]);
}

QString SetupBoundForm::fieldText(int index) const
{
    if (const auto* line = qobject_cast<const QLineEdit*>(txtFields[index]))
        return line->text();
    return static_cast<const QPlainTextEdit*>(txtFields[index])->toPlainText();
}

void SetupBoundForm::setFieldText(int index, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(txtFields[index]))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(txtFields[index])->setPlainText(text);
}

void SetupBoundForm::openTable(const QStringList& moreColumns)
{
    setEntryMode(false);
    QStringList columns{m_layout.idColumn, m_layout.textColumn};
    columns << moreColumns;
    try {
        openRecordset(modMain::gcnMain(), setupTableRows(m_layout.table, columns, m_layout.idColumn).sql, m_layout.table,
                      {m_layout.idColumn});
        claimIdOnSave(m_layout.idColumn, std::numeric_limits<qint16>::max());
    } catch (const std::exception& error) {
        showError(error);
    }
    SetButtons(true);
    ui::centerInClientArea(this);
}

int SetupBoundForm::NextId()
{
    return nextSmallId(modMain::gcnMain(), m_layout.table, m_layout.idColumn);
}

void SetupBoundForm::SetButtons(bool browse)
{
    if (m_layout.buttonsEnable) {
        for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete, cmdClose})
            button->setEnabled(browse);
        for (QPushButton* button : {cmdUpdate, cmdCancel}) {
            button->setVisible(true);
            button->setEnabled(!browse);
        }
        for (QToolButton* move : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
            move->setEnabled(browse);
        cmdRefresh->setVisible(browse);
    } else {
        ui::BoundDataForm::SetButtons(browse);
    }
    if (!m_layout.refreshOffered)
        cmdRefresh->setVisible(false);
}

void SetupBoundForm::setEntryMode(bool entry)
{
    idBox()->setReadOnly(true);
    if (auto* line = qobject_cast<QLineEdit*>(txtFields[1]))
        line->setReadOnly(!entry);
    else
        static_cast<QPlainTextEdit*>(txtFields[1])->setReadOnly(!entry);
}

void SetupBoundForm::adoPrimaryRS_MoveComplete()
{
    // An empty table has no row to number.
    if (rows()->hasCurrentRow())
        ui::BoundDataForm::adoPrimaryRS_MoveComplete();
    else
        lblStatus->setText(QStringLiteral("Record: "));
}

void SetupBoundForm::announceTableChanged()
{
    modMain::gcnMain().announceChange(m_layout.table);
}

void SetupBoundForm::afterWrite()
{
    announceTableChanged();
}

void SetupBoundForm::afterDelete()
{
    announceTableChanged();
    ui::BoundDataForm::afterDelete();
}

void SetupBoundForm::arrangeButtons(std::initializer_list<QPushButton*> order)
{
    auto* row = qobject_cast<QBoxLayout*>(commandBar()->layout());
    if (!row)
        return;
    for (QPushButton* button : order) {
        row->removeWidget(button);
        row->addWidget(button);
    }
}

void SetupBoundForm::cmdAdd_Click()
{
    if (addWithNewId(idBox()) && m_layout.focusTextOnNew)
        txtFields[1]->setFocus();
}

void SetupBoundForm::cmdFirst_Click()
{
    runEndMove([this] { rows()->moveFirst(); });
}

void SetupBoundForm::cmdLast_Click()
{
    runEndMove([this] { rows()->moveLast(); });
}

void SetupBoundForm::runEndMove(const std::function<void()>& move)
{
    if (!rows())
        return;
    try {
        move();
    } catch (const db::DbError& error) {
        if (m_layout.noRecordsMessage && error.kind() == db::DbError::Kind::NoCurrentRow)
            ui::MsgBox(QStringLiteral("No Records Present "), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                       QStringLiteral("Halverin"));
        else
            showError(error);
    } catch (const std::exception& error) {
        showError(error);
    }
}

void SetupBoundForm::useNewSaveExitCaptions()
{
    cmdAdd->setText(QStringLiteral("&New"));
    cmdUpdate->setText(QStringLiteral("&Save"));
    cmdClose->setText(QStringLiteral("E&xit"));
    cmdAdd->setToolTip(QStringLiteral("Click to Add a new Record"));
    cmdEdit->setToolTip(QStringLiteral("Click to Edit the record"));
    cmdDelete->setToolTip(QStringLiteral("Click to Delete the Record"));
    cmdUpdate->setToolTip(QStringLiteral("Click to Save the Record"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel the entry"));
}

void SetupBoundForm::addRow(QWidget* box)
{
    m_fields->addWidget(box, m_fields->rowCount(), 1);
}

} // namespace assessment

#include "moc_setup_bound_form.cpp"
