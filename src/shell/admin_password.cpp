/*
 * Gets the administrator's password through a PasswordInput and checks its length. The asking
 * knows only that interface, so the same steps serve the standard input and other sources; a
 * refusal text, empty when the password will do, decides whether to go on.
 */
#include "shell/admin_password.h"

#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace shell {

bool StandardPasswordInput::isTerminal() const
{
    return isatty(STDIN_FILENO) != 0;
}

std::optional<QString> StandardPasswordInput::readLine(const QString& prompt)
{
    std::cout << prompt.toStdString() << std::flush;
    termios old {};
    // The echo is switched off only when the old settings could be read, since those same settings
    // are put back after the line.
    const bool terminal = isTerminal() && tcgetattr(STDIN_FILENO, &old) == 0;
    if (terminal) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // Neither a hidden typing nor a script's line ends the prompt's line.
    std::cout << '\n';
    // The read fails only when nothing is left: a last line without a line break still counts, and
    // an empty line comes back as an empty text.
    if (!read)
        return std::nullopt;
    return QString::fromStdString(line);
}

void StandardPasswordInput::tell(const QString& text)
{
    std::cerr << text.toStdString() << '\n';
}

QString adminPasswordRefusal(const QString& password)
{
    // Counted in code points, not UTF-16 units: an emoji stored as two units counts as one
    // character.
    if (password.toUcs4().size() < AdminPasswordMinimumLength)
        return QStringLiteral("The password must have at least %1 characters.").arg(AdminPasswordMinimumLength);
    return QString();
}

std::optional<QString> askAdminPassword(PasswordInput& input)
{
    const QString prompt = QStringLiteral("Password for the user \"admin\": ");
    if (!input.isTerminal()) {
        const auto line = input.readLine(prompt);
        if (!line)
            return std::nullopt;
        if (const QString refusal = adminPasswordRefusal(*line); !refusal.isEmpty()) {
            input.tell(refusal);
            return std::nullopt;
        }
        return line;
    }
    for (;;) {
        const auto first = input.readLine(prompt);
        if (!first)
            return std::nullopt;
        if (const QString refusal = adminPasswordRefusal(*first); !refusal.isEmpty()) {
            input.tell(refusal);
            // Starts over at the first prompt, so a password that is too short is never asked for
            // twice.
            continue;
        }
        const auto second = input.readLine(QStringLiteral("Type it again: "));
        if (!second)
            return std::nullopt;
        if (*first == *second)
            return first;
        input.tell(QStringLiteral("The two passwords differ; try again."));
    }
}

} // namespace shell
