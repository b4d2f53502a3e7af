// The player's actions as short text lines ("cursor 12,7", "buy 22", "attack 14,9"): one vocabulary for
// scripted play, computer players and replays. Each line parses into an Action, which applies through
// the rules with the map view's cursor and selection, as the client would.
#pragma once

#include "game/play/city_commands.h"
#include "game/play/play_session.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class Verb : std::uint8_t {
    Cursor,
    Move,
    Select,
    Escape,
    Enter,
    Step,
    GoTo,
    Next,
    Stay,
    Hold,
    Sell,
    Undo,
    AttackMode,
    Attack,
    Base,
    Buy,
    Flag,
    Road,
    Radar,
    Bank,
    Fort,
    Factory,
    Farm,
    Research,
    BuyDiscovered,
    Tax,
    MineFactory,
    Load,
    Unload,
    Assign,
    Offer,
    Accept,
    Reject,
    Ack,
    Turn,
    Resend,
};

struct Action {
    Verb verb{};
    std::vector<int> numbers; // in the order the arguments are written (X,Y counts as two)
    int direction = -1;       // DIR, as a Direction
    Category category = Category::Army;
};

// A line that is not an action: the message says what is wrong with it.
class ActionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Parses one line (words separated by blanks). Throws ActionError.
Action ParseAction(std::string_view line);
// The line an action is written as; ParseAction(FormatAction(a)) gives a back.
std::string FormatAction(const Action& action);
// Applies an action for the local player; true when it did what it asked, false when a rule refused
// (the player has been told why, as the client would tell him).
bool ApplyAction(PlaySession& ctx, const Action& action);
// The vocabulary, one line per verb, for help texts.
std::string ActionVocabularyHelp();

} // namespace corvane
