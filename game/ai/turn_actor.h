// How a computer player acts: every move is a line of the action vocabulary applied through the play
// session, exactly as a person's keys and clicks would reach the rules, so a computer player can never
// do what a person could not. The actor keeps the lines it played and counts the ones a rule refused.
#pragma once

#include "game/play/action_vocabulary.h"
#include "game/play/play_session.h"

#include <string>
#include <vector>

namespace corvane {

class TurnActor {
public:
    explicit TurnActor(PlaySession& ctx, std::vector<std::string>* log = nullptr) : ctx_(ctx), log_(log) {}

    PlaySession& Session() const { return ctx_; }
    // Applies one action; false when a rule refused it (an attack that was fought but did not take the
    // cell is no refusal).
    bool Do(const Action& action);
    bool Do(Verb verb, std::vector<int> numbers = {}, int direction = -1, Category category = Category::Army);

    // The usual sequences, each beginning from a clear selection.
    bool FoundBase(int x, int y);
    // One step of the unit onto a neighbouring cell.
    bool StepUnit(const Unit& unit, int x, int y);
    bool AttackCell(const Unit& attacker, int x, int y);
    bool BuyUnit(int type, int x, int y) { return Do(Verb::Buy, {type, x, y}); }
    bool Stay(const Unit& unit);

    int Refusals() const { return refusals_; }
    int Actions() const { return actions_; }

private:
    bool SelectUnit(const Unit& unit);
    PlaySession& ctx_;
    std::vector<std::string>* log_;
    int refusals_ = 0;
    int actions_ = 0;
};

// The direction (as the vocabulary numbers them) of a neighbouring cell, or -1.
int DirectionTo(const CCorvane95Map& map, int fromX, int fromY, int toX, int toY);

} // namespace corvane
