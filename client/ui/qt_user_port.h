// How the rules reach the player in the client: message boxes and questions in the foreground, status
// texts in the main frame's bar, centring the map view. Sounds and the game dialogs arrive with their
// own windows and are not shown yet.
#pragma once

#include "world/user_port.h"

#include <QObject>

class QWidget;

namespace corvane {

class CCorvane95View;

class QtUserPort final : public QObject, public UserPort {
    Q_OBJECT
public:
    QtUserPort(QWidget& owner, CCorvane95View& view);

    void ShowMessage(int stringId, const std::vector<std::string>& args) override;
    void ShowText(const std::string& text) override;
    bool Ask(int stringId, const std::vector<std::string>& args) override;
    void ShowStatus(int stringId, const std::vector<std::string>& args) override;
    void ShowStatusText(const std::string& text) override;
    void MoneyChanged() override;
    void CentreOn(int x, int y) override;

signals:
    void Status(const QString& text);
    void Money();

private:
    QWidget& owner_;
    CCorvane95View& view_;
};

} // namespace corvane
