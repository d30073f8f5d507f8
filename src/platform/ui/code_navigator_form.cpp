// The id-and-name member of the record navigator family (declared in master_form.h).
#include "platform/ui/master_form.h"

#include "platform/db/database.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/message_box.h"
#include "platform/ui/form_widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace ui {

using records::MasterRecord;

CodeNavigatorForm::CodeNavigatorForm(db::Database& database, CodeNavigatorSettings settings, QWidget* parent)
    : MasterForm(parent), m_settings(std::move(settings))
{
    setObjectName(m_settings.windowName);
    setWindowTitle(m_settings.caption);

    Picture1 = new QFrame(body());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ui::paintBanner(Picture1);
    auto* stripLayout = new QHBoxLayout(Picture1);
    Label3 = new QLabel(m_settings.titleStrip, Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    Label3->setAlignment(Qt::AlignCenter);
    stripLayout->addWidget(Label3);

    const bool hasLookup = !m_settings.foreignKey.isEmpty();
    const bool hasValue = !m_settings.valueColumn.isEmpty();
    if (hasLookup && hasValue)
        throw db::DbError::other(QStringLiteral("A navigator shows a foreign key or a further value, not both."));
    const QString labels[3] = {m_settings.idLabel, m_settings.nameLabel,
                               hasValue ? m_settings.valueLabel : m_settings.lookupLabel};
    auto* grid = new QGridLayout;
    for (int i = 0; i < (hasLookup || hasValue ? 3 : 2); ++i) {
        lblDegree[i] = new QLabel(labels[i], body());
        lblDegree[i]->setObjectName(QStringLiteral("lblDegree%1").arg(i));
        lblDegree[i]->setFont(QFont(QStringLiteral("Tahoma"), lblDegree[i]->font().pointSize()));
        lblDegree[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(lblDegree[i], i, 0);
    }
    for (int i = 0; i < (hasValue ? 3 : 2); ++i) {
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
    }
    // The id is made by the window, never typed.
    txtFields[0]->setEnabled(false);
    txtFields[0]->setMaximumWidth(90);
    txtFields[1]->setReadOnly(true);
    txtFields[1]->setMinimumWidth(220);
    if (m_settings.nameMaxLength > 0)
        txtFields[1]->setMaxLength(m_settings.nameMaxLength);
    grid->addWidget(txtFields[0], 0, 1, Qt::AlignLeft);
    grid->addWidget(txtFields[1], 1, 1);
    if (hasValue) {
        txtFields[2]->setReadOnly(true);
        txtFields[2]->setAlignment(Qt::AlignRight);
        grid->addWidget(txtFields[2], 2, 1);
    }
    if (hasLookup) {
        m_lookupBox = new LookupCombo(body());
        m_lookupBox->setObjectName(m_settings.lookupBoxName);
        m_lookupBox->setEditable(m_settings.lookupEditable);
        if (m_settings.lookupEditable)
            m_lookupBox->setInsertPolicy(QComboBox::NoInsert);
        grid->addWidget(m_lookupBox, 2, 1);
    }
    if (!m_settings.textBoxes.isEmpty() && (hasLookup || hasValue))
        throw db::DbError::other(QStringLiteral("A navigator with further text boxes has no third box."));
    for (int i = 0; i < m_settings.textBoxes.size(); ++i) {
        const NavigatorTextBox& textBox = m_settings.textBoxes.at(i);
        db::checkedIdentifier(textBox.column);
        auto* label = new QLabel(textBox.label, body());
        label->setObjectName(QStringLiteral("lblDegree%1").arg(i + 2));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QWidget* box = nullptr;
        if (textBox.multiLine) {
            auto* lines = new QPlainTextEdit(body());
            lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            lines->setTabChangesFocus(true);
            lines->setReadOnly(true);
            lines->setMaximumHeight(80);
            box = lines;
        } else {
            auto* line = new QLineEdit(body());
            line->setReadOnly(true);
            box = line;
        }
        box->setObjectName(QStringLiteral("txtFields%1").arg(i + 2));
        // Longer text than the column holds is cut as it is typed.
        limitText(box, textBox.maxLength);
        feedsColumn(box, m_settings.table, textBox.column);
        grid->addWidget(label, i + 2, 0);
        grid->addWidget(box, i + 2, 1);
        textBoxes << box;
        textBoxLabels << label;
    }
    if (!m_settings.optionColumn.isEmpty()) {
        db::checkedIdentifier(m_settings.optionColumn);
        Frame1 = new QGroupBox(m_settings.optionFrameCaption, body());
        Frame1->setObjectName(QStringLiteral("Frame1"));
        auto* row = new QHBoxLayout(Frame1);
        for (int i = 0; i < m_settings.options.size(); ++i) {
            auto* option = new QRadioButton(m_settings.options.at(i).caption, Frame1);
            option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
            row->addWidget(option);
            optionButtons << option;
        }
        chooseOption(m_settings.optionAtOpening);
        Frame1->setEnabled(false);
        grid->addWidget(Frame1, 2 + int(m_settings.textBoxes.size()), 0, 1, 2);
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Picture1);
    layout->addLayout(grid);
    layout->addStretch();

    cmdAdd->setToolTip(QStringLiteral("Click to Add a new Record"));
    cmdEdit->setToolTip(QStringLiteral("Click to Edit the record"));
    cmdDelete->setToolTip(QStringLiteral("Click to Delete the Record"));
    cmdUpdate->setToolTip(QStringLiteral("Click to Save the Record"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel the entry"));

    lblStatus->setAutoFillBackground(true);
    QPalette statusPalette = lblStatus->palette();
    statusPalette.setColor(QPalette::Window, Qt::white);
    lblStatus->setPalette(statusPalette);
    lblStatus->setFrameShape(QFrame::Box);

    setIdBox(txtFields[0]);
    QStringList columns{m_settings.idColumn, m_settings.nameColumn};
    if (hasLookup)
        columns << m_settings.foreignKey;
    if (hasValue)
        columns << m_settings.valueColumn;
    for (const NavigatorTextBox& textBox : m_settings.textBoxes)
        columns << textBox.column;
    if (Frame1)
        columns << m_settings.optionColumn;
    setTable(database, m_settings.table, m_settings.idColumn, columns);
    feedsColumn(txtFields[1], m_settings.table, m_settings.nameColumn);
    if (!m_settings.rowFilter.sql.isEmpty())
        setRowFilter(m_settings.rowFilter.sql, m_settings.rowFilter.params);
    if (hasLookup) {
        db::checkedIdentifier(m_settings.lookupName);
        setLookup(m_settings.foreignKey, m_settings.lookupTable, m_settings.lookupKey, {m_settings.lookupName});
        record().keepRowsWithoutLookup(m_settings.lookupKeepsOrphans);
        m_lookupBox->setSource(database, MasterRecord::lookupQuery(m_settings.lookupTable, m_settings.lookupKey,
                                                                   m_settings.lookupName));
    }
    setBehaviour(m_settings.behaviour);
}

void CodeNavigatorForm::Form_Load()
{
    try {
        if (m_lookupBox) {
            LoadLookup();
            // No entry is chosen until a row is shown.
            m_lookupBox->setCurrentIndex(-1);
        }
        InitialPosition();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void CodeNavigatorForm::LoadLookup()
{
    if (!m_lookupBox)
        return;
    m_lookupBox->refill();
    if (m_lookupBox->count() > 0)
        m_lookupBox->setCurrentIndex(0);
}

void CodeNavigatorForm::showRow(const QSqlRecord& row)
{
    txtFields[0]->setText(row.value(m_settings.idColumn).toString());
    txtFields[1]->setText(row.value(m_settings.nameColumn).toString());
    if (txtFields[2])
        txtFields[2]->setText(valueText(row.value(m_settings.valueColumn)));
    for (int i = 0; i < textBoxes.size(); ++i)
        setBoxText(textBoxes.at(i), row.value(m_settings.textBoxes.at(i).column).toString());
    if (Frame1) {
        const QVariant stored = row.value(m_settings.optionColumn);
        int chosen = m_settings.optionForOther;
        for (int i = 0; i < m_settings.options.size(); ++i)
            if (!stored.isNull() && stored.toString().trimmed() == m_settings.options.at(i).stored.toString())
                chosen = i;
        if (chosen >= 0)
            chooseOption(chosen);
    }
    if (!m_lookupBox)
        return;
    // The entry of the row's own key: several entries may carry the same name.
    const qlonglong key = row.value(m_settings.foreignKey).toLongLong();
    int index = -1;
    for (int i = 0; i < m_lookupBox->count() && index < 0; ++i)
        if (m_lookupBox->itemData(i).toLongLong() == key)
            index = i;
    if (index < 0)
        index = m_lookupBox->findText(row.value(m_settings.lookupName).toString());
    m_lookupBox->setCurrentIndex(index);
}

void CodeNavigatorForm::clearForNew()
{
    txtFields[1]->clear();
    if (txtFields[2])
        txtFields[2]->clear();
    for (QWidget* box : textBoxes)
        setBoxText(box, QString());
    if (Frame1 && m_settings.optionAtNew >= 0)
        chooseOption(m_settings.optionAtNew);
    if (m_lookupBox)
        m_lookupBox->setCurrentIndex(-1);
}

void CodeNavigatorForm::clearRow()
{
    txtFields[0]->clear();
    clearForNew();
}

void CodeNavigatorForm::setEntryMode(bool entry)
{
    txtFields[1]->setReadOnly(!entry);
    if (txtFields[2])
        txtFields[2]->setReadOnly(!entry);
    if (m_lookupBox)
        m_lookupBox->setEnabled(entry);
    for (QWidget* box : textBoxes) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setReadOnly(!entry);
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
            lines->setReadOnly(!entry);
    }
    if (Frame1)
        Frame1->setEnabled(entry);
    if (entry)
        txtFields[1]->setFocus();
}

QString CodeNavigatorForm::boxText(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* lines = qobject_cast<const QPlainTextEdit*>(box))
        return lines->toPlainText();
    return QString();
}

void CodeNavigatorForm::setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
}

int CodeNavigatorForm::chosenOption() const
{
    for (int i = 0; i < optionButtons.size(); ++i)
        if (optionButtons.at(i)->isChecked())
            return i;
    return -1;
}

void CodeNavigatorForm::chooseOption(int index)
{
    if (index < 0 || index >= optionButtons.size()) {
        // No option chosen: the group lets go of its choice for a moment.
        for (QRadioButton* option : optionButtons) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        return;
    }
    optionButtons.at(index)->setChecked(true);
}

bool CodeNavigatorForm::saveRow()
{
    const QString name = txtFields[1]->text();
    if (name.isEmpty()) {
        MsgBox(m_settings.emptyNamePrompt, MsgButtons::Ok, MsgIcon::None, m_settings.emptyNameTitle);
        setEntryMode(true);
        return false;
    }
    QStringList columns{m_settings.idColumn, m_settings.nameColumn};
    QVariantList values{shownId(), name};
    if (m_lookupBox) {
        // A typed text counts only when it is the text of the entry chosen.
        if (m_lookupBox->currentIndex() < 0
            || m_lookupBox->currentText() != m_lookupBox->itemText(m_lookupBox->currentIndex()))
            throw db::DbError::other(QStringLiteral("No entry of the list is chosen."));
        columns << m_settings.foreignKey;
        values << m_lookupBox->currentData();
    }
    if (txtFields[2]) {
        columns << m_settings.valueColumn;
        values << storedValue(txtFields[2]->text());
    }
    for (int i = 0; i < textBoxes.size(); ++i) {
        columns << m_settings.textBoxes.at(i).column;
        values << boxText(textBoxes.at(i));
    }
    if (Frame1) {
        const int chosen = chosenOption();
        columns << m_settings.optionColumn;
        values << (chosen >= 0 ? m_settings.options.at(chosen).stored : m_settings.noOptionStored);
    }
    if (isAdding())
        insertShownRow(columns + m_settings.newRowColumns, values + m_settings.newRowValues);
    else if (isEditing())
        record().updateRow(columns, values);
    return true;
}

void CodeNavigatorForm::saveFailed(const std::exception& error)
{
    (void)error;
    MsgBox(QStringLiteral("Unable to Update the Record"));
}

CodeNavigatorSettings navigatorSettings(const char* window, const char* caption, const char* heading,
                                        const char* table, const char* idColumn, const char* nameColumn,
                                        const char* idLabel, const char* nameLabel, const char* emptyPrompt,
                                        const char* endOfListTitle)
{
    CodeNavigatorSettings settings;
    settings.windowName = QString::fromLatin1(window);
    settings.caption = QString::fromLatin1(caption);
    settings.titleStrip = QString::fromLatin1(heading);
    settings.table = QString::fromLatin1(table);
    settings.idColumn = QString::fromLatin1(idColumn);
    settings.nameColumn = QString::fromLatin1(nameColumn);
    settings.idLabel = QString::fromLatin1(idLabel);
    settings.nameLabel = QString::fromLatin1(nameLabel);
    settings.emptyNamePrompt = QString::fromLatin1(emptyPrompt);
    settings.behaviour.endOfListTitle = QString::fromLatin1(endOfListTitle);
    return settings;
}

} // namespace ui
