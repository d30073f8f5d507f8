#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title; // as shown: the application's title when the caller gave none
    // Shown only on request under the message: the database's own text of a refusal.
    QString details;
};

// Every message of the program goes through here. An empty title shows the
// application's title.
MsgAnswer MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = QString());
// The same with every part of the message given, details included.
MsgAnswer MsgBox(MessageBoxRequest request);
// A message that only informs: the information icon and OK.
void inform(const QString& text, const QString& title = QString());
// One message for work done over many rows: the summary shown, each row's own
// text a line of the details, so a run never asks for one OK per row.
MsgAnswer MsgBoxSummary(const QString& text, const QStringList& rowTexts, MsgButtons buttons = MsgButtons::Ok,
                        MsgIcon icon = MsgIcon::Information, const QString& title = QString());

void setApplicationTitle(const QString& title);
QString applicationTitle();

// Tests answer the boxes themselves; nullptr restores the real dialogs.
using MessageBoxAnswerer = std::function<MsgAnswer(const MessageBoxRequest&)>;
void setMessageBoxAnswerer(MessageBoxAnswerer answerer);

// The window system's warning sound.
void Beep();

} // namespace ui
