/*
 * Builds a maintenance form for one table, with an id, a text and optionally a flag, from a
 * SetupFormSettings. The constructor lays out the boxes, binds them to the columns the settings
 * name and then opens the table; the form builds on ui::BoundDataForm, and the overrides here
 * adjust it to the settings. The text box is a QLineEdit or a QPlainTextEdit depending on
 * multiLineText, and the free functions for reading, filling and locking the boxes hide that
 * difference. The hooks after a write and after a delete both announce the table as changed on the
 * main database.
 */
#include "assessment/setup_bound_form.h"

#include "assessment/setup_tables.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace assessment {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

SetupBoxes layOutSetupBoxes(QWidget* body, const SetupFormSettings& settings)
{
    SetupBoxes boxes;
    auto* column = new QVBoxLayout(body);
    if (!settings.titleBand.isEmpty()) {
        auto* band = new QHBoxLayout;
        auto* Image1 = new QLabel(body);
        Image1->setObjectName(QStringLiteral("Image1"));
        Image1->setPixmap(ui::standardIcon(body->style(), QStyle::SP_FileDialogContentsView).pixmap(32, 32));
        auto* Label3 = new QLabel(settings.titleBand, body);
        Label3->setObjectName(QStringLiteral("Label3"));
        ui::setHeadingFont(Label3, 1.4);
        band->addWidget(Image1);
        band->addWidget(Label3, 1);
        column->addLayout(band);
    }

    boxes.grid = new QGridLayout;
    const QString captions[2] = {settings.idLabel, settings.textLabel};
    QLabel* lblLabels[2] = {};
    for (int i = 0; i < 2; ++i) {
        lblLabels[i] = new QLabel(captions[i], body);
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
        boxes.grid->addWidget(lblLabels[i], i, 0, i == 1 && settings.multiLineText ? Qt::AlignTop : Qt::Alignment());
    }
    auto* id = new QLineEdit(body);
    id->setMaximumWidth(120);
    boxes.txtFields[0] = id;
    if (settings.multiLineText) {
        auto* text = new QPlainTextEdit(body);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setMinimumHeight(110);
        // A plain-text edit takes Tab as a character by default; this lets Tab move on to the next
        // control.
        text->setTabChangesFocus(true);
        boxes.txtFields[1] = text;
    } else {
        auto* text = new QLineEdit(body);
        // A length of 0 leaves Qt's own limit in place; setMaxLength(0) would keep the box from
        // taking any text.
        if (settings.textLength > 0)
            text->setMaxLength(settings.textLength);
        boxes.txtFields[1] = text;
    }
    for (int i = 0; i < 2; ++i) {
        boxes.txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
        lblLabels[i]->setBuddy(boxes.txtFields[i]);
        boxes.grid->addWidget(boxes.txtFields[i], i, 1);
    }
    boxes.grid->setColumnStretch(1, 1);
    column->addLayout(boxes.grid);
    column->addStretch();
    QWidget::setTabOrder(boxes.txtFields[0], boxes.txtFields[1]);
    ui::feedsColumn(boxes.txtFields[1], settings.table, settings.textColumn);
    return boxes;
}

// The box must be one that layOutSetupBoxes made: whatever is not a QLineEdit is cast to
// QPlainTextEdit with no check.
QString setupBoxText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

void setSetupBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

// The id stays read-only during entry too; only the text box follows the entry flag. Index 0 must
// be a QLineEdit, as its cast is unchecked.
void setSetupBoxesEntry(QWidget* const (&txtFields)[2], bool entry)
{
    static_cast<QLineEdit*>(txtFields[0])->setReadOnly(true);
    if (auto* line = qobject_cast<QLineEdit*>(txtFields[1]))
        line->setReadOnly(!entry);
    else
        static_cast<QPlainTextEdit*>(txtFields[1])->setReadOnly(!entry);
}

SetupBoundForm::SetupBoundForm(const SetupFormSettings& settings, QWidget* parent)
    : ui::BoundDataForm(parent), m_settings(settings)
{
    setObjectName(settings.objectName);
    setWindowTitle(settings.caption);
    m_emptyEndsSayNoRecords = settings.noRecordsMessage;

    const SetupBoxes boxes = layOutSetupBoxes(body(), settings);
    txtFields[0] = boxes.txtFields[0];
    txtFields[1] = boxes.txtFields[1];
    bindField(idBox(), settings.idColumn, FieldKind::Integer);
    if (auto* line = qobject_cast<QLineEdit*>(txtFields[1]))
        bindField(line, settings.textColumn);
    else
        bindField(static_cast<QPlainTextEdit*>(txtFields[1]), settings.textColumn);
    if (!settings.flagColumn.isEmpty()) {
        flagBox = new QCheckBox(settings.flagCaption, body());
        flagBox->setObjectName(settings.flagBoxName);
        // The two boxes fill grid rows 0 and 1, so rowCount() is 2 and the flag lands in row 2,
        // under the text box.
        boxes.grid->addWidget(flagBox, boxes.grid->rowCount(), 1);
        setTabOrder(txtFields[1], flagBox);
        bindField(flagBox, settings.flagColumn);
    }

    if (settings.newSaveExitCaptions)
        useNewSaveExitCaptions();
    arrangeCommands(settings.commandOrder);
    resize(settings.multiLineText ? 520 : 460, settings.multiLineText ? 300 : flagBox ? 240 : 220);
    // openTable looks at flagBox to decide whether to select the flag column, so the flag box has
    // to be created before this call.
    openTable();
    // openTable ends in SetButtons(true), which enables Save and Cancel under this setting, so the
    // greying has to come after it.
    if (settings.saveCancelGreyedAtOpen) {
        for (QPushButton* button : {cmdUpdate, cmdCancel}) {
            button->setVisible(true);
            button->setEnabled(false);
        }
    }
}

QLineEdit* SetupBoundForm::idBox() const
{
    return static_cast<QLineEdit*>(txtFields[0]);
}

QString SetupBoundForm::fieldText(int index) const
{
    return setupBoxText(txtFields[index]);
}

void SetupBoundForm::setFieldText(int index, const QString& text)
{
    setSetupBoxText(txtFields[index], text);
}

void SetupBoundForm::openTable()
{
    // Locking the boxes before the query leaves them read-only even if opening the table fails.
    setEntryMode(false);
    QStringList columns{m_settings.idColumn, m_settings.textColumn};
    if (flagBox)
        columns << m_settings.flagColumn;
    try {
        openRecordset(modMain::gcnMain(), setupTableRows(m_settings.table, columns, m_settings.idColumn).sql,
                      m_settings.table, {m_settings.idColumn});
        // The bound is 32767, the largest signed 16-bit integer. This step is skipped when
        // openRecordset throws.
        claimIdOnSave(m_settings.idColumn, std::numeric_limits<qint16>::max());
    } catch (const std::exception& error) {
        showError(error);
    }
    // Reached after a failed open too, since the catch ends the exception once it is shown.
    SetButtons(true);
    ui::centerInClientArea(this);
}

int SetupBoundForm::NextId()
{
    return nextSmallId(modMain::gcnMain(), m_settings.table, m_settings.idColumn);
}

// With buttonsEnable the buttons keep their places and are greyed; otherwise the base class
// decides. The two settings after the branch override either outcome, so they must stay last: with
// refreshOffered false, browsing may have just made Refresh visible, and it is hidden again.
void SetupBoundForm::SetButtons(bool browse)
{
    if (m_settings.buttonsEnable) {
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
    if (!m_settings.refreshOffered)
        cmdRefresh->setVisible(false);
    // Save and Cancel are enabled here whatever browse is, so the grey state set by the
    // constructor lasts only until the next call.
    if (m_settings.saveCancelGreyedAtOpen)
        for (QPushButton* button : {cmdUpdate, cmdCancel})
            button->setEnabled(true);
}

void SetupBoundForm::setEntryMode(bool entry)
{
    setSetupBoxesEntry(txtFields, entry);
    // A check box has no read-only state, so it is disabled outside entry.
    if (flagBox)
        flagBox->setEnabled(entry);
}

void SetupBoundForm::announceTableChanged()
{
    modMain::gcnMain().announceChange(m_settings.table);
}

void SetupBoundForm::afterWrite()
{
    announceTableChanged();
}

bool SetupBoundForm::confirmDelete()
{
    // Without a current row, two of the choices stop the delete here. ShowsError leaves the switch
    // and goes on to the question below, so this check does not hold the delete back.
    if (!rows()->hasCurrentRow()) {
        switch (m_settings.emptyDelete) {
        case SetupFormSettings::EmptyDelete::SaysNothingToDelete:
            MsgBox(QStringLiteral("Nothing to Delete"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Halverin"));
            return false;
        case SetupFormSettings::EmptyDelete::SaysNothing:
            return false;
        case SetupFormSettings::EmptyDelete::ShowsError:
            break;
        }
    }
    // An empty question means the delete goes ahead without asking.
    if (m_settings.deleteQuestion.isEmpty())
        return true;
    return MsgBox(m_settings.deleteQuestion, MsgButtons::YesNo, MsgIcon::None, m_settings.deleteQuestionTitle)
        == MsgAnswer::Yes;
}

// The change is announced first in both cases; rereadAfterDelete then chooses between a refresh
// and the base class's own handling, and only one of them runs.
void SetupBoundForm::afterDelete()
{
    announceTableChanged();
    if (m_settings.rereadAfterDelete)
        cmdRefresh_Click();
    else
        ui::BoundDataForm::afterDelete();
}

void SetupBoundForm::reportNoRowToDelete(const db::DbError& error)
{
    showError(error);
}

void SetupBoundForm::cmdAdd_Click()
{
    if (addWithNewId(idBox()) && m_settings.focusTextOnNew)
        txtFields[1]->setFocus();
}

bool SetupBoundForm::previewKey(const QKeyEvent& key)
{
    // Read before the base class handles the key, so that a key which starts entry still counts as
    // pressed while browsing. isVisible is tested afterwards, so a key that closes the window does
    // not recentre it.
    const bool browsing = !ui::isEntering(m_mode);
    const bool handled = ui::BoundDataForm::previewKey(key);
    if (m_settings.recentreOnKeys && browsing && isVisible()) {
        ui::centerInClientArea(this);
        idBox()->setFocus();
    }
    return handled;
}

} // namespace assessment

#include "moc_setup_bound_form.cpp"
