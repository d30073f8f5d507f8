#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {
QString g_title = QStringLiteral("Application");
MessageBoxAnswerer g_answerer;
}

void setApplicationTitle(const QString& title)
{
    g_title = title;
}

QString applicationTitle()
{
    return g_title;
}

void setMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    g_answerer = std::move(answerer);
}

MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    return MsgBox(MessageBoxRequest{text, buttons, icon, title, QString()});
}

void inform(const QString& text, const QString& title)
{
    MsgBox(text, MsgButtons::Ok, MsgIcon::Information, title);
}

MsgAnswer MsgBox(MessageBoxRequest request)
{
    if (request.title.isEmpty())
        request.title = g_title;
    if (g_answerer)
        return g_answerer(request);

    const MsgButtons buttons = request.buttons;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    switch (request.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

MsgAnswer MsgBoxSummary(const QString& text, const QStringList& rowTexts, MsgButtons buttons, MsgIcon icon,
                        const QString& title)
{
    return MsgBox(MessageBoxRequest{text, buttons, icon, title, rowTexts.join(QLatin1Char('\n'))});
}

void Beep()
{
    QApplication::beep();
}

} // namespace ui
