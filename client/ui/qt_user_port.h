// How the rules reach the player in the client: message boxes and questions in the foreground, status
// texts in the main frame's bar, centring the map view, the game dialogs the rules ask for and the
// attack dialog. Sounds pass through here to the sound system.
#pragma once

#include "game/play/user_port.h"

#include <QObject>

#include <functional>

class QProgressDialog;
class QWidget;

namespace corvane {

class CCorvane95View;
class GameWindows;
class PlaySession;

class QtUserPort final : public QObject, public UserPort {
    Q_OBJECT
public:
    QtUserPort(QWidget& owner, CCorvane95View& view);

    // What the game dialogs need: the rules (made after this port, so set later) and the windows they
    // repaint.
    void SetDialogEnv(PlaySession* ctx, GameWindows* windows);

    void ShowMessage(int stringId, const std::vector<std::string>& args) override;
    void ShowText(const std::string& text) override;
    bool Ask(int stringId, const std::vector<std::string>& args) override;
    void ShowStatus(int stringId, const std::vector<std::string>& args) override;
    void ShowStatusText(const std::string& text) override;
    void PlaySound(const std::string& file) override;
    void OpenDialog(const DialogRequest& request) override;
    void ShowCombat(const CombatReport& combat) override;
    void GameChanged(const GameChange& change) override;
    void CentreOn(int x, int y) override;
    void ProgressBegin(int stringId, int total) override;
    void ProgressAdvance(int steps) override;
    void ProgressEnd() override;

signals:
    void Status(const QString& text);
    // What the game changed: the game's windows follow it.
    void Changed(const corvane::GameChange& change);
    // The next player confirmed "Kommandant %1, Sie sind jetzt an der Reihe!": his view may show.
    void HandOverConfirmed();

private:
    QWidget& owner_;
    CCorvane95View& view_;
    PlaySession* ctx_ = nullptr;
    GameWindows* windows_ = nullptr;
    QProgressDialog* progress_ = nullptr;
};

} // namespace corvane
