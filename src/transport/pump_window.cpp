/*
 * Builds the entry window for petrol pumps on top of the ui::MasterForm navigator and supplies the
 * steps that depend on the pump's own columns. The constructor makes the boxes, hands the base
 * class the id box, the table, the columns and the behaviour, and then opens the list through
 * InitialPosition. The overrides carry a row into the boxes, empty them, lock or unlock them, and
 * check and write an entry. Exit has an open fuel window read its pumps again before this window
 * closes.
 */
#include "transport/pump_window.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_link.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "transport/pump_list_link.h"
#include "platform/db/id_limits.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace transport {

namespace {

// The order is shared: showRow and the column limits pick names by position, and saveRow lists its
// values in the same order. Moving a column here means moving it there too.
const QStringList kColumns{QStringLiteral("nPumpId"), QStringLiteral("tName"), QStringLiteral("tAddr"), QStringLiteral("tPhone")};

} // namespace

frmPump::frmPump(QWidget* parent) : ui::MasterForm(parent)
{
    setObjectName(QStringLiteral("frmPump"));
    setWindowTitle(QStringLiteral("Petrol/Diesel Pump Details"));
    const QStringList labels{QStringLiteral("Pump ID :"), QStringLiteral("Name :"), QStringLiteral("Address :"),
                             QStringLiteral("Phone :")};
    // Longest texts for id, name, address and phone; 0 means that no limit is set on the box.
    const int limits[4] = {0, 45, 250, 25};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        lblDegree[i] = new QLabel(labels[i], body());
        lblDegree[i]->setObjectName(QStringLiteral("lblDegree%1").arg(i));
        lblDegree[i]->setAlignment(Qt::AlignRight | (i == 2 ? Qt::AlignTop : Qt::AlignVCenter));
        grid->addWidget(lblDegree[i], i, 0);
        // The address takes a box of several lines, so txtFields[2] stays null. Code that loops
        // over txtFields has to skip it.
        if (i == 2) {
            txtAddress = new QPlainTextEdit(body());
            txtAddress->setObjectName(QStringLiteral("txtFields2"));
            txtAddress->setReadOnly(true);
            txtAddress->setFixedHeight(60);
            txtAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // QPlainTextEdit has no length limit of its own, so longer text is cut here. Pasting
            // 260 characters keeps the first 250. Setting the text fires textChanged again, but
            // 250 is no longer above the limit, so it ends there. The cursor is moved because
            // setPlainText puts it at the start.
            connect(txtAddress, &QPlainTextEdit::textChanged, this, [this, limit = limits[2]] {
                if (txtAddress->toPlainText().size() > limit) {
                    txtAddress->setPlainText(txtAddress->toPlainText().left(limit));
                    txtAddress->moveCursor(QTextCursor::End);
                }
            });
            grid->addWidget(txtAddress, i, 1);
            continue;
        }
        txtFields[i] = new QLineEdit(body());
        txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
        txtFields[i]->setReadOnly(true);
        if (limits[i] > 0)
            txtFields[i]->setMaxLength(limits[i]);
        grid->addWidget(txtFields[i], i, 1);
    }
    txtFields[0]->setEnabled(false);
    txtFields[0]->setMaximumWidth(90);
    txtFields[1]->setMinimumWidth(260);
    ui::feedsColumn(txtFields[1], QStringLiteral("Pump"), kColumns.at(1));
    ui::feedsColumn(txtAddress, QStringLiteral("Pump"), kColumns.at(2));
    ui::feedsColumn(txtFields[3], QStringLiteral("Pump"), kColumns.at(3));
    connect(txtFields[1], &QLineEdit::returnPressed, this, [this] { txtAddress->setFocus(); });
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addStretch();

    // Exit, unlike the close box, reloads the fuel window's pumps.
    disconnect(cmdClose, &QPushButton::clicked, this, nullptr);
    // The earlier connection is dropped first, or one click would run both handlers.
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    setIdBox(txtFields[0]);
    setTable(modMain::gcnMain(), QStringLiteral("Pump"), QStringLiteral("nPumpId"), kColumns);
    ui::NavigatorBehaviour behaviour;
    behaviour.largestId = db::kLargestSmallId;
    behaviour.endOfListTitle = QStringLiteral("Pump");
    behaviour.reloadAfterInsert = true;
    // After a delete the status names the first pump of the list as last loaded.
    behaviour.deleteStatusFromList = true;
    setBehaviour(behaviour);
    resize(480, 240);
    ui::centerInClientArea(this);
    // Runs once the table and behaviour are set, and from this constructor, where virtual calls
    // already reach the overrides below. A failure is shown instead of leaving the constructor, so
    // the window still comes up.
    try {
        InitialPosition();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void frmPump::cmdExit_Click()
{
    // Without an open fuel window the link is null and nothing is reloaded. The close call stands
    // outside this block, so a failed reload is shown and the window still closes.
    ui::runShowingFailure([] {
        if (PumpListLink* fuelWindow = ui::openLink<PumpListLink>(QStringLiteral("frmFuel")))
            fuelWindow->LoadPump();
    });
    cmdClose_Click();
}

// Values are looked up by column name, so the order of the query's columns does not matter. A null
// shows as empty text.
void frmPump::showRow(const QSqlRecord& row)
{
    txtFields[0]->setText(row.value(kColumns[0]).toString());
    txtFields[1]->setText(row.value(kColumns[1]).toString());
    txtAddress->setPlainText(row.value(kColumns[2]).toString());
    txtFields[3]->setText(row.value(kColumns[3]).toString());
}

// Leaves the id box alone, so the number shown there survives; clearRow empties that one as well.
void frmPump::clearForNew()
{
    txtFields[1]->clear();
    txtAddress->clear();
    txtFields[3]->clear();
}

void frmPump::clearRow()
{
    txtFields[0]->clear();
    clearForNew();
}

void frmPump::setEntryMode(bool entry)
{
    txtFields[1]->setReadOnly(!entry);
    txtAddress->setReadOnly(!entry);
    txtFields[3]->setReadOnly(!entry);
    if (entry)
        txtFields[1]->setFocus();
}

bool frmPump::saveRow()
{
    // Returning false reports that nothing was written. Entry mode is set again so that the boxes
    // stay open and the cursor goes back to the name.
    if (txtFields[1]->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Enter Name"), ui::MsgButtons::Ok, ui::MsgIcon::None, QStringLiteral("Pump"));
        setEntryMode(true);
        return false;
    }
    // Address and phone are written as texts, empty when nothing was typed.
    const QVariantList values{shownId(), txtFields[1]->text(), txtAddress->toPlainText(), txtFields[3]->text()};
    writeShownRow(kColumns, values);
    return true;
}

void frmPump::saveFailed(const std::exception& error)
{
    (void)error;
    ui::MsgBox(QStringLiteral("Unable to Update the Record"));
}

} // namespace transport

#include "moc_pump_window.cpp"
