// "Bei privatem Spiel mitmachen": the password of a private game before joining it.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace corvane {

class PrivateJoinDialog : public QDialog {
    Q_OBJECT
public:
    // name: the game as listed (Windows-1252, with " (Pwd!)").
    explicit PrivateJoinDialog(const std::string& name, QWidget* parent = nullptr);
    std::string Password() const; // Windows-1252

private:
    QLineEdit* password_;
};

// The password typed, or nothing when the player cancelled.
std::optional<std::string> AskGamePassword(QWidget* parent, const std::string& name);

} // namespace corvane
