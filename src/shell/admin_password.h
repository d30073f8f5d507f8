#pragma once

#include <QString>
#include <optional>

namespace shell {

// Where school-setup reads the password of the user "admin" from.
class PasswordInput {
public:
    virtual ~PasswordInput() = default;
    // A person types at a terminal; otherwise a script feeds the lines.
    virtual bool isTerminal() const = 0;
    // The next line typed after the prompt, or nothing at the end of the input.
    virtual std::optional<QString> readLine(const QString& prompt) = 0;
    // A refusal, said to whoever gives the password.
    virtual void tell(const QString& text) = 0;
};

// The standard input; at a terminal the typed characters are not shown.
class StandardPasswordInput : public PasswordInput {
public:
    bool isTerminal() const override;
    std::optional<QString> readLine(const QString& prompt) override;
    void tell(const QString& text) override;
};

// The administrator's password guards every other account.
inline constexpr int AdminPasswordMinimumLength = 8;

// Why the password cannot be the administrator's, or an empty text.
QString adminPasswordRefusal(const QString& password);

// At a terminal the password is asked for twice, and again after a refusal,
// until both typings agree and are long enough. Fed by a script, one line is
// read, so a script never waits for a second. Nothing when the input ends or
// the script's line is refused; the refusal has been told.
std::optional<QString> askAdminPassword(PasswordInput& input);

} // namespace shell
